// The update service as a client meets it: the real binary on 127.0.0.1.
#include "servicefixture.h"
#include "slowclients.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <vector>

namespace {
// Type A with build 020100, served on the path the window uses.
const QByteArray Normal = "path = /quindora/aggiornamenti\n[A]\nversion = 2.1.0\nbuild = 020100\n";
// A request the service accepts: five keys, a psw made only of unreserved characters, two numbered
// adapters in upper-case hex, and build 020000. Since 020000 is below 020100, the answer is
// "4[VER]2.1.0[ENDVER]".
const QByteArray Valid = "psw=Kx9_-~.&codusr=U01&codpc=1_001122AABBCC_2_A0B1C2D3E4F5&tiposw=A&build=020000";

// One request on a connection of its own; the raw answer, empty when none came. With
// `closed`, everything the service sends until it closes the connection, and whether
// it did within the time.
QByteArray exchange(quint16 port, const QByteArray &request, bool *closed = nullptr)
{
    // A fresh socket per call, so every request is on a connection of its own.
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    // No connection within 3 s gives an empty answer, which bodyOf turns into "<no answer>".
    if (!s.waitForConnected(3000))
        return QByteArray();
    s.write(request);
    QByteArray answer;
    QElapsedTimer t;
    t.start();
    // 8 s bounds the whole read, whatever the service does.
    while (t.elapsed() < 8000) {
        // Stops only when nothing arrived within 500 ms and the socket is no longer connected. A
        // connected but silent peer is waited for until the 8 s are up.
        if (!s.waitForReadyRead(500) && s.state() != QAbstractSocket::ConnectedState)
            break;
        answer += s.readAll();
        const int head = answer.indexOf("\r\n\r\n");
        // Without closed, reading ends once the body reaches Content-Length. For example, a head
        // ending at offset 100 with "Content-Length: 19" needs 100 + 4 + 19 = 123 bytes. With
        // closed, reading goes on until the service closes or time runs out.
        if (head >= 0 && !closed) {
            static const QRegularExpression len(QStringLiteral("Content-Length: (\\d+)"),
                                                QRegularExpression::CaseInsensitiveOption);
            const auto m = len.match(QString::fromLatin1(answer.left(head)));
            if (m.hasMatch() && answer.size() >= head + 4 + m.captured(1).toInt())
                break;
        }
    }
    if (closed)
        *closed = s.state() != QAbstractSocket::ConnectedState;
    return answer;
}

// Like the program's HTTP client, it says it would take a compressed answer.
QByteArray get(quint16 port, const QByteArray &target)
{
    // Announcing compression makes any compressed answer fail the byte-for-byte body comparisons.
    // Connection: close lets the service end the connection after the one answer.
    return exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: gzip, deflate, br\r\n"
                                            "Connection: close\r\n\r\n");
}

QByteArray bodyOf(const QByteArray &answer)
{
    const int head = answer.indexOf("\r\n\r\n");
    // "<no answer>" never equals an expected body, so a missing answer shows up as a mismatch with
    // a readable value.
    return head < 0 ? QByteArray("<no answer>") : answer.mid(head + 4);
}
} // namespace

// Each test starts its own service through ServiceFixture on a port of its own, or shares one only
// where it says so.
class TestUpdateService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void logKeepsNoPassword();
    void malformedRequestsAreAllAnswered();
    void oversizeRequestsAreCut();
    void framingRefused_data();
    void framingRefused();
    void shippedConfigurationOffersNothing();
    void badConfiguration_data();
    void badConfiguration();
    void secondInstanceIsRefused();
    void slowClientsDoNotDelayAnswers();
    void burstWaitsInTheBacklog();
    void stalledLogReaderKeepsAnswering();
    void logCutsPathAtQueryMark_data();
    void logCutsPathAtQueryMark();
    void hangupReloadsConfiguration();
    void helpGoesToStandardOutput();
};

