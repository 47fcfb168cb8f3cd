/*
 * Table-driven checks of commandline::parse: each row gives the arguments and the expected action,
 * file and error text, compared field by field with the returned Request. A second test checks
 * that the usage text starts with the program's usage line, names each option and ends with a
 * newline. It also checks that the version text starts with the program name and major version.
 */
#include "app/core/commandline.h"

#include <QTest>

using commandline::Action;
// Lets Action serve as a QTest column type and be read with QFETCH.
Q_DECLARE_METATYPE(commandline::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void usageNamesEveryOption();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList{} << Action::Run << QString() << QString();
    QTest::newRow("a catalogue") << QStringList{"/home/u/Listino.xlsx"} << Action::Run << "/home/u/Listino.xlsx"
                                 << QString();
    QTest::newRow("help") << QStringList{"--help"} << Action::Help << QString() << QString();
    QTest::newRow("short help") << QStringList{"-h"} << Action::Help << QString() << QString();
    // The expected Help shows that -platform and its value do not turn the line into an error.
    QTest::newRow("help beside a toolkit option") << QStringList{"-platform", "offscreen", "--help"} << Action::Help
                                                  << QString() << QString();
    QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << Action::Help << QString()
                                            << QString();
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << QString() << QString();
    // An unknown option beside --version still gives Version, while alone it gives Error, as the
    // unknown option row shows.
    QTest::newRow("version beside a bad option") << QStringList{"--nope", "--version"} << Action::Version
                                                 << QString() << QString();
    QTest::newRow("check the configured catalogue") << QStringList{"--verifica"} << Action::Verify << QString()
                                                    << QString();
    QTest::newRow("check a catalogue") << QStringList{"--verifica", "c.xls"} << Action::Verify << "c.xls"
                                       << QString();
    // After "--", every argument is a file name, even one that starts with dashes.
    QTest::newRow("file named like an option") << QStringList{"--", "--help.xlsx"} << Action::Run << "--help.xlsx"
                                               << QString();
    QTest::newRow("file after the end of options") << QStringList{"--", "-listino.xlsx"} << Action::Run
                                                   << "-listino.xlsx" << QString();
    QTest::newRow("a lone dash is a name") << QStringList{"-"} << Action::Run << "-" << QString();
    QTest::newRow("unknown option") << QStringList{"--verify"} << Action::Error << QString()
                                    << "opzione non riconosciuta: --verify";
    // Only one catalogue is taken; the error names the second, extra argument.
    QTest::newRow("two catalogues") << QStringList{"a.xlsx", "b.xlsx"} << Action::Error << QString()
                                    << "un solo catalogo alla volta: b.xlsx";
    // An empty argument is refused, not treated as an absent file.
    QTest::newRow("empty name") << QStringList{""} << Action::Error << QString() << "il nome del catalogo è vuoto";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QString, file);
    QFETCH(QString, error);
    const commandline::Request r = commandline::parse(args);
    QCOMPARE(r.action, action);
    QCOMPARE(r.file, file);
    QCOMPARE(r.error, error);
}

void TestCommandLine::usageNamesEveryOption()
{
    const QString help = commandline::helpText();
    QVERIFY(help.startsWith(QLatin1String("Uso: quindora ")));
    // Each name is also the failure message, so a miss shows which one was absent.
    for (const char *option : {"--verifica", "--help", "--version", "FILE"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QVERIFY(help.endsWith(QLatin1Char('\n')));
    QVERIFY(commandline::versionText().startsWith(QLatin1String("quindora 2.")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
