// The one equality of catalogue texts, over the pairs that look alike to a user.
#include "util/core/sametext.h"

#include <QTest>

using namespace util;

class TestSameText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pairs_data();
    void pairs();
    void keyOfPlainTextIsItself();
};

void TestSameText::pairs_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("letter case, ASCII") << "Rosso" << "ROSSO" << true;
    QTest::newRow("letter case, accented capital") << "città" << "CITTÀ" << true;
    QTest::newRow("blanks and tabs around") << " \trosso " << "rosso" << true;
    // Canonically equal forms match: a precomposed "é" equals "e" followed by a combining acute.
    QTest::newRow("accent as one or two code points") << QString::fromUtf16(u"caff\u00e9")
                                                      << QString::fromUtf16(u"caffe\u0301") << true;
    QTest::newRow("decomposed capital") << QString::fromUtf16(u"E\u0301") << QString::fromUtf16(u"\u00e9") << true;
    // Case folding is the full one: "ß" matches the two letters "SS", and the ligature below
    // matches "fi".
    QTest::newRow("sharp s and SS") << QString::fromUtf16(u"Stra\u00dfe") << "STRASSE" << true;
    QTest::newRow("capital sharp s") << QString::fromUtf16(u"\u1e9e") << "ss" << true;
    QTest::newRow("ligature fi") << QString::fromUtf16(u"\ufb01ne") << "FINE" << true;
    // Both lower-case sigmas, final and not, fold alike.
    QTest::newRow("final sigma") << QString::fromUtf16(u"\u03a3\u039f\u03a3") << QString::fromUtf16(u"\u03c3\u03bf\u03c2")
                                 << true;
    QTest::newRow("full-width in two cases") << QString::fromUtf16(u"\uff21") << QString::fromUtf16(u"\uff41") << true;
    QTest::newRow("empty and blanks") << "" << " \t " << true;
    // Markup is read before comparing. The bold part's letter counts as plain text, and blanks at
    // the ends inside a part are trimmed too.
    QTest::newRow("a formatted letter") << QString::fromUtf16(u"Citt[b:\u00e0]") << QString::fromUtf16(u"citt\u00e0")
                                        << true;
    QTest::newRow("formatted whole, blank inside the part") << "[i:[u: Rosso ]" << "rosso" << true;
    QTest::newRow("formatted part, plain ASCII") << "ros[b:so]" << "ROSSO" << true;

    // Only blanks and tabs are trimmed or treated as equal to a space. A non-breaking space is
    // neither, and full-width or superscript forms are not folded to plain ones.
    QTest::newRow("non-breaking space") << QString::fromUtf16(u"a\u00a0b") << "a b" << false;
    QTest::newRow("non-breaking space is no blank around")
        << QString::fromUtf16(u"rosso\u00a0") << "rosso" << false;
    QTest::newRow("superscript two") << QString::fromUtf16(u"m\u00b2") << "m2" << false;
    QTest::newRow("full-width and plain") << QString::fromUtf16(u"\uff21") << "a" << false;
    QTest::newRow("accent and plain letter") << QString::fromUtf16(u"citt\u00e0") << "citta" << false;
    QTest::newRow("dotless i, no Turkish rule") << QString::fromUtf16(u"\u0131") << "I" << false;
    QTest::newRow("dotted capital I, no Turkish rule") << QString::fromUtf16(u"\u0130") << "i" << false;
    QTest::newRow("blank inside counts") << "ros so" << "rosso" << false;
    // Brackets that open no part stay in the text, and "$" is a line break, not a blank.
    QTest::newRow("a bracket that opens nothing") << "[rosso]" << "rosso" << false;
    QTest::newRow("a line break is no blank") << "rosso$scuro" << "rosso scuro" << false;
}

void TestSameText::pairs()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    // Each pair is checked both ways and through the keys, so SameText and SameTextKey cannot
    // disagree.
    QCOMPARE(SameText(a, b), same);
    QCOMPARE(SameText(b, a), same);
    QCOMPARE(SameTextKey(a) == SameTextKey(b), same);
    // A key is its own key: grouping by keys and matching against a key agree.
    QCOMPARE(SameTextKey(SameTextKey(a)), SameTextKey(a));
}

void TestSameText::keyOfPlainTextIsItself()
{
    // The common case costs no copy: a column of codes keeps one storage per text.
    const QString plain = QString::fromLatin1("ab-12 x");
    // A text already in key form comes back as the same storage, not a copy. A text with blanks
    // and capitals folds to that same key.
    QVERIFY(SameTextKey(plain).isSharedWith(plain));
    QCOMPARE(SameTextKey(QStringLiteral(" AB-12 X ")), plain);
}

QTEST_GUILESS_MAIN(TestSameText)
#include "tst_sametext.moc"