void TestUpdateService::answers_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("expected");
    // The bodies are one digit. 0 is a faulty request, 1 updates switched off, 2 no entry for the
    // program type, 3 up to date, and 4 newer, followed by the version between [VER] and [ENDVER].
    const QByteArray p = "/quindora/aggiornamenti?";
    QTest::newRow("newer version") << Normal << p + Valid << QByteArray("4[VER]2.1.0[ENDVER]");
    // Equal or later builds are both up to date; only an earlier build gets an offer.
    QTest::newRow("newest build") << Normal << p + QByteArray(Valid).replace("020000", "020100") << QByteArray("3");
    QTest::newRow("later build") << Normal << p + QByteArray(Valid).replace("020000", "030000") << QByteArray("3");
    QTest::newRow("no adapters") << Normal << p + QByteArray(Valid).replace("1_001122AABBCC_2_A0B1C2D3E4F5", "-")
                                 << QByteArray("4[VER]2.1.0[ENDVER]");
    // Key order does not matter, and psw needs only to be present and well formed.
    QTest::newRow("keys in another order")
        << Normal << p + "build=020000&tiposw=A&codpc=-&codusr=U01&psw=x" << QByteArray("4[VER]2.1.0[ENDVER]");
    // %30%31 decodes to "01", so escaped unreserved characters are accepted as their plain form.
    QTest::newRow("escaped unreserved") << Normal << p + QByteArray(Valid).replace("U01", "U%30%31")
                                        << QByteArray("4[VER]2.1.0[ENDVER]");
    QTest::newRow("other program type") << Normal << p + QByteArray(Valid).replace("tiposw=A", "tiposw=B")
                                        << QByteArray("2");
    // available = no switches off the answer whether it stands before the sections or inside [A].
    QTest::newRow("set unavailable") << "available = no\n" + Normal << p + Valid << QByteArray("1");
    QTest::newRow("type unavailable") << Normal + "available = no\n" << p + Valid << QByteArray("1");
    // A faulty request gets "0" even when updates are switched off: the request is judged before
    // availability.
    QTest::newRow("unavailable, faulty request") << "available = no\n" + Normal << p + "psw=x" << QByteArray("0");

    // From here, each row breaks one rule of the query and must get "0".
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
    // The second adapter must be numbered 2.
    QTest::newRow("codpc numbered wrong") << Normal << p + QByteArray(Valid).replace("_2_", "_3_") << QByteArray("0");
    QTest::newRow("codpc lower-case") << Normal << p + QByteArray(Valid).replace("AABBCC", "aabbcc") << QByteArray("0");
    // %26 decodes to '&', which is not allowed inside a code.
    QTest::newRow("query characters in a code")
        << Normal << p + QByteArray(Valid).replace("U01", "U%2601") << QByteArray("0");
    QTest::newRow("broken escape") << Normal << p + QByteArray(Valid).replace("U01", "U%G1") << QByteArray("0");
    // 65 characters is too long for a code.
    QTest::newRow("code too long") << Normal << p + QByteArray(Valid).replace("U01", QByteArray(65, 'u'))
                                   << QByteArray("0");
    QTest::newRow("other path") << Normal << "/altro?" + Valid << QByteArray("0");
    // Even a URI of about 20 KB gets the single-digit body; framingRefused shows its status is
    // 414.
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
    // A repeated key is refused with "0", and the log names the key, not its value.
    QCOMPARE(bodyOf(get(service.port, "/quindora/aggiornamenti?psw=" + secret + "&psw=" + secret)), QByteArray("0"));
    // Both requests must be logged before the log is searched for the secret.
    QTRY_VERIFY(service.log().count('\n') >= 2);
    const QByteArray log = service.log();
    QVERIFY2(!log.contains(secret), log.constData());
    QVERIFY(log.contains("127.0.0.1:"));
    // A logged request keeps the path without its query, plus status, body, tiposw and build; psw,
    // codusr and codpc stay out.
    QVERIFY(log.contains("GET /quindora/aggiornamenti 200 \"4[VER]2.1.0[ENDVER]\" tiposw=A build=020000"));
    QVERIFY(log.contains("\"0\" chiave ripetuta: psw"));
}

