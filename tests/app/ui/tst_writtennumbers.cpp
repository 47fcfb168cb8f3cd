// The workbooks the programs write on an Italian desktop, where the C library would
// spell 2.5 as "2,5" and every spreadsheet would read the file as damaged: the sample
// tool's catalogues and the rules the program drafts beside a catalogue at "Lettura",
// each written by the real executable and checked in its XML.
#include "search/core/rulesdraft.h"
#include "settings/core/configfile.h"
#include "settings/core/folders.h"

#include "../../support/decimalcommas.h"
#include "../../support/italiandesktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString bin(const QString &name) { return QDir(QStringLiteral(QUINDORA_BIN_DIR)).filePath(name); }

QProcessEnvironment italianDesktop(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace

class TestWrittenNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void sampleTool_data();
    void sampleTool();
    void rulesDraftedAtLettura();
};

void TestWrittenNumbers::initTestCase()
{
    QVERIFY2(testfiles::italianLocaleInstalled(), "it_IT.UTF-8 is not generated on this machine (locale-gen)");
}

void TestWrittenNumbers::sampleTool_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("sample catalogue") << QStringList{"--articles", "20", "--dir", "."}
                                      << QStringList{"Example.xlsx", "Config.xlsx"};
    QTest::newRow("large catalogue") << QStringList{"--rows", "200", "--out", "grande.xlsx"}
                                     << QStringList{"grande.xlsx"};
}

void TestWrittenNumbers::sampleTool()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, written);
    QTemporaryDir dir;
    QProcess tool;
    tool.setProcessEnvironment(italianDesktop(dir));
    tool.setWorkingDirectory(dir.path());
    tool.start(bin(QStringLiteral("quindora-make-sample")), arguments);
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    for (const QString &name : written)
        QCOMPARE(testfiles::decimalCommas(dir.filePath(name)), QStringList());
}

void TestWrittenNumbers::rulesDraftedAtLettura()
{
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("listino.xlsx"));
    QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/catalogue/catalogue_without_rules.xlsx"), catalogue));
    const QString draft = search::rulesPathBeside(catalogue);
    // A user who has cleared the rules field: the program drafts them beside the catalogue.
    ConfigPanelTexts panel;
    panel.FilenameEdit1 = catalogue;
    panel.FilenameEdit2.clear();
    const QString roaming = folders::roamingDir(dir.path());
    QVERIFY(QDir().mkpath(folders::configDir(roaming)));
    QFile cfg(folders::defaultConfigFile(roaming));
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    cfg.write(config::encode(panel));
    cfg.close();

    // The window stays open: it is closed once the draft is whole.
    QProcess quindora;
    quindora.setProcessEnvironment(italianDesktop(dir));
    quindora.start(bin(QStringLiteral("quindora")), {catalogue});
    QVERIFY(quindora.waitForStarted());
    QStringList found;
    const QDeadlineTimer deadline(60000);
    do {
        QTest::qWait(100);
        found = testfiles::decimalCommas(draft);
    } while (found.value(0).startsWith(QLatin1String("not a zip")) && quindora.state() == QProcess::Running
             && !deadline.hasExpired());
    quindora.kill();
    quindora.waitForFinished();
    QCOMPARE(found, QStringList());
}

QTEST_MAIN(TestWrittenNumbers)
#include "tst_writtennumbers.moc"
