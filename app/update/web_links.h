#pragma once

// The maker's home page: opened by a click on the status bar of the main or the login window, by a
// Yes to the update question, and when the main window closes at most once in five days. Key d
// of section 信息 of config.ini keeps the date of the last opening by the question or at exit; it
// is written on the user-interface thread only.

#include <QDateTime>
#include <QString>

namespace mireva {

// Opens the home page address of the settings (http or https only).
void OpenHomePage();

// Key d of section 信息: today's date as DateToText writes it.
void RecordHomePageOpened(const QDateTime &now);

// The five-day rule: true when `lastOpened` (a date text; empty or unreadable counts as long ago)
// lies more than five days before `now`.
bool HomePageDueAtExit(const QString &lastOpened, const QDateTime &now);

// The main window's destroy handler: opens the home page and records the date when the rule says
// it is due. No question is asked.
void MainWindowDestroyed(const QDateTime &now = QDateTime::currentDateTime());

} // namespace mireva
