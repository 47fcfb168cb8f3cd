// The command line's requests to the window: a catalogue handed by the desktop, and the
// check that reads a catalogue without showing the window.
#include "support/mainwindow.h"
#include "app/ui/startcommands.h"
#include "widgets/messageboxes.h"

#include <QDir>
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

QTEST_MAIN(TestStartCommands)
#include "tst_startcommands.moc"
