// When the program left alone restores itself: after the interval with no input, once,
// never while a catalogue is read; a question left open is closed first.
#include "app/core/idlerule.h"

#include <QTest>

// Registers idle::Action so that it can be a QTest column.
Q_DECLARE_METATYPE(idle::Action)

class TestIdleRule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decide_data();
    void decide();
};

void TestIdleRule::decide_data()
{
    using idle::Action;
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("lastInput");
    QTest::addColumn<qint64>("lastRestore");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<Action>("action");
    QTest::addColumn<qint64>("after");
    // Five minutes in milliseconds, 300000, the interval in most rows; every time is a count of
    // milliseconds, and lastRestore is -1 in rows with no earlier restore.
    const qint64 five = 5 * 60 * 1000;
    QTest::newRow("off, however long") << qint64(0) << qint64(10 * five) << qint64(0) << qint64(-1) << false << false
                                       << Action::Off << qint64(0);
    QTest::newRow("just after input: the whole interval") << five << qint64(1000) << qint64(1000) << qint64(-1)
                                                          << false << false << Action::Wait << five;
    // With input at 0 and now one ms before the interval ends, after is 300000 - 299999 = 1.
    QTest::newRow("one ms short: the rest") << five << five - 1 << qint64(0) << qint64(-1) << false << false
                                            << Action::Wait << qint64(1);
    QTest::newRow("interval reached") << five << five << qint64(0) << qint64(-1) << false << false << Action::Restore
                                      << qint64(0);
    // Input at 10 + 150000 and now at 300010: 150000 ms have passed since the input, so the wait
    // is the other half, five / 2.
    QTest::newRow("input late in the spell starts it again")
        << five << five + 10 << qint64(10 + five / 2) << qint64(-1) << false << false << Action::Wait << five / 2;
    // A restore at 300000 with the last input before it: no second restore however long the quiet
    // lasts, and after is 0.
    QTest::newRow("restored, no input since: rests") << five << 3 * five << qint64(0) << five << false << false
                                                     << Action::Rest << qint64(0);
    // Input at 300020 comes after the restore at 300000; now is 301020, 1000 ms later, so 299000
    // remain.
    QTest::newRow("input after a restore: a new spell")
        << five << five + 1020 << five + 20 << five << false << false << Action::Wait << five - 1000;
    QTest::newRow("a dialog left open: closed, then the restore")
        << five << 2 * five << qint64(0) << qint64(-1) << true << false << Action::Restore << qint64(0);
    // While loading, a restore that is due waits a whole interval, not the rest of one.
    QTest::newRow("Lettura runs") << five << 2 * five << qint64(0) << qint64(-1) << false << true << Action::Wait
                                  << five;
    // An interval of 0 turns the rule off even with a dialog open, so nothing is closed.
    QTest::newRow("off while a dialog waits") << qint64(0) << five << qint64(0) << qint64(-1) << true << false
                                              << Action::Off << qint64(0);
}

void TestIdleRule::decide()
{
    QFETCH(qint64, interval);
    QFETCH(qint64, now);
    QFETCH(qint64, lastInput);
    QFETCH(qint64, lastRestore);
    QFETCH(bool, waiting);
    QFETCH(bool, loading);
    QFETCH(idle::Action, action);
    QFETCH(qint64, after);
    idle::IdleInput in;
    in.intervalMs = interval;
    in.now = now;
    in.lastInput = lastInput;
    in.lastRestore = lastRestore;
    in.waitingForAnswer = waiting;
    in.loading = loading;
    const idle::IdleOutcome out = idle::decide(in);
    QCOMPARE(out.action, action);
    QCOMPARE(out.after, after);
    // closeDialogs is expected only on a Restore row with a dialog waiting.
    QCOMPARE(out.closeDialogs, action == idle::Action::Restore && waiting);
}

QTEST_GUILESS_MAIN(TestIdleRule)
#include "tst_idlerule.moc"