void TestUpdateService::malformedRequestsAreAllAnswered()
{
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    // A fixed seed, so a failing request number always names the same request.
    QRandomGenerator rng(20221507);
    // With anyByte every byte value is possible; otherwise the bytes are printable ASCII 33 to
    // 126, since the upper bound is exclusive.
    auto junk = [&rng](int n, bool anyByte) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += anyByte ? char(rng.bounded(256)) : char(rng.bounded(33, 127));
        return b;
    };
    // 300 requests, 50 of each of the six kinds.
    for (int i = 0; i < 300; ++i) {
        QByteArray target = "/quindora/aggiornamenti?";
        switch (i % 6) {
        case 0: // random keys
            // '#' would start a fragment and ' ' would end the target in the request line, so both
            // are replaced.
            target += junk(rng.bounded(1, 12), false).replace('#', 'k').replace(' ', '_') + "=1&" + Valid;
            break;
        case 1: // huge values
            target += QByteArray(Valid).replace("U01", QByteArray(rng.bounded(100, 30000), 'v'));
            break;
        case 2: // bytes that are not UTF-8
            // CR, LF and space are replaced so the random bytes stay inside the target instead of
            // breaking the request line.
            target += QByteArray(Valid).replace("U01", "\xff\xfe\xc3" + junk(4, true).replace('\r', 'r').replace('\n', 'n').replace(' ', '_'));
            break;
        case 3: // missing values
            target += "psw=&codusr&codpc=&tiposw&build=";
            break;
        case 4: // escapes of control bytes and of nothing
            target += QByteArray(Valid).replace("U01", "%00%0D%0A%") + "%";
            break;
        case 5: // a request line that is no request at all
            // The whole target is junk, so even the path is wrong.
            target = junk(rng.bounded(1, 200), false);
            break;
        }
        const QByteArray answer = get(service.port, target);
        QVERIFY2(answer.startsWith("HTTP/1.1 "), qPrintable(QStringLiteral("request %1 got no answer").arg(i)));
        const QByteArray body = bodyOf(answer);
        // Each malformed request is answered with "0" or, for protocol refusals, possibly an empty
        // body, but never with a version.
        QVERIFY2(body == "0" || body.isEmpty(), qPrintable(QStringLiteral("request %1: %2").arg(i).arg(QString::fromLatin1(body))));
    }
    // A POST with a body is refused with 405 and still gets "0".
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
    // Reads /proc, so it works only on Linux and returns -1 when the file cannot be read.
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
    // 500000 copies of an 8-byte header is 4,000,000 bytes with no blank line ending the head.
    const QByteArray headers = "GET /quindora/aggiornamenti HTTP/1.1\r\n" + QByteArray("X-A: b\r\n").repeated(500000);
    for (const QByteArray &request : {line, headers}) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, service.port);
        QVERIFY(s.waitForConnected(3000));
        s.write(request);
        QElapsedTimer t;
        t.start();
        // Keeps pushing and draining until the service drops the connection, for up to 5 s.
        while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 5000)
            s.waitForBytesWritten(100) || s.waitForReadyRead(100);
        // The service itself must close the connection; the test never does.
        QCOMPARE(s.state(), QAbstractSocket::UnconnectedState);
    }
    QVERIFY(service.running());
    QCOMPARE(bodyOf(get(service.port, "/quindora/aggiornamenti?" + Valid)), QByteArray("4[VER]2.1.0[ENDVER]"));
    const qint64 after = rssKiB(service.proc.processId());
    // Resident memory may grow by less than 8 MiB (8 × 1024 KiB) after the two 4 MB requests.
    QVERIFY2(after - before < 8 * 1024, qPrintable(QStringLiteral("%1 KiB -> %2 KiB").arg(before).arg(after)));
}

