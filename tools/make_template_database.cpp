// Builds the empty account-set database from its SQL script.
// Usage: mireva_make_template <template.sql> <output.mdb>

#include "sqlite_file.h"

#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: mireva_make_template <template.sql> <output.mdb>\n";
        return 2;
    }
    return mireva::tools::runTool("mireva_make_template", [&] {
        const std::string script = mireva::tools::readWholeFile(argv[1]);
        mireva::tools::buildDatabaseFile(argv[2], {},
                                         [&](mireva::tools::SqliteFile &db) { db.exec(script); });
    });
}
