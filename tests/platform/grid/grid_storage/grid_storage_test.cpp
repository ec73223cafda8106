#include "core/numbers.h"
#include "grid/grid_model.h"
#include "grid/text_arena.h"

#include <QHash>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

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

    // Whole numbers written as their digits, short enough for a cell to hold or not, over texts
    // and numbers; text colours over the looks the cells have.
    const qint64 integers[] = {0,
                               -1,
                               7,
                               10,
                               99999999999999,
                               -9999999999999,
                               -99999999999999,
                               100000000000000,
                               std::numeric_limits<qint64>::min(),
                               std::numeric_limits<qint64>::max()};
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)};
    for (int row : {0, 1, 2, 3, -1}) {
        GridModel::RowWriter cells = whole.rowWriter(row);
        for (std::size_t i = 0; i < std::size(integers); ++i) {
            const int col = int(i % 5);
            single.setText(row, col, QString::number(integers[i]));
            cells.setIntegerText(col, integers[i]);
            single.setTextColor(row, col, colours[i % 3]);
            cells.setTextColor(col, colours[i % 3]);
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
            EXPECT_EQ(whole.kind(row, col), single.kind(row, col));
            EXPECT_EQ(whole.text(row, col), single.text(row, col));
            EXPECT_EQ(whole.style(row, col), single.style(row, col));
            EXPECT_EQ(whole.format(row, col), single.format(row, col));
        }
    }
}

