/*
 * Runs a sheet reader in a forked child and turns whatever happens to it into a SheetReadResult.
 * The child limits its own resources, runs the reader, encodes the result and writes it to a pipe;
 * the parent collects the bytes against a deadline and a size limit. The parent then reaps the
 * child, and decodes the bytes only if the pipe ended in order and the child exited with 0.
 */
#include "reader_process.h"

#include "sheet_transfer.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mireva {

namespace {

// The address space the process holds now, which the child starts with.
qint64 addressSpaceBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // The first field of statm is the total size in pages. A field that is no number gives 0, and
    // runChild() sets no memory limit for 0 or -1.
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong();
    return pages * qint64(sysconf(_SC_PAGESIZE));
}

bool writeAll(int fd, const char *data, qint64 size)
{
    // A pipe may accept only part of a write, so the loop goes on from where the last one stopped.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(std::min<qint64>(size, 1 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

[[noreturn]] void runChild(int fd, const SheetReader &reader, qint64 addressSpace,
                           const ReaderProcessLimits &process)
{
    // A crash ends the child at once, without a core file; it writes no files.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE})
        std::signal(sig, SIG_DFL);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    setrlimit(RLIMIT_FSIZE, &none);
    if (addressSpace > 0) {
        // RLIMIT_AS counts all mapped memory, including what the fork inherited, so that is added
        // first: 300 MiB held and 2 GiB allowed give a limit of 2348 MiB.
        const auto bytes = rlim_t(addressSpace + process.memoryBytes);
        const rlimit memory{bytes, bytes};
        setrlimit(RLIMIT_AS, &memory);
    }
    // Processor time, in whole seconds: 60000 ms gives 62. The two extra seconds let the parent's
    // deadline come first, and keep the limit above zero for times under a second.
    const auto cpu = rlim_t(process.milliseconds / 1000 + 2);
    const rlimit time{cpu, cpu};
    setrlimit(RLIMIT_CPU, &time);

    QByteArray bytes;
    try {
        bytes = encodeSheetResult(reader());
    } catch (const std::bad_alloc &) {
        SheetReadResult result;
        result.error = WorkbookError::TooLarge;
        result.reason = QStringLiteral("the reader ran out of memory");
        bytes = encodeSheetResult(result);
    }
    // _exit() skips the exit handlers, static destructors and stdio buffers copied from the
    // parent, which are the parent's to run and flush.
    _exit(writeAll(fd, bytes.constData(), bytes.size()) ? 0 : 1);
}

SheetReadResult failed(const WorkbookLimits &limits, const QString &reason)
{
    SheetBuilder builder(limits);
    builder.fail(WorkbookError::Unreadable, reason);
    return builder.finish();
}

} // namespace

SheetReadResult readInChildProcess(const SheetReader &reader, const WorkbookLimits &limits,
                                   const ReaderProcessLimits &process)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return failed(limits, QStringLiteral("the reader has no pipe"));
    const qint64 addressSpace = addressSpaceBytes();
    const pid_t pid = fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return failed(limits, QStringLiteral("the reader cannot be started"));
    }
    // Each side closes the end it does not use. Were the parent to keep its write end open, read()
    // would never report the end of the pipe.
    if (pid == 0) {
        ::close(fds[0]);
        runChild(fds[1], reader, addressSpace, process);
    }
    ::close(fds[1]);

    const qint64 maxBytes = maxEncodedSheetBytes(limits);
    QByteArray bytes;
    QString why;
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = process.milliseconds;
    char buffer[64 * 1024];
    for (;;) {
        // The deadline covers the whole read, so a child that keeps sending small pieces cannot
        // extend it.
        const qint64 left = deadline - clock.elapsed();
        if (left <= 0) {
            why = QStringLiteral("the reader took longer than %1 ms").arg(process.milliseconds);
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::min<qint64>(left, 1000)));
        if (ready < 0 && errno != EINTR) {
            why = QStringLiteral("the reader's pipe failed");
            break;
        }
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = QStringLiteral("the reader's pipe failed");
            break;
        }
        if (n == 0)
            break; // the child is done, or dead
        // Checked before appending, so the collected bytes never exceed maxBytes.
        if (qint64(bytes.size()) + n > maxBytes) {
            why = QStringLiteral("the reader sent more than %1 bytes").arg(maxBytes);
            break;
        }
        bytes.append(buffer, qsizetype(n));
    }
    ::close(fds[0]);
    // The kill must precede waitpid(), which would otherwise wait for a child that may still be
    // hanging.
    if (!why.isEmpty())
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The parent's own reason goes first, as a child it killed would otherwise be reported as dead
    // of a signal.
    if (!why.isEmpty())
        return failed(limits, why);
    if (WIFSIGNALED(status))
        return failed(limits, QStringLiteral("the reader died of signal %1").arg(WTERMSIG(status)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failed(limits, QStringLiteral("the reader failed (%1)").arg(WEXITSTATUS(status)));
    return decodeSheetResult(bytes, limits);
}

} // namespace mireva
