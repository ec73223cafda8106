#pragma once

// The program account_set_child run as a child process, killed with SIGKILL where a test says.

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace mireva::test {

class ChildProgram {
public:
    ChildProgram() = default;
    ~ChildProgram()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }
    ChildProgram(const ChildProgram &) = delete;
    ChildProgram &operator=(const ChildProgram &) = delete;

    // Starts it with `arguments` and waits for its "ready" (up to two minutes, for a slow
    // machine). False when it ended or said nothing.
    [[nodiscard]] bool startAndWait(const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(MIREVA_ACCOUNT_SET_CHILD), arguments);
        if (!m_process.waitForStarted(10000))
            return false;
        QByteArray said;
        while (!said.contains("ready\n")) {
            if (!m_process.waitForReadyRead(120000))
                return false;
            said += m_process.readAllStandardOutput();
        }
        return true;
    }

    // SIGKILL, as a power cut or `kill -9` ends it: no clean-up of any kind runs.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
        EXPECT_EQ(m_process.exitStatus(), QProcess::CrashExit);
    }

private:
    QProcess m_process;
};

} // namespace mireva::test
