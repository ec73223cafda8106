/*
 * Loads pages into an HtmlView from a loopback server and checks what the view shows, what it
 * reports and what the server was asked for. Most tests go through loadAndWait, which starts a
 * fetch and runs the event loop until loadFinished arrives; the server answers in that same loop.
 * The failure cases put old text into the view first, so an empty view proves that it was cleared.
 * Link tests click real viewport positions and catch the opened addresses with a ScopedUrlOpener.
 */
#include "ui/desktop.h"
#include "ui/html_view.h"

#include "local_http_server.h"

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// One link is relative, so it needs the page address to resolve, and the other has a scheme that
// must not reach the desktop.
const QByteArray kPage = "<html><body><p>欢迎使用</p>"
                         "<p><a href=\"/d/more.html\">更多</a></p>"
                         "<p><a href=\"javascript:alert(1)\">脚本</a></p></body></html>";

// Loads address into view and waits for the fetch to end; the loadFinished argument, or nullopt
// when none came.
std::optional<bool> loadAndWait(HtmlView &view, const QString &address, int waitMs = 5000)
{
    // The spy is attached before the load starts. Its wait counts just the signals emitted after
    // it begins, so loadFinished has to come through the event loop and not from inside load.
    QSignalSpy finished(&view, &HtmlView::loadFinished);
    // A refused address gives nullopt at once, which keeps it distinct from a fetch that ended in
    // failure (false).
    if (!view.load(address))
        return std::nullopt;
    if (!finished.wait(waitMs))
        return std::nullopt;
    return finished.at(0).at(0).toBool();
}

// Clicks the first link whose text is linkText.
bool clickLink(HtmlView &view, const QString &linkText)
{
    // Links are found as text fragments with an anchor format, so linkText must equal the whole
    // fragment.
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.text() != linkText)
                continue;
            QTextCursor cursor(view.document());
            // One past the start puts the cursor at the right edge of the first character; two
            // pixels to the left of it is then a point on the link text itself.
            cursor.setPosition(fragment.position() + 1);
            const QPoint at = view.cursorRect(cursor).center() - QPoint(2, 0);
            // A text browser gets its mouse events on the viewport, and cursorRect is in viewport
            // coordinates too, so no mapping is needed.
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

} // namespace

TEST(HtmlView, ShowsThePageServedOnLoopback)
{
    LocalHttpServer server(
        [](const QByteArray &) { return LocalHttpServer::response(200, kPage); });
    ASSERT_TRUE(server.isListening());
    HtmlView view;
    // Comparing the optional with true fails both for a failed fetch and for a missing signal.
    EXPECT_EQ(loadAndWait(view, server.url(QStringLiteral("/d/mrv.html"))), true);
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("欢迎使用")));
    EXPECT_EQ(server.requestedPaths(), QStringList{QStringLiteral("/d/mrv.html")});
    EXPECT_EQ(view.address(), server.url(QStringLiteral("/d/mrv.html")));
}

TEST(HtmlView, DecodesTheCharsetOfThePage)
{
    // Byte E9 is é in ISO-8859-1, but followed by "<" it is not valid UTF-8, so the word comes out
    // right only if the declared charset is used.
    const QByteArray latin1 = "<html><body>caf\xe9</body></html>";
    // The first path names the charset just in the HTTP header, the other just in the meta tag, so
    // each source is tested alone.
    LocalHttpServer server([&](const QByteArray &path) {
        return path == "/header"
                   ? LocalHttpServer::response(200, latin1, "text/html; charset=ISO-8859-1")
                   : LocalHttpServer::response(200,
                                               "<html><head><meta charset=\"iso-8859-1\">"
                                               "</head><body>caf\xe9</body></html>",
                                               "text/html");
    });
    HtmlView view;
    for (const char *path : {"/header", "/meta"}) {
        EXPECT_EQ(loadAndWait(view, server.url(QString::fromLatin1(path))), true) << path;
        EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("café"))) << path;
    }
}

TEST(HtmlView, FailedFetchesLeaveTheViewEmpty)
{
    struct Case {
        const char *name;
        // With nullopt the server keeps the connection open and silent, which leaves the view's
        // own timeout to end the fetch.
        std::optional<QByteArray> reply;
    };
    // Five times the limit of 1000 set below. Sent without a Content-Length, the excess shows up
    // only as the bytes arrive.
    const QByteArray big(5000, 'x');
    const Case cases[] = {
        {"not found", LocalHttpServer::response(404, kPage)},
        {"server error", LocalHttpServer::response(500, kPage)},
        {"declared too big", LocalHttpServer::response(200, big)},
        {"streamed too big", LocalHttpServer::response(200, big, "text/html", false)},
        {"no answer", std::nullopt},
    };
    for (const Case &c : cases) {
        LocalHttpServer server([&](const QByteArray &) { return c.reply; });
        HtmlView view;
        // Far shorter than the 5000 ms that loadAndWait allows, so the silent server ends in
        // loadFinished(false) and not in nullopt.
        view.setTimeout(300);
        view.setMaxBytes(1000);
        view.setHtml(QStringLiteral("<p>旧内容</p>"));
        EXPECT_EQ(loadAndWait(view, server.url(QStringLiteral("/d/mrv.html"))), false) << c.name;
        EXPECT_EQ(view.toPlainText(), QString()) << c.name;
    }
}

