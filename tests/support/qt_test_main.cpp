#include "modal_watch.h"
#include "ui/desktop.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps a modal watch during each test.
class ModalWatchListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_watch = std::make_unique<ModalWatch>();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { m_watch.reset(); }

    std::unique_ptr<ModalWatch> m_watch;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test starts a browser: tests that look at what is opened install their own opener.
    mireva::setUrlOpener([](const QUrl &) { return true; });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalWatchListener);
    return RUN_ALL_TESTS();
}
