// The command line's requests to the window: a catalogue handed by the desktop, and the
// check that reads a catalogue without showing the window.
#include "support/mainwindow.h"
#include "app/ui/startcommands.h"
#include "widgets/messageboxes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestStartCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fileFromTheDesktopIsReadAtStart();
    void verify_data();
    void verify();
    void verifyWritesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestStartCommands::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
}

void TestStartCommands::fileFromTheDesktopIsReadAtStart()
{
    // A relative name is the user's, from the working directory: not the program folder's.
    QVERIFY(QDir::setCurrent(QStringLiteral(QUINDORA_FIXTURES)));
    TfrmMain w;
    msg::setHook([](msg::Kind, const QString &) { return false; });
    startcommands::openAtStart(w, QStringLiteral("search/colori.xlsx"));
    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
    w.show();
    QVERIFY(loaded.wait(10000));
    msg::setHook(nullptr);
    QCOMPARE(testwin::configPanel(w).FilenameEdit1->text(),
             QDir(QStringLiteral(QUINDORA_FIXTURES)).absoluteFilePath(QStringLiteral("search/colori.xlsx")));
    QVERIFY(w.catalogue().SGDB.rowCount() > 1);
}

void TestStartCommands::verify_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rc");
    QTest::newRow("a catalogue") << QStringLiteral(QUINDORA_FIXTURES "/search/colori.xlsx") << 0;
    QTest::newRow("no such file") << QStringLiteral(QUINDORA_FIXTURES "/search/non-esiste.xlsx") << 1;
    QTest::newRow("not a workbook") << QStringLiteral(QUINDORA_FIXTURES "/catalogue/make_fixtures.py") << 1;
}

void TestStartCommands::verify()
{
    QFETCH(QString, file);
    QFETCH(int, rc);
    const startcommands::BoxesToOutput boxes;
    TfrmMain w;
    QCOMPARE(startcommands::verify(w, file, boxes), rc);
    QVERIFY(!w.isVisible());
}

// Every file under `dir` with its bytes.
static QMap<QString, QByteArray> filesUnder(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        files.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// A catalogue with no rules configured and none beside it: the check reads it with
// rules drafted from its titles, as "Lettura" would, and leaves the folder and the
// user's settings as they were.
void TestStartCommands::verifyWritesNothing()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("colori.xlsx"));
    QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/search/colori.xlsx"), file));
    const startcommands::BoxesToOutput boxes;
    auto w = std::make_unique<TfrmMain>();
    testwin::configPanel(*w).FilenameEdit2->clear();
    const QMap<QString, QByteArray> settings = filesUnder(m_home->path());
    QCOMPARE(startcommands::verify(*w, file, boxes), 0);
    QVERIFY(w->catalogue().SGConf.rowCount() > 1);
    w.reset(); // settings kept in memory are written by now
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("colori.xlsx")});
    QCOMPARE(filesUnder(m_home->path()), settings);
}

QTEST_MAIN(TestStartCommands)
#include "tst_startcommands.moc"
