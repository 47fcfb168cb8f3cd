#include "help/ui/tfrmmainphpcom.h"

#include "help/core/updaterequest.h"
#include "util/core/cp1252.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// A reply that carries an HTTP status (an error page of the server included) is an
// answer like any other; only a transfer that failed is not.
bool answered(const QNetworkReply &reply)
{
    const int code = int(reply.error());
    return code == QNetworkReply::NoError
        || (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && code >= 200);
}

// The HTTP layer's text names the whole address: the query, with the installation's
// codes, is left out.
QString withoutCodes(QString text, const QUrl &url, const QStringList &secrets)
{
    for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded})
        text.replace(url.toString(format), url.toString(format | QUrl::RemoveQuery));
    for (const QString &code : secrets)
        if (!code.isEmpty())
            text.replace(code, QStringLiteral("***"));
    return text;
}
} // namespace

SummitReply::SummitReply(QObject *parent, QNetworkReply *reply, const QUrl &url, const QStringList &secrets,
                         int timeoutMs)
    : QObject(parent), m_reply(reply), m_url(url), m_secrets(secrets), m_timeoutMs(timeoutMs)
{
    reply->setParent(this);
    connect(reply, &QNetworkReply::readyRead, this, &SummitReply::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &SummitReply::onFinished);
    // A deadline on the whole exchange: the request's own transfer time-out starts
    // again at every byte, so an answer that trickles in would never end.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
    m_deadline.start(timeoutMs);
}

SummitReply::SummitReply(QObject *parent, const QString &failure) : QObject(parent)
{
    // Reported from the event loop, like every other outcome.
    QTimer::singleShot(0, this, [this, failure] { finish(true, failure); });
}

void SummitReply::abort()
{
    m_done = true;
    m_deadline.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    deleteLater();
}

void SummitReply::onReadyRead()
{
    m_body += m_reply->read(TfrmMainPHPCom::MaxAnswerBytes - m_body.size());
    if (m_body.size() >= TfrmMainPHPCom::MaxAnswerBytes)
        m_reply->abort();
}

void SummitReply::onFinished()
{
    m_deadline.stop();
    if (m_timedOut) {
        finish(true, QStringLiteral("Il servizio di aggiornamento non ha risposto entro %1 secondi.")
                         .arg(m_timeoutMs / 1000.0, 0, 'g', 3));
        return;
    }
    const bool cut = m_body.size() >= TfrmMainPHPCom::MaxAnswerBytes;
    if (!cut && !answered(*m_reply)) {
        finish(true, QStringLiteral("Errore %1: %2")
                         .arg(int(m_reply->error()))
                         .arg(withoutCodes(m_reply->errorString(), m_url, m_secrets)));
        return;
    }
    m_body += m_reply->read(TfrmMainPHPCom::MaxAnswerBytes - m_body.size());
    finish(false, util::fromCp1252(m_body));
}

void SummitReply::finish(bool failed, const QString &text)
{
    if (m_done)
        return;
    m_done = true;
    m_failed = failed;
    (failed ? m_failure : m_answer) = text;
    // The request and its connection are released whatever the outcome.
    if (m_reply)
        m_reply->deleteLater();
    deleteLater();
    Q_EMIT finished();
}

TfrmMainPHPCom::TfrmMainPHPCom(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainPHPCom"));
}

SummitReply *TfrmMainPHPCom::CodeSummit(const QString &sUrl, const QString &psw, const QString &codusr,
                                        const QString &codpc, const QString &tiposw, const QString &build)
{
    const QUrl url(update::requestUrl(sUrl, psw, codusr, codpc, tiposw, build), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return new SummitReply(this, QStringLiteral("Indirizzo del servizio di aggiornamento non valido: [")
                                         + sUrl.trimmed() + QStringLiteral("]"));
    if (!m_manager) {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        m_manager = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("WinInetComponentSuite"));
    return new SummitReply(this, m_manager->get(request), url, {psw, codusr}, timeoutMs);
}
