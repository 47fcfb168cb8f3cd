// The sample catalogue that the build writes into the program folder.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

class TestSample : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workbooksArePresent_data();
    void workbooksArePresent();
    void picturesAreDistinctWithAFewMissing();
};

void TestSample::workbooksArePresent_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("catalogue") << "Example.xlsx";
    QTest::newRow("rules") << "Config.xlsx";
}

void TestSample::workbooksArePresent()
{
    QFETCH(QString, name);
    QFile f(QDir(QUINDORA_BIN_DIR).filePath(name));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    QVERIFY(f.read(4) == QByteArray("PK\x03\x04", 4));
}

void TestSample::picturesAreDistinctWithAFewMissing()
{
    const QDir data(QDir(QUINDORA_BIN_DIR).filePath("data"));
    const QImage placeholder(data.filePath("NoImg.jpg"));
    QCOMPARE(placeholder.size(), QSize(320, 240));

    const QStringList pictures = data.entryList({"KL*.jpg"}, QDir::Files, QDir::Name);
    QVERIFY(pictures.size() >= 300);
    QSet<QByteArray> hashes;
    for (const QString &name : pictures) {
        QFile f(data.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        hashes.insert(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    QCOMPARE(hashes.size(), pictures.size());
    QCOMPARE(QImage(data.filePath(pictures.first())).size(), QSize(320, 240));

    // Codes run KL10001, KL10002, ...: the gaps are the articles without a picture file.
    const int last = pictures.last().mid(2, 5).toInt();
    const int missing = last - 10000 - int(pictures.size());
    QVERIFY2(missing >= 2 && missing <= 10, qPrintable(QString::number(missing)));
}

QTEST_MAIN(TestSample)
#include "tst_sample.moc"
