/*
 * Shows the income and expense entries that the period tabs and search controls select, and starts
 * the changes to them. onCreated() opens the connection and prepares the grid before the first
 * query, and later queries pass through filter(), incomeListQuery() and fillIncomeGrid(). Adding
 * and modifying go through the entry window, which shares this window's connection and calls back
 * to refresh the list. Deleting works on the focused row directly.
 */
#include "finance/income_list_window.h"

#include "ui_income_list_window.h"

#include "finance/income_entry_window.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "lists/list_output.h"
#include "program/program_state.h"
#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "ui/typed_combo_box.h"

#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>

namespace mireva {

namespace {

// The captions, with the blanks before and after that widen their columns when the grid sizes
// them.
struct Caption {
    // Number of blanks put before the word; captionText() pads both sides, so 类别 with 4 and 4
    // becomes ten characters wide.
    int before;
    const char16_t *word;
    int after;
};
// One caption per IncomeColumn value, in that order, since onCreated() uses the column number as
// the index.
constexpr Caption kCaptions[kIncomeColumnCount] = {
    {0, u"ID", 0},   {4, u"类别", 4}, {9, u"事项", 8},
    {7, u"金额", 6}, {9, u"日期", 9}, {41, u"备注", 45},
};

QString captionText(const Caption &c)
{
    return QString(c.before, QLatin1Char(' ')) + QString::fromUtf16(c.word) +
           QString(c.after, QLatin1Char(' '));
}

} // namespace

void OpenIncomeListWindow(ProgramFrame &frame)
{
    loadModal(new IncomeListWindow, frame.frameWindow());
}

IncomeListWindow::IncomeListWindow(QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::IncomeListWindow>()), m_menu(new QMenu(this))
{
    Ui::IncomeListWindow &ui = *m_ui;
    ui.setupUi(this);
    // The tabs must keep this order, because filter() passes the tab's index on as the period.
    // They are added before currentChanged is connected: adding the first tab to an empty bar
    // changes the current index and would start a query before the database is open.
    for (const char16_t *period :
         {u"今日", u"昨日", u"本月", u"上月", u"一个月", u"今年", u"全部", u"搜索"})
        ui.其它收支_选择夹_时间段->addTab(QString::fromUtf16(period));

    m_menu->setObjectName(QStringLiteral("其它收支菜单"));
    m_menu->addAction(QStringLiteral("添加"), this, &IncomeListWindow::AddIncomeEntry);
    m_menu->addAction(QStringLiteral("修改"), this, &IncomeListWindow::EditIncomeEntry);
    m_menu->addAction(QStringLiteral("删除"), this, &IncomeListWindow::DeleteIncomeEntry);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("导出Excel"), this, &IncomeListWindow::ExportIncomeExpenses);
    m_menu->addAction(QStringLiteral("打印"), this, &IncomeListWindow::PrintIncomeExpenses);

    // The item search takes a typed text as well as a listed item, and matches it as typed.
    keepTypedText(ui.其它收支_组合框_项目_搜索);
    connect(ui.其它收支_选择夹_时间段, &QTabBar::currentChanged, this,
            &IncomeListWindow::QueryIncomeExpenses);
    connect(ui.其它收支_编辑框_搜索, &QPushButton::clicked, this,
            &IncomeListWindow::SearchIncomeExpenses);
    // clicked comes from the user's clicks and not from setChecked(), so setting the box in code
    // leaves the date boxes as they are.
    connect(ui.其它收支_选择框_日期, &QCheckBox::clicked, this,
            &IncomeListWindow::ToggleIncomeDateRange);
    connect(ui.其它收支_按钮_删除, &QPushButton::clicked, this,
            &IncomeListWindow::DeleteIncomeEntry);
    connect(ui.其它收支_表格, &Grid::GridRClickUp, this,
            [this](int, int, const QPoint &pos) { m_menu->popup(pos); });
    // The entry window is modal: it opens from the event loop, not inside the grid's own mouse
    // handling.
    connect(ui.其它收支_表格, &Grid::GridDblClick, this, &IncomeListWindow::EditIncomeEntry,
            Qt::QueuedConnection);
}

IncomeListWindow::~IncomeListWindow() = default;

void IncomeListWindow::onCreated()
{
    Ui::IncomeListWindow &ui = *m_ui;
    if (!m_connection.open(loginState().accountSetPath)) {
        // The window may be destroyed while the message is open, so it is closed only if it still
        // exists.
        const QPointer<IncomeListWindow> self(this);
        dialogs().message(parentWidget(), QStringLiteral("账套数据库打不开，无法查看其它收支！"));
        if (self)
            close();
        return;
    }
    Grid &grid = *ui.其它收支_表格;
    grid.GridOpenFile(QStringLiteral("qita.dda"), QString());
    grid.GridSetDrawNumZero(true);
    if (grid.ColumnGetCount() < kIncomeColumnCount)
        grid.ColumnSetCount(kIncomeColumnCount);
    // Row 0 holds the captions and must exist before they are written and before fillIncomeGrid()
    // runs.
    if (grid.RowGetCount() < 1)
        grid.RowSetCount(1);
    for (int col = 0; col < kIncomeColumnCount; ++col)
        grid.CellSetValue(0, col, captionText(kCaptions[col]));
    // A width of zero hides the IDs from the user, while listedIncomeEntry() still reads them from
    // the cells.
    grid.ColumnSetWidth(kIncomeColId, 0);
    grid.GridSetDefSelBorderColor(kGridMarkColor);
    ui.其它收支_组合框_类别_搜索->setCurrentIndex(0);
    // The date boxes are set before the first query, as filter() reads them when the date check
    // box is on.
    ui.其它收支_日期框_搜索1->setDate(loginState().operationDate);
    ui.其它收支_日期框_搜索2->setDate(loginState().operationDate);
    FillIncomeItemList();
    QueryIncomeExpenses();
}

