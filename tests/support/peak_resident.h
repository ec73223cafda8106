#pragma once

// How far the process's resident memory rose at its peak over a stretch of a test: the kernel's
// high-water mark (VmHWM) is set back to the present size when the stretch starts.

#include <QByteArray>
#include <QFile>

class PeakResident {
public:
    PeakResident() { restart(); }

    void restart()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        m_reset = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
        reset.close();
        m_start = field("VmRSS:");
    }
    // False when the mark could not be set back: the rise is then measured from the process's
    // start, which only overstates it.
    bool wasReset() const { return m_reset; }
    // The rise of the peak over the size at restart(), in bytes.
    qint64 rise() const { return field("VmHWM:") - m_start; }

private:
    static qint64 field(const char *name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray text = status.readAll();
        const qsizetype at = text.indexOf(name);
        if (at < 0)
            return 0;
        const qsizetype end = text.indexOf('\n', at);
        return text.mid(at + qsizetype(qstrlen(name)), end - at - qsizetype(qstrlen(name)))
                   .trimmed()
                   .split(' ')
                   .first()
                   .toLongLong() *
               1024;
    }

    qint64 m_start = 0;
    bool m_reset = false;
};
