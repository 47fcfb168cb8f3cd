// The update service as a client meets it: the real binary on 127.0.0.1.
#include "servicefixture.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
const QByteArray Normal = "path = /quindora/aggiornamenti\n[A]\nversion = 2.1.0\nbuild = 020100\n";
const QByteArray Valid = "psw=Kx9_-~.&codusr=U01&codpc=1_001122AABBCC_2_A0B1C2D3E4F5&tiposw=A&build=020000";

// One request on a connection of its own; the raw answer, empty when none came.
QByteArray exchange(quint16 port, const QByteArray &request)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(3000))
        return QByteArray();
    s.write(request);
    QByteArray answer;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 8000) {
        if (!s.waitForReadyRead(500) && s.state() != QAbstractSocket::ConnectedState)
            break;
        answer += s.readAll();
        const int head = answer.indexOf("\r\n\r\n");
        if (head >= 0) {
            static const QRegularExpression len(QStringLiteral("Content-Length: (\\d+)"),
                                                QRegularExpression::CaseInsensitiveOption);
            const auto m = len.match(QString::fromLatin1(answer.left(head)));
            if (m.hasMatch() && answer.size() >= head + 4 + m.captured(1).toInt())
                break;
        }
    }
    return answer;
}

// Like the program's HTTP client, it says it would take a compressed answer.
QByteArray get(quint16 port, const QByteArray &target)
{
    return exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: gzip, deflate, br\r\n"
                                            "Connection: close\r\n\r\n");
}

QByteArray bodyOf(const QByteArray &answer)
{
    const int head = answer.indexOf("\r\n\r\n");
    return head < 0 ? QByteArray("<no answer>") : answer.mid(head + 4);
}
} // namespace

class TestUpdateService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void logKeepsNoPassword();
    void malformedRequestsAreAllAnswered();
    void oversizeRequestsAreCut();
    void badConfiguration_data();
    void badConfiguration();
};

void TestUpdateService::answers_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray p = "/quindora/aggiornamenti?";
    QTest::newRow("newer version") << Normal << p + Valid << QByteArray("4[VER]2.1.0[ENDVER]");
    QTest::newRow("newest build") << Normal << p + QByteArray(Valid).replace("020000", "020100") << QByteArray("3");
    QTest::newRow("later build") << Normal << p + QByteArray(Valid).replace("020000", "030000") << QByteArray("3");
    QTest::newRow("no adapters") << Normal << p + QByteArray(Valid).replace("1_001122AABBCC_2_A0B1C2D3E4F5", "-")
                                 << QByteArray("4[VER]2.1.0[ENDVER]");
    QTest::newRow("keys in another order")
        << Normal << p + "build=020000&tiposw=A&codpc=-&codusr=U01&psw=x" << QByteArray("4[VER]2.1.0[ENDVER]");
    QTest::newRow("escaped unreserved") << Normal << p + QByteArray(Valid).replace("U01", "U%30%31")
                                        << QByteArray("4[VER]2.1.0[ENDVER]");
    QTest::newRow("other program type") << Normal << p + QByteArray(Valid).replace("tiposw=A", "tiposw=B")
                                        << QByteArray("2");
    QTest::newRow("set unavailable") << "available = no\n" + Normal << p + Valid << QByteArray("1");
    QTest::newRow("type unavailable") << Normal + "available = no\n" << p + Valid << QByteArray("1");
    QTest::newRow("unavailable, faulty request") << "available = no\n" + Normal << p + "psw=x" << QByteArray("0");

    QTest::newRow("key missing") << Normal << p + QByteArray(Valid).replace("&build=020000", "") << QByteArray("0");
    QTest::newRow("key repeated") << Normal << p + Valid + "&codusr=U02" << QByteArray("0");
    QTest::newRow("value empty") << Normal << p + QByteArray(Valid).replace("U01", "") << QByteArray("0");
    QTest::newRow("no value") << Normal << p + QByteArray(Valid).replace("codusr=U01", "codusr") << QByteArray("0");
    QTest::newRow("unknown key") << Normal << p + Valid + "&extra=1" << QByteArray("0");
    QTest::newRow("key in capitals") << Normal << p + QByteArray(Valid).replace("psw=", "PSW=") << QByteArray("0");
    QTest::newRow("no query") << Normal << QByteArray("/quindora/aggiornamenti") << QByteArray("0");
    QTest::newRow("trailing &") << Normal << p + Valid + "&" << QByteArray("0");
    QTest::newRow("build of five digits") << Normal << p + QByteArray(Valid).replace("020000", "02000")
                                          << QByteArray("0");
    QTest::newRow("codpc numbered wrong") << Normal << p + QByteArray(Valid).replace("_2_", "_3_") << QByteArray("0");
    QTest::newRow("codpc lower-case") << Normal << p + QByteArray(Valid).replace("AABBCC", "aabbcc") << QByteArray("0");
    QTest::newRow("query characters in a code")
        << Normal << p + QByteArray(Valid).replace("U01", "U%2601") << QByteArray("0");
    QTest::newRow("broken escape") << Normal << p + QByteArray(Valid).replace("U01", "U%G1") << QByteArray("0");
    QTest::newRow("code too long") << Normal << p + QByteArray(Valid).replace("U01", QByteArray(65, 'u'))
                                   << QByteArray("0");
    QTest::newRow("other path") << Normal << "/altro?" + Valid << QByteArray("0");
    QTest::newRow("URI too long") << Normal << p + Valid + "&x=" + QByteArray(20000, 'x') << QByteArray("0");
}

