#pragma once

#include "db/online_backup.h"
#include "ui/window_loading.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace Ui {
class BackupWindow;
}

namespace mireva {

class ProgramFrame;

// The window "数据备份/恢复": backs the open account set up into a chosen folder and restores it
// from a chosen backup file, refreshing the main window's lists after a restore.
class BackupWindow : public Window {
    Q_OBJECT
public:
    explicit BackupWindow(ProgramFrame &frame, QWidget *parent = nullptr);
    ~BackupWindow() override;

    void onCreated() override { InitBackupWindow(); }

    // The handlers, callable from tests.
    void InitBackupWindow();
    void ChooseBackupFolder();
    void BackupDatabase();
    void ChooseRestoreFile();
    void RestoreDatabase();

    Ui::BackupWindow *ui() const { return m_ui.get(); }
    // The clock of the proposed names (tests fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    QString automaticBackupPath() const;
    // Keeps the account set at `path` in the backup folder before a restore replaces it (see
    // keepAccountSetCopy). Copied when kept, or when there is no such file.
    db::CopyResult keepAccountSet(const QString &path, const db::BackupProgress &progress) const;
    // Restores the account set at `current` from the backup `chosen`; the message of what
    // failed, "" when it was restored.
    QString restoreFrom(const QString &chosen, const QString &current);

    std::unique_ptr<Ui::BackupWindow> m_ui;
    ProgramFrame &m_frame;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};

// 备份/恢复 of the navigation bar, over the main window.
void OpenBackupWindow(ProgramFrame &frame);

} // namespace mireva
