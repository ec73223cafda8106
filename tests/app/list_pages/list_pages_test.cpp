// The six lists on the demo account set, as a shop prints them: every printed page holds the
// caption row and whole rows of all shown columns, on the demo lists and on long lists twice as
// wide as on screen; every column holds the longest demo text it shows. A PDF and a grab of the
// print preview of each list go to the build folder, for looking at.
#include "accounts/account_set_files.h"
#include "finance/income_list_window.h"
#include "grid/grid.h"
#include "grid/grid_print.h"
#include "grid_templates.h"
#include "lists/list_output.h"
#include "program/program_state.h"
#include "recording_device.h"
#include "reports/purchase_detail_window.h"
#include "reports/summary_window.h"
#include "sales/sales_list.h"
#include "sales/sales_page.h"
#include "sales/sales_ranges.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_program.h"
#include "ui/modal_driver.h"
#include "ui/scripted_dialogs.h"
#include "ui_income_list_window.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include "qt_print.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

using namespace mireva;

namespace {

constexpr int kTextMargin = 3; // each side of a cell's text, on screen and on paper
constexpr int kExtraRows = 160;

class ListPages;

struct ListCase {
    const char *name; // also the name of the files written for looking at
    QString title;    // the page header: the template's title
    std::function<Grid &(ListPages &)> list;
};

void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.name;
}

// The demo account set, logged in, with the windows that own the six lists.
class ListPages : public ::testing::TestWithParam<ListCase> {
public:
    void SetUp() override
    {
        const QString templatePath = folder.filePath(QStringLiteral("template.mdb"));
        ASSERT_TRUE(writeAccountSetFromTemplate(templatePath));
        demo = accountSetPath(kDemoAccountSetFileName.toString());
        QProcess tool;
        tool.start(QStringLiteral(MIREVA_TEST_MAKE_DEMO), {templatePath, demo});
        ASSERT_TRUE(tool.waitForFinished(60000) && tool.exitCode() == 0);
        templates::writeTemplates(QStringLiteral(MIREVA_TEMPLATE_SOURCE_DIR), folder.path());
        resetProgramState();
        LoginState &login = loginState();
        login.loggedIn = 1;
        login.userName = QStringLiteral("超级管理员");
        login.userGroup = QStringLiteral("管理员");
        login.accountSetPath = demo;
        login.accountSetName = kDemoAccountSetFileName.toString();
        login.operationDate = QDate(2011, 6, 30);
        ASSERT_TRUE(db.open(demo));
    }

    void TearDown() override
    {
        income.reset();
        summary.reset();
        purchases.reset();
        main.reset();
        EXPECT_FALSE(dialogs.hasUnexpected());
    }

