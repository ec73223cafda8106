/*
 * Takes one income or expense from the controls, checks it and writes it to the database. The
 * constructor connects the signals, onCreated() fills the boxes, and SaveIncomeEntry() turns them
 * into an entry whose ID, present only for a modify, decides between insert and update. After a
 * successful write the window closes before the list's callback runs.
 */
#include "finance/income_entry_window.h"

#include "ui_income_entry_window.h"

#include "core/numbers.h"
#include "program/program_state.h"
#include "ui/dialogs.h"
#include "ui/number_entry.h"
#include "ui/typed_combo_box.h"

#include <QPointer>

namespace mireva {

namespace {

// Position of the expense kind in the kind box; the code reads the other chosen position as
// income, so the order of the items in the form matters.
constexpr int kExpenseItem = 0;

} // namespace

IncomeEntryWindow::IncomeEntryWindow(db::Connection &connection, QStringList items,
                                     std::optional<ListedIncomeEntry> modified,
                                     std::function<void()> refreshList, QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::IncomeEntryWindow>()), m_connection(connection),
      m_items(std::move(items)), m_modified(std::move(modified)),
      m_refreshList(std::move(refreshList))
{
    Ui::IncomeEntryWindow &ui = *m_ui;
    ui.setupUi(this);
    setDecimalEntry(ui.其它收支_编辑框_金额);
    // Item texts are kept as typed: the items used before are drop-down choices only.
    keepTypedText(ui.其它收支_组合框_事项_添加);
    connect(ui.其它收支_编辑框_金额, &QLineEdit::textChanged, this,
            &IncomeEntryWindow::KeepAmountPositive);
    connect(ui.其它收支_编辑框_按钮_添加, &QPushButton::clicked, this,
            &IncomeEntryWindow::SaveIncomeEntry);
    connect(ui.其它收支_编辑框_按钮_取消, &QPushButton::clicked, this, &QDialog::reject);
}

IncomeEntryWindow::~IncomeEntryWindow() = default;

void IncomeEntryWindow::onCreated()
{
    Ui::IncomeEntryWindow &ui = *m_ui;
    ui.其它收支_组合框_事项_添加->addItems(m_items);
    // No kind is preselected, so SaveIncomeEntry() can tell by the index -1 that none was chosen.
    ui.其它收支_组合框_事项_添加->setCurrentIndex(-1);
    ui.其它收支_组合框_类别_添加->setCurrentIndex(-1);
    ui.其它收支_日期框_添加->setDate(loginState().operationDate);
    ui.其它收支_编辑框_金额->setFocus();
    // An add keeps the blank boxes and the operation date set above; the rest is for a modify.
    if (!m_modified)
        return;
    const IncomeEntry &e = m_modified->entry;
    ui.其它收支_编辑框_按钮_添加->setText(QStringLiteral("修改"));
    ui.标签_ID->setText(QString::number(m_modified->id));
    ui.其它收支_组合框_类别_添加->setCurrentIndex(e.kind == kExpenseKind ? kExpenseItem : 1);
    ui.其它收支_组合框_事项_添加->setEditText(e.item);
    ui.其它收支_编辑框_金额->setText(numberToText(e.amount));
    // An entry whose date could not be read keeps the operation date in the box.
    if (e.date.isValid())
        ui.其它收支_日期框_添加->setDate(e.date);
    ui.其它收支_编辑框_备注->setPlainText(e.remark);
}

void IncomeEntryWindow::KeepAmountPositive()
{
    // setText() below emits textChanged and enters this handler again; the flag ends that nested
    // call at once. Typing "-5" gives the value -5, and the box is rewritten with the text of 5.
    if (m_keeping)
        return;
    m_keeping = true;
    QLineEdit *amount = m_ui->其它收支_编辑框_金额;
    const double value = textToNumber(amount->text());
    if (numberLess(value, 0))
        amount->setText(numberToText(-value));
    m_keeping = false;
}

void IncomeEntryWindow::SaveIncomeEntry()
{
    Ui::IncomeEntryWindow &ui = *m_ui;
    QComboBox *kind = ui.其它收支_组合框_类别_添加;
    QComboBox *item = ui.其它收支_组合框_事项_添加;
    // The window may go away while a message is open.
    const QPointer<QLineEdit> amount = ui.其它收支_编辑框_金额;
    // The checks run in the order kind, item, amount, and the first that fails reports and leaves
    // the window open with nothing written.
    if (kind->currentIndex() < 0) {
        kind->setFocus();
        dialogs().message(this, QStringLiteral("请选择类别！"));
        return;
    }
    if (item->currentText().isEmpty()) {
        item->setFocus();
        dialogs().message(this, QStringLiteral("请输入收支事项！"));
        return;
    }
    if (amount->text().isEmpty()) {
        dialogs().message(this, QStringLiteral("请输入金额！"));
        // The pointer is null if the window was destroyed while the message was open, so it is
        // tested before the box is used.
        if (amount)
            amount->setFocus();
        return;
    }
    if (!isDecimalNumberText(amount->text())) {
        dialogs().message(this, QStringLiteral("请输入正确的金额！"));
        if (amount) {
            amount->setFocus();
            amount->selectAll();
        }
        return;
    }

    // The amount goes in without a sign here; saveIncomeEntry() negates it for an expense.
    IncomeEntry entry;
    entry.kind = kind->currentIndex() == kExpenseItem ? kExpenseKind : kIncomeKind;
    entry.item = item->currentText();
    entry.amount = textToNumber(amount->text());
    entry.date = ui.其它收支_日期框_添加->date();
    entry.remark = ui.其它收支_编辑框_备注->toPlainText();
    const std::optional<qint64> id =
        m_modified ? std::optional<qint64>(m_modified->id) : std::nullopt;
    switch (saveIncomeEntry(m_connection, entry, id)) {
    case IncomeWriteResult::Written:
        break;
    // The callback is copied before the message, as the member would be gone if the window were
    // destroyed meanwhile.
    case IncomeWriteResult::NoSuchEntry: {
        // The window stays open with what was typed; the list no longer shows the gone entry.
        const std::function<void()> refreshList = m_refreshList;
        dialogs().message(this, QStringLiteral("要修改的收支记录已不存在，未作修改！"));
        if (refreshList)
            refreshList();
        return;
    }
    case IncomeWriteResult::WriteFailed:
        dialogs().message(this, QStringLiteral("保存失败，数据未能写入数据库！"));
        return;
    }
    // Parent and callback are taken before done(), and no member is touched after it, so the steps
    // that follow do not depend on the window still existing.
    QWidget *owner = parentWidget();
    const std::function<void()> refreshList = m_refreshList;
    done(QDialog::Accepted);
    dialogs().message(owner, QStringLiteral("成功！"));
    if (refreshList)
        refreshList();
}

} // namespace mireva
