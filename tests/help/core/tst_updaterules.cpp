/*
 * Checks the update-check rules without a network or a window. It covers how requestUrl builds and
 * percent-encodes its query, and how GetMacAddresses numbers adapter addresses. It also covers how
 * interpret and verdictText classify the service's raw answer and how offeredVersion pulls the
 * version out of an offer. Finally it checks how HelpAddresses and InstallationCodes read their
 * files and fall back to defaults or fresh codes. Data-driven slots pair a _data table with a slot
 * that fetches its columns, and each file test works in its own empty QTemporaryDir, so nothing
 * carries over between rows.
 */
#include "help/core/helpaddresses.h"
#include "help/core/installationcodes.h"
#include "help/core/updateanswer.h"
#include "help/core/updaterequest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace update;

class TestUpdateRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void requestUrlKeepsKeyOrder();
    void requestUrlEncodesOnlyUnsafe();
    void macAddresses_data();
    void macAddresses();
    void answers_data();
    void answers();
    void offer();
    void addressesFromIni();
    void installationCodes();
    void brokenCodesAreReplaced_data();
    void brokenCodesAreReplaced();
};

void TestUpdateRules::requestUrlKeepsKeyOrder()
{
    // The base address has blanks and a tab around it. The expected URL shows that they are
    // trimmed and that the keys come in the fixed order psw, codusr, codpc, tiposw, build, with
    // TipoSw and Build written as A and 020000.
    const QString url = requestUrl(QStringLiteral("  http://127.0.0.1:8750/quindora/aggiornamenti \t"),
                                   QStringLiteral("Pw_1"), QStringLiteral("U-9"), QStringLiteral("1_00AABBCCDDEE"),
                                   TipoSw, Build);
    QCOMPARE(url, QStringLiteral("http://127.0.0.1:8750/quindora/aggiornamenti"
                                 "?psw=Pw_1&codusr=U-9&codpc=1_00AABBCCDDEE&tiposw=A&build=020000"));
}

void TestUpdateRules::requestUrlEncodesOnlyUnsafe()
{
    // A hand-edited code with query characters cannot add or split keys.
    const QString url = requestUrl(QStringLiteral("http://h/p"), QStringLiteral("a&b=c d"), QStringLiteral("è~.-_"),
                                   QStringLiteral("-"), TipoSw, Build);
    // Only characters unsafe in a query value are escaped: & becomes %26, = becomes %3D, the blank
    // becomes %20 and è becomes its UTF-8 bytes %C3%A8, while ~ . - _ are left as they are.
    QCOMPARE(url, QStringLiteral("http://h/p?psw=a%26b%3Dc%20d&codusr=%C3%A8~.-_&codpc=-&tiposw=A&build=020000"));
    const QUrlQuery q(QUrl(url).query());
    // Parsing the URL back must still give exactly five keys, and the fully decoded password must
    // match the original text.
    QCOMPARE(q.queryItems().size(), 5);
    QCOMPARE(q.queryItemValue(QStringLiteral("psw"), QUrl::FullyDecoded), QStringLiteral("a&b=c d"));
}

void TestUpdateRules::macAddresses_data()
{
    QTest::addColumn<QList<QByteArray>>("addresses");
    QTest::addColumn<QString>("expected");
    // With no adapters the result is a lone dash, the same value passed as codpc in the encoding
    // test.
    QTest::newRow("no adapter") << QList<QByteArray>{} << "-";
    QTest::newRow("one, low bytes upper-cased")
        << QList<QByteArray>{QByteArray::fromHex("00aabb0c0d0e")} << "1_00AABB0C0D0E";
    QTest::newRow("two, numbered from 1")
        << QList<QByteArray>{QByteArray::fromHex("001122334455"), QByteArray::fromHex("a0b1c2d3e4f5")}
        << "1_001122334455_2_A0B1C2D3E4F5";
    // Builds eleven six-byte addresses whose bytes all equal their index, so the tenth is 0A six
    // times. The list reads 1_010101010101_2_…_11_0B0B0B0B0B0B, and the index is unpadded, so it
    // grows from one to two digits.
    QList<QByteArray> eleven;
    QString expected;
    for (int i = 1; i <= 11; ++i) {
        eleven << QByteArray(6, char(i));
        expected += (i > 1 ? "_" : "") + QString::number(i) + "_" + QString(QStringLiteral("%1").arg(i, 2, 16, QChar('0')).toUpper()).repeated(6);
    }
    QTest::newRow("eleven: numbers grow to two digits") << eleven << expected;
}

void TestUpdateRules::macAddresses()
{
    QFETCH(QList<QByteArray>, addresses);
    QFETCH(QString, expected);
    QCOMPARE(GetMacAddresses(addresses), expected);
}

void TestUpdateRules::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("text");
    const QString faulty = QStringLiteral("Problemi nella richiesta di aggiornamento. Contattare l'assistenza.");
    // Only an answer that is exactly 0 counts as Faulty. A 0 followed by a line break or by text
    // gives None, so the 0 is compared whole rather than by its first character.
    QTest::newRow("exactly 0") << "0" << int(Verdict::Faulty) << faulty;
    QTest::newRow("0 and a line break") << "0\r\n" << int(Verdict::None) << "";
    QTest::newRow("0 and text") << "0 errore" << int(Verdict::None) << "";
    // Codes 1, 2 and 3 are recognised even with text after them, as the 2 and 3 rows show. Code 4
    // gives NewVersion with empty verdict text, because the offer text is built from the version
    // instead.
    QTest::newRow("1") << "1" << int(Verdict::Unavailable) << "Servizio di aggiornamento non disponibile.";
    QTest::newRow("2 and text") << "2 niente" << int(Verdict::NoUpdate) << "Aggiornamento non disponibile.";
    QTest::newRow("3 and text") << "3\n<html>" << int(Verdict::UpToDate)
                                << "Il programma è già aggiornato all'ultima versione.";
    QTest::newRow("4") << "4[VER]2.1.0[ENDVER]" << int(Verdict::NewVersion) << "";
    // Empty input, an HTML page, the unknown code 5 and a leading blank all give None with empty
    // text.
    QTest::newRow("empty") << "" << int(Verdict::None) << "";
    QTest::newRow("error page") << "<html>404</html>" << int(Verdict::None) << "";
    QTest::newRow("5") << "5" << int(Verdict::None) << "";
    QTest::newRow("leading blank") << " 3" << int(Verdict::None) << "";
}

