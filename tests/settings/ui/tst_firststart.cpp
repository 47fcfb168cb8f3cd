// The first start where the configuration cannot be written: a full disk, a
// read-only configuration home. The program starts with the default value in every
// field and setting, says so in one box, and leaves no empty or cut Quindora.cfg
// that would break every later start.
#include "support/mainwindow.h"
#include "app/ui/tfrmmain.h"
#include "settings/core/configfile.h"
#include "settings/core/folders.h"
#include "settings/ui/configpanel.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"

#include "../../support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TestFirstStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fullDisk_data();
    void fullDisk();
    void readOnlyConfigurationHome_data();
    void readOnlyConfigurationHome();
    void loadNamedOnAFullDisk();

private:
    // Derived from m_home, the directory that init exports as the configuration home.
    QString roaming() const { return folders::roamingDir(QDir::toNativeSeparators(m_home->path())); }
    QString configFile() const { return folders::defaultConfigFile(roaming()); }
    void verifyDefaultsInUse(TfrmMain &w);

    std::unique_ptr<QTemporaryDir> m_home;
    // Kind and text of each box, in order. The tests expect exactly one box, an error.
    QList<QPair<msg::Kind, QString>> m_boxes;
};

void TestFirstStart::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
    m_boxes.clear();
    msg::setHook([this](msg::Kind kind, const QString &text) {
        m_boxes << qMakePair(kind, text);
        return false;
    });
}

void TestFirstStart::cleanup()
{
    msg::setHook({});
}

// Every field shows its default and every setting holds it, as after a first
// start that could write its file.
void TestFirstStart::verifyDefaultsInUse(TfrmMain &w)
{
    // A default-constructed ConfigPanelTexts is the expected set of panel texts.
    QCOMPARE(testwin::configPanel(w).texts(), ConfigPanelTexts());
    QCOMPARE(testwin::configPanel(w).FilenameEdit1->text(), QStringLiteral("Example.xlsx"));
    QCOMPARE(testwin::configPanel(w).FilenameEdit2->text(), QStringLiteral("Config.xlsx"));
    QCOMPARE(w.settings().DisplayMode, int(Affiancato));
    QVERIFY(w.settings().TabletAspect);
    QCOMPARE(w.settings().DataSheetMode, int(GridMode));
    QCOMPARE(w.settings().NumColumn, 3);
    QCOMPARE(w.settings().CheckWidth, 28);
    QCOMPARE(w.settings().TwinSovrapposto, (LayoutSet{10, 10, 10, 15, 42, 180}));
    QCOMPARE(w.settings().TwinAffiancato, (LayoutSet{10, 10, 5, 15, 25, 200}));
    QCOMPARE(w.settings().Working, (LayoutSet{10, 10, 5, 15, 25, 200}));
}

void TestFirstStart::fullDisk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("no byte can be written") << "limit 0";
    QTest::newRow("room for part of the file") << "limit 200";
    QTest::newRow("full tmpfs") << "tmpfs";
}

void TestFirstStart::fullDisk()
{
    QFETCH(QString, how);
    std::unique_ptr<testdisk::Scratch> scratch;
    std::unique_ptr<testdisk::FileSizeLimit> limit;
    if (how == QStringLiteral("tmpfs")) {
        // The folders are there already (an earlier start); the disk filled up since.
        scratch = std::make_unique<testdisk::Scratch>(m_home->path());
        // Mounting needs privileges. Without them the row is skipped rather than failed.
        if (!scratch->mounted())
            QSKIP("this process may not mount a file system");
        QVERIFY(QDir().mkpath(folders::configDir(roaming())));
        QVERIFY(scratch->fill());
    } else {
        // how.mid(6) is the number after "limit ". With 0 no byte can be written, and with 200 the
        // file would be cut part way.
        limit = std::make_unique<testdisk::FileSizeLimit>(how.mid(6).toULongLong());
        QVERIFY(limit->ok());
    }
    {
        TfrmMain w;
        // The limit is lifted as soon as the window is built, restoring the old limit and SIGXFSZ
        // handler, so the checks below read files freely.
        limit.reset();
        // If a file was left behind, the failure message gives its size.
        QVERIFY2(!QFile::exists(configFile()), QByteArray::number(QFileInfo(configFile()).size()));
        verifyDefaultsInUse(w);
        // One error box naming the file and ending with the fallback line. It must not carry the
        // generic "Unknown error" text.
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().first, msg::Kind::Error);
        const QString &text = m_boxes.first().second;
        QVERIFY2(
            text.startsWith(QStringLiteral("Impossibile scrivere il file [") + configFile() + QStringLiteral("]: ")),
            qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\nIl programma usa la configurazione di default.")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Unknown error")), qPrintable(text));
    }

    // With room again, the next start writes the defaults and reads them back quietly.
    if (scratch)
        scratch->makeRoom();
    // Only boxes from the second start count.
    m_boxes.clear();
    TfrmMain again;
    QCOMPARE(m_boxes.size(), 0);
    QFile f(configFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The written file must equal config::encodeDefault byte for byte.
    QCOMPARE(f.readAll(), config::encodeDefault());
    QCOMPARE(again.log().status(), QStringLiteral("La configurazione è stata caricata."));
    verifyDefaultsInUse(again);
}