// A request whose end the service cannot tell, or whose head is too big, gets its
// refusal and the connection closes: what came after it is never answered as a
// request of its own. The first request asks about 020000 ("4"), the one behind it
// about 020100 ("3").
void TestUpdateService::framingRefused_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    // The request head without its closing blank line; coded adds the Transfer-Encoding header,
    // any extra header and then the blank line.
    const QByteArray line = "GET /quindora/aggiornamenti?" + Valid + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const auto coded = [&line](const QByteArray &codings, const QByteArray &more = QByteArray()) {
        return line + "Transfer-Encoding: " + codings + "\r\n" + more + "\r\n";
    };
    const QByteArray refused("400"), zero("0");
    // A Transfer-Encoding that does not end in chunked leaves the body's end unknown, so each is
    // refused with 400.
    QTest::newRow("gzip") << coded("gzip") << refused << zero;
    QTest::newRow("identity") << coded("identity") << refused << zero;
    QTest::newRow("xchunked") << coded("xchunked") << refused << zero;
    QTest::newRow("chunked, identity") << coded("chunked, identity") << refused << zero;
    QTest::newRow("empty") << coded("") << refused << zero;
    // Content-Length next to Transfer-Encoding is refused too.
    QTest::newRow("gzip, content length 0") << coded("gzip", "Content-Length: 0\r\n") << refused << zero;
    QTest::newRow("chunked, then identity") << coded("chunked", "Transfer-Encoding: identity\r\n") << refused << zero;
    // HTTP/1.0 with a Transfer-Encoding is refused as well.
    QTest::newRow("HTTP/1.0, gzip") << coded("gzip").replace("HTTP/1.1", "HTTP/1.0") << refused << zero;
    // Framed by chunks (here an empty body), the body is never read: answered, then
    // the connection closes.
    QTest::newRow("chunked") << coded("chunked") + "0\r\n\r\n" << QByteArray("200")
                             << QByteArray("4[VER]2.1.0[ENDVER]");
    QTest::newRow("gzip, CHUNKED") << coded("gzip, CHUNKED") + "0\r\n\r\n" << QByteArray("200")
                                   << QByteArray("4[VER]2.1.0[ENDVER]");
    // Both a 9 KB and a 70 KB header field are refused with 431.
    QTest::newRow("header field of 9 KB") << line + "X-Lungo: " + QByteArray(9 * 1024, 'x') + "\r\n\r\n"
                                          << QByteArray("431") << zero;
    QTest::newRow("header field of 70 KB") << line + "X-Lungo: " + QByteArray(70 * 1024, 'x') + "\r\n\r\n"
                                           << QByteArray("431") << zero;
    QTest::newRow("URI of 20 KB") << "GET /quindora/aggiornamenti?" + Valid + "&x=" + QByteArray(20 * 1024, 'x')
                                         + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                                  << QByteArray("414") << zero;
}

void TestUpdateService::framingRefused()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    // Pipelined behind the first request; it would get "3" because of its build 020100, so a "3"
    // in the answer would mean it was served.
    const QByteArray behind = "GET /quindora/aggiornamenti?" + QByteArray(Valid).replace("020000", "020100")
                              + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    bool closed = false;
    const QByteArray answer = exchange(service.port, request + behind, &closed);
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status + ' '), answer.left(200).constData());
    QCOMPARE(bodyOf(answer), body);
    QVERIFY(closed);
    // A single status line in everything read until the close proves the request behind was never
    // answered.
    QCOMPARE(answer.count("HTTP/1.1 "), 1);
    QVERIFY(answer.contains("\r\nConnection: close\r\n"));
}

