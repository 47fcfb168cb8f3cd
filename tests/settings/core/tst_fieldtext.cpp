// What a configuration field may hold: no line breaks, and in a numeric field only
// what the loader reads back.
#include "settings/core/fieldtext.h"

#include <QTest>

class TestFieldText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineBreaksLeaveTheCursorInPlace_data();
    void lineBreaksLeaveTheCursorInPlace();
    void numberInput_data();
    void numberInput();
};

// The cursor counts UTF-16 units, and each break removed before it moves it back by one. For
// "ab\ncd", cursor 4 becomes 3 and cursor 3, just after the break, becomes 2. A cursor before the
// break stays where it is. "\r\n" counts as two breaks, so 13 becomes 11 for the pasted path. The
// "every kind" row removes vertical tab, form feed, NEL and the line and paragraph separators,
// while tabs and blanks stay.
void TestFieldText::lineBreaksLeaveTheCursorInPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("pasted path, cursor at the end") << "/cat/a.xlsx\r\n" << 13 << "/cat/a.xlsx" << 11;
    QTest::newRow("break before the cursor") << "ab\ncd" << 4 << "abcd" << 3;
    QTest::newRow("break after the cursor") << "ab\ncd" << 1 << "abcd" << 1;
    QTest::newRow("cursor right after the break") << "ab\ncd" << 3 << "abcd" << 2;
    QTest::newRow("only breaks") << "\r\n\r\n" << 4 << "" << 0;
    QTest::newRow("every kind") << QString::fromUtf16(u"a\u000B\u000C\u0085\u2028\u2029b") << 7 << "ab" << 2;
    QTest::newRow("tab and blanks stay") << "a\t b " << 5 << "a\t b " << 5;
    QTest::newRow("empty") << "" << 0 << "" << 0;
}

void TestFieldText::lineBreaksLeaveTheCursorInPlace()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, cursorAfter);
    // hasLineBreak must be true exactly when removing breaks changes the text.
    QCOMPARE(config::hasLineBreak(text), text != kept);
    QCOMPARE(config::withoutLineBreaks(text), kept);
    // With a cursor pointer, the same text comes back and the cursor is moved in place.
    QCOMPARE(config::withoutLineBreaks(text, &cursor), kept);
    QCOMPARE(cursor, cursorAfter);
}

// The three states work like a validator's. Acceptable is a whole int as the loader reads it, with
// leading blanks and one optional sign. Intermediate is text that typing could still turn into
// one: empty, blanks, or a sign alone. Anything else is Invalid, including a trailing blank, a
// value outside int, a full-width digit or a line break.
void TestFieldText::numberInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<config::NumberInput>("state");
    using N = config::NumberInput;
    QTest::newRow("number") << "180" << N::Acceptable;
    QTest::newRow("negative") << "-5" << N::Acceptable;
    QTest::newRow("plus") << "+5" << N::Acceptable;
    QTest::newRow("leading blanks") << "  5" << N::Acceptable;
    QTest::newRow("largest") << "2147483647" << N::Acceptable;
    QTest::newRow("smallest") << "-2147483648" << N::Acceptable;
    QTest::newRow("empty") << "" << N::Intermediate;
    QTest::newRow("blanks") << "   " << N::Intermediate;
    QTest::newRow("minus") << "-" << N::Intermediate;
    QTest::newRow("blanks and plus") << " +" << N::Intermediate;
    QTest::newRow("letter") << "1a" << N::Invalid;
    QTest::newRow("word") << "dieci" << N::Invalid;
    QTest::newRow("trailing blank") << "5 " << N::Invalid;
    QTest::newRow("decimal comma") << "1,5" << N::Invalid;
    QTest::newRow("group separator") << "1.000" << N::Invalid;
    QTest::newRow("two signs") << "--5" << N::Invalid;
    QTest::newRow("too big") << "2147483648" << N::Invalid;
    QTest::newRow("full-width digit") << QString::fromUtf16(u"\uFF15") << N::Invalid;
    QTest::newRow("line break") << "5\n" << N::Invalid;
}

void TestFieldText::numberInput()
{
    QFETCH(QString, text);
    QFETCH(config::NumberInput, state);
    QCOMPARE(config::wholeNumberInput(text), state);
}

QTEST_GUILESS_MAIN(TestFieldText)
#include "tst_fieldtext.moc"