void TestUpdateService::answers()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, expected);
    ServiceFixture service;
    QString error;
    QVERIFY2(service.start(config, &error), qPrintable(error));
    QCOMPARE(bodyOf(get(service.port, target)), expected);
}

void TestUpdateService::logKeepsNoPassword()
{
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    const QByteArray secret = "Segreto-42_xyz";
    QCOMPARE(bodyOf(get(service.port, "/quindora/aggiornamenti?" + QByteArray(Valid).replace("Kx9_-~.", secret))),
             QByteArray("4[VER]2.1.0[ENDVER]"));
    QCOMPARE(bodyOf(get(service.port, "/quindora/aggiornamenti?psw=" + secret + "&psw=" + secret)), QByteArray("0"));
    QTRY_VERIFY(service.log().count('\n') >= 2);
    const QByteArray log = service.log();
    QVERIFY2(!log.contains(secret), log.constData());
    QVERIFY(log.contains("127.0.0.1:"));
    QVERIFY(log.contains("GET /quindora/aggiornamenti 200 \"4[VER]2.1.0[ENDVER]\" tiposw=A build=020000"));
    QVERIFY(log.contains("\"0\" chiave ripetuta: psw"));
}

void TestUpdateService::malformedRequestsAreAllAnswered()
{
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    QRandomGenerator rng(20221507);
    auto junk = [&rng](int n, bool anyByte) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += anyByte ? char(rng.bounded(256)) : char(rng.bounded(33, 127));
        return b;
    };
    for (int i = 0; i < 300; ++i) {
        QByteArray target = "/quindora/aggiornamenti?";
        switch (i % 6) {
        case 0: // random keys
            target += junk(rng.bounded(1, 12), false).replace('#', 'k').replace(' ', '_') + "=1&" + Valid;
            break;
        case 1: // huge values
            target += QByteArray(Valid).replace("U01", QByteArray(rng.bounded(100, 30000), 'v'));
            break;
        case 2: // bytes that are not UTF-8
            target += QByteArray(Valid).replace("U01", "\xff\xfe\xc3" + junk(4, true).replace('\r', 'r').replace('\n', 'n').replace(' ', '_'));
            break;
        case 3: // missing values
            target += "psw=&codusr&codpc=&tiposw&build=";
            break;
        case 4: // escapes of control bytes and of nothing
            target += QByteArray(Valid).replace("U01", "%00%0D%0A%") + "%";
            break;
        case 5: // a request line that is no request at all
            target = junk(rng.bounded(1, 200), false);
            break;
        }
        const QByteArray answer = get(service.port, target);
        QVERIFY2(answer.startsWith("HTTP/1.1 "), qPrintable(QStringLiteral("request %1 got no answer").arg(i)));
        const QByteArray body = bodyOf(answer);
        QVERIFY2(body == "0" || body.isEmpty(), qPrintable(QStringLiteral("request %1: %2").arg(i).arg(QString::fromLatin1(body))));
    }
    const QByteArray post = exchange(service.port, "POST /quindora/aggiornamenti?" + Valid
                                                       + " HTTP/1.1\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    QVERIFY(post.startsWith("HTTP/1.1 405"));
    QCOMPARE(bodyOf(post), QByteArray("0"));
    QVERIFY(service.running());
    QCOMPARE(bodyOf(get(service.port, "/quindora/aggiornamenti?" + Valid)), QByteArray("4[VER]2.1.0[ENDVER]"));
    // No request forges a log line: one line per request, control bytes escaped.
    QTRY_COMPARE(service.log().count('\n'), 302);
    QVERIFY(!service.log().contains('\r'));
}

