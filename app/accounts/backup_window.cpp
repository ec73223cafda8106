#include "accounts/backup_window.h"

#include "ui_backup_window.h"

#include "accounts/account_set_check.h"
#include "accounts/account_set_files.h"
#include "accounts/account_set_use.h"
#include "accounts/backup_names.h"
#include "accounts/staged_copy.h"
#include "db/connection.h"
#include "db/database_check.h"
#include "db/online_backup.h"
#include "frame/program_frame.h"
#include "program/program_state.h"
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

const QString kWriterBusy = QStringLiteral("另一个程序正在写入该套账，请稍后再试。");

// Puts the verified copy `restored` in place of the account set at `current`. A set that reads
// (after a hot journal was rolled back) gets the copy written into it in one transaction, so
// another program with it open reads the restored data and keeps writing into the same file; one
// that does not read is replaced whole, its side files with it; one another program keeps locked
// stays as it is.
db::CopyResult putInPlace(StagedCopy &restored, const QString &current,
                          const db::BackupProgress &progress)
{
    switch (db::prepareDatabaseFile(current)) {
    case db::FileProblem::None:
        return db::copyDatabase(restored.path(), current, progress);
    case db::FileProblem::Locked:
        return db::CopyResult::Busy;
    default:
        return restored.commit() ? db::CopyResult::Copied : db::CopyResult::TargetUnwritable;
    }
}

} // namespace

void OpenBackupWindow(ProgramFrame &frame)
{
    loadModal(new BackupWindow(frame), frame.frameWindow());
}

BackupWindow::BackupWindow(ProgramFrame &frame, QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::BackupWindow>()), m_frame(frame)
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
    db::CopyResult result = db::CopyResult::TargetUnwritable;
    {
        CopyProgress progress(this, QStringLiteral("正在备份数据库……"));
        StagedCopy copy(target);
        result = copy.copyFrom(loginState().accountSetPath, progress.callback());
        if (result == db::CopyResult::Copied && !copy.commit())
            result = db::CopyResult::TargetUnwritable;
    }
    switch (result) {
    case db::CopyResult::Copied:
        dialogs().message(this, QStringLiteral("备份成功！"));
        return;
    case db::CopyResult::Busy:
        dialogs().message(this, QStringLiteral("备份失败：") + kWriterBusy +
                                    QStringLiteral("没有写入任何文件。"));
        return;
    default:
        break;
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

db::CopyResult BackupWindow::keepAccountSet(const QString &path,
                                            const db::BackupProgress &progress) const
{
    if (!QFileInfo::exists(path))
        return db::CopyResult::Copied;
    QDir().mkpath(backupFolderPath());
    return keepAccountSetCopy(path, automaticBackupPath(), progress);
}

QString BackupWindow::restoreFrom(const QString &chosen, const QString &current)
{
    const QString failed = QStringLiteral("数据恢复失败！");
    CopyProgress progress(this, QStringLiteral("正在恢复数据库……"));
    // The backup is copied beside the account set and checked there: what is checked is what
    // goes in place.
    StagedCopy restored(current);
    db::CopyResult result = restored.copyFrom(chosen, progress.callback());
    if (result == db::CopyResult::Busy)
        return QStringLiteral("数据恢复失败：") + kWriterBusy + QStringLiteral("数据未恢复。");
    if (result != db::CopyResult::Copied || !isValidAccountSet(restored.path()))
        return failed;
    result = keepAccountSet(current, progress.callback());
    if (result == db::CopyResult::Busy)
        return QStringLiteral("无法备份现套账：") + kWriterBusy + QStringLiteral("数据未恢复。");
    if (result != db::CopyResult::Copied)
        return QStringLiteral("无法备份现套账，数据未恢复！");
    db::Connection &connection = m_frame.connection();
    connection.close();
    result = putInPlace(restored, current, progress.callback());
    // The set in place is checked again as the login checks it, and is marked in use again (a
    // set replaced whole is another file).
    markAccountSetInUse(current);
    const bool usable = accountSetProblemText(current).isEmpty();
    const bool reopened = connection.open(current);
    if (result == db::CopyResult::Busy)
        return QStringLiteral("数据恢复失败：") + kWriterBusy + QStringLiteral("数据未恢复。");
    return result == db::CopyResult::Copied && usable && reopened ? QString() : failed;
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

    const QString failure = restoreFrom(chosen, current);
    if (!failure.isEmpty()) {
        dialogs().message(this, failure);
        return;
    }
    m_frame.refreshPages();
    dialogs().message(this, QStringLiteral("数据恢复成功！"));
}

} // namespace mireva
