// The locale a program runs with once its application object exists: the user's, but
// with the C library's numbers in "C", since libxlsxwriter and printf write files with them.
#include "../../support/italiandesktop.h"

#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

class TestNumericLocale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void italianDesktopIsThere();
    void numbersAreWrittenAndReadWithAPoint();
};

void TestNumericLocale::italianDesktopIsThere()
{
    QVERIFY2(testfiles::italianLocaleInstalled(),
             "it_IT.UTF-8 is not generated on this machine (locale-gen): the tests run under it test the C locale");
}

void TestNumericLocale::numbersAreWrittenAndReadWithAPoint()
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    QCOMPARE(text, "2.5");
    QCOMPARE(std::strtod("0.75", nullptr), 0.75);
    // The rest stays the environment's: the character set, the messages.
    const QByteArray asked = qgetenv("LC_ALL").isEmpty() ? qgetenv("LANG") : qgetenv("LC_ALL");
    if (asked.startsWith("it_IT") && testfiles::italianLocaleInstalled())
        QCOMPARE(std::setlocale(LC_CTYPE, nullptr), asked.constData());
}

QTEST_GUILESS_MAIN(TestNumericLocale)
#include "tst_numericlocale.moc"
