#include "update/update_check.h"

#include "core/numbers.h"
#include "frame/program_frame.h"
#include "program/settings.h"
#include "ui/dialogs.h"
#include "update/web_links.h"

#include <QDateTime>
#include <QThread>

#include <atomic>
#include <mutex>

namespace mireva {

namespace {

constexpr int kMaxAnswerBytes = 9;
// Read so much of the answer: enough to tell that it is longer than the rule allows.
constexpr int kReadAnswerBytes = kMaxAnswerBytes + 7;
constexpr int kStopWaitMs = 1000;

} // namespace

QString AnnouncedVersion(const QByteArray &answer, const QString &ownVersion)
{
    if (answer.isEmpty() || answer.size() > kMaxAnswerBytes)
        return QString();
    const double announced = textToNumber(QString::fromLatin1(answer));
    if (!numberGreater(announced - textToNumber(ownVersion), 0))
        return QString();
    return numberToText(announced);
}

void AnnounceUpdate(ProgramFrame &frame, const QString &version)
{
    const QString notice = QStringLiteral("软件有更新，最新版本为 ") + version;
    frame.setStatusPart(2, notice + QStringLiteral("  点击查看"));
    if (!dialogs().yesNo(frame.frameWindow(), notice + QStringLiteral("  是否查看？  "),
                         QStringLiteral("更新提示")))
        return;
    RecordHomePageOpened(QDateTime::currentDateTime());
    OpenHomePage();
}

// What the thread and the object share. `stopped` is set under the mutex, so the thread posts
// nothing once the object has begun to go away.
struct UpdateCheck::Shared {
    std::mutex mutex;
    bool stopped = false;
    std::atomic<bool> stopRequested{false};
};

UpdateCheck::UpdateCheck(ProgramFrame &frame, const QString &versionAddress, int timeoutMs)
    : QObject(frame.frameWindow()), m_frame(frame), m_window(frame.frameWindow()),
      m_address(versionAddress), m_timeoutMs(timeoutMs), m_shared(std::make_shared<Shared>())
{}

UpdateCheck::~UpdateCheck()
{
    if (!m_thread)
        return;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stopped = true;
        m_shared->stopRequested = true;
    }
    if (m_thread->wait(QDeadlineTimer(kStopWaitMs)))
        delete m_thread;
    // else: the thread still runs; it shares nothing with this object but `m_shared` and is left
    // to end by itself rather than being destroyed while it runs.
}

void UpdateCheck::start()
{
    if (m_thread)
        return;
    m_thread = QThread::create(
        [shared = m_shared, address = m_address, timeout = m_timeoutMs, self = this] {
            QString method;
            net::HttpOptions options;
            options.timeoutMs = timeout;
            options.maxBodyBytes = kReadAnswerBytes;
            options.stopRequested = [shared] { return shared->stopRequested.load(); };
            const QString version = AnnouncedVersion(net::HttpRequest(address, method, options));
            const std::lock_guard lock(shared->mutex);
            if (!shared->stopped)
                QMetaObject::invokeMethod(
                    self, [self, version] { self->checked(version); }, Qt::QueuedConnection);
        });
    m_thread->start();
}

bool UpdateCheck::isRunning() const
{
    return m_thread && !m_thread->isFinished();
}

void UpdateCheck::checked(const QString &version)
{
    const QPointer<UpdateCheck> self(this);
    if (!version.isEmpty() && m_window)
        AnnounceUpdate(m_frame, version);
    if (self)
        emit finished();
}

void StartUpdateCheck(ProgramFrame &frame)
{
    (new UpdateCheck(frame, settings().versionUrl))->start();
}

} // namespace mireva
