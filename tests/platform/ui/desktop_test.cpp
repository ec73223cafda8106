/*
 * Tests which addresses and files are handed to the desktop, without opening anything.
 * RecordingOpener takes the place of the real opener while it lives, keeps each URL it receives
 * and answers with a result the test can choose. The tests then compare the functions' return
 * values with the recorded URLs.
 */
#include "ui/desktop.h"

#include "temp_program_folder.h"

#include <QList>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// Replaces the desktop with a recorder for the test's lifetime.
struct RecordingOpener {
    QList<QUrl> opened;
    bool result = true;
    // Declared last, so the list and the result exist before the opener is installed and outlive
    // it. The lambda holds this, so the recorder must stay where it was built.
    ScopedUrlOpener scope{[this](const QUrl &url) {
        opened << url;
        return result;
    }};
};

} // namespace

TEST(Desktop, OnlyHttpAndHttpsAddressesAreOpened)
{
    struct Case {
        const char *address;
        bool web;
    };
    const Case cases[] = {
        {"http://127.0.0.1/d/mrv.html", true},
        {"https://127.0.0.1:8443/tongji/mrv/banben.txt", true},
        {"HTTP://x", true},
        {"HtTpS://x/路径", true},
        {"file:///etc/passwd", false},
        {"file:relative", false},
        {"javascript:alert(1)", false},
        {"ftp://127.0.0.1/a", false},
        {"mailto:a@127.0.0.1", false},
        {"", false},
        {"http://", false},
        {"127.0.0.1/d/mrv.html", false},
        {"/usr/bin/xterm", false},
    };
    for (const Case &c : cases) {
        // A new recorder per row keeps the count to this address alone.
        RecordingOpener opener;
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(isWebAddress(address), c.web) << c.address;
        EXPECT_EQ(openWebAddress(address), c.web) << c.address;
        ASSERT_EQ(opener.opened.size(), c.web ? 1 : 0) << c.address;
        if (c.web) {
            EXPECT_EQ(opener.opened[0].scheme(), QUrl(address).scheme().toLower()) << c.address;
        }
    }
}

TEST(Desktop, OpenerRefusalIsReported)
{
    RecordingOpener opener;
    opener.result = false;
    EXPECT_FALSE(openWebAddress(QStringLiteral("http://127.0.0.1/")));
    EXPECT_EQ(opener.opened.size(), 1);
}

TEST(Desktop, LocalFilesOpenAsFileUrlsRelativeToTheProgramFolder)
{
    // Must exist before the relative name is opened, which is resolved against it.
    TempProgramFolder folder;
    RecordingOpener opener;
    EXPECT_TRUE(openLocalFile(QStringLiteral("软件使用说明.mht")));
    EXPECT_TRUE(openLocalFile(QStringLiteral("/tmp/a b/库存.xlsx")));
    // An empty name fails before the opener is reached, hence two records for three calls.
    EXPECT_FALSE(openLocalFile(QString()));
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_TRUE(opener.opened[0].isLocalFile());
    EXPECT_EQ(opener.opened[0].toLocalFile(), folder.filePath(QStringLiteral("软件使用说明.mht")));
    EXPECT_EQ(opener.opened[1].toLocalFile(), QStringLiteral("/tmp/a b/库存.xlsx"));
}
