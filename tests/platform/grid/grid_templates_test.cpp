// The six grid templates: generated the same every time, and each opens into a grid with the
// columns, widths and caption row that its list needs.
#include "grid/grid.h"
#include "grid_templates.h"
#include "griddoc/print_setup.h"
#include "qt_print.h"
#include "temp_program_folder.h"
#include "ui/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// Both paths are fixed when the tests are compiled, so the tests compare the descriptions in the
// source tree with the templates that the same build wrote.
const QString kSourceFolder = QStringLiteral(MIREVA_TEMPLATE_SOURCE_DIR);
const QString kBuiltFolder = QStringLiteral(MIREVA_BUILT_PROGRAM_DIR);

constexpr std::int16_t kPortrait = 1;
constexpr std::int16_t kLandscape = 2;

// A file that cannot be opened gives an empty array, the same as an empty file. The caller has
// already asserted that the bytes it compares with are not empty, so a missing file shows up as a
// difference.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What one template must contain. The name serves as file name without its ending and as test
// name, so it has to stay within letters and digits.
struct TemplateCase {
    const char *name;
    QStringList captions;
    // Exact widths where the list lays its columns out by proportions; otherwise every column
    // but the hidden one is wider than 0.
    std::vector<int> widths;
    // Looked at only when widths is empty; a case with exact widths would state a hidden column as
    // width 0.
    int hiddenColumn; // -1: none
    // The lower bound is 2 for all templates, so a 2 here asks for exactly two rows.
    int maxRows;
    std::int16_t orientation;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TemplateCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const TemplateCase &c, std::ostream *os)
{
    *os << c.name;
}

// A widths list that is not empty needs one entry for each caption, since the test indexes both by
// column: kuchun has seven of each.
const TemplateCase kTemplates[] = {
    {"kuchun",
     {"编码", "名称", "单位", "类别", "总进货量", "总销售量", "库存量"},
     {95, 221, 41, 45, 51, 51, 48},
     -1,
     1000,
     kPortrait},
    {"kuchunmingxi",
     {"进货日期", "名称", "进货量", "销售量", "库存量", "供货商", "备注"},
     {77, 154, 71, 60, 60, 70, 60},
     -1,
     1000,
     kPortrait},
    {"xiaoshou",
     {"ID", "销售单号", "编码", "名称", "单位", "进货价", "销售价", "销售量", "销售额", "欠款",
      "利润", "销售日期", "进货日期", "客户", "备注", "用户", "库存ID"},
     {},
     0,
     2,
     kLandscape},
    {"qita", {"ID", "类别", "事项", "金额", "日期", "备注"}, {}, 0, 1000, kPortrait},
    {"jinhuomingxi",
     {"类别", "编码", "名称", "单位", "进货价", "进货量", "进货额", "销售价", "销售量", "销售额",
      "库存量", "库存额", "进货日期", "供货商", "备注"},
     {},
     -1,
     1000,
     kLandscape},
    {"tongji",
     {"类别", "编码", "名称", "单位", "进货量", "进货额", "销售量", "销售额", "库存量", "库存额"},
     {},
     -1,
     1000,
     kLandscape},
};

// Columns whose numbers the list shows with two decimals.
bool isAmountColumn(const QString &caption)
{
    // The whole caption has to match, so 库存量 counts as an amount and 库存ID does not.
    static const QStringList amounts = {"总进货量", "总销售量", "库存量", "进货量", "销售量",
                                        "进货价",   "销售价",   "销售额", "欠款",   "利润",
                                        "金额",     "进货额",   "库存额"};
    return amounts.contains(caption);
}

// Each test starts with a new grid that has opened its template from a temporary folder, so
// changes made by one test cannot reach the next.
class GridTemplate : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override
    {
        const QString file = QString::fromLatin1(GetParam().name) + QLatin1String(".dda");
        // The grid is given the bare file name below, so the copy has to be in place before it
        // opens. A failed ASSERT in SetUp also keeps the test body from running on an empty grid.
        ASSERT_TRUE(folder.copyIn(QDir(kBuiltFolder).filePath(file), file))
            << "the build writes " << file.toStdString() << " into the program folder";
        ASSERT_EQ(grid.GridOpenFile(file, QString()), 1);
        // Opening must not bring up a dialog either, even when it reports success.
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    // Refers to dialogs and so has to be declared after it; members are destroyed in reverse
    // order, the grid first.
    ScopedDialogs scope{dialogs};
    Grid grid;
};

TEST_P(GridTemplate, GivesTheListItsColumnsWidthsAndCaptionRow)
{
    const TemplateCase &c = GetParam();
    const int cols = int(c.captions.size());
    // Fatal, because the loop below indexes columns and captions up to this count.
    ASSERT_EQ(grid.ColumnGetCount(), cols);
    // One caption row and at least one data row; the checks on row 1 depend on it.
    EXPECT_GE(grid.RowGetCount(), 2);
    EXPECT_LE(grid.RowGetCount(), c.maxRows);
    EXPECT_EQ(grid.GridGetFixedRows(), 1);
    EXPECT_EQ(grid.GridGetFixedCols(), 0);

    for (int col = 0; col < cols; ++col) {
        SCOPED_TRACE(c.captions[col].toStdString());
        EXPECT_EQ(grid.CellGetValue(0, col), c.captions[col]);
        if (!c.widths.empty())
            EXPECT_EQ(grid.ColumnGetWidth(col), c.widths[std::size_t(col)]);
        else if (col == c.hiddenColumn)
            EXPECT_EQ(grid.ColumnGetWidth(col), 0);
        else
            EXPECT_GT(grid.ColumnGetWidth(col), 0);

        // The model gives null for a cell without a font of its own, so this is asserted before
        // the font is used.
        const QFont *caption = grid.model().cellFont(0, col);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->bold());
        EXPECT_TRUE(QFontMetrics(*caption).inFont(QChar(u'库')));
        // The mask drops the vertical flags, leaving the horizontal part to compare.
        EXPECT_EQ(grid.model().style(0, col).alignment & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter);
    }
    // The bold face must belong to the caption cells and not to the grid's font, or the data rows
    // would be bold too.
    EXPECT_FALSE(grid.font().bold());
    EXPECT_TRUE(QFontMetrics(grid.font()).inFont(QChar(u'库')));
    EXPECT_GT(grid.RowGetHeight(0), 0);
    EXPECT_GT(grid.RowGetHeight(1), 0);

    EXPECT_EQ(grid.printSetup().device.orientation, c.orientation);
    EXPECT_EQ(grid.printSetup().printFixedRows, 1u);
    EXPECT_EQ(grid.printSetup().layout[4], 1u) << "printed fitted to the page width";
}

