#include "grid/grid_model.h"

#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// Enough rows for several row chunks and text blocks.
constexpr int kRows = 5000;
constexpr int kCols = 3;

QString textOf(int row, int col)
{
    return QStringLiteral("行%1列%2").arg(row).arg(col);
}

void fill(GridModel &model)
{
    model.setColumnCount(kCols);
    model.setRowCount(0);
    for (int row = 0; row < kRows; ++row) {
        model.setRowCount(row + 1); // grown row by row, as a streamed fill does
        for (int col = 0; col < kCols; ++col)
            model.setText(row, col, textOf(row, col));
        if (row % 2 == 0)
            model.setRowData(row, row);
        if (row % 7 == 0)
            model.setTextColor(row, 0, qRgb(255, 0, 0));
    }
}

// Every row from `first` shows the texts, data and colours of the row `shift` rows below it.
void expectRows(const GridModel &model, int first, int last, int shift)
{
    for (int row = first; row <= last; ++row) {
        const int was = row + shift;
        for (int col = 0; col < kCols; ++col) {
            if (model.text(row, col) != textOf(was, col)) {
                ADD_FAILURE() << "row " << row << " col " << col;
                return;
            }
        }
        EXPECT_EQ(model.rowData(row), was % 2 == 0 ? QVariant(was) : QVariant()) << row;
        EXPECT_EQ(model.style(row, 0).textColor,
                  was % 7 == 0 ? qRgb(255, 0, 0) : CellStyle{}.textColor)
            << row;
    }
}

} // namespace

TEST(GridStorage, RowsGrownOneByOneKeepEverything)
{
    GridModel model;
    fill(model);
    ASSERT_EQ(model.rowCount(), kRows);
    expectRows(model, 0, kRows - 1, 0);
    EXPECT_EQ(model.rowData(kRows), QVariant());
}

TEST(GridStorage, RemovedRowsMoveTheRowsBelowAcrossChunks)
{
    GridModel model;
    fill(model);
    model.mergeCells(2000, 1, 2003, 1);
    for (int removed : {1023, 1023, 0}) // chunk boundaries and the first row
        model.removeRow(removed);
    ASSERT_EQ(model.rowCount(), kRows - 3);
    expectRows(model, 1, 1021, 1);
    expectRows(model, 1022, kRows - 4, 3);
    EXPECT_EQ(model.mergedBlock(1997, 1), QRect(QPoint(1, 1997), QPoint(1, 2000)));

    model.setRowCount(kRows); // rows that come back are empty
    for (int row = kRows - 3; row < kRows; ++row) {
        EXPECT_EQ(model.text(row, 0), QString());
        EXPECT_EQ(model.rowData(row), QVariant());
        EXPECT_EQ(model.style(row, 0).textColor, CellStyle{}.textColor);
    }
}

TEST(GridStorage, CutAndRegrownRowsStartEmpty)
{
    GridModel model;
    fill(model);
    model.setRowCount(1500); // inside the second chunk
    model.setRowCount(kRows);
    expectRows(model, 0, 1499, 0);
    for (int row : {1500, 2047, 2048, kRows - 1}) {
        EXPECT_EQ(model.kind(row, 0), GridModel::CellKind::Empty) << row;
        EXPECT_EQ(model.rowData(row), QVariant()) << row;
        EXPECT_EQ(model.style(row, 0).textColor, CellStyle{}.textColor) << row;
    }
}

TEST(GridStorage, ColumnChangesKeepRowsAndData)
{
    GridModel model;
    fill(model);
    model.setColumnCount(40); // fewer rows per chunk
    ASSERT_EQ(model.columnCount(), 40);
    expectRows(model, 0, kRows - 1, 0);
    model.setColumnCount(kCols);
    expectRows(model, 0, kRows - 1, 0);
    model.setColumnCount(0);
    model.setRowData(3, 7); // rows without columns still carry data
    EXPECT_EQ(model.rowData(3), QVariant(7));
}

TEST(GridStorage, TextsOfEveryLength)
{
    GridModel model;
    model.setColumnCount(1);
    model.setRowCount(4);
    const QString longText(70000, u'长'); // longer than a text block
    const QString cases[] = {QString(), QStringLiteral("a"), longText, QString(65536, u'x')};
    for (int row = 0; row < 4; ++row)
        model.setText(row, 0, cases[row]);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(model.text(row, 0), cases[row]) << row;
        EXPECT_EQ(model.kind(row, 0), GridModel::CellKind::Text) << row;
    }
    EXPECT_FALSE(model.text(0, 0).isNull()); // an empty text is a text
    // Overwriting many times gives the room back, and every text survives.
    for (int round = 0; round < 50; ++round) {
        for (int row = 1; row < 4; ++row)
            model.setText(row, 0, QStringLiteral("%1-%2").arg(round).arg(row) + cases[row]);
    }
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(model.text(row, 0), QStringLiteral("49-%1").arg(row) + cases[row]);
}

