// The window "从Excel表格导入库存" on workbooks that LibreOffice and the program's own export
// wrote, with the main window's account set behind it.
#include "office_workbooks.h"
#include "stock_fixture.h"

#include "grid/grid.h"
#include "grid/xls_reader.h"
#include "main/roll_up_bar.h"
#include "qt_print.h"
#include "stock/import_window.h"
#include "stock/stock_list.h"
#include "ui/modal_driver.h"
#include "ui_import_window.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

using namespace mireva;

namespace {

// Title row, then: a first data row without code, a quantity to cut, a unit that is a number
// with an empty remark and a category of its own, a row without code, a code that is a number
// with a quantity below one, and a row without prices whose date is no date.
const char kSheet[] =
    "编码,类别,名称,单位,进货价,进货量,不导入,销售价,I,J,K,L,进货日期,供货商,备注\n"
    ",文具,首行无码,支,1,1,,2,,,,,2012-10-01,甲,x\n"
    "P1,文具,铅笔,支,1.5,2.7,忽略,3,9,9,9,9,2012-10-01,甲厂,好\n"
    "P2,新类,墨水,12,2,0,,5,,,,,2012-10-02,乙厂,\n"
    ",文具,无码,支,1,1,,2,,,,,2012-10-03,丙,\n"
    "1001,文具,橡皮,块,0.5,0.4,,1,,,,,2012-10-04,丁,备注\n"
    "P3,文具,尺子,把,,5,,,,,,,不是日期,戊,\n";

// Each stored lot as text: 编码 类别 名称 单位 进货量 进货价 进货金额 销售价 销售量 销售金额 库存量
// 库存金额 进货日期 供货商 备注.
const QStringList kStored = {
    "P1|文具|铅笔|支|2|1.5|3|3|0|0|2|3|2012-10-01 00:00:00|甲厂|好",
    "P2|新类|墨水|12|1|2|2|5|0|0|1|2|2012-10-02 00:00:00|乙厂|0",
    "1001|文具|橡皮|块|1|0.5|0.5|1|0|0|1|0.5|2012-10-04 00:00:00|丁|备注",
    "P3|文具|尺子|把|5|0|0|0|0|0|5|0||戊|0",
};

// Formulas in the columns the import reads: numbers worked out, a price taken from another cell
// and an error. (The office program stores no text result of a formula in .xls files.)
const char kFormulaSheet[] =
    "编码,类别,名称,单位,进货价,进货量,不导入,销售价,I,J,K,L,进货日期,供货商,备注\n"
    "F1,文具,铅笔,=3*4,=2+0.5,=1+1.5,,=E2*2,,,,,2012-10-01,甲,=1/0\n";

// The .xls workbook with two bytes of its BIFF records changed: the type of the sheet's WINDOW2
// record (0x023E) made a second DIMENSION record (0x0200). freexl crashes on it when it reads the
// sheet's dimensions. Empty when the records cannot be walked to it.
QByteArray withSecondDimension(QByteArray xls)
{
    const auto u16 = [&xls](qsizetype at) { return quint8(xls[at]) | quint8(xls[at + 1]) << 8; };
    qsizetype at = xls.indexOf(QByteArrayLiteral("\x09\x08\x10\x00\x00\x06")); // BOF of BIFF8
    for (int bofs = 0; at >= 0 && at + 4 <= xls.size(); at += 4 + u16(at + 2)) {
        if (u16(at) == 0x0809)
            ++bofs;
        if (bofs == 2 && u16(at) == 0x023E) {
            xls[at + 1] = 0x02;
            xls[at] = 0x00;
            return xls;
        }
    }
    return {};
}

class ImportWindowTest : public StockTest {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        QFile csv(s_dir->filePath(QStringLiteral("进货.csv")));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write(kSheet);
        csv.close();
        QFile title(s_dir->filePath(QStringLiteral("title.csv")));
        ASSERT_TRUE(title.open(QIODevice::WriteOnly));
        title.write("编码,类别,名称\n");
        title.close();
        QFile formulas(s_dir->filePath(QStringLiteral("公式.csv")));
        ASSERT_TRUE(formulas.open(QIODevice::WriteOnly));
        formulas.write(kFormulaSheet);
        formulas.close();
        for (const QFile *source : {&csv, &formulas}) {
            for (const char *format : {"xlsx", "xls"}) {
                QString why;
                const QString out =
                    convertWithOffice(source->fileName(), QString::fromUtf8(format), &why);
                ASSERT_FALSE(out.isEmpty()) << why.toStdString();
            }
        }
        QString why;
        ASSERT_FALSE(convertWithOffice(title.fileName(), QStringLiteral("xlsx"), &why).isEmpty())
            << why.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString fixture(const char *name) { return s_dir->filePath(QString::fromUtf8(name)); }

