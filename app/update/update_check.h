#pragma once

// The update check: once per run a thread of its own asks the version file of the settings for
// the newest version; a newer one is announced on the user-interface thread in part 2 of the main
// window's status bar and by a Yes/No question that offers the home page.

#include "net/http_request.h"
#include "program/version.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QThread;

namespace mireva {

class ProgramFrame;

// The version to announce for the version file's answer, as the number's shortest text ("3.10"
// gives "3.1"); empty when the answer is empty, 10 bytes or longer, or not newer than
// `ownVersion` by more than the number tolerance (a text that is no number counts as 0).
QString AnnouncedVersion(const QByteArray &answer,
                         const QString &ownVersion = QLatin1String(kProgramVersion));

// On the user-interface thread: the notice in part 2 of the status bar and the question
// "更新提示"; on Yes, today's date into key d of section 信息 of config.ini, then the home page.
void AnnounceUpdate(ProgramFrame &frame, const QString &version);

// One run of the check on a thread of its own. The request and the answer's rule run there;
// everything the user sees is posted to the thread of this object (the user-interface thread).
// Destroying the object stops a check that still runs, waiting at most a second.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    UpdateCheck(ProgramFrame &frame, const QString &versionAddress,
                int timeoutMs = net::kHttpTimeoutMs);
    ~UpdateCheck() override;

    void start();
    // True until the thread has ended.
    bool isRunning() const;

signals:
    // The check is over: after the question was answered, or at once when nothing is announced.
    void finished();

private:
    struct Shared;
    void checked(const QString &version);

    ProgramFrame &m_frame;
    QPointer<QWidget> m_window; // the frame's window, which owns the check
    QString m_address;
    int m_timeoutMs;
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
};

// Starts the check of the version file address of the settings, owned by the main window.
void StartUpdateCheck(ProgramFrame &frame);

} // namespace mireva
