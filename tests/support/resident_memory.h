#pragma once

// The resident memory of this process, for tests that bound what a step may take (Linux).

#include <QByteArray>
#include <QFile>

namespace mireva::test {

// A field of /proc/self/status in kilobytes ("VmRSS": now, "VmHWM": the peak); -1 if unreadable.
inline qint64 residentKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts a new peak at the present resident size; false when the kernel does not allow it.
inline bool resetResidentPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace mireva::test
