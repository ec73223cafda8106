/*
 * Builds .xlsx files in memory in two steps. workbookParts() writes the XML parts and the
 * relationships that tie them together, and zipParts() packs any list of parts into a zip. Between
 * the two a caller may replace or drop parts, which is how a test gets a damaged package inside a
 * valid zip. XML text from the caller goes in unescaped, so it must bring its own entities and may
 * be malformed on purpose.
 */
#include "xlsx_parts.h"

#include <zip.h>

QByteArray zipParts(const XlsxParts &parts, bool deflate)
{
    // Written into a buffer source that outlives the archive, then read back from it.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return {};
    // The archive takes over one reference and drops it when it is closed or discarded. This
    // second one keeps the buffer readable afterwards and is given back by the zip_source_free()
    // at the end.
    zip_source_keep(buffer);
    zip_t *zip = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    bool written = zip != nullptr;
    for (const auto &[name, bytes] : parts) {
        if (!written)
            break;
        // The last argument 0 means that libzip neither copies nor frees the bytes. They are read
        // only in zip_close(), so the parts must stay alive until then.
        zip_source_t *source =
            zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        // A successful zip_file_add() hands the source to the archive; after a failure it still
        // belongs to this function. Freeing a null source does nothing.
        if (index < 0) {
            zip_source_free(source);
            written = false;
        } else if (!deflate) {
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
    }
    // Compression and writing happen in zip_close(). When that fails the archive stays open, so it
    // has to be discarded, as it is when adding a part failed.
    if (zip && (!written || zip_close(zip) != 0)) {
        zip_discard(zip);
        written = false;
    }
    QByteArray out;
    zip_stat_t stat;
    if (written && zip_source_open(buffer) == 0) {
        if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            out.resize(qsizetype(stat.size));
            // A short read empties the result, so a caller gets the whole archive or nothing.
            if (zip_source_read(buffer, out.data(), stat.size) != zip_int64_t(stat.size))
                out.clear();
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

namespace {

const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Used both as the r: namespace of the workbook and as the stem of the relationship types.
const char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kPackageRel[] = "http://schemas.openxmlformats.org/package/2006/relationships";

} // namespace

XlsxParts workbookParts(const std::vector<QString> &sheetData, const QString &sharedStrings,
                        const QString &styles, const QString &workbookProperties)
{
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    XlsxParts parts;
    parts.push_back({QStringLiteral("_rels/.rels"),
                     (head + QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" "
                                            "Type=\"%2/officeDocument\" "
                                            "Target=\"xl/workbook.xml\"/></Relationships>")
                                 .arg(QLatin1StringView(kPackageRel), QLatin1StringView(kRel)))
                         .toUtf8()});
    QString sheets, relationships;
    for (std::size_t i = 0; i < sheetData.size(); ++i) {
        const int n = int(i) + 1;
        // The relationship ids run backwards, so the sheet order is not the ids' order.
        const int id = int(sheetData.size()) - int(i) + 10;
        // With two sheets, S1 gets rId12 and S2 gets rId11. The lowest id is 11, which leaves rId1
        // and rId2 free for the strings and styles.
        sheets +=
            QStringLiteral("<sheet name=\"S%1\" sheetId=\"%1\" r:id=\"rId%2\"/>").arg(n).arg(id);
        relationships += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2/worksheet\" "
                                        "Target=\"worksheets/sheet%3.xml\"/>")
                             .arg(id)
                             .arg(QLatin1StringView(kRel))
                             .arg(n);
        // Both values go into one arg() call, which replaces them in a single pass. With chained
        // calls, a %1 inside the sheet data would be taken for a placeholder.
        parts.push_back(
            {QStringLiteral("xl/worksheets/sheet%1.xml").arg(n),
             (head + QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>")
                         .arg(QLatin1StringView(kMain), sheetData[i]))
                 .toUtf8()});
    }
    // The part and its relationship are added together or not at all, so a workbook without shared
    // strings has no dangling reference.
    if (!sharedStrings.isEmpty()) {
        relationships += QStringLiteral("<Relationship Id=\"rId1\" Type=\"%1/sharedStrings\" "
                                        "Target=\"sharedStrings.xml\"/>")
                             .arg(QLatin1StringView(kRel));
        parts.push_back({QStringLiteral("xl/sharedStrings.xml"),
                         (head + QStringLiteral("<sst xmlns=\"%1\">%2</sst>")
                                     .arg(QLatin1StringView(kMain), sharedStrings))
                             .toUtf8()});
    }
    // This target is an absolute path, while the other workbook relationships are relative to xl/,
    // so a reader meets both forms.
    if (!styles.isEmpty()) {
        relationships += QStringLiteral("<Relationship Id=\"rId2\" Type=\"%1/styles\" "
                                        "Target=\"/xl/styles.xml\"/>")
                             .arg(QLatin1StringView(kRel));
        parts.push_back({QStringLiteral("xl/styles.xml"),
                         (head + QStringLiteral("<styleSheet xmlns=\"%1\">%2</styleSheet>")
                                     .arg(QLatin1StringView(kMain), styles))
                             .toUtf8()});
    }
    // Written after the loop, which collects the sheet list and the relationships on its way.
    parts.push_back(
        {QStringLiteral("xl/workbook.xml"),
         (head +
          QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\">%3<sheets>%4</sheets></workbook>")
              .arg(QLatin1StringView(kMain), QLatin1StringView(kRel), workbookProperties, sheets))
             .toUtf8()});
    parts.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"),
                     (head + QStringLiteral("<Relationships xmlns=\"%1\">%2</Relationships>")
                                 .arg(QLatin1StringView(kPackageRel), relationships))
                         .toUtf8()});
    return parts;
}