namespace {

// Texts that repeat down their column in runs, as the rows of one sale repeat theirs, or that
// come back now and then, as customers and products do.
QString runText(int row, int col)
{
    static const char16_t *const customers[] = {u"王五", u"赵六", u"城东小学", u"李记商店"};
    switch (col) {
    case 2:
        return QString(); // an empty text is never shared
    case 3:
        return textOf(row, col); // never equal to the text above
    case 5:
        return QString::fromUtf16(customers[(row * 7 / 3) % 4]);
    case 6: // short texts of digits and signs, some repeating
        return row % 3 == 0 ? QStringLiteral("2012-01-%1").arg(row % 28)
                            : QString::number(100000 + row);
    default:
        return QStringLiteral("客户%1-%2").arg(row / (col + 2)).arg(col);
    }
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
    constexpr int kRunCols = 7;
    // `copied` takes a text equal to the one above from the cell above, as the sales fill does;
    // `numbered` gives each text a number of its own, as a fill from a query does.
    GridModel shared, copied, numbered, plain;
    QHash<QString, quint64> numbers;
    auto fillBoth = [&](int from, int to) {
        for (int row = from; row < to; ++row) {
            for (GridModel *m : {&shared, &copied, &numbered, &plain})
                m->setRowCount(row + 1);
            GridModel::RowWriter cells = shared.rowWriter(row);
            GridModel::RowWriter copies = copied.rowWriter(row);
            GridModel::RowWriter byNumber = numbered.rowWriter(row);
            for (int col = 0; col < kRunCols; ++col) {
                const QString text = runText(row, col);
                cells.setText(col, text);
                if (!(row > 0 && copied.text(row - 1, col) == text && copies.setTextOfAbove(col)))
                    copies.setText(col, text);
                const quint64 number = numbers.value(text, quint64(numbers.size()) + 1);
                numbers.insert(text, number);
                byNumber.setText(col, text, number);
                plain.setText(row, col, text);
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
    for (GridModel *m : {&shared, &copied, &numbered, &plain})
        m->setColumnCount(kRunCols);
    fillBoth(0, kRows);
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        for (GridModel *m : {&shared, &copied, &numbered, &plain})
            s.edit(*m);
        expectSameTexts(shared, plain);
        expectSameTexts(copied, plain);
        expectSameTexts(numbered, plain);
    }
    // A refill over the rebuilt texts shares again, and writing over a shared cell leaves the
    // cells it shared with alone.
    fillBoth(1000, kRows);
    expectSameTexts(shared, plain);
    expectSameTexts(copied, plain);
    expectSameTexts(numbered, plain);
    for (GridModel *m : {&shared, &copied, &numbered, &plain}) {
        GridModel::RowWriter cells = m->rowWriter(2001);
        cells.setText(0, QStringLiteral("改"));
        m->setText(2002, 1, QStringLiteral("也改"));
        m->setText(2003, 5, QStringLiteral("新客户"));
        cells.setText(6, QStringLiteral("2012-01-01 改"));
    }
    expectSameTexts(shared, plain);
    expectSameTexts(copied, plain);
    expectSameTexts(numbered, plain);

    // Past the rows where a column looks for texts met before, a text taken from the cell above
    // is still its own when the cell above is written over.
    constexpr int kPairRows = 10000;
    GridModel pairs, pairsPlain;
    for (GridModel *m : {&pairs, &pairsPlain}) {
        m->setColumnCount(1);
        m->setRowCount(kPairRows);
    }
    for (int row = 0; row < kPairRows; ++row) {
        const QString text = QStringLiteral("成对的文字%1").arg(row / 2);
        GridModel::RowWriter cells = pairs.rowWriter(row);
        if (row % 2 == 0 || !cells.setTextOfAbove(0))
            cells.setText(0, text);
        pairsPlain.setText(row, 0, text);
    }
    for (int row = kPairRows - 200; row < kPairRows; row += 2) {
        for (GridModel *m : {&pairs, &pairsPlain})
            m->setText(row, 0, QStringLiteral("短"));
    }
    expectSameTexts(pairs, pairsPlain);

    // No text is taken from a caption row's number or an empty cell, nor above the first row.
    GridModel m;
    m.setColumnCount(3);
    m.setRowCount(2);
    m.setNumber(0, 0, 7);
    m.setText(0, 1, QString());
    EXPECT_FALSE(m.rowWriter(0).setTextOfAbove(2));
    GridModel::RowWriter second = m.rowWriter(1);
    EXPECT_FALSE(second.setTextOfAbove(0));
    EXPECT_FALSE(second.setTextOfAbove(1));
    EXPECT_FALSE(second.setTextOfAbove(2));
    EXPECT_EQ(m.kind(1, 0), GridModel::CellKind::Empty);
}

// Short texts of digits and signs are kept by their cells themselves; every text reads back as
// written, whichever way it was stored and whatever it replaced.
TEST(GridStorage, ShortAndStoredTextsReadBackAsWritten)
{
    const QString cases[] = {
        QStringLiteral("0"),
        QStringLiteral("12345678901234"),  // the longest kept in the cell
        QStringLiteral("123456789012345"), // one longer
        QStringLiteral("2012-01-01"),
        QStringLiteral("2012-01-01 08:05:07"),
        QStringLiteral("-1.5 +2/3:4"),
        QStringLiteral("12a"),
        QStringLiteral("１２"), // full-width digits
        QStringLiteral("-"),
        QStringLiteral(" "),
        QStringLiteral("00000000000000"),
        QStringLiteral("99999999999999"),
        QStringLiteral("销售"),
    };
    constexpr int kCases = int(std::size(cases));
    GridModel model;
    model.setColumnCount(2);
    model.setRowCount(kCases);
    auto expectAll = [&](int shift) {
        for (int row = 0; row < kCases; ++row) {
            const QString &want = cases[(row + shift) % kCases];
            SCOPED_TRACE(qPrintable(want));
            for (int col = 0; col < 2; ++col) {
                EXPECT_EQ(model.kind(row, col), GridModel::CellKind::Text);
                EXPECT_EQ(model.text(row, col), want);
                EXPECT_EQ(model.textView(row, col).view(), want);
                EXPECT_EQ(model.number(row, col), textToNumber(want));
            }
        }
    };
    // Column 0 by single writes, column 1 by row writes; each round writes over the last one.
    for (int shift = 0; shift < 3 * kCases; ++shift) {
        for (int row = 0; row < kCases; ++row) {
            const QString &text = cases[(row + shift) % kCases];
            model.setText(row, 0, text);
            model.rowWriter(row).setText(1, text);
        }
        if (shift % kCases == 0 || shift == 3 * kCases - 1) {
            SCOPED_TRACE(shift);
            expectAll(shift);
        }
    }
    // A row of short texts over a number and a cleared cell.
    model.setNumber(0, 0, 3);
    model.clearValue(0, 1);
    model.rowWriter(0).setText(0, u"42");
    model.setText(0, 1, u"43");
    EXPECT_EQ(model.text(0, 0), "42");
    EXPECT_EQ(model.number(0, 1), 43);
}

namespace {

// Merged blocks kept the plain way: a list of rectangles.
struct MergeReference {
    int rows = 0, cols = 0;
    std::vector<QRect> blocks;

    void merge(int r1, int c1, int r2, int c2)
    {
        QRect b(QPoint(std::max(std::min(c1, c2), 0), std::max(std::min(r1, r2), 0)),
                QPoint(std::min(std::max(c1, c2), cols - 1), std::min(std::max(r1, r2), rows - 1)));
        if (b.isEmpty())
            return;
        for (bool grew = true; grew;) {
            grew = false;
            for (const QRect &o : blocks) {
                if (o.intersects(b) && !b.contains(o)) {
                    b |= o;
                    grew = true;
                }
            }
        }
        std::erase_if(blocks, [&](const QRect &o) { return o.intersects(b); });
        if (b.width() > 1 || b.height() > 1)
            blocks.push_back(b);
    }
    void removeRow(int row)
    {
        for (QRect &b : blocks) {
            if (b.bottom() < row)
                continue;
            if (b.top() > row)
                b.translate(0, -1);
            else
                b.setBottom(b.bottom() - 1);
        }
        std::erase_if(blocks, [](const QRect &b) {
            return b.height() <= 0 || (b.width() == 1 && b.height() == 1);
        });
        --rows;
    }
    void cut(int newRows, int newCols)
    {
        std::erase_if(
            blocks, [&](const QRect &b) { return b.bottom() >= newRows || b.right() >= newCols; });
        rows = newRows;
        cols = newCols;
    }
    QRect blockOf(int row, int col) const
    {
        for (const QRect &b : blocks) {
            if (b.contains(col, row))
                return b;
        }
        return QRect(col, row, 1, 1);
    }
};

void expectSameBlocks(const GridModel &model, const MergeReference &ref)
{
    ASSERT_EQ(model.rowCount(), ref.rows);
    ASSERT_EQ(model.columnCount(), ref.cols);
    for (int row = 0; row < ref.rows; ++row) {
        for (int col = 0; col < ref.cols; ++col) {
            const QRect want = ref.blockOf(row, col);
            if (model.mergedBlock(row, col) != want ||
                model.isMerged(row, col) != (want.width() > 1 || want.height() > 1)) {
                ADD_FAILURE() << "cell " << row << "," << col;
                return;
            }
        }
    }
}

} // namespace

// Merges of every shape, on both sides of column 64, and the list fill's way of merging some
// columns of each record's rows, then moved and cut: every cell finds the block a plain list of
// rectangles gives.
TEST(GridStorage, MergedBlocksMatchPlainRectangles)
{
    constexpr int kMergeRows = 40, kMergeCols = 70;
    GridModel model;
    MergeReference ref;
    model.setColumnCount(kMergeCols);
    model.setRowCount(kMergeRows);
    ref.rows = kMergeRows;
    ref.cols = kMergeCols;
    auto merge = [&](int r1, int c1, int r2, int c2) {
        model.mergeCells(r1, c1, r2, c2);
        ref.merge(r1, c1, r2, c2);
    };
    auto mergeWithRowAbove = [&](int row, quint64 columns) {
        model.mergeWithRowAbove(row, columns);
        for (int col = 0; col < 64; ++col) {
            if ((columns >> col) & 1)
                ref.merge(row - 1, col, row, col);
        }
    };
    constexpr quint64 kRecordColumns = 1u << 1 | 1u << 3 | 1u << 4;
    // Records of one to four rows, columns 1, 3, 4 and 66 merged down each record, column by
    // column or a row at once.
    for (int first = 0, size = 1; first + size <= 20; first += size, size = size % 4 + 1) {
        for (int row = first + 1; row < first + size; ++row) {
            if (first % 2 == 0) {
                for (int col : {1, 3, 4})
                    merge(row - 1, col, row, col);
            } else {
                mergeWithRowAbove(row, kRecordColumns);
            }
            merge(row - 1, 66, row, 66);
        }
    }
    {
        SCOPED_TRACE("records");
        expectSameBlocks(model, ref);
    }
    const struct {
        const char *step;
        std::function<void()> edit;
    } steps[] = {
        {"a block across records", [&] { merge(2, 2, 5, 3); }},
        {"rows merged a row at once over other blocks and with other columns",
         [&] {
             mergeWithRowAbove(3, kRecordColumns); // row 3 holds a block
             mergeWithRowAbove(21, kRecordColumns | 1u << 7);
             mergeWithRowAbove(22, kRecordColumns); // fewer columns than the group above
             mergeWithRowAbove(23, kRecordColumns | 1u << 7 | 1u << 8);
             mergeWithRowAbove(0, kRecordColumns);    // no row above
             mergeWithRowAbove(40, kRecordColumns);   // outside
             mergeWithRowAbove(24, quint64(1) << 63); // the last column of the bits
         }},
        {"a wide block right of column 63", [&] { merge(25, 60, 27, 69); }},
        {"a one-row block", [&] { merge(30, 10, 30, 12); }},
        {"a single cell, and corners given the other way round",
         [&] {
             merge(31, 5, 31, 5);
             merge(35, 8, 33, 6);
         }},
        {"blocks reaching out of the grid", [&] { merge(38, 68, 45, 90); }},
        {"rows removed in, above and below blocks",
         [&] {
             for (int row : {4, 0, 26, 30, 33}) {
                 model.removeRow(row);
                 ref.removeRow(row);
             }
         }},
        {"a merge over several groups", [&] { merge(0, 0, 8, 4); }},
        {"fewer columns",
         [&] {
             model.setColumnCount(65);
             ref.cut(ref.rows, 65);
         }},
        {"fewer rows",
         [&] {
             model.setRowCount(30);
             ref.cut(30, ref.cols);
         }},
        {"more rows and columns",
         [&] {
             model.setColumnCount(kMergeCols);
             model.setRowCount(kMergeRows);
             ref.cols = kMergeCols;
             ref.rows = kMergeRows;
             merge(36, 64, 39, 64);
         }},
        {"cleared",
         [&] {
             model.clearMerges();
             ref.blocks.clear();
             merge(1, 1, 2, 1);
         }},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.edit();
        expectSameBlocks(model, ref);
    }
}

// Shared texts that cells give up count toward a rebuild, as texts of their own do, so a list
// refilled again and again with a row or two never lets its texts pile up.
TEST(GridStorage, GivenUpTextsOfEveryKindAskForARebuild)
{
    const QString text(100, u'文');
    const struct {
        const char *kind;
        bool shared;
    } cases[] = {{"own", false}, {"shared", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        TextArena arena;
        std::vector<TextArena::Slot> stored;
        for (int i = 0; i < 100; ++i) {
            const TextArena::Slot slot = arena.store(text, {});
            stored.push_back(c.shared ? slot.shared() : slot);
        }
        EXPECT_FALSE(arena.wantsCompaction());
        for (int i = 0; i < 60; ++i)
            arena.release(stored[std::size_t(i)]);
        EXPECT_TRUE(arena.wantsCompaction());
        // Short digit texts take no room, and giving them up asks for nothing.
        TextArena digits;
        for (int i = 0; i < 10000; ++i)
            digits.release(digits.store(QString::number(100000 + i), {}));
        EXPECT_FALSE(digits.wantsCompaction());
    }
    // In a grid, refills of two rows keep every text right across the rebuilds they cause.
    GridModel model;
    model.setColumnCount(2);
    for (int round = 0; round < 500; ++round) {
        model.setRowCount(1);
        model.setRowCount(3);
        for (int row = 1; row < 3; ++row) {
            GridModel::RowWriter cells = model.rowWriter(row);
            cells.setText(0,
                          QStringLiteral("第%1轮的商品名称很长很长很长很长%2").arg(round).arg(row));
            cells.setText(1, QStringLiteral("客户"));
        }
    }
    EXPECT_EQ(model.text(2, 0), QStringLiteral("第499轮的商品名称很长很长很长很长2"));
    EXPECT_EQ(model.text(1, 1), QStringLiteral("客户"));
}

// Two cells hold the same text whether each keeps its own copy, they share one, or the text is
// short enough to be held by the cell.
TEST(GridStorage, SameTextsAreFoundHoweverTheyAreStored)
{
    GridModel model;
    model.setColumnCount(1);
    model.setRowCount(2);
    const struct {
        const char *above, *below; // null: a number
        bool rowWrite;             // the lower cell written by a row writer (may share)
        bool same;
    } cases[] = {
        {"201105200001", "201105200001", false, true}, // held by the cells
        {"201105200001", "201105200002", false, false},
        {"2011052000011", "201105200001", false, false},
        {"销售单号甲", "销售单号甲", false, true}, // two copies
        {"销售单号甲", "销售单号甲", true, true},  // one shared copy
        {"销售单号甲", "销售单号乙", true, false},
        {"", "", false, false}, // empty texts never match
        {nullptr, "12", false, false},
        {"12", nullptr, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.above ? c.above : "number") << " / " << (c.below ? c.below : "number"));
        c.above ? model.setText(0, 0, QString::fromUtf8(c.above)) : model.setNumber(0, 0, 12);
        if (!c.below)
            model.setNumber(1, 0, 12);
        else if (c.rowWrite)
            model.rowWriter(1).setText(0, QString::fromUtf8(c.below));
        else
            model.setText(1, 0, QString::fromUtf8(c.below));
        EXPECT_EQ(model.sameNonEmptyText(0, 1, 0), c.same);
        EXPECT_EQ(model.sameNonEmptyText(1, 0, 0), c.same);
    }
    EXPECT_FALSE(model.sameNonEmptyText(0, 2, 0));
    EXPECT_FALSE(model.sameNonEmptyText(0, 1, 1));
}
