// Pictures named in a catalogue the way Windows finds them, looked up in a real
// picture folder.
#include "catalogue/core/picturepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Builds a real picture folder once, then checks how picturePath resolves catalogue names against
// it.
class TestPicturePath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void found_data();
    void found();

private:
    // The picture folder, removed together with the test object.
    QTemporaryDir m_dir;
};

void TestPicturePath::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Empty files are enough, since only their names and paths are looked up; Doppio.jpg and
    // doppio.jpg can coexist only on a case-sensitive file system.
    for (const char *file : {"x.jpg", "foto/y.jpg", "Foto2/Sub/z.png", "Doppio.jpg", "doppio.jpg", "Città.JPG"}) {
        const QString path = m_dir.filePath(QString::fromUtf8(file));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

void TestPicturePath::found_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file"); // in the picture folder; empty: none, the path as named
    QTest::newRow("exact") << "x.jpg" << "x.jpg";
    QTest::newRow("blanks around") << "  x.jpg " << "x.jpg";
    QTest::newRow("another case") << "X.JPG" << "x.jpg";
    QTest::newRow("Windows folder separator") << "foto\\y.jpg" << "foto/y.jpg";
    QTest::newRow("separator and case on every part") << "foto2\\SUB\\Z.PNG" << "Foto2/Sub/z.png";
    QTest::newRow("accented, another case") << QString::fromUtf8("CITTÀ.jpg") << QString::fromUtf8("Città.JPG");
    QTest::newRow("two files differ only in case: the exact one") << "doppio.jpg" << "doppio.jpg";
    // Matching that ignores case finds both Doppio.jpg and doppio.jpg, so neither is taken.
    QTest::newRow("two files differ only in case: neither") << "DOPPIO.JPG" << "";
    QTest::newRow("missing") << "manca.jpg" << "";
    QTest::newRow("missing in a folder met in another case") << "FOTO\\manca.jpg" << "";
}

void TestPicturePath::found()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    const QString folder = m_dir.path();
    const QString got = picturePath(folder, name);
    if (file.isEmpty()) {
        QVERIFY(!QFileInfo::exists(got));
        // Not found: the name is trimmed, its backslashes turned to slashes, then appended to the
        // folder and given native separators.
        QCOMPARE(got, QDir::toNativeSeparators(folder + "/" + name.trimmed().replace('\\', '/')));
    } else {
        QVERIFY(QFileInfo(got).isFile());
        QCOMPARE(QFileInfo(got).canonicalFilePath(), QFileInfo(m_dir.filePath(file)).canonicalFilePath());
        // Besides being the same file, the path text itself must match, so the file's real
        // spelling is returned, not the name as asked.
        QCOMPARE(QDir::cleanPath(got), QDir::cleanPath(m_dir.filePath(file)));
    }
}

QTEST_GUILESS_MAIN(TestPicturePath)
#include "tst_picturepath.moc"