    void SetUp() override
    {
        StockTest::SetUp();
        addStandardLots();
        FillCategoryList(*w);
        QueryStock(*w);
        window = std::make_unique<ImportWindow>(*w);
        window->onCreated();
    }
    void TearDown() override
    {
        window.reset();
        StockTest::TearDown();
    }

    Grid &grid() { return *window->ui()->导入_表格; }
    int lotCount() { return int(db.query("SELECT COUNT(*) FROM 库存").number(0)); }

    // The lots added after the standard ones, in ID order.
    QStringList storedLots(qint64 afterId)
    {
        db::RecordSet rows = db.query(
            "SELECT 编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, 销售价, 销售量, 销售金额, "
            "库存量, 库存金额, '@' || 进货日期, 供货商, 备注 FROM 库存 WHERE ID > ? ORDER BY ID",
            {afterId});
        QStringList lots;
        for (bool more = rows.first(); more; more = rows.next()) {
            QStringList fields;
            for (int c = 0; c < 15; ++c)
                fields << (c == 12 ? rows.text(c).mid(1) : rows.text(c)); // as stored
            lots << fields.join(u'|');
        }
        return lots;
    }
    qint64 lastId() { return qint64(db.query("SELECT MAX(ID) FROM 库存").number(0)); }

    void choose(const QString &path)
    {
        dialogs.answerFile(path);
        QTest::mouseClick(window->ui()->按钮3, Qt::LeftButton);
    }

    QStringList categories()
    {
        RollUpBar &bar = navigationBar();
        QStringList texts;
        for (int i = 0; i < bar.itemCount(1); ++i)
            texts << bar.itemCaption(1, i);
        return texts;
    }

    static QTemporaryDir *s_dir;
    std::unique_ptr<ImportWindow> window;
};

QTemporaryDir *ImportWindowTest::s_dir = nullptr;

TEST_F(ImportWindowTest, FormAndStart)
{
    Ui::ImportWindow &ui = *window->ui();
    EXPECT_EQ(window->windowTitle(), "从Excel表格导入库存");
    EXPECT_EQ(window->size(), QSize(871, 455));
    EXPECT_EQ(ui.导入_表格->geometry(), QRect(8, 32, 848, 272));
    EXPECT_EQ(ui.按钮1->geometry(), QRect(368, 344, 80, 32));
    EXPECT_EQ(ui.按钮1->text(), "导入");
    EXPECT_EQ(ui.按钮2->text(), "取消");
    EXPECT_EQ(ui.按钮3->text(), "选择文件");
    EXPECT_FALSE(ui.编辑框1->isEnabled());
    // All seven lines of the instructions fit in the label's height.
    EXPECT_GE(ui.标签3->height(), ui.标签3->sizeHint().height());
    EXPECT_LE(ui.标签3->geometry().right(), ui.按钮1->geometry().left());
    const QStringList lines = ui.标签3->text().split(u'\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "注：1.第一行为标题行，不导入，请从第二行开始录入数据。");
    EXPECT_EQ(lines[4], "    5.日期要按“xxxx-xx-xx”格式填写。");
    EXPECT_EQ(lines[6], "    7.建议先使用一个空白套账进行导入测试。");
    EXPECT_EQ(grid().RowGetCount(), 1);
}

TEST_F(ImportWindowTest, OfficeWorkbooksBecomeLotsInOneImport)
{
    for (const char *name : {"进货.xlsx", "进货.xls"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        const qint64 before = lastId();
        choose(fixture(name));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(' ').toStdString();
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].text, "*.xlsx;*.xls|*.xlsx;*.xls");
        // Title row and the four rows with a code; the row numbers stay those of the sheet.
        ASSERT_EQ(grid().RowGetCount(), 6);
        EXPECT_EQ(grid().CellGetValue(1, 1), "编码");
        EXPECT_EQ(grid().CellGetValue(2, 0), "3");
        EXPECT_EQ(grid().CellGetValue(2, 1), "P1");
        EXPECT_EQ(grid().CellGetValue(2, 13), "2012-10-01");
        EXPECT_EQ(grid().CellGetValue(5, 0), "7");

        dialogs.clear();
        QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{"导入完成！共导入4条库存记录。"});
        EXPECT_EQ(storedLots(before), kStored);
        EXPECT_EQ(grid().RowGetCount(), 1);
        EXPECT_TRUE(categories().contains("新类"));
        EXPECT_GE(column(products(), 0).indexOf("P2"), 0) << "stock list refilled";
    }
}