// Resident memory of a process, in KiB.
static qint64 rssKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void TestUpdateService::oversizeRequestsAreCut()
{
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    const qint64 before = rssKiB(service.proc.processId());
    // An endless request line and endless headers: each is cut after 64 KiB.
    const QByteArray line = "GET /quindora/aggiornamenti?psw=" + QByteArray(4 << 20, 'x');
    const QByteArray headers = "GET /quindora/aggiornamenti HTTP/1.1\r\n" + QByteArray("X-A: b\r\n").repeated(500000);
    for (const QByteArray &request : {line, headers}) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, service.port);
        QVERIFY(s.waitForConnected(3000));
        s.write(request);
        QElapsedTimer t;
        t.start();
        while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 5000)
            s.waitForBytesWritten(100) || s.waitForReadyRead(100);
        QCOMPARE(s.state(), QAbstractSocket::UnconnectedState);
    }
    QVERIFY(service.running());
    QCOMPARE(bodyOf(get(service.port, "/quindora/aggiornamenti?" + Valid)), QByteArray("4[VER]2.1.0[ENDVER]"));
    const qint64 after = rssKiB(service.proc.processId());
    QVERIFY2(after - before < 8 * 1024, qPrintable(QStringLiteral("%1 KiB -> %2 KiB").arg(before).arg(after)));
}

void TestUpdateService::badConfiguration_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown key") << QByteArray("listen = 127.0.0.1:1\ncolore = blu\n") << "riga 2: chiave sconosciuta";
    QTest::newRow("bad listen") << QByteArray("listen = 127.0.0.1\n") << "riga 1: indirizzo di ascolto";
    QTest::newRow("build not six digits") << QByteArray("[A]\nversion = 2.1\nbuild = 2100\n") << "riga 3: build";
    QTest::newRow("version with markers") << QByteArray("[A]\nversion = 2[ENDVER]\nbuild = 020100\n")
                                          << "riga 2: versione";
    QTest::newRow("type without build") << QByteArray("[A]\nversion = 2.1.0\n") << "servono version e build";
}

void TestUpdateService::badConfiguration()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, message);
    ServiceFixture service;
    QString error;
    QVERIFY(!service.start(config, &error));
    service.proc.waitForFinished(5000);
    QCOMPARE(service.proc.state(), QProcess::NotRunning);
    QCOMPARE(service.proc.exitCode(), 2);
    QVERIFY2(error.contains(message), qPrintable(error));
}

QTEST_MAIN(TestUpdateService)
#include "tst_updateservice.moc"