    // A long list: kExtraRows more products (one lot each), lots of YL001, sales and income
    // entries beside the demo's.
    void addRows()
    {
        ASSERT_TRUE(db.execute(QStringLiteral("BEGIN")));
        for (int i = 0; i < kExtraRows; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            for (const QString &code : {QStringLiteral("TS") + n, QStringLiteral("YL001")}) {
                const bool lot = code == QLatin1String("YL001");
                ASSERT_TRUE(db.execute(
                    QStringLiteral(
                        "INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, "
                        "销售价, 销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
                        "VALUES (?, '饮料', ?, ?, 100, 1.25, 125, 2, 10, 20, 90, 112.5, "
                        "'2011-06-20 00:00:00', '城东食品批发部', '')"),
                    {code, lot ? QStringLiteral("可口可乐330ml") : "调味品" + n,
                     lot ? QStringLiteral("听") : QStringLiteral("瓶")}));
            }
            ASSERT_TRUE(db.execute(
                QStringLiteral(
                    "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, 销售额, "
                    "欠款, 利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID, 销售单号) "
                    "VALUES ('饮料', 'YL003', '康师傅冰红茶', '瓶', 1.6, 2.5, ?, ?, 0, ?, "
                    "'2011-06-25 00:00:00', '2011-04-15 00:00:00', '王记小卖部', '', "
                    "'超级管理员', 7, ?)"),
                {1 + i % 5, 2.5 * (1 + i % 5), 0.9 * (1 + i % 5),
                 QStringLiteral("20110625%1").arg(i / 2 + 1, 4, 10, QLatin1Char('0'))}));
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 收支管理 (类别, 事项, 金额, 日期, "
                                                  "备注) VALUES ('支出', '电费', ?, "
                                                  "'2011-06-21 00:00:00', '')"),
                                   {-10.5 - i}));
        }
        ASSERT_TRUE(db.execute(QStringLiteral("COMMIT")));
    }

    test::TestProgram &mainWindow()
    {
        if (!main) {
            main = std::make_unique<test::TestProgram>();
            EXPECT_TRUE(main->frame().connection().open(demo));
            // As the main window's creation loads them.
            for (auto [grid, file] :
                 {std::pair{main->stock().ui->表格_库存, "kuchun.dda"},
                  std::pair{main->stock().ui->表格_库存明细, "kuchunmingxi.dda"},
                  std::pair{main->sales().ui->表格_销售明细, "xiaoshou.dda"}}) {
                EXPECT_EQ(grid->GridOpenFile(QString::fromLatin1(file), QString()), 1);
                grid->GridSetDrawNumZero(true);
            }
            main->sales().ui->表格_销售明细->ColumnSetWidth(0, 0);
            // The stock lists' columns share the grid's width as the creation sets them, here
            // at the window's first size.
            ProgramState &state = programState();
            state.stockProportions = {95.0f / 547, 221.0f / 547, 41.0f / 547, 45.0f / 547,
                                      51.0f / 547, 51.0f / 547,  48.0f / 547};
            state.lotProportions = {77.0f / 547, 154.0f / 547, 71.0f / 547, 60.0f / 547,
                                    60.0f / 547, 70.0f / 547,  60.0f / 547};
            main->layOut();
        }
        return *main;
    }

    Grid &stockList()
    {
        QueryStock(mainWindow().stock());
        return *main->stock().ui->表格_库存;
    }

    // The lots of the product of the stock list's row.
    Grid &lotList(int productRow)
    {
        stockList().CellSetFocus(productRow, 0);
        QueryStockDetail(main->stock());
        return *main->stock().ui->表格_库存明细;
    }

    // The lots of the product with this code.
    Grid &lotList(const QString &code)
    {
        const Grid &stock = stockList();
        int row = 1;
        while (row < stock.RowGetCount() && stock.CellGetValue(row, 0) != code)
            ++row;
        return lotList(row);
    }

    Grid &salesList()
    {
        mainWindow().sales().ui->销售明细_选择夹_时间段->setCurrentIndex(kSalesAll);
        QuerySales(main->sales());
        return *main->sales().ui->表格_销售明细;
    }

    Grid &purchaseList()
    {
        purchases = std::make_unique<PurchaseDetailWindow>(QStringList{});
        purchases->onCreated();
        return *purchases->findChild<Grid *>(QStringLiteral("表格1"));
    }

    Grid &summaryList()
    {
        summary = std::make_unique<SummaryWindow>(QStringList{});
        summary->onCreated();
        return *summary->findChild<Grid *>(QStringLiteral("表格1"));
    }

    Grid &incomeList()
    {
        income = std::make_unique<IncomeListWindow>();
        income->onCreated();
        income->ui()->其它收支_选择夹_时间段->setCurrentIndex(kSalesAll);
        return *income->ui()->其它收支_表格;
    }

    TempProgramFolder folder;
    QString demo;
    db::Connection db;
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    std::unique_ptr<test::TestProgram> main;
    std::unique_ptr<PurchaseDetailWindow> purchases;
    std::unique_ptr<SummaryWindow> summary;
    std::unique_ptr<IncomeListWindow> income;
};

const ListCase kLists[] = {
    {"stock", "商品库存", [](ListPages &t) -> Grid & { return t.stockList(); }},
    {"lots", "库存明细", [](ListPages &t) -> Grid & { return t.lotList(QStringLiteral("YL001")); }},
    {"sales", "销售明细", [](ListPages &t) -> Grid & { return t.salesList(); }},
    {"purchase_detail", "进货明细", [](ListPages &t) -> Grid & { return t.purchaseList(); }},
    {"summary", "进销存汇总", [](ListPages &t) -> Grid & { return t.summaryList(); }},
    {"income", "其它收支", [](ListPages &t) -> Grid & { return t.incomeList(); }},
};

QList<int> shownColumns(const Grid &grid)
{
    QList<int> cols;
    for (int c = 0; c < grid.ColumnGetCount(); ++c) {
        if (grid.ColumnGetWidth(c) > 0)
            cols << c;
    }
    return cols;
}

int shownWidth(const Grid &grid)
{
    int width = 0;
    for (int c : shownColumns(grid))
        width += grid.ColumnGetWidth(c);
    return width;
}