TEST_F(ImportWindowTest, FormulaCellsGiveTheResultsTheOfficeProgramStored)
{
    for (const char *name : {"公式.xlsx", "公式.xls"}) {
        SCOPED_TRACE(name);
        const qint64 before = lastId();
        choose(fixture(name));
        ASSERT_EQ(grid().RowGetCount(), 3);
        QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
        EXPECT_EQ(storedLots(before),
                  QStringList{"F1|文具|铅笔|12|2|2.5|5|5|0|0|2|5|2012-10-01 00:00:00|甲|#DIV/0!"});
        dialogs.clear();
    }
}

TEST_F(ImportWindowTest, ASheetWithOnlyItsTitleAddsNothingButStillEnds)
{
    const int before = lotCount();
    QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "an empty grid does nothing";

    choose(fixture("title.xlsx"));
    ASSERT_EQ(grid().RowGetCount(), 2);
    QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"导入完成！共导入0条库存记录。"});
    EXPECT_EQ(grid().RowGetCount(), 1);
    EXPECT_EQ(lotCount(), before);
}

TEST_F(ImportWindowTest, AWorkbookOfTheProgramsOwnExportImports)
{
    // A grid laid out as the sheet: its column 0 becomes column A of the workbook.
    Grid sheet;
    sheet.ColumnSetCount(15);
    sheet.RowSetCount(3);
    const char *titles[] = {"编码", "类别", "名称", "单位", "进货价", "进货量"};
    for (int c = 0; c < 6; ++c)
        sheet.CellSetValue(0, c, QString::fromUtf8(titles[c]));
    const struct {
        int col;
        const char *text;
    } texts[] = {{0, "X9"},          {1, "文具"},  {2, "本子"}, {3, "本"},
                 {12, "2013-05-06"}, {13, "己厂"}, {14, "备"}};
    for (const auto &t : texts)
        sheet.CellSetValue(1, t.col, QString::fromUtf8(t.text));
    sheet.CellSetValueEx(1, 4, 2.5);
    sheet.CellSetTextFormat(1, 4, TextFormat::numeric(2));
    sheet.CellSetValueEx(1, 5, 4.0);
    sheet.CellSetValueEx(1, 7, 3.5);
    sheet.CellSetValue(2, 1, QStringLiteral("无码的行"));
    const QString path = folder.filePath(QStringLiteral("export.xlsx"));
    ASSERT_TRUE(sheet.GridSaveExcelFileForOle(path, QString()));

    const qint64 before = lastId();
    choose(path);
    ASSERT_EQ(grid().RowGetCount(), 3);
    EXPECT_EQ(grid().CellGetValue(2, 5), "2.5");
    QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"导入完成！共导入1条库存记录。"});
    EXPECT_EQ(storedLots(before),
              QStringList{"X9|文具|本子|本|4|2.5|10|3.5|0|0|4|10|2013-05-06 00:00:00|己厂|备"});
}

