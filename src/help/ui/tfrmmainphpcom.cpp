#include "help/ui/tfrmmainphpcom.h"

#include "help/core/updaterequest.h"
#include "util/core/cp1252.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
// An error page of the server (an HTTP status of 400 and above) is an answer like
// any other; only a transfer that failed is not.
bool answered(QNetworkReply::NetworkError e)
{
    const int code = int(e);
    return e == QNetworkReply::NoError || (code >= 200 && code < 300) || (code >= 400 && code < 500);
}
} // namespace

TfrmMainPHPCom::TfrmMainPHPCom(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainPHPCom"));
}

QString TfrmMainPHPCom::CodeSummit(const QString &sUrl, const QString &psw, const QString &codusr,
                                   const QString &codpc, const QString &tiposw, const QString &build)
{
    const QUrl url(update::requestUrl(sUrl, psw, codusr, codpc, tiposw, build), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        throw TransferError(QStringLiteral("Indirizzo del servizio di aggiornamento non valido: [") + sUrl.trimmed()
                            + QStringLiteral("]"));

    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("WinInetComponentSuite"));
    // The manager and the reply are released on every way out, failures included.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QByteArray body;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(MaxAnswerBytes - body.size());
        if (body.size() >= MaxAnswerBytes)
            reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    if (timedOut)
        throw TransferError(QStringLiteral("Il servizio di aggiornamento non ha risposto entro %1 secondi.")
                                .arg(timeoutMs / 1000.0, 0, 'g', 3));
    const bool cut = body.size() >= MaxAnswerBytes;
    if (!cut && !answered(reply->error()))
        throw TransferError(QStringLiteral("Errore %1: %2").arg(int(reply->error())).arg(reply->errorString()));
    body += reply->read(MaxAnswerBytes - body.size());
    return util::fromCp1252(body);
}
