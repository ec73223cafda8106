#include "accounts/backup_window.h"

#include "ui_backup_window.h"

#include "accounts/account_set_check.h"
#include "accounts/backup_names.h"
#include "accounts/staged_copy.h"
#include "core/file_write.h"
#include "db/database_check.h"
#include "db/online_backup.h"
#include "main/main_window.h"
#include "main/window_openers.h"
#include "sales/sales_list.h"
#include "startup/program_state.h"
#include "stock/stock_list.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QTabBar>

namespace mireva {

namespace {

// A busy cursor while a copy runs, and a progress dialog over the window once it has run for
// half a second.
class CopyProgress {
public:
    CopyProgress(QWidget *parent, const QString &label) : m_dialog(label, QString(), 0, 0, parent)
    {
        m_dialog.setObjectName(QStringLiteral("复制进度"));
        m_dialog.setWindowTitle(parent->windowTitle());
        m_dialog.setCancelButton(nullptr);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoReset(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CopyProgress() { QApplication::restoreOverrideCursor(); }
    CopyProgress(const CopyProgress &) = delete;
    CopyProgress &operator=(const CopyProgress &) = delete;

    db::BackupProgress callback()
    {
        return [this](qint64 done, qint64 total) {
            m_dialog.setMaximum(int(total));
            m_dialog.setValue(int(done));
            return true;
        };
    }

private:
    QProgressDialog m_dialog;
};

bool sameFile(const QString &a, const QString &b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Writes the restored database into the account-set file in one transaction, so that another
// program with the file open reads the restored data and keeps writing into the same file. A file
// that is no database any more is replaced whole.
bool putInPlace(const QString &restored, const QString &current, const db::BackupProgress &progress)
{
    if (db::checkDatabaseFile(current) == db::FileProblem::None)
        return db::copyDatabase(restored, current, progress);
    StagedCopy copy(current);
    return copy.copyFrom(restored, progress) && copy.commit();
}

} // namespace

void OpenBackupWindow(MainWindow &main)
{
    loadModal(new BackupWindow(main), &main);
}

BackupWindow::BackupWindow(MainWindow &main, QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::BackupWindow>()), m_main(main)
{
    m_ui->setupUi(this);
    m_ui->标签4->setText(QStringLiteral("提示：请认真核对备份的套账名及日期，恢复操作将不可撤消！\n"
                                        "      建议恢复前先做一次备份！"));
    // The form gives the controls' places in the tab control; the pages start below its tabs.
    const int strip = m_ui->选择夹1->tabBar()->sizeHint().height();
    for (QWidget *page : {m_ui->选择夹1_备份, m_ui->选择夹1_恢复})
        for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->move(child->x(), child->y() - strip);

    connect(m_ui->按钮1, &QPushButton::clicked, this, &BackupWindow::ChooseBackupFolder);
    connect(m_ui->按钮2, &QPushButton::clicked, this, &BackupWindow::BackupDatabase);
    connect(m_ui->按钮3, &QPushButton::clicked, this, &BackupWindow::ChooseRestoreFile);
    connect(m_ui->按钮_恢复, &QPushButton::clicked, this, &BackupWindow::RestoreDatabase);
}

BackupWindow::~BackupWindow() = default;

void BackupWindow::InitBackupWindow()
{
    QDir().mkpath(backupFolderPath());
    m_ui->编辑框1->setText(
        native(backupFilePath(backupFolderPath(), loginState().accountSetName, m_clock())));
}

void BackupWindow::ChooseBackupFolder()
{
    const QPointer<BackupWindow> self(this);
    const QString folder = dialogs().browseFolder(this, QStringLiteral("选择目录"));
    if (self && !folder.isEmpty())
        m_ui->编辑框1->setText(
            native(backupFilePath(folder, loginState().accountSetName, m_clock())));
}

void BackupWindow::BackupDatabase()
{
    const QString target = QDir::fromNativeSeparators(m_ui->编辑框1->text());
    bool done = false;
    {
        CopyProgress progress(this, QStringLiteral("正在备份数据库……"));
        StagedCopy copy(target);
        done = copy.copyFrom(loginState().accountSetPath, progress.callback()) && copy.commit();
    }
    if (done) {
        dialogs().message(this, QStringLiteral("备份成功！"));
        return;
    }
    // The account set itself may be what failed: then it is named, not the target.
    const QString problem = accountSetProblemText(loginState().accountSetPath);
    dialogs().message(this, QStringLiteral("备份失败：") +
                                (problem.isEmpty() ? QStringLiteral("无法写入文件“") +
                                                         native(target) + QStringLiteral("”！")
                                                   : problem));
}

void BackupWindow::ChooseRestoreFile()
{
    const QPointer<BackupWindow> self(this);
    const QString path = dialogs().openFile(
        this, QString(), QStringLiteral("备份文件名（*.bak）|*.bak"), QStringLiteral("bak"));
    if (self && !path.isEmpty())
        m_ui->编辑框2->setText(native(path));
}

QString BackupWindow::automaticBackupPath() const
{
    return firstFreePath(backupFolderPath(), backupFileStem(loginState().accountSetName, m_clock()),
                         QStringLiteral(".bak"));
}

bool BackupWindow::keepAccountSet(const QString &path, const db::BackupProgress &progress) const
{
    if (!QFileInfo::exists(path))
        return true;
    QDir().mkpath(backupFolderPath());
    const QString target = automaticBackupPath();
    StagedCopy copy(target);
    if (copy.copyFrom(path, progress) && copy.commit())
        return true;
    // A file that does not read as a database (the damage a restore mends) is kept as it is.
    return copyFileVerified(path, target);
}

void BackupWindow::RestoreDatabase()
{
    const QString chosen = QDir::fromNativeSeparators(m_ui->编辑框2->text());
    if (chosen.isEmpty()) {
        dialogs().message(this, QStringLiteral("请选择一个文件！"));
        return;
    }
    const QString current = loginState().accountSetPath;
    if (sameFile(chosen, current)) {
        dialogs().message(this, QStringLiteral("所选文件就是现在打开的套账，不能用它恢复自身！"));
        return;
    }
    const QPointer<BackupWindow> self(this);
    if (!dialogs().yesNo(this, QStringLiteral("数据恢复操作将会删除现套账的所有数据且不能撤消，"
                                              "是否确认继续操作？")) ||
        !self)
        return;

    QString failure;
    {
        CopyProgress progress(this, QStringLiteral("正在恢复数据库……"));
        if (!isValidAccountSet(chosen)) {
            failure = QStringLiteral("数据恢复失败！");
        } else if (!keepAccountSet(current, progress.callback())) {
            failure = QStringLiteral("无法备份现套账，数据未恢复！");
        } else {
            db::Connection &connection = m_main.connection();
            connection.close();
            const bool replaced = putInPlace(chosen, current, progress.callback());
            connection.open(current);
            if (!replaced)
                failure = QStringLiteral("数据恢复失败！");
        }
    }
    if (!failure.isEmpty()) {
        dialogs().message(this, failure);
        return;
    }
    QueryStock(m_main);
    FillCategoryList(m_main);
    SearchSales(m_main);
    dialogs().message(this, QStringLiteral("数据恢复成功！"));
}

} // namespace mireva
