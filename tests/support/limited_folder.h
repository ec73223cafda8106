#pragma once

// Folders whose writes fail the way a real disk fails, for tests of the writers that must keep
// the old file: a small tmpfs where the test may mount one, else (without the right to mount) a
// file-size limit on the process, which fails writes past it as a full disk does.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

class LimitedFolder {
public:
    enum class Kind {
        Full,     // holds `capacity` bytes; larger writes fail
        ReadOnly, // nothing can be created or changed in it
    };

    explicit LimitedFolder(Kind kind) : m_kind(kind)
    {
        const QByteArray size = "size=" + QByteArray::number(kFileSystemBytes);
        const unsigned long flags = kind == Kind::ReadOnly ? MS_RDONLY : 0;
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", flags,
                            size.constData()) == 0;
        if (m_mounted)
            return;
        if (kind == Kind::ReadOnly) {
            // Without a mount: take the write right, which binds every user but root.
            QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            m_usable = ::geteuid() != 0;
        }
    }
    ~LimitedFolder()
    {
        release();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
        else
            QFile::setPermissions(m_dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    LimitedFolder(const LimitedFolder &) = delete;
    LimitedFolder &operator=(const LimitedFolder &) = delete;

    // False when this machine gives no way to make such a folder (read-only as root, unmounted).
    bool usable() const { return m_usable; }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // From here on no write of more than a few bytes succeeds: the tmpfs is filled to the last
    // block, or the file size is limited. Files written before stay as they are.
    void fillUp()
    {
        if (m_kind != Kind::Full)
            return;
        if (m_mounted) {
            QFile filler(filePath(QStringLiteral("filler")));
            if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                const QByteArray block(512, 'f');
                while (filler.write(block) == block.size()) {
                }
            }
            return;
        }
        if (m_limited)
            return;
        ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_oldLimit;
        limit.rlim_cur = kFileLimitBytes;
        m_limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Makes room again (the destructor does it too).
    void release()
    {
        QFile::remove(filePath(QStringLiteral("filler")));
        if (!m_limited)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldHandler);
        m_limited = false;
    }

    // Writes of this many bytes or more fail once the folder is full.
    static constexpr qint64 kFailingWriteBytes = 2048;

private:
    QTemporaryDir m_dir;
    Kind m_kind;
    bool m_mounted = false;
    bool m_usable = true;
    bool m_limited = false;
    static constexpr qint64 kFileSystemBytes = 256 * 1024;
    static constexpr rlim_t kFileLimitBytes = 1024;
    rlimit m_oldLimit{};
    void (*m_oldHandler)(int) = SIG_DFL;
};
