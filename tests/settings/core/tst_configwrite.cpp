// Writing a configuration file when the write fails half way or cannot start:
// the file that was there stays whole, and no empty or cut file appears.
#include "settings/core/configfile.h"
#include "settings/core/configwrite.h"

#include "../../support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestConfigWrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesTheWholeFile_data();
    void writesTheWholeFile();
    void failedWriteLeavesWhatWasThere_data();
    void failedWriteLeavesWhatWasThere();
};

namespace {
// An empty array stands for both an empty file and one that cannot be opened, so the tests check
// existence separately with QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void TestConfigWrite::writesTheWholeFile_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("new file") << false;
    // The old file is 4000 bytes, longer than the encoded default, so any leftover tail from a
    // write in place would break the byte comparison.
    QTest::newRow("replacing a longer file") << true;
}

void TestConfigWrite::writesTheWholeFile()
{
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quindora.cfg"));
    if (existing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4000, 'x'));
    }
    // replaceFile returns no message on success and an error text on failure.
    QCOMPARE(config::replaceFile(path, config::encodeDefault()), std::nullopt);
    QCOMPARE(readAll(path), config::encodeDefault());
    // Only the target file may remain in the folder, with no temporary or backup copy beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Quindora.cfg")});
}

void TestConfigWrite::failedWriteLeavesWhatWasThere_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("existing");
    // Each failure kind runs both into an empty folder and over an existing file. "limit N" caps
    // how many bytes this process may write, and "tmpfs" fills a small mounted file system.
    // "folder is a file" puts a regular file where the folder should be, so the path inside it
    // cannot be created.
    for (bool existing : {false, true}) {
        const char *what = existing ? "over a file" : "new file";
        QTest::addRow("nothing can be written, %s", what) << "limit 0" << existing;
        QTest::addRow("room for a part, %s", what) << "limit 100" << existing;
        QTest::addRow("full tmpfs, %s", what) << "tmpfs" << existing;
    }
    QTest::newRow("folder is a file") << "folder is a file" << false;
}

void TestConfigWrite::failedWriteLeavesWhatWasThere()
{
    QFETCH(QString, how);
    QFETCH(bool, existing);
    QTemporaryDir tmp;
    QString dir = tmp.filePath(QStringLiteral("cfg64"));
    std::unique_ptr<testdisk::Scratch> scratch;
    if (how == QStringLiteral("tmpfs")) {
        scratch = std::make_unique<testdisk::Scratch>(dir);
        if (!scratch->mounted())
            QSKIP("this process may not mount a file system");
    } else if (how == QStringLiteral("folder is a file")) {
        QFile blocker(dir);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("x");
    } else {
        QVERIFY(QDir().mkpath(dir));
    }
    const QString path = dir + QStringLiteral("/Quindora.cfg");
    const QByteArray before = "a configuration the user keeps\r\n";
    if (existing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(before), before.size());
    }
    // The disk is filled only after the existing file is written, so just the replacement runs out
    // of room.
    if (scratch)
        QVERIFY(scratch->fill());
    const QStringList filesBefore = QDir(dir).entryList(QDir::Files);

    std::optional<QString> failure;
    if (how.startsWith(QStringLiteral("limit"))) {
        // how.mid(6) skips "limit ", so "limit 100" caps writes at 100 bytes. The limit stays in
        // force only while this scope lasts, around the single replaceFile call.
        testdisk::FileSizeLimit limit(how.mid(6).toULongLong());
        QVERIFY(limit.ok());
        failure = config::replaceFile(path, config::encodeDefault());
    } else {
        failure = config::replaceFile(path, config::encodeDefault());
    }

    QVERIFY(failure);
    // The error text must be non-empty and specific, not the generic "Unknown error".
    QVERIFY2(!failure->isEmpty() && !failure->contains(QStringLiteral("Unknown error")), qPrintable(*failure));
    QCOMPARE(QFile::exists(path), existing);
    if (existing)
        QCOMPARE(readAll(path), before);
    // Skipped when the folder is a regular file, since there is no folder to list.
    if (how != QStringLiteral("folder is a file"))
        QCOMPARE(QDir(dir).entryList(QDir::Files), filesBefore); // nothing left aside either
}

QTEST_GUILESS_MAIN(TestConfigWrite)
#include "tst_configwrite.moc"
