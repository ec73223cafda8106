/*
 * Fetches one page at a time over HTTP and hands its decoded text to the text browser. load()
 * resets the state and starts a request, onReadyRead() collects the body within the size limit,
 * and onFinished() shows the page or reports failure; fail() ends an oversized fetch early.
 * m_reply is set only while a fetch is current, so each path that ends one clears it before
 * letting go of the reply.
 */
#include "ui/html_view.h"

#include "ui/desktop.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace mireva {

namespace {

// The page's text: the charset of the Content-Type header when known, else what the HTML says
// (byte order mark or meta charset), UTF-8 by default.
QString decodePage(const QByteArray &body, const QByteArray &contentType)
{
    // The search runs on a lower-cased copy, but the position also fits the original bytes because
    // lower-casing keeps their number.
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        // For example, text/html; charset="GBK"; x=1 gives GBK: the cut at ';' drops later
        // parameters, and the quotes would make the name unknown to the decoder.
        QByteArray name = contentType.mid(at + 8).split(';').first().trimmed();
        name.replace('"', "");
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

} // namespace

HtmlView::HtmlView(QWidget *parent)
    : QTextBrowser(parent), m_network(new QNetworkAccessManager(this))
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::onAnchorClicked);
}

bool HtmlView::load(const QString &address)
{
    if (m_reply) {
        QNetworkReply *old = m_reply;
        m_reply = nullptr;
        // Disconnected before abort(), which emits finished() and would otherwise call back into
        // onFinished() in the middle of load().
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    m_address = address;
    m_pageUrl = QUrl();
    m_body.clear();
    clear();
    if (!isWebAddress(address))
        return false;

    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(m_timeoutMs);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &HtmlView::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HtmlView::onFinished);
    return true;
}

void HtmlView::onReadyRead()
{
    if (!m_reply)
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxBytes) {
        fail();
        return;
    }
    // Asks for one byte beyond the limit, so that a body of exactly m_maxBytes can be told from a
    // longer one. With a limit of 100 and 90 bytes held, at most 11 are read, and a total of 101
    // fails. This also covers answers that state no length.
    m_body += m_reply->read(m_maxBytes + 1 - m_body.size());
    if (m_body.size() > m_maxBytes)
        fail();
}

void HtmlView::onFinished()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->isOpen())
        m_body += reply->read(m_maxBytes + 1 - m_body.size());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl finalUrl = reply->url();
    // The address is checked again here because redirects may have led away from the one load()
    // accepted.
    if (reply->error() != QNetworkReply::NoError || status != 200 || m_body.size() > m_maxBytes ||
        !isWebAddress(finalUrl.toString())) {
        m_body.clear();
        clear();
        emit loadFinished(false);
        return;
    }
    m_pageUrl = finalUrl;
    setHtml(decodePage(m_body, reply->rawHeader("Content-Type")));
    // The signal goes out after m_reply and m_body are reset, so a slot may call load() again.
    m_body.clear();
    emit loadFinished(true);
}

void HtmlView::fail()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
    clear();
    emit loadFinished(false);
}

void HtmlView::onAnchorClicked(const QUrl &link)
{
    const QUrl target = m_pageUrl.isValid() ? m_pageUrl.resolved(link) : link;
    emit linkClicked(target);
    openWebAddress(target.toString());
}

QVariant HtmlView::loadResource(int, const QUrl &)
{
    // Nothing beyond the page itself is fetched or read, local files least of all. The answer
    // must not be a null variant: the document would then read local files itself.
    return QVariant(QByteArray());
}

} // namespace mireva
