#include "griddoc/session.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "griddoc/limits.h"

namespace mireva::griddoc {

namespace {

std::vector<std::uint8_t> readFile(const std::string &path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        throw FormatError("cannot open the file");
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::uint64_t>(in.tellg());
    if (!in || size > kMaxDocumentBytes)
        throw FormatError("cannot read the file");
    in.seekg(0);
    std::vector<std::uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(size)))
        throw FormatError("cannot read the file");
    return bytes;
}

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`.
bool replaceFile(const std::string &path, const std::vector<std::uint8_t> &bytes)
{
    std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        if (out)
            out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

int DocumentSession::open(GridHost &host, const std::string &path, std::string_view password)
{
    return load(host, nullptr, path, password);
}

int DocumentSession::openBytes(GridHost &host, std::span<const std::uint8_t> bytes,
                               const std::string &path, std::string_view password)
{
    return load(host, &bytes, path, password);
}

int DocumentSession::load(GridHost &host, const std::span<const std::uint8_t> *bytes,
                          const std::string &path, std::string_view password)
{
    host.clearFormulaCellLists();
    host.document().formulaCells.clear();
    bool drawing = host.drawingEnabled();
    host.setDrawingEnabled(false);
    host.setDocumentPath({});
    Document &doc = host.document();
    try {
        std::vector<std::uint8_t> file;
        if (!bytes)
            file = readFile(path);
        ByteReader reader(bytes ? *bytes : std::span<const std::uint8_t>(file));
        doc.password = password;
        LoadResult result = loadDocument(reader, doc, header_);
        if (result.headerRead) {
            if (result.complete) {
                for (const auto &column : doc.treeColumns)
                    host.applyTreeColumn(column);
            } else {
                host.setFocusNone();
            }
            doc.options[option::kScrollBarState] = 0;
            host.updateScrollBars();
            host.redraw();
        }
        host.setDocumentPath(path);
        host.resetView(2, 2);
        host.setDrawingEnabled(drawing);
        return result.code;
    } catch (const FormatError &) {
    } catch (const std::bad_alloc &) {
    }
    host.showError(kFormatErrorText, kFormatErrorCaption);
    doc.options[option::kScrollBarState] = 0;
    host.updateScrollBars();
    host.setDrawingEnabled(drawing);
    return kResultFailed;
}

int DocumentSession::save(GridHost &host, const std::string &path, std::string_view password)
{
    host.endCellEdit();
    Document &doc = host.document();
    doc.password = password;
    doc.allowDraw = host.drawingEnabled() ? 1 : 0;
    header_.magic = {'D', 'I', 'D', 'A', 0};
    header_.version = kCurrentVersion;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = writeDocument(doc, header_);
    } catch (const WriteError &) {
        return kResultFailed;
    } catch (const std::bad_alloc &) {
        return kResultFailed;
    }
    return replaceFile(path, bytes) ? kResultOk : kResultFailed;
}

} // namespace mireva::griddoc