TEST_P(GridTemplate, FormatsAmountsOfItsDataRowWithTwoDecimals)
{
    const TemplateCase &c = GetParam();
    for (int col = 0; col < int(c.captions.size()); ++col) {
        SCOPED_TRACE(c.captions[col].toStdString());
        // One decimal tells the two formats apart: an amount column adds a zero and shows
        // -1234.50, the others show -1234.5. Row 1 is the template's first data row.
        grid.CellSetValueEx(1, col, -1234.5);
        EXPECT_EQ(grid.CellGetValue(1, col),
                  isAmountColumn(c.captions[col]) ? QString("-1234.50") : QString("-1234.5"));
    }
}

// What the lists do with their grids: captions only, then the data rows and a totals row.
TEST_P(GridTemplate, KeepsTheCaptionRowWhenTheListIsRefilled)
{
    // Shrinking to one row drops the template's data rows, so rows 1 to 4 are new afterwards. Row
    // 0 must keep its bold font while row 3 has no font of its own.
    grid.RowSetCount(1);
    grid.RowSetCount(5);
    EXPECT_TRUE(grid.model().cellFont(0, 1)->bold());
    EXPECT_EQ(grid.model().cellFont(3, 1), nullptr);
    grid.CellSetValue(3, 1, QStringLiteral("合计："));
    EXPECT_EQ(grid.CellGetValue(3, 1), QStringLiteral("合计："));
}

// The template's name becomes the last part of the test name, so one template can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(SixTemplates, GridTemplate, ::testing::ValuesIn(kTemplates),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GridTemplateGeneration, WritesTheSameBytesOnEveryRun)
{
    const QStringList names = templates::templateNames(kSourceFolder);
    EXPECT_EQ(names, QStringList(
                         {"jinhuomingxi", "kuchun", "kuchunmingxi", "qita", "tongji", "xiaoshou"}));
    // Separate folders keep the second run from overwriting the first. Anything that varies
    // between runs, such as a time stamp, would show as a difference.
    TempProgramFolder first;
    TempProgramFolder second;
    templates::writeTemplates(kSourceFolder, first.path());
    templates::writeTemplates(kSourceFolder, second.path());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = name + QLatin1String(".dda");
        const QByteArray bytes = first.readFile(file);
        // Stops here if the file is missing or too short, so two empty reads cannot pass as equal.
        ASSERT_GT(bytes.size(), 71);
        EXPECT_EQ(bytes, second.readFile(file));
        EXPECT_EQ(bytes, readBytes(QDir(kBuiltFolder).filePath(file)))
            << "the build's template differs from a fresh one";
    }
}

TEST(GridTemplateGeneration, RefusesDescriptionsThatMakeNoTemplate)
{
    // The unchanged description must build, so that a refusal below can be put down to the one
    // value changed in it.
    const QJsonObject good = templates::loadDescription(kSourceFolder, QStringLiteral("kuchun"));
    ASSERT_NO_THROW(templates::buildTemplate(good));

    // toArray and toObject return copies, so the changed column is put back into the array and the
    // array into the description. The original stays as it was for the next case.
    auto withColumn0 = [&](const char *key, const QJsonValue &value) {
        QJsonObject d = good;
        QJsonArray columns = d["columns"].toArray();
        QJsonObject column = columns[0].toObject();
        column[key] = value;
        columns[0] = column;
        d["columns"] = columns;
        return d;
    };
    auto with = [&](const char *key, const QJsonValue &value) {
        QJsonObject d = good;
        d[key] = value;
        return d;
    };
    auto printWith = [&](const char *key, const QJsonValue &value) {
        QJsonObject print = good["print"].toObject();
        print[key] = value;
        return with("print", print);
    };
    // Each case breaks one thing. The misspelt key is added beside the correct ones, so it must be
    // refused for being unknown; fitToWidth is given as a number where a boolean is expected.
    const struct {
        const char *what;
        QJsonObject description;
    } cases[] = {
        {"misspelt key", with("fixedRow", 1)},
        {"no rows", with("rows", 0)},
        {"more fixed rows than rows", with("fixedRows", 3)},
        {"no columns", with("columns", QJsonArray())},
        {"negative width", withColumn0("width", -1)},
        {"fractional width", withColumn0("width", 9.5)},
        {"caption outside GBK", withColumn0("caption", QString::fromUtf8("\xF0\x9F\x98\x80"))},
        {"unknown format", withColumn0("format", "percent")},
        {"unknown orientation", printWith("orientation", "sideways")},
        {"fit to width not a flag", printWith("fitToWidth", 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(templates::buildTemplate(c.description), templates::TemplateError);
    }
}

} // namespace
