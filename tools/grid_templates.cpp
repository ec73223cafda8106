#include "grid_templates.h"

#include "grid/document_conversions.h"
#include "grid/format_definition.h"
#include "griddoc/container.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>

namespace mireva::templates {

namespace {

const QString kDefaultsName = QStringLiteral("defaults");

// Windows printer values.
constexpr std::int16_t kPortrait = 1;
constexpr std::int16_t kLandscape = 2;
constexpr std::int16_t kPaperA4 = 9;
constexpr std::uint32_t kFieldOrientation = 0x1;
constexpr std::uint32_t kFieldPaperSize = 0x2;
constexpr std::uint32_t kFieldCopies = 0x100;
// Page layout value 5: the columns are fitted to the page width.
constexpr std::size_t kLayoutFitToWidth = 4;

[[noreturn]] void fail(const QString &what)
{
    throw TemplateError(what.toStdString());
}

QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot read the file").arg(path));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(
            QStringLiteral("%1: %2 at offset %3").arg(path, error.errorString()).arg(error.offset));
    if (!json.isObject())
        fail(QStringLiteral("%1: not a JSON object").arg(path));
    return json.object();
}

QJsonObject merged(QJsonObject base, const QJsonObject &over)
{
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it->isObject() && base.value(it.key()).isObject())
            base[it.key()] = merged(base.value(it.key()).toObject(), it->toObject());
        else
            base[it.key()] = *it;
    }
    return base;
}

// Reading the description, with a message naming the key that is wrong.
class Reader {
public:
    Reader(const QJsonObject &object, QString where) : m_object(object), m_where(std::move(where))
    {}

    // Every key must be one the caller knows: a misspelt key is an error, not a default.
    void allowOnly(const QSet<QString> &keys) const
    {
        for (const QString &key : m_object.keys()) {
            if (key != QLatin1String("comment") && !keys.contains(key))
                fail(QStringLiteral("%1: unknown key \"%2\"").arg(m_where, key));
        }
    }

    QJsonValue value(const QString &key) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            fail(QStringLiteral("%1: \"%2\" is missing").arg(m_where, key));
        return v;
    }

    int integer(const QString &key, int minimum, int maximum) const
    {
        const QJsonValue v = value(key);
        const double d = v.toDouble(-1.0);
        if (!v.isDouble() || d != double(int(d)) || d < minimum || d > maximum)
            fail(QStringLiteral("%1: \"%2\" must be a whole number from %3 to %4")
                     .arg(m_where, key)
                     .arg(minimum)
                     .arg(maximum));
        return int(d);
    }

    QString text(const QString &key) const
    {
        const QJsonValue v = value(key);
        if (!v.isString())
            fail(QStringLiteral("%1: \"%2\" must be a text").arg(m_where, key));
        return v.toString();
    }

    QString choice(const QString &key, const QStringList &choices) const
    {
        const QString t = text(key);
        if (!choices.contains(t))
            fail(QStringLiteral("%1: \"%2\" must be one of %3")
                     .arg(m_where, key, choices.join(QLatin1String(", "))));
        return t;
    }

    bool flag(const QString &key) const
    {
        const QJsonValue v = value(key);
        if (!v.isBool())
            fail(QStringLiteral("%1: \"%2\" must be true or false").arg(m_where, key));
        return v.toBool();
    }

    Reader object(const QString &key) const
    {
        const QJsonValue v = value(key);
        if (!v.isObject())
            fail(QStringLiteral("%1: \"%2\" must be an object").arg(m_where, key));
        return Reader(v.toObject(), m_where + QLatin1Char('.') + key);
    }

    QJsonArray array(const QString &key) const
    {
        const QJsonValue v = value(key);
        if (!v.isArray())
            fail(QStringLiteral("%1: \"%2\" must be a list").arg(m_where, key));
        return v.toArray();
    }

    const QString &where() const { return m_where; }

private:
    QJsonObject m_object;
    QString m_where;
};