TEST_F(ImportWindowTest, ANegativeQuantityRefusesTheWholeWorkbook)
{
    // Sheet rows 2 to 5: a good row, a row without code (dropped), and two negative quantities.
    Grid sheet;
    sheet.ColumnSetCount(15);
    sheet.RowSetCount(5);
    sheet.CellSetValue(0, 0, QStringLiteral("编码"));
    const double quantities[] = {3, 1, -2, -5};
    for (int r = 1; r < 5; ++r) {
        if (r != 2)
            sheet.CellSetValue(r, 0, QStringLiteral("N%1").arg(r));
        sheet.CellSetValue(r, 1, QStringLiteral("文具"));
        sheet.CellSetValueEx(r, 5, quantities[r - 1]);
    }
    const QString path = folder.filePath(QStringLiteral("negative.xlsx"));
    ASSERT_TRUE(sheet.GridSaveExcelFileForOle(path, QString()));

    const int before = lotCount();
    choose(path);
    ASSERT_EQ(grid().RowGetCount(), 5);
    QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"第4行的进货量小于0，请改正后再导入！没有导入任何库存记录。"});
    EXPECT_EQ(lotCount(), before);
    EXPECT_EQ(grid().RowGetCount(), 5) << "the rows stay to be mended";
}

TEST_F(ImportWindowTest, APriceBeyondTheEntryBoundRefusesTheWholeWorkbook)
{
    // Sheet rows 2 and 3 (grid rows 2 and 3): a good row, then a purchase price no window takes.
    Grid sheet;
    sheet.ColumnSetCount(15);
    sheet.RowSetCount(3);
    sheet.CellSetValue(0, 0, QStringLiteral("编码"));
    const double prices[] = {2.5, 1e20};
    for (int r = 1; r < 3; ++r) {
        sheet.CellSetValue(r, 0, QStringLiteral("B%1").arg(r));
        sheet.CellSetValueEx(r, 4, prices[r - 1]);
        sheet.CellSetValueEx(r, 5, 3);
    }
    const QString path = folder.filePath(QStringLiteral("large.xlsx"));
    ASSERT_TRUE(sheet.GridSaveExcelFileForOle(path, QString()));

    const int before = lotCount();
    choose(path);
    ASSERT_EQ(grid().RowGetCount(), 4);
    QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(
        dialogs.messages(),
        QStringList{"第3行的数值太大：金额、单价和数量都不能超过13位整数！没有导入任何库存记录。"});
    EXPECT_EQ(lotCount(), before);
    EXPECT_EQ(grid().RowGetCount(), 4) << "the rows stay to be mended";
}

TEST_F(ImportWindowTest, AFailedWriteStoresNoneOfTheRows)
{
    ASSERT_TRUE(db.executeScript("CREATE TRIGGER refuse BEFORE INSERT ON 库存 WHEN NEW.编码 = 'P3' "
                                 "BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    const int before = lotCount();
    choose(fixture("进货.xlsx"));
    QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"导入失败，没有导入任何库存记录！"});
    EXPECT_EQ(lotCount(), before);
    EXPECT_EQ(grid().RowGetCount(), 6) << "the rows stay for another try";
}