void TestUpdateRules::answers()
{
    QFETCH(QString, answer);
    QFETCH(int, verdict);
    QFETCH(QString, text);
    // interpret is called again for the text check, so verdictText is tested on the same verdict
    // the first comparison saw.
    QCOMPARE(int(interpret(answer)), verdict);
    QCOMPARE(verdictText(interpret(answer)), text);
}

void TestUpdateRules::offer()
{
    // The version is the text between [VER] and [ENDVER]. Without the closing marker the result is
    // a null QString, not a partial version.
    QCOMPARE(offeredVersion(QStringLiteral("4[VER]2.1.0[ENDVER]")), QStringLiteral("2.1.0"));
    QCOMPARE(offeredVersion(QStringLiteral("4[VER]2.1.0")), QString());
    // The offer text embeds the version and must keep the \n\r\n\r sequence exactly as shown.
    QCOMPARE(offerText(QStringLiteral("2.1.0")),
             QStringLiteral("E' disponibile la nuova versione 2.1.0.\n\r\n\rRichiamo la pagina di download?"));
}

void TestUpdateRules::addressesFromIni()
{
    QTemporaryDir dir;
    // The ini path is derived from a folder that starts empty, so the first load runs with no file
    // at all.
    const QString ini = HelpAddresses::iniFileIn(dir.path());
    const HelpAddresses defaults;
    // No file: every default.
    QCOMPARE(HelpAddresses::load(ini).ServizioAggiornamenti, defaults.ServizioAggiornamenti);
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file sets two keys, leaves SitoLintravo blank and omits two others. The checks show that
    // a blank value counts as absent, and keys not written keep the values of a
    // default-constructed HelpAddresses.
    f.write("[Indirizzi]\nServizioAggiornamenti=http://127.0.0.1:9999/agg\nSitoLintravo=  \n"
            "PaginaDownload=https://example.org/scarica\n");
    f.close();
    const HelpAddresses a = HelpAddresses::load(ini);
    QCOMPARE(a.ServizioAggiornamenti, QStringLiteral("http://127.0.0.1:9999/agg"));
    QCOMPARE(a.PaginaDownload, QStringLiteral("https://example.org/scarica"));
    QCOMPARE(a.SitoLintravo, defaults.SitoLintravo); // blank keeps the default
    QCOMPARE(a.SitoProduttore, defaults.SitoProduttore);
    QCOMPARE(a.SitoProdotto, defaults.SitoProdotto);
}

void TestUpdateRules::installationCodes()
{
    QTemporaryDir dir;
    // With no file in the folder, the call must create codes and write them, and valid() must hold
    // for the result.
    const InstallationCodes first = InstallationCodes::loadOrCreate(dir.path());
    QVERIFY(first.valid());
    QVERIFY(first.psw != first.codusr);
    QVERIFY(isUrlSafe(first.psw) && isUrlSafe(first.codusr));
    QFile f(InstallationCodes::fileIn(dir.path()));
    QVERIFY(f.exists());
    // Masking off the user and owner read and write bits must leave nothing, so the created file
    // grants no access to group or others.
    QCOMPARE(f.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
             QFile::Permissions());
    // A second load from the same folder must read the stored codes back rather than make new
    // ones.
    const InstallationCodes again = InstallationCodes::loadOrCreate(dir.path());
    QCOMPARE(again.psw, first.psw);
    QCOMPARE(again.codusr, first.codusr);
    // Another installation gets codes of its own.
    QTemporaryDir other;
    QVERIFY(InstallationCodes::loadOrCreate(other.path()).psw != first.psw);
}

void TestUpdateRules::brokenCodesAreReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    // Each row is a file loadOrCreate must reject: an empty file, no CodicePassword, values
    // containing & or =, and a 65-character password.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("password missing") << QByteArray("CodiceUtente=abc\n");
    QTest::newRow("query characters") << QByteArray("CodiceUtente=a&b\nCodicePassword=x=y\n");
    QTest::newRow("too long") << QByteArray("CodiceUtente=abc\nCodicePassword=" + QByteArray(65, 'x') + "\n");
}

void TestUpdateRules::brokenCodesAreReplaced()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QFile f(InstallationCodes::fileIn(dir.path()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // The file is made readable by others before loading, so the last check can show that
    // replacing the codes also removes that permission.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const InstallationCodes codes = InstallationCodes::loadOrCreate(dir.path());
    QVERIFY(codes.valid());
    // A second load returning the same psw shows that the replacement codes were written back to
    // the file, not only returned.
    QCOMPARE(InstallationCodes::loadOrCreate(dir.path()).psw, codes.psw);
    QVERIFY(!(QFile(f.fileName()).permissions() & QFile::ReadOther));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, since none of these rules needs
// widgets.
QTEST_GUILESS_MAIN(TestUpdateRules)
#include "tst_updaterules.moc"