void IncomeListWindow::FillIncomeItemList()
{
    QComboBox *items = m_ui->其它收支_组合框_项目_搜索;
    items->clear();
    // The blank first item means no condition on the item; openEntryWindow() counts on it being at
    // index 0.
    items->addItem(QString());
    items->addItems(queryIncomeItems(m_connection));
}

IncomeFilter IncomeListWindow::filter() const
{
    const Ui::IncomeListWindow &ui = *m_ui;
    IncomeFilter filter;
    const int tab = ui.其它收支_选择夹_时间段->currentIndex();
    std::optional<DateRange> searchDates;
    // Without the check mark the range stays empty, and the search then has no dates of its own to
    // pass on.
    if (ui.其它收支_选择框_日期->isChecked())
        searchDates = DateRange{ui.其它收支_日期框_搜索1->date(), ui.其它收支_日期框_搜索2->date()};
    filter.dates = incomeDateRange(tab, loginState().operationDate, searchDates);
    // Kind and item count on the search tab only. The other tabs keep the filter's defaults, which
    // select every kind and item, whatever the search boxes show.
    if (tab == kSalesSearch) {
        filter.kind = ui.其它收支_组合框_类别_搜索->currentText();
        filter.item = ui.其它收支_组合框_项目_搜索->currentText();
    }
    return filter;
}

void IncomeListWindow::QueryIncomeExpenses()
{
    BusyCursor busy;
    const SqlStatement st = incomeListQuery(filter());
    // The rows are read from the stream while the grid is being filled, so the connection has to
    // stay open until fillIncomeGrid() returns.
    db::RowStream records = m_connection.stream(st.sql, st.params);
    fillIncomeGrid(*m_ui->其它收支_表格, records);
}

void IncomeListWindow::SearchIncomeExpenses()
{
    {
        // Selecting the tab would run the query through currentChanged, but only if another tab
        // was current. With the signal blocked, the call below queries exactly once in both cases.
        const QSignalBlocker blocker(m_ui->其它收支_选择夹_时间段);
        m_ui->其它收支_选择夹_时间段->setCurrentIndex(kSalesSearch);
    }
    QueryIncomeExpenses();
}

void IncomeListWindow::ToggleIncomeDateRange()
{
    // The first date box's state decides for both, so they stay in step even if they differed
    // before. The check mark itself is not read: each click reverses the state, which relies on
    // the form starting with the two in agreement.
    const bool enable = !m_ui->其它收支_日期框_搜索1->isEnabled();
    m_ui->其它收支_日期框_搜索1->setEnabled(enable);
    m_ui->其它收支_日期框_搜索2->setEnabled(enable);
}

void IncomeListWindow::AddIncomeEntry()
{
    openEntryWindow(std::nullopt);
}

void IncomeListWindow::EditIncomeEntry()
{
    const Grid &grid = *m_ui->其它收支_表格;
    // A focus on a row that holds no entry gives nullopt, and nothing opens.
    const std::optional<ListedIncomeEntry> listed = listedIncomeEntry(grid, grid.CellGetFocusJ(0));
    if (listed)
        openEntryWindow(listed);
}

void IncomeListWindow::openEntryWindow(const std::optional<ListedIncomeEntry> &modified)
{
    QStringList items;
    const QComboBox *list = m_ui->其它收支_组合框_项目_搜索;
    // Starts at 1 to leave out the blank item of the search box.
    for (int i = 1; i < list->count(); ++i)
        items << list->itemText(i);
    // The callback runs after the entry window's message, when this window may be gone; the
    // guarded pointer turns it into a no-op then. The item list is refilled first, as the saved
    // entry may have brought a new item text.
    QPointer<IncomeListWindow> self(this);
    loadModal(new IncomeEntryWindow(
                  m_connection, items, modified,
                  [self] {
                      if (!self)
                          return;
                      self->FillIncomeItemList();
                      self->QueryIncomeExpenses();
                  },
                  this),
              this);
}

void IncomeListWindow::DeleteIncomeEntry()
{
    const Grid &grid = *m_ui->其它收支_表格;
    // The entry is read before the question, so the ID deleted is that of the row focused when the
    // user asked, even if the focus moves meanwhile.
    const std::optional<ListedIncomeEntry> listed = listedIncomeEntry(grid, grid.CellGetFocusJ(0));
    const QPointer<IncomeListWindow> self(this);
    // The window's existence is tested last, after the question has closed and before the
    // connection is used.
    if (!listed || !dialogs().okCancel(this, QStringLiteral("确认删除该记录？")) || !self)
        return;
    switch (deleteIncomeEntry(m_connection, listed->id)) {
    case IncomeWriteResult::Written:
        dialogs().message(this, QStringLiteral("删除成功！"));
        break;
    // An entry already gone still leads to the query below, which takes its row off the list; a
    // failed write returns and leaves the list as it is.
    case IncomeWriteResult::NoSuchEntry:
        dialogs().message(this, QStringLiteral("要删除的收支记录已不存在！"));
        break;
    case IncomeWriteResult::WriteFailed:
        dialogs().message(this, QStringLiteral("删除失败，数据未能写入数据库！"));
        return;
    }
    if (self)
        QueryIncomeExpenses();
}

void IncomeListWindow::PrintIncomeExpenses()
{
    printList(*m_ui->其它收支_表格, true);
}

void IncomeListWindow::ExportIncomeExpenses()
{
    exportList(this, *m_ui->其它收支_表格);
}

} // namespace mireva
