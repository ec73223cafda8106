// Writes the sample documents as fuzz seeds into the folder given as the only argument.

#include <cstdio>
#include <fstream>
#include <string>

#include "griddoc/container.h"
#include "sample_documents.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const auto &[name, doc] : mireva::griddoc::samples::seedDocuments()) {
        auto bytes = mireva::griddoc::writeDocument(doc);
        std::ofstream out(std::string(argv[1]) + "/" + name + ".dda", std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write seed %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