// The texts of row r on a page whose rows start at `top`: the shown columns left to right, empty
// cells left out, a merged block's text at its first row on the page.
QStringList rowOnPage(const Grid &grid, int r, int top)
{
    QStringList texts;
    for (int c : shownColumns(grid)) {
        const QRect block = grid.model().mergedBlock(r, c);
        if (r != std::max(block.top(), top))
            continue;
        const QString text = grid.CellGetShownText(r, c);
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

// The page area of the grid's print setup, in the recording device's pixels.
QRectF paintArea(const Grid &grid)
{
    QPrinter printer(QPrinter::HighResolution);
    applyPrintSetup(grid, printer);
    return printer.pageLayout().paintRectPixels(96);
}

std::vector<RecordedPage> recordPages(const Grid &grid)
{
    RecordingDevice device;
    QPainter painter(&device);
    const QRectF area = paintArea(grid);
    paintGridPages(grid, painter, QRectF(QPointF(0, 0), area.size()), 96, [&device] {
        device.newPage();
        return true;
    });
    painter.end();
    return device.pages();
}

// Every page: the title, the caption row of all shown columns, then whole rows following on
// from the page before, each text inside the page; all rows once over the pages.
void expectReadablePages(const Grid &grid, const QString &title)
{
    const std::vector<RecordedPage> pages = recordPages(grid);
    const QSizeF area = paintArea(grid).size();
    const QStringList captions = rowOnPage(grid, 0, 0);
    ASSERT_EQ(captions.size(), shownColumns(grid).size()) << "every shown column has a caption";
    int next = 1; // the first row not printed yet
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1 << " of " << pages.size());
        const RecordedPage &page = pages[p];
        ASSERT_GE(page.texts.size(), 1 + captions.size());
        EXPECT_EQ(page.texts[0], title);
        EXPECT_EQ(page.texts.mid(1, captions.size()), captions);
        for (const QLineF &baseline : page.baselines) {
            EXPECT_GE(baseline.x1(), -0.5);
            EXPECT_LE(baseline.x2(), area.width() + 0.5);
            EXPECT_GT(baseline.y1(), 0);
            EXPECT_LE(baseline.y1(), area.height());
        }
        // The longest run of whole rows from `next` on that the page's texts begin with.
        const QStringList body = page.texts.mid(1 + captions.size());
        const int top = next;
        qsizetype used = 0;
        while (next < grid.RowGetCount()) {
            const QStringList row = rowOnPage(grid, next, top);
            if (body.mid(used, row.size()) != row || (row.isEmpty() && used == body.size()))
                break;
            used += row.size();
            ++next;
        }
        EXPECT_GT(next, top) << "the page holds at least one row";
        EXPECT_EQ(used, body.size())
            << "the page holds only whole rows: " << body.mid(used).join(u'|').toStdString();
    }
    EXPECT_EQ(next, grid.RowGetCount()) << "every row printed";
}

QString outputPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(MIREVA_TEST_OUTPUT_DIR));
    return QStringLiteral(MIREVA_TEST_OUTPUT_DIR) + u'/' + name;
}

// Writes the PDF and a grab of the print preview of the list, for looking at.
void writeLookAt(Grid &grid, const QString &name)
{
    const QString pdf = outputPath(name + QStringLiteral(".pdf"));
    EXPECT_GE(printGridToPdf(grid, pdf), 1);
    QString grabbed;
    actOnNextModal([&](QWidget *window) {
        window->resize(1000, 760);
        QTest::qWait(100);
        grabbed = outputPath(name + QStringLiteral("-preview.png"));
        EXPECT_TRUE(window->grab().save(grabbed));
        window->close();
    });
    printList(grid, false);
    EXPECT_FALSE(grabbed.isEmpty()) << "the preview opened";
    std::cout << "  " << pdf.toStdString() << "\n  " << grabbed.toStdString() << "\n";
}

TEST_P(ListPages, DemoListPrintsWholeRowsOfEveryShownColumn)
{
    Grid &grid = GetParam().list(*this);
    ASSERT_GT(grid.RowGetCount(), 2) << "the demo set fills the list";
    expectReadablePages(grid, GetParam().title);
    writeLookAt(grid, QString::fromLatin1(GetParam().name));
}

// Long lists, with every column twice as wide as its list shows it (as a wide window gives the
// stock lists, or a user's widening any list): too wide for the page, fitted to its width.
TEST_P(ListPages, LongWideListIsFittedToThePageWidth)
{
    addRows();
    Grid &grid = GetParam().list(*this);
    ASSERT_GT(grid.RowGetCount(), kExtraRows);
    for (int c : shownColumns(grid))
        grid.ColumnSetWidth(c, 2 * grid.ColumnGetWidth(c));
    ASSERT_GT(shownWidth(grid), paintArea(grid).width()) << "the list needs fitting";
    ASSERT_GE(recordPages(grid).size(), 3u);
    expectReadablePages(grid, GetParam().title);
    writeLookAt(grid, QString::fromLatin1(GetParam().name) + QStringLiteral("-long"));
}

// What each column shows of the demo set fits its width, the caption row included.
TEST_P(ListPages, ColumnsHoldTheLongestDemoTextTheyShow)
{
    // The lot list shows one product at a time: every product's lots in turn.
    const int lists = GetParam().name == std::string("lots") ? stockList().RowGetCount() - 2 : 1;
    for (int l = 0; l < lists; ++l) {
        Grid &grid = lists > 1 ? lotList(1 + l) : GetParam().list(*this);
        for (int c : shownColumns(grid)) {
            int needed = 0;
            QString widest;
            for (int r = 0; r < grid.RowGetCount(); ++r) {
                const QFont *own = grid.model().cellFont(r, c);
                const QString text = grid.CellGetDisplayText(r, c);
                const int width = QFontMetrics(own ? *own : grid.font()).horizontalAdvance(text) +
                                  2 * kTextMargin;
                if (width > needed) {
                    needed = width;
                    widest = text;
                }
            }
            EXPECT_LE(needed, grid.ColumnGetWidth(c))
                << grid.CellGetValue(0, c).toStdString() << ": \"" << widest.toStdString() << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SixLists, ListPages, ::testing::ValuesIn(kLists),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
