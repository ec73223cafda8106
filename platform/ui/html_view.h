#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace mireva {

// Shows one web page, fetched from an http or https address: the HTML only, no scripts, no
// images or other resources. A clicked link is opened with the desktop's browser (http/https
// only) instead of being followed in the view. A page that cannot be fetched leaves the view
// empty, silently.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlView(QWidget *parent = nullptr);

    // Starts fetching the page; a fetch still running is dropped. Other schemes are refused:
    // the view is emptied and false is returned (no loadFinished then).
    bool load(const QString &address);
    // The address last given to load().
    QString address() const { return m_address; }

    // Limits of a fetch (defaults 5000 ms for the whole transfer and 1 MiB of body).
    void setTimeout(int ms) { m_timeoutMs = ms; }
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

signals:
    // A fetch ended: ok is true when the page is shown.
    void loadFinished(bool ok);
    // The user clicked a link; url is absolute. Emitted whether or not it could be opened.
    void linkClicked(const QUrl &url);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void onReadyRead();
    void onFinished();
    void onAnchorClicked(const QUrl &link);
    void fail();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QString m_address;
    QUrl m_pageUrl;
    int m_timeoutMs = 5000;
    qint64 m_maxBytes = 1 << 20;
};

} // namespace mireva