TEST_F(ImportWindowTest, AnUnreadableFileOrACancelChangesNothing)
{
    choose(fixture("进货.xlsx"));
    ASSERT_EQ(grid().RowGetCount(), 6);

    QByteArray damaged;
    {
        QFile good(fixture("进货.xlsx"));
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        damaged = good.readAll();
    }
    damaged.truncate(damaged.size() / 2);
    ASSERT_TRUE(folder.writeFile(QStringLiteral("damaged.xlsx"), damaged));
    ASSERT_TRUE(folder.writeFile(QStringLiteral("text.xls"), "编码,名称\n"));
    QFile old(fixture("进货.xls"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray crashing = withSecondDimension(old.readAll());
    ASSERT_FALSE(crashing.isEmpty());
    ASSERT_TRUE(folder.writeFile(QStringLiteral("damaged.xls"), crashing));
    for (const char *name : {"damaged.xlsx", "text.xls", "damaged.xls"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        choose(folder.filePath(QString::fromUtf8(name)));
        EXPECT_EQ(dialogs.messages(),
                  QStringList{"无法读取该Excel文件，文件可能已损坏或不是Excel工作簿！"});
        EXPECT_EQ(grid().RowGetCount(), 6);
        EXPECT_EQ(grid().CellGetValue(2, 1), "P1");
    }
    dialogs.clear();
    choose(QString());
    EXPECT_EQ(grid().RowGetCount(), 6);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ImportWindowTest, DeleteRowTakesTheFocusRowAndRenumbers)
{
    choose(fixture("进货.xlsx"));
    ASSERT_EQ(grid().RowGetCount(), 6);

    window->DeleteImportRow(); // nothing focused
    EXPECT_EQ(grid().RowGetCount(), 6);
    grid().CellSetFocus(0, 1); // the caption row
    window->DeleteImportRow();
    EXPECT_EQ(grid().RowGetCount(), 6);

    grid().CellSetFocus(3, 1); // P2
    window->menu()->actions().first()->trigger();
    ASSERT_EQ(grid().RowGetCount(), 5);
    EXPECT_EQ(column(grid(), 1), QStringList({"编码", "P1", "1001", "P3"}));
    EXPECT_EQ(column(grid(), 0), QStringList({"1", "2", "3", "4"}));

    // The title row goes like any other; the first data row then takes its place.
    grid().CellSetFocus(1, 1);
    window->DeleteImportRow();
    const qint64 before = lastId();
    QTest::mouseClick(window->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"导入完成！共导入2条库存记录。"});
    const QStringList stored = storedLots(before);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[0].startsWith("1001|"));
    EXPECT_TRUE(stored[1].startsWith("P3|"));
}

TEST_F(ImportWindowTest, RightButtonOverTheGridOpensTheMenu)
{
    window->show();
    QWidget *viewport = grid().viewport();
    QTest::mouseRelease(viewport, Qt::RightButton, {},
                        QPoint(viewport->width() - 5, viewport->height() - 5));
    EXPECT_TRUE(window->menu()->isVisible());
    ASSERT_EQ(window->menu()->actions().size(), 1);
    EXPECT_EQ(window->menu()->actions().first()->text(), "删除行");
    window->menu()->hide();
}

TEST_F(ImportWindowTest, OpenerShowsTheWindowModallyUntilCancel)
{
    window.reset();
    bool seen = false;
    actOnNextModal([&seen](QWidget *modal) {
        auto *import = qobject_cast<ImportWindow *>(modal);
        ASSERT_NE(import, nullptr);
        seen = true;
        EXPECT_EQ(import->ui()->导入_表格->RowGetCount(), 1);
        QTest::mouseClick(import->ui()->按钮2, Qt::LeftButton);
    });
    OpenImportWindow(*w);
    EXPECT_TRUE(seen);
}

TEST_F(ImportWindowTest, OldFormatSheetsAreHeldToTheCellLimitBeforeTheyAreRead)
{
    // The sheet has 7 rows and 15 columns.
    WorkbookLimits limits;
    limits.maxCells = 105;
    EXPECT_TRUE(readXlsSheet(fixture("进货.xls"), 1, limits).ok());
    limits.maxCells = 104;
    EXPECT_EQ(readXlsSheet(fixture("进货.xls"), 1, limits).error, WorkbookError::TooLarge);
    EXPECT_EQ(readXlsSheet(fixture("进货.xls"), 2).error, WorkbookError::Unreadable);
}

} // namespace