// The file the package installs in /etc: valid, and it offers no version until an
// administrator writes one in.
void TestUpdateService::shippedConfigurationOffersNothing()
{
    // QUINDORA_FIXTURES locates the service's shipped configuration relative to the test fixtures.
    QFile shipped(QStringLiteral(QUINDORA_FIXTURES "/../../service/quindora-update-service/quindora-update-service.conf"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray config = shipped.readAll();
    ServiceFixture service;
    QString error;
    QVERIFY2(service.start(config, &error), qPrintable(error));
    const QByteArray target = "/quindora/aggiornamenti?" + Valid;
    // No type is configured, so every request for type A gets "2", whatever its build.
    QCOMPARE(bodyOf(get(service.port, target)), QByteArray("2"));
    QCOMPARE(bodyOf(get(service.port, "/quindora/aggiornamenti?" + QByteArray(Valid).replace("020000", "010000"))),
             QByteArray("2"));
    // The administrator's edit, as the file's comments tell it: the version is offered.
    QByteArray edited = config;
    // Uncomments the example block in the shipped file.
    edited.replace("#[A]\n#version = 2.1.0\n#build = 020100\n", "[A]\nversion = 2.1.0\nbuild = 020100\n");
    // Fails if the shipped file no longer holds that block exactly.
    QVERIFY(edited != config);
    service.writeConfig(edited);
    ::kill(pid_t(service.proc.processId()), SIGHUP);
    // The service reports a successful reload on standard error.
    QTRY_VERIFY(service.errors().contains("configurazione ricaricata"));
    QCOMPARE(bodyOf(get(service.port, target)), QByteArray("4[VER]2.1.0[ENDVER]"));
}

void TestUpdateService::badConfiguration_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("message");
    // Each message names the configuration line where the error was found.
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
    // A configuration error ends the service with code 2; an address already in use gives 1 (see
    // secondInstanceIsRefused).
    QCOMPARE(service.proc.exitCode(), 2);
    QVERIFY2(error.contains(message), qPrintable(error));
}

void TestUpdateService::secondInstanceIsRefused()
{
    ServiceFixture first;
    QVERIFY(first.start(Normal));
    ServiceFixture second;
    QString error;
    // The third argument makes the second service listen on the first one's port.
    QVERIFY(!second.start(Normal, &error, QStringLiteral("127.0.0.1:%1").arg(first.port)));
    QCOMPARE(second.proc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.proc.exitCode(), 1);
    QVERIFY2(error.contains(QStringLiteral("127.0.0.1:%1 è già in uso").arg(first.port)), qPrintable(error));
    // Every answer still comes from the first one.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(bodyOf(get(first.port, "/quindora/aggiornamenti?" + Valid)), QByteArray("4[VER]2.1.0[ENDVER]"));
    // Exactly six log lines: the six requests all reached the first service.
    QTRY_COMPARE(first.log().count('\n'), 6);
}

void TestUpdateService::slowClientsDoNotDelayAnswers()
{
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    // 150 connections, each left inside an unfinished request.
    const int count = 150;
    SlowClients slow(service.port, count);
    QCOMPARE(slow.connected(), count);
    // While every slow client is still inside its request, valid ones are answered at once.
    QElapsedTimer run;
    run.start();
    qint64 worst = 0;
    // For 1.5 s, one valid request every 20 ms or so, each timed on its own.
    while (run.elapsed() < 1500) {
        QElapsedTimer t;
        t.start();
        QCOMPARE(bodyOf(get(service.port, "/quindora/aggiornamenti?" + Valid)), QByteArray("4[VER]2.1.0[ENDVER]"));
        worst = std::max(worst, t.elapsed());
        QTest::qWait(20);
    }
    // With all slow clients connected, no valid answer may take 500 ms.
    QVERIFY2(worst < 500, qPrintable(QStringLiteral("slowest valid answer: %1 ms").arg(worst)));
    // Each slow client is told, cut off when its 2 s are up, and logged with its peer.
    auto open = [&slow] {
        // closedAfter gives, per slow client, the milliseconds until it was closed, or -1 while
        // still open.
        const std::vector<long long> closed = slow.closedAfter();
        return int(std::count(closed.begin(), closed.end(), -1));
    };
    // The upper bound leaves room for a loaded machine; a connection never cut would wait forever.
    QTRY_COMPARE_WITH_TIMEOUT(open(), 0, 15000);
    for (long long ms : slow.closedAfter())
        QVERIFY2(ms >= 1500 && ms < 8000, qPrintable(QStringLiteral("closed after %1 ms").arg(ms)));
    for (const std::string &answer : slow.answers())
        QCOMPARE(QByteArray::fromStdString(answer), QByteArray("HTTP/1.1 408"));
    static const QRegularExpression cut(
        QStringLiteral("^\\S+ 127\\.0\\.0\\.1:\\d+ - - 408 \"0\" richiesta non completata entro 2 s$"),
        QRegularExpression::MultilineOption);
    // One log line per slow client, with its peer and the 2 s reason.
    QTRY_COMPARE(int(QString::fromLatin1(service.log()).count(cut)), count);
}

// While the service cannot accept (here: stopped), the system queues the connections
// that arrive, as many as its backlog allows; each is answered once it goes on.
void TestUpdateService::burstWaitsInTheBacklog()
{
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    const pid_t pid = pid_t(service.proc.processId());
    ::kill(pid, SIGSTOP);
    // Resumes the service even when a check below fails, so the fixture can stop it normally.
    const auto resume = qScopeGuard([pid] { ::kill(pid, SIGCONT); });
    // Well inside the system's own limit, and far beyond a fixed small backlog.
    QFile somaxconn(QStringLiteral("/proc/sys/net/core/somaxconn"));
    QVERIFY(somaxconn.open(QIODevice::ReadOnly));
    // Half of somaxconn, at most 300. For example, 4096 gives 300 and 128 gives 64.
    const int count = std::min(300, somaxconn.readAll().trimmed().toInt() / 2);
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, service.port);
    }
    for (std::size_t i = 0; i < clients.size(); ++i)
        QVERIFY2(clients[i]->waitForConnected(1500), qPrintable(QStringLiteral("client %1 not queued").arg(i)));
    for (const auto &c : clients)
        c->write("GET /quindora/aggiornamenti?" + Valid + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    ::kill(pid, SIGCONT);
    for (std::size_t i = 0; i < clients.size(); ++i) {
        QByteArray answer;
        // Reads until the body is complete or the client stays silent for 3 s.
        while (!answer.endsWith("4[VER]2.1.0[ENDVER]") && clients[i]->waitForReadyRead(3000))
            answer += clients[i]->readAll();
        QVERIFY2(answer.endsWith("4[VER]2.1.0[ENDVER]"), qPrintable(QStringLiteral("client %1: %2").arg(i).arg(QString::fromLatin1(answer))));
    }
}