// A row written at once holds what the same single writes leave, over any earlier cell.
TEST(GridStorage, RowWritesMatchSingleWrites)
{
    GridModel single, whole;
    const TextFormat money = TextFormat::numeric(2);
    for (GridModel *m : {&single, &whole}) {
        m->setColumnCount(4);
        m->setRowCount(3);
        m->setText(1, 0, QStringLiteral("很长的旧文字"));
        m->setNumber(1, 1, 5);
        m->setText(1, 2, QStringLiteral("旧"));
    }
    const struct {
        int col;
        const char *text; // null: the number
        double number;
    } writes[] = {
        {0, "短", 0},  {1, "数字上的文字", 0}, {2, nullptr, -1.5},           {3, nullptr, 0},
        {-1, "外", 0}, {4, nullptr, 9},        {0, "再写一次更长的文字", 0},
    };
    const quint8 format = whole.formatIndex(money);
    for (int row : {1, 2, 3, -1}) {
        GridModel::RowWriter cells = whole.rowWriter(row);
        for (const auto &w : writes) {
            if (w.text) {
                single.setText(row, w.col, QString::fromUtf8(w.text));
                cells.setText(w.col, QString::fromUtf8(w.text));
            } else {
                single.setNumber(row, w.col, w.number);
                single.setFormat(row, w.col, money);
                cells.setNumber(w.col, w.number, format);
            }
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
            EXPECT_EQ(whole.kind(row, col), single.kind(row, col));
            EXPECT_EQ(whole.text(row, col), single.text(row, col));
            EXPECT_EQ(whole.number(row, col), single.number(row, col));
            EXPECT_EQ(whole.format(row, col), single.format(row, col));
        }
    }
    EXPECT_EQ(whole.text(2, 2), QStringLiteral("-1.50"));
}

namespace {

// Texts that repeat down their column in runs, as the rows of one sale repeat theirs.
QString runText(int row, int col)
{
    if (col == 2)
        return QString(); // an empty text is never shared
    if (col == 3)
        return textOf(row, col); // never equal to the text above
    return QStringLiteral("客户%1-%2").arg(row / (col + 2)).arg(col);
}

void expectSameTexts(const GridModel &model, const GridModel &plain)
{
    ASSERT_EQ(model.rowCount(), plain.rowCount());
    ASSERT_EQ(model.columnCount(), plain.columnCount());
    for (int row = 0; row < plain.rowCount(); ++row) {
        for (int col = 0; col < plain.columnCount(); ++col) {
            if (model.kind(row, col) != plain.kind(row, col) ||
                model.text(row, col) != plain.text(row, col)) {
                ADD_FAILURE() << "row " << row << " col " << col << ": "
                              << qPrintable(model.text(row, col)) << " instead of "
                              << qPrintable(plain.text(row, col));
                return;
            }
        }
    }
}

} // namespace

// Texts a fill shares with the cell above stay each cell's own: written over, cut away, moved
// up, regrown and rebuilt, every cell shows what plain single writes leave.
TEST(GridStorage, SharedTextsStayEachCellsOwn)
{
    constexpr int kRunCols = 5;
    GridModel shared, plain;
    auto fillBoth = [&](int from, int to) {
        for (int row = from; row < to; ++row) {
            shared.setRowCount(row + 1);
            plain.setRowCount(row + 1);
            GridModel::RowWriter cells = shared.rowWriter(row);
            for (int col = 0; col < kRunCols; ++col) {
                cells.setText(col, runText(row, col));
                plain.setText(row, col, runText(row, col));
            }
        }
    };
    const struct {
        const char *step;
        std::function<void(GridModel &)> edit;
    } steps[] = {
        {"fill", [](GridModel &) {}},
        {"overwrite shorter, longer, as a number",
         [](GridModel &m) {
             for (int row = 1; row < kRows; row += 3) {
                 m.setText(row, 0, QStringLiteral("短"));
                 m.setText(row, 1, QStringLiteral("一段比原来长得多的新文字%1").arg(row));
                 m.setNumber(row + 1, 4, row);
             }
         }},
        {"remove rows",
         [](GridModel &m) {
             for (int row : {4000, 2048, 2047, 1, 0})
                 m.removeRow(row);
         }},
        {"many overwrites, so the texts are rebuilt",
         [](GridModel &m) {
             for (int round = 0; round < 3; ++round) {
                 for (int row = 0; row < m.rowCount(); row += 2)
                     m.setText(row, 3,
                               QStringLiteral("第%1轮的很长很长的文字%2").arg(round).arg(row));
             }
         }},
        {"fewer and more columns",
         [](GridModel &m) {
             m.setColumnCount(2);
             m.setColumnCount(kRunCols);
         }},
        {"cut and regrow", [](GridModel &m) { m.setRowCount(1000); }},
    };
    shared.setColumnCount(kRunCols);
    plain.setColumnCount(kRunCols);
    fillBoth(0, kRows);
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.edit(shared);
        s.edit(plain);
        expectSameTexts(shared, plain);
    }
    // A refill over the rebuilt texts shares again, and writing over a shared cell leaves the
    // cells it shared with alone.
    fillBoth(1000, kRows);
    expectSameTexts(shared, plain);
    for (GridModel *m : {&shared, &plain}) {
        GridModel::RowWriter cells = m->rowWriter(2001);
        cells.setText(0, QStringLiteral("改"));
        m->setText(2002, 1, QStringLiteral("也改"));
    }
    expectSameTexts(shared, plain);
}
