#include "app/core/droppedcatalogue.h"
#include "util/core/filenames.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class TestDroppedCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNamedByItsBytes_data();
    void fileNamedByItsBytes();
};

void TestDroppedCatalogue::fileNamedByItsBytes_data()
{
    QTest::addColumn<QByteArray>("name"); // as the file system holds it
    QTest::newRow("UTF-8") << QByteArray("citt\xc3\xa0.csv");
    QTest::newRow("Latin-1, from an old disk") << QByteArray("lat\xe0.csv");
    QTest::newRow("spaces and a percent sign") << QByteArray("listino 10% sconto.csv");
}

// A file manager hands the name's bytes percent-encoded in a file:// address: the drop
// names the very file, whatever bytes its name holds.
void TestDroppedCatalogue::fileNamedByItsBytes()
{
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);

    const QUrl url = QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
    QVERIFY(url.isLocalFile());
    const DroppedCatalogue dropped = droppedCatalogue({url});
    QCOMPARE(dropped.refusal, QString());
    QCOMPARE(util::fileNameBytes(dropped.file), path);
}

QTEST_GUILESS_MAIN(TestDroppedCatalogue)
#include "tst_droppedcatalogue.moc"