void TestFirstStart::readOnlyConfigurationHome_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("firstLine"); // "@" stands for the configuration home
    QTest::newRow("home under a regular file")
        << "under a file" << "Errore di sistema: Impossibile creare la cartella [@/Morvane/Quindora2]";
    QTest::newRow("configuration folder is a regular file")
        << "cfg64 is a file" << "Errore di sistema: Impossibile creare la cartella [@/Morvane/Quindora2/cfg64/]";
    QTest::newRow("read-only file system, no folders yet")
        << "read-only" << "Errore di sistema: Impossibile creare la cartella [@/Morvane/Quindora2]";
    QTest::newRow("read-only file system, folders made earlier")
        << "read-only, folders" << "Impossibile scrivere il file [@/Morvane/Quindora2/cfg64/Quindora.cfg]: ";
}

void TestFirstStart::readOnlyConfigurationHome()
{
    QFETCH(QString, how);
    QFETCH(QString, firstLine);
    QString home = m_home->path();
    std::unique_ptr<testdisk::Scratch> scratch;
    if (how == QStringLiteral("under a file")) {
        // With a regular file as the home, no folder can be made under it.
        QFile blocker(m_home->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        home = blocker.fileName();
    } else if (how == QStringLiteral("cfg64 is a file")) {
        QVERIFY(QDir().mkpath(roaming()));
        // A regular file named cfg64 takes the place of the configuration folder.
        QFile blocker(roaming() + QStringLiteral("/cfg64"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        scratch = std::make_unique<testdisk::Scratch>(home);
        if (!scratch->mounted())
            QSKIP("this process may not mount a file system");
        // Only the "read-only, folders" row makes the folders before the remount. The failure then
        // moves from creating the folder to writing the file.
        if (how.endsWith(QStringLiteral("folders")))
            QVERIFY(QDir().mkpath(folders::configDir(roaming())));
        QVERIFY(scratch->makeReadOnly());
    }
    qputenv("XDG_CONFIG_HOME", home.toUtf8());
    // With home "/tmp/x", "[@/Morvane/Quindora2]" becomes "[/tmp/x/Morvane/Quindora2]".
    firstLine.replace(QLatin1Char('@'), QDir::toNativeSeparators(home));

    TfrmMain w;
    verifyDefaultsInUse(w);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().first, msg::Kind::Error);
    const QString &text = m_boxes.first().second;
    // The box starts with the row's first failure and must still name the file write and the
    // fallback.
    QVERIFY2(text.startsWith(firstLine), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Impossibile scrivere il file [") + testwin::defaultConfigFile(w)
                           + QStringLiteral("]: ")),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\nIl programma usa la configurazione di default.")), qPrintable(text));
    QVERIFY(!QFile::exists(testwin::defaultConfigFile(w)));
}

// "Carica con nome..." with a new name writes the defaults there first: on a full
// disk nothing is left behind and the panel holds the defaults, said once.
void TestFirstStart::loadNamedOnAFullDisk()
{
    // A normal start in the empty home must raise no box.
    TfrmMain w;
    QVERIFY(m_boxes.isEmpty());
    // A changed field, a changed side-by-side value and a marker status show afterwards whether
    // anything of the failed load stuck.
    testwin::configPanel(w).FilenameEdit1->setText(QStringLiteral("/srv/Listino.xlsx"));
    testwin::configPanel(w).Affiancata[0]->setText(QStringLiteral("77"));
    w.log().setStatus(QStringLiteral("prima"));
    const QString name = m_home->filePath(QStringLiteral("nuova.cfg"));
    {
        // The zero limit holds only inside this block. Its destructor restores the saved limit and
        // handler.
        testdisk::FileSizeLimit limit(0);
        QVERIFY(limit.ok());
        try {
            // The failed write must come out of the call as an exception whose text names the new
            // file.
            testwin::configPanel(w).CaricaConfigurazione(name);
            QFAIL("the failed write reaches the command");
        } catch (const std::exception &e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Impossibile scrivere il file [") + name),
                     e.what());
        }
    }
    QVERIFY(!QFile::exists(name));
    QCOMPARE(testwin::configPanel(w).texts(), ConfigPanelTexts());
    // The typed 77 is gone, the setting holds its default 10, and the status is still the marker.
    QCOMPARE(w.settings().TwinAffiancato.xStart, 10);
    QCOMPARE(w.log().status(), QStringLiteral("prima"));
}

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