std::string gbk(const Reader &r, const QString &text)
{
    const std::string bytes = gbkFromText(text);
    if (textFromGbk(bytes) != text)
        fail(QStringLiteral("%1: \"%2\" has characters outside GBK").arg(r.where(), text));
    return bytes;
}

griddoc::Font readFont(const Reader &r)
{
    r.allowOnly({"face", "size", "weight", "charSet"});
    griddoc::Font font;
    const std::string face = gbk(r, r.text(QStringLiteral("face")));
    if (face.empty() || face.size() >= font.faceName.size())
        fail(QStringLiteral("%1: \"face\" must have 1 to 31 bytes").arg(r.where()));
    griddoc::setFaceName(font, face);
    font.height = -r.integer(QStringLiteral("size"), 6, 96);
    font.weight = r.integer(QStringLiteral("weight"), 100, 900);
    font.charSet = std::uint8_t(r.integer(QStringLiteral("charSet"), 0, 255));
    return font;
}

Qt::Alignment readAlignment(const Reader &r, const QString &key)
{
    const QString name =
        r.choice(key, {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    if (name == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (name == QLatin1String("right"))
        return Qt::AlignRight;
    return {};
}

void readPrintSetup(const Reader &r, const std::string &title, griddoc::PrintSetup &print)
{
    r.allowOnly({"orientation", "paper", "copies", "fitToWidth", "printFixedRows",
                 "printVirtualLines", "headerFont", "footerFont"});
    griddoc::DeviceMode &device = print.device;
    device.orientation = r.choice(QStringLiteral("orientation"),
                                  {QStringLiteral("portrait"), QStringLiteral("landscape")}) ==
                                 QLatin1String("portrait")
                             ? kPortrait
                             : kLandscape;
    r.choice(QStringLiteral("paper"), {QStringLiteral("A4")});
    device.paperSize = kPaperA4;
    device.copies = std::int16_t(r.integer(QStringLiteral("copies"), 1, 99));
    device.fields = kFieldOrientation | kFieldPaperSize | kFieldCopies;
    print.layout[kLayoutFitToWidth] = r.flag(QStringLiteral("fitToWidth")) ? 1 : 0;
    print.printFixedRows = r.flag(QStringLiteral("printFixedRows")) ? 1 : 0;
    print.printVirtualLines = r.flag(QStringLiteral("printVirtualLines")) ? 1 : 0;
    const griddoc::Font header = readFont(r.object(QStringLiteral("headerFont")));
    const griddoc::Font footer = readFont(r.object(QStringLiteral("footerFont")));
    for (std::size_t i = 0; i < print.pageTexts.size(); ++i)
        print.pageTexts[i].font = i <= griddoc::kHeaderRight ? header : footer;
    print.pageTexts[griddoc::kHeaderCenter].text = title;
}

} // namespace

QStringList templateNames(const QString &sourceFolder)
{
    QStringList names;
    const QStringList files =
        QDir(sourceFolder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString name = file.chopped(5);
        if (name != kDefaultsName)
            names.append(name);
    }
    return names;
}

QJsonObject loadDescription(const QString &sourceFolder, const QString &name)
{
    const QDir folder(sourceFolder);
    return merged(readObject(folder.filePath(kDefaultsName + QLatin1String(".json"))),
                  readObject(folder.filePath(name + QLatin1String(".json"))));
}

griddoc::Document buildTemplate(const QJsonObject &description)
{
    const Reader r(description, QStringLiteral("template"));
    r.allowOnly({"title", "rows", "fixedRows", "captionRowHeight", "rowHeight", "columnWidth",
                 "font", "captionFont", "captionAlignment", "numericFormat", "print", "columns"});
    griddoc::Document doc;
    const std::string title = gbk(r, r.text(QStringLiteral("title")));
    const int rows = r.integer(QStringLiteral("rows"), 1, 1000);
    const int fixedRows = r.integer(QStringLiteral("fixedRows"), 1, rows);
    const int captionHeight = r.integer(QStringLiteral("captionRowHeight"), 1, 200);
    const int rowHeight = r.integer(QStringLiteral("rowHeight"), 1, 200);
    const int columnWidth = r.integer(QStringLiteral("columnWidth"), 0, 1000);
    const griddoc::Font font = readFont(r.object(QStringLiteral("font")));
    const griddoc::Font captionFont = readFont(r.object(QStringLiteral("captionFont")));
    const Qt::Alignment captionAlignment = readAlignment(r, QStringLiteral("captionAlignment"));

    const Reader numeric = r.object(QStringLiteral("numericFormat"));
    numeric.allowOnly({"decimal", "displayminus"});
    TextFormat numericFormat =
        TextFormat::numeric(numeric.integer(QStringLiteral("decimal"), 0, 6));
    numericFormat.displayMinus = numeric.integer(QStringLiteral("displayminus"), 0, 1) == 1;
    const std::string numericDefinition = gbk(r, formatDefinitionText(numericFormat));

    for (griddoc::DefaultCell &dc : doc.defaultCells) {
        dc.font = font;
        dc.width = std::uint32_t(columnWidth);
        dc.height = std::uint32_t(rowHeight);
    }
    for (auto index : {griddoc::kDefaultFixedRow, griddoc::kDefaultFixedBoth}) {
        griddoc::DefaultCell &dc = doc.defaultCells[index];
        dc.font = captionFont;
        dc.height = std::uint32_t(captionHeight);
        dc.cell.formatFlags = formatFlagsFromAlignment(captionAlignment, dc.cell.formatFlags);
    }

    const QJsonArray columns = r.array(QStringLiteral("columns"));
    if (columns.isEmpty())
        fail(QStringLiteral("template: \"columns\" is empty"));
    doc.rows = std::uint32_t(rows);
    doc.columns = std::uint32_t(columns.size());
    doc.fixedRows = std::uint32_t(fixedRows);
    for (int row = 0; row < rows; ++row)
        doc.rowHeights.push_back(std::uint32_t(row < fixedRows ? captionHeight : rowHeight));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (!columns[c].isObject())
            fail(QStringLiteral("template: column %1 must be an object").arg(c));
        const Reader column(columns[c].toObject(), QStringLiteral("column %1").arg(c));
        column.allowOnly({"caption", "width", "format"});
        const auto col = std::uint32_t(c);
        doc.columnWidths.push_back(std::uint32_t(column.integer(QStringLiteral("width"), 0, 1000)));
        griddoc::storedCell(doc, 0, col).text = gbk(column, column.text(QStringLiteral("caption")));
        // The only format a column names is the numeric one; the data rows carry it.
        if (columns[c].toObject().contains(QLatin1String("format"))) {
            column.choice(QStringLiteral("format"), {QStringLiteral("numeric")});
            for (int row = fixedRows; row < rows; ++row)
                griddoc::storedCell(doc, std::uint32_t(row), col).formatDefinition =
                    numericDefinition;
        }
    }

    readPrintSetup(r.object(QStringLiteral("print")), title, doc.print);
    doc.summary.title = title;
    return doc;
}

std::vector<std::uint8_t> templateBytes(const griddoc::Document &doc)
{
    try {
        return griddoc::writeDocument(doc, griddoc::DocumentHeader{});
    } catch (const griddoc::WriteError &error) {
        throw TemplateError(std::string("cannot write the document: ") + error.what());
    }
}

void writeTemplates(const QString &sourceFolder, const QString &outputFolder)
{
    const QStringList names = templateNames(sourceFolder);
    if (names.isEmpty())
        fail(QStringLiteral("%1: no template descriptions").arg(sourceFolder));
    for (const QString &name : names) {
        std::vector<std::uint8_t> bytes;
        try {
            bytes = templateBytes(buildTemplate(loadDescription(sourceFolder, name)));
        } catch (const TemplateError &error) {
            fail(QStringLiteral("%1: %2").arg(name, QString::fromStdString(error.what())));
        }
        const QString path = QDir(outputFolder).filePath(name + QLatin1String(".dda"));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) !=
                qint64(bytes.size()) ||
            !file.commit())
            fail(QStringLiteral("%1: cannot write the file").arg(path));
    }
}

} // namespace mireva::templates
