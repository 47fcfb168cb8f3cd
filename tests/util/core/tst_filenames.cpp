// File names that are not UTF-8 (a Latin-1 name copied from an old disk): the name
// gives back its bytes, and the programs open such a file when it is named to them.
#include "util/core/filenames.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class TestFileNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bytesComeBack_data();
    void bytesComeBack();
    void programsOpenTheFile_data();
    void programsOpenTheFile();
};

void TestFileNames::bytesComeBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // the name as a text, where it is one
    QTest::newRow("ASCII") << QByteArray("catalogo.xlsx") << "catalogo.xlsx";
    QTest::newRow("UTF-8") << QByteArray("citt\xc3\xa0.xlsx") << QString::fromUtf8("città.xlsx");
    QTest::newRow("four-byte UTF-8") << QByteArray("a\xf0\x9f\x98\x80.csv") << QString::fromUtf8("a😀.csv");
    QTest::newRow("Latin-1") << QByteArray("lat\xe0.xlsx") << QString();
    QTest::newRow("Latin-1 beside UTF-8") << QByteArray("\xc3\xa0-\xe0-\xe8\xe9.csv") << QString();
    QTest::newRow("a sequence cut at the end") << QByteArray("a\xe2\x82") << QString();
    QTest::newRow("an encoded surrogate") << QByteArray("x\xed\xb2\x80y") << QString();
    QTest::newRow("a four-byte character, then a stray byte") << QByteArray("\xf0\x9f\x98\x80\x80") << QString();
}

void TestFileNames::bytesComeBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = util::fileNameFromBytes(bytes);
    QCOMPARE(util::fileNameBytes(name), bytes);
    if (!shown.isEmpty())
        QCOMPARE(name, shown);
    else
        QVERIFY(name != QString::fromUtf8(bytes)); // each stray byte stays itself
}

void TestFileNames::programsOpenTheFile_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("before"); // arguments before the file's name
    QTest::addColumn<QString>("printed");    // a line the program prints
    QTest::newRow("quindora-read") << "quindora-read" << QStringList() << QString::fromUtf8("A1\tcittà");
    QTest::newRow("quindora-query") << "quindora-query" << QStringList() << QString::fromUtf8("A1\tcittà");
    QTest::newRow("quindora, the window's check") << "quindora" << QStringList{"--verifica"} << "Articoli totali: 1";
}

// Each program is handed the name's bytes as a desktop or a shell hands them.
void TestFileNames::programsOpenTheFile()
{
    QFETCH(QString, program);
    QFETCH(QStringList, before);
    QFETCH(QString, printed);
    const QString binary = QCoreApplication::applicationDirPath() + "/../bin/" + program;
    if (!QFileInfo::exists(binary))
        QSKIP("the program is not built in this configuration");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.path()) + "/lat\xe0.csv";
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray content = "Codice;Nome\nA1;citt\xc3\xa0\n";
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "it_IT.UTF-8");
    env.insert("LC_ALL", "it_IT.UTF-8");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    // A QStringList argument would be a text: the shell passes the bytes themselves.
    p.start("/bin/sh", QStringList{"-c", "exec \"$@\" \"$(printf 'lat\\340.csv')\"", "sh", binary} + before);
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitCode() == 0, qPrintable(out + QString::fromUtf8(p.readAllStandardError())));
    QVERIFY2(out.split('\n').contains(printed), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
