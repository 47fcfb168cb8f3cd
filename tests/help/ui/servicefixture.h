#pragma once
// Test helpers: the real update service started from the build on a free port of
// 127.0.0.1, and a tiny HTTP stand-in for answers the real service never gives.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

class ServiceFixture
{
public:
    ~ServiceFixture() { stop(); }

    static QString binary() { return QStringLiteral(QUINDORA_BIN_DIR "/quindora-update-service"); }

    // Starts the service with `config`; false (with the reason in `error`) when it does not listen.
    // `stdoutFd`, when given, becomes the service's standard output instead of a pipe read here.
    bool start(const QByteArray &config, QString *error = nullptr,
               const QString &listen = QStringLiteral("127.0.0.1:0"), int stdoutFd = -1)
    {
        writeConfig(config);
        if (stdoutFd >= 0) {
            proc.setStandardOutputFile(QProcess::nullDevice());
            proc.setChildProcessModifier([stdoutFd] { ::dup2(stdoutFd, STDOUT_FILENO); });
        }
        proc.start(binary(), {QStringLiteral("--config"), configFile(), QStringLiteral("--listen"), listen});
        QElapsedTimer t;
        t.start();
        static const QRegularExpression listening(QStringLiteral("in ascolto su http://127\\.0\\.0\\.1:(\\d+)(/\\S*)"));
        while (t.elapsed() < 10000 && proc.state() != QProcess::NotRunning) {
            proc.waitForReadyRead(100);
            const auto m = listening.match(QString::fromUtf8(errors()));
            if (m.hasMatch()) {
                port = m.captured(1).toUShort();
                endpoint = QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(m.captured(2));
                return true;
            }
        }
        proc.waitForFinished(1000);
        if (error)
            *error = QString::fromUtf8(errors());
        return false;
    }

    QString configFile() const { return dir.filePath(QStringLiteral("service.conf")); }

    void writeConfig(const QByteArray &config)
    {
        QFile f(configFile());
        f.open(QIODevice::WriteOnly);
        f.write(config);
    }

    // What the service said on standard error so far.
    QByteArray errors()
    {
        m_errors += proc.readAllStandardError();
        return m_errors;
    }

    QByteArray log()
    {
        proc.waitForReadyRead(50);
        m_log += proc.readAllStandardOutput();
        return m_log;
    }

    bool running() const { return proc.state() == QProcess::Running; }

    void stop()
    {
        if (proc.state() == QProcess::NotRunning)
            return;
        proc.terminate();
        if (!proc.waitForFinished(5000))
            proc.kill();
        proc.waitForFinished(1000);
    }

    QTemporaryDir dir;
    QProcess proc;
    quint16 port = 0;
    QString endpoint;

private:
    QByteArray m_log;
    QByteArray m_errors;
};

// Answers every request with `body` (or not at all when `silent`), and keeps the
// request heads it saw with the time each arrived.
class StubHttp : public QTcpServer
{
public:
    explicit StubHttp(QByteArray answer = QByteArray()) : body(std::move(answer))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                auto *head = new QByteArray;
                connect(s, &QTcpSocket::readyRead, s, [this, s, head] {
                    *head += s->readAll();
                    if (!head->contains("\r\n\r\n"))
                        return;
                    requests << *head;
                    arrivals << QDateTime::currentMSecsSinceEpoch();
                    if (silent)
                        return;
                    QTimer::singleShot(delayMs, s, [this, s] {
                        // A cut-short answer promises more than it sends.
                        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                                 + QByteArray::number(body.size() + (cutShort ? 100 : 0))
                                 + "\r\nConnection: close\r\n\r\n" + body);
                        s->disconnectFromHost();
                        ++answered;
                    });
                });
                connect(s, &QTcpSocket::disconnected, s, [s, head] {
                    delete head;
                    s->deleteLater();
                });
            }
        });
    }

    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1/quindora/aggiornamenti").arg(serverPort()); }
    // The request line's query, decoded into its items, in order.
    QList<QPair<QString, QString>> queryItems(int i = 0) const
    {
        const QByteArray line = requests.value(i).split('\r').value(0);
        const QByteArray target = line.split(' ').value(1);
        QList<QPair<QString, QString>> items;
        for (const QByteArray &part : target.mid(target.indexOf('?') + 1).split('&'))
            items << qMakePair(QString::fromLatin1(part.left(part.indexOf('='))),
                               QString::fromLatin1(part.mid(part.indexOf('=') + 1)));
        return items;
    }

    QByteArray body;
    bool silent = false;
    bool cutShort = false;
    int delayMs = 0;   // how long each answer waits after its request
    int answered = 0;  // answers sent
    QList<QByteArray> requests;
    QList<qint64> arrivals; // ms since the epoch
};

// A port of 127.0.0.1 on which nothing listens.
inline quint16 refusedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}