TEST(HtmlView, NoServerIsSilentAndEmpty)
{
    quint16 port = 0;
    {
        // Listening and then going out of scope yields a port number that was free a moment ago
        // and where no server answers now.
        LocalHttpServer closed([](const QByteArray &) { return std::nullopt; });
        port = closed.port();
    }
    HtmlView view;
    EXPECT_EQ(loadAndWait(view, QStringLiteral("http://127.0.0.1:%1/d/mrv.html").arg(port)), false);
    EXPECT_EQ(view.toPlainText(), QString());
}

TEST(HtmlView, OtherSchemesAreRefusedWithoutFetching)
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("page.html"));
    // The file exists and holds a valid page, so an empty view cannot be put down to a missing
    // file.
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kPage);
    file.close();
    for (const QString &address :
         {QUrl::fromLocalFile(local).toString(), QStringLiteral("ftp://127.0.0.1/d/mrv.html"),
          QStringLiteral("javascript:alert(1)"), QString()}) {
        HtmlView view;
        view.setHtml(QStringLiteral("<p>旧内容</p>"));
        QSignalSpy finished(&view, &HtmlView::loadFinished);
        EXPECT_FALSE(view.load(address)) << address.toStdString();
        // Runs the event loop briefly so that a late loadFinished would still be counted.
        QTest::qWait(20);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(view.toPlainText(), QString()) << address.toStdString();
    }
}

TEST(HtmlView, LinksOpenInTheBrowserNotInTheView)
{
    LocalHttpServer server(
        [](const QByteArray &) { return LocalHttpServer::response(200, kPage); });
    QList<QUrl> opened;
    // Records each address passed to the opener and reports success, so the test sees what would
    // have gone to the browser.
    ScopedUrlOpener opener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    HtmlView view;
    // The view gets a size and is shown so that clickLink has laid-out text to aim at.
    view.resize(400, 300);
    view.show();
    ASSERT_EQ(loadAndWait(view, server.url(QStringLiteral("/d/mrv.html"))), true);
    QSignalSpy clicked(&view, &HtmlView::linkClicked);

    ASSERT_TRUE(clickLink(view, QStringLiteral("更多")));
    ASSERT_EQ(clicked.count(), 1);
    // The relative "/d/more.html" has been resolved against the address of the loaded page.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(server.url(QStringLiteral("/d/more.html")))});

    ASSERT_TRUE(clickLink(view, QStringLiteral("脚本")));
    // The click is still signalled, so the signal count rises to 2 while the opened list stays at
    // 1.
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(opened.size(), 1); // javascript: is never handed to the desktop

    QTest::qWait(50);
    EXPECT_EQ(server.requestedPaths().size(), 1); // the view did not follow the link itself
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("欢迎使用")));
}

TEST(HtmlView, PageCannotMakeTheViewReadLocalFiles)
{
    // A real, readable image on disk: if the view did follow the file address, the resource checks
    // below would find data.
    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("secret.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(imagePath));
    const QUrl imageUrl = QUrl::fromLocalFile(imagePath);
    const QByteArray page = "<html><body><img src=\"" + imageUrl.toEncoded() +
                            "\"><link rel=\"stylesheet\" href=\"" + imageUrl.toEncoded() +
                            "\">text</body></html>";
    LocalHttpServer server(
        [&](const QByteArray &) { return LocalHttpServer::response(200, page); });
    HtmlView view;
    view.show();
    ASSERT_EQ(loadAndWait(view, server.url(QStringLiteral("/d/mrv.html"))), true);
    // A document resource can be held as a pixmap, an image, bytes or a string, so each form has
    // to be empty for both resource types.
    for (int type : {QTextDocument::ImageResource, QTextDocument::StyleSheetResource}) {
        const QVariant loaded = view.document()->resource(type, imageUrl);
        EXPECT_TRUE(loaded.value<QPixmap>().isNull()) << type;
        EXPECT_TRUE(loaded.value<QImage>().isNull()) << type;
        EXPECT_TRUE(loaded.toByteArray().isEmpty()) << type;
        EXPECT_TRUE(loaded.toString().isEmpty()) << type;
    }
}

TEST(HtmlView, NewerLoadWinsOverOneStillRunning)
{
    LocalHttpServer server([](const QByteArray &path) -> std::optional<QByteArray> {
        if (path == "/slow")
            return std::nullopt;
        return LocalHttpServer::response(200, "<p>快</p>");
    });
    HtmlView view;
    view.setTimeout(200);
    // One spy covers both loads, so a signal from the replaced fetch would raise the count to 2.
    QSignalSpy finished(&view, &HtmlView::loadFinished);
    view.load(server.url(QStringLiteral("/slow")));
    view.load(server.url(QStringLiteral("/fast")));
    ASSERT_TRUE(finished.wait(5000));
    QTest::qWait(400); // past the first fetch's timeout
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_EQ(view.toPlainText(), QStringLiteral("快"));

    // Deletes a view whose fetch is still open, then runs the loop so that any late network event
    // is delivered after the view is gone.
    auto *gone = new HtmlView;
    gone->load(server.url(QStringLiteral("/slow")));
    delete gone;
    QTest::qWait(50);
}