void TestUpdateService::stalledLogReaderKeepsAnswering()
{
    int pipeFds[2];
    // O_CLOEXEC keeps both ends from being inherited across exec unless the fixture passes the
    // write end on.
    QVERIFY(::pipe2(pipeFds, O_CLOEXEC) == 0);
    ServiceFixture service;
    // The write end becomes the service's log.
    const bool started = service.start(Normal, nullptr, QStringLiteral("127.0.0.1:0"), pipeFds[1]);
    ::close(pipeFds[1]);
    QVERIFY(started);
    // Nobody reads the log: the pipe fills after a few hundred lines, then what waits behind it.
    const int requests = 6000;
    for (int i = 0; i < requests; ++i) {
        const QByteArray answer = bodyOf(get(service.port, "/quindora/aggiornamenti?" + Valid));
        QVERIFY2(answer == "4[VER]2.1.0[ENDVER]", qPrintable(QStringLiteral("request %1: %2").arg(i).arg(QString::fromLatin1(answer))));
    }
    // Once read again, the log says how many lines it could not keep.
    QByteArray log;
    static const QRegularExpression note(QStringLiteral("registro: (\\d+) righe perse"));
    QElapsedTimer t;
    t.start();
    // Drains the pipe until the lost-lines note appears, for at most 10 s.
    while (!note.match(QString::fromLatin1(log)).hasMatch() && t.elapsed() < 10000) {
        pollfd p{pipeFds[0], POLLIN, 0};
        char buffer[65536];
        if (::poll(&p, 1, 100) > 0) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            log.append(buffer, n);
        }
    }
    ::close(pipeFds[0]);
    const auto m = note.match(QString::fromLatin1(log));
    QVERIFY2(m.hasMatch(), log.right(400).constData());
    const int requestLines = log.count(" GET /quindora/aggiornamenti 200 ");
    // Logged request lines plus the lines reported lost must give exactly 6000, so each request is
    // accounted for once.
    QCOMPARE(requestLines + m.captured(1).toInt(), requests);
}

