#pragma once
// A hidden service window that is never shown; it holds the update request.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

// One update request on its way. It reports once, through `finished`, and is
// deleted after that; the window goes on taking input meanwhile.
class SummitReply : public QObject
{
    Q_OBJECT
public:
    // True when no answer came: no network, refused, interrupted, timed out, bad address.
    bool failed() const { return m_failed; }
    // The whole body, taken as Windows-1252 (when not failed).
    QString answer() const { return m_answer; }
    // The HTTP layer's text with its error number (when failed); never the codes.
    QString failure() const { return m_failure; }
    // Stops the request without reporting.
    void abort();

Q_SIGNALS:
    void finished();

private:
    friend class TfrmMainPHPCom;
    SummitReply(QObject *parent, QNetworkReply *reply, const QUrl &url, const QStringList &secrets, int timeoutMs);
    SummitReply(QObject *parent, const QString &failure);
    void onReadyRead();
    void onFinished();
    void finish(bool failed, const QString &text);

    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    QStringList m_secrets;
    int m_timeoutMs = 0;
    QTimer m_deadline;
    QByteArray m_body;
    bool m_timedOut = false;
    bool m_done = false;
    bool m_failed = false;
    QString m_answer;
    QString m_failure;
};

class TfrmMainPHPCom : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMainPHPCom(QWidget *parent = nullptr);

    // Sends one GET of sUrl with the five values and returns at once; the reply
    // reports when the answer is in. The HTTP status is not examined.
    SummitReply *CodeSummit(const QString &sUrl, const QString &psw, const QString &codusr, const QString &codpc,
                            const QString &tiposw, const QString &build);

    // The whole exchange, connection included, ends within this time.
    int timeoutMs = 15000;
    // An answer is a few bytes; a runaway body is cut here.
    static constexpr qint64 MaxAnswerBytes = 1 << 20;

private:
    QNetworkAccessManager *m_manager = nullptr;
};