void TestUpdateService::logCutsPathAtQueryMark_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("line");
    const QByteArray tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    const QString peer = QStringLiteral("^\\S+ 127\\.0\\.0\\.1:\\d+ ");
    // An encoded question mark, in either letter case, still ends the path in the log. The path is
    // unknown, so the status is 404.
    QTest::newRow("encoded mark") << "GET /quindora/aggiornamenti%3Fpsw=Segreto-42&codusr=U01" + tail
                                  << peer + "GET /quindora/aggiornamenti 404 \"0\" percorso sconosciuto$";
    QTest::newRow("encoded mark, lower case") << "GET /quindora/aggiornamenti%3fpsw=Segreto-42" + tail
                                              << peer + "GET /quindora/aggiornamenti 404 \"0\" percorso sconosciuto$";
    // The path is cut at the first mark, encoded or not.
    QTest::newRow("encoded mark before a plain one") << "GET /altro%3Fx=Segreto-42?psw=Segreto-42" + tail
                                                     << peer + "GET /altro 404 \"0\" percorso sconosciuto$";
    QTest::newRow("URI too long") << "GET /quindora/aggiornamenti?psw=Segreto-42&x=" + QByteArray(20000, 'x') + tail
                                  << peer + "GET /quindora/aggiornamenti 414 \"0\" rifiutata dal protocollo";
    // Without a request line, method and path are logged as "- -".
    QTest::newRow("no request line") << QByteArray("Segreto-42\r\n\r\n")
                                     << peer + "- - 400 \"0\" rifiutata dal protocollo";
    QTest::newRow("unknown version") << QByteArray("GET /quindora/aggiornamenti?psw=Segreto-42 HTTP/2.0\r\n\r\n")
                                     << peer + "GET /quindora/aggiornamenti 400 \"0\" rifiutata dal protocollo";
}

void TestUpdateService::logCutsPathAtQueryMark()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, line);
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    // Any 4xx status is enough; the log line is what this test checks.
    QVERIFY(exchange(service.port, request).startsWith("HTTP/1.1 4"));
    QTRY_COMPARE(service.log().count('\n'), 1);
    const QString log = QString::fromLatin1(service.log());
    QVERIFY2(QRegularExpression(line, QRegularExpression::MultilineOption).match(log).hasMatch(), qPrintable(log));
    // No part of the secret may be logged in any row.
    QVERIFY2(!log.contains(QStringLiteral("Segreto")), qPrintable(log));
}

void TestUpdateService::hangupReloadsConfiguration()
{
    ServiceFixture service;
    QVERIFY(service.start(Normal));
    const QByteArray target = "/quindora/aggiornamenti?" + Valid;
    // The new file offers 2.2.0 with build 020200.
    service.writeConfig(QByteArray(Normal).replace("2.1.0", "2.2.0").replace("020100", "020200"));
    ::kill(pid_t(service.proc.processId()), SIGHUP);
    QTRY_VERIFY(service.errors().contains("configurazione ricaricata"));
    QCOMPARE(bodyOf(get(service.port, target)), QByteArray("4[VER]2.2.0[ENDVER]"));
    // A faulty file changes nothing, and says why.
    service.writeConfig("[A]\nversion = 2.3.0\n");
    ::kill(pid_t(service.proc.processId()), SIGHUP);
    QTRY_VERIFY(service.errors().contains("servono version e build"));
    QVERIFY2(service.errors().contains("resta in uso la configurazione precedente"), service.errors().constData());
    QVERIFY(service.running());
    QCOMPARE(bodyOf(get(service.port, target)), QByteArray("4[VER]2.2.0[ENDVER]"));
}

void TestUpdateService::helpGoesToStandardOutput()
{
    QProcess help;
    help.start(ServiceFixture::binary(), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(5000));
    QCOMPARE(help.exitCode(), 0);
    // The usage text goes to standard output and exits 0, and standard error stays empty.
    QVERIFY(help.readAllStandardOutput().startsWith("Uso: quindora-update-service --config FILE"));
    QCOMPARE(help.readAllStandardError(), QByteArray());
}

QTEST_MAIN(TestUpdateService)
#include "tst_updateservice.moc"
