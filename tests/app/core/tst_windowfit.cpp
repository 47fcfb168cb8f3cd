// Where the main window opens on screens of every size.
#include "app/core/windowfit.h"

#include <QTest>

class TestWindowFit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fitWindow_data();
    void fitWindow();
    void rememberedFit_data();
    void rememberedFit();
};

namespace {
// The designed client size and minimum passed to every fit; the rows are worked against them.
const QSize Designed(1330, 900);
const QSize DesignedMinimum(1024, 728);
} // namespace

void TestWindowFit::fitWindow_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QSize>("minimum");
    // A screen with room keeps the designed size, centred; the frame counts.
    QTest::newRow("1920x1080, no frame yet") << QRect(0, 0, 1920, 1080) << QMargins() << QRect(295, 90, 1330, 900)
                                             << DesignedMinimum;
    // The frame is 1338x934. Centred in y 40..1080, its top is (1040 - 934) / 2 + 40 = 93, and the
    // 30 px title bar brings the client to 123. Its x is (1920 - 1338) / 2 + 4 = 295.
    QTest::newRow("1920x1040 under a panel, framed") << QRect(0, 40, 1920, 1040) << QMargins(4, 30, 4, 4)
                                                     << QRect(295, 123, 1330, 900) << DesignedMinimum;
    // Too small a screen: the window takes the free area, the minimum comes down to it.
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QMargins(2, 2, 2, 2) << QRect(2, 2, 1020, 764)
                              << QSize(1020, 728);
    // The free height of 740, less 24 + 1 of frame, leaves 715, below the designed 728, so the
    // minimum drops to 1022x715.
    QTest::newRow("1024x768 with a 28-px panel and a title bar")
        << QRect(0, 28, 1024, 740) << QMargins(1, 24, 1, 1) << QRect(1, 52, 1022, 715) << QSize(1022, 715);
    // Only the height is short here: 718 < 728 lowers the minimum's height while its width stays
    // 1024.
    QTest::newRow("150 % of 1920x1080") << QRect(0, 0, 1280, 720) << QMargins(1, 1, 1, 1) << QRect(1, 1, 1278, 718)
                                        << QSize(1024, 718);
    // Wide but short: only the height is cut; the width stays designed and centred.
    QTest::newRow("1600x700") << QRect(0, 0, 1600, 700) << QMargins() << QRect(135, 0, 1330, 700)
                              << QSize(1024, 700);
    // The second screen of a pair starts where the first ends.
    QTest::newRow("second screen, 1024x768") << QRect(1920, 0, 1024, 768) << QMargins() << QRect(1920, 0, 1024, 768)
                                             << QSize(1024, 728);
}

void TestWindowFit::fitWindow()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, client);
    QFETCH(QSize, minimum);
    const placement::WindowFit fit = placement::fitWindow(available, frame, Designed, DesignedMinimum);
    QCOMPARE(fit.client, client);
    QCOMPARE(fit.minimum, minimum);
    // The outer frame must equal the client grown by the margins and lie wholly inside the
    // available area.
    QCOMPARE(fit.frame, client.marginsAdded(frame));
    QVERIFY(available.contains(fit.frame));
}

void TestWindowFit::rememberedFit_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("remembered");
    QTest::addColumn<QRect>("client");
    const QList<QRect> one{QRect(0, 0, 1920, 1040)};
    const QList<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    // Every row: a frame of 4 px with a 30 px title bar.
    QTest::newRow("where it was left: kept") << one << QRect(104, 130, 1100, 760) << QRect(104, 130, 1100, 760);
    // A client at x 2004 with a 4 px left frame starts at 2000, inside the second screen, which
    // begins at 1920.
    QTest::newRow("on the second screen: kept") << two << QRect(2004, 130, 1100, 760) << QRect(2004, 130, 1100, 760);
    // Moved onto the first screen against its right edge, at 1920 - 4 - 1100 = 816, with y kept.
    QTest::newRow("second screen gone: onto the first")
        << one << QRect(2004, 130, 1100, 760) << QRect(1920 - 4 - 1100, 130, 1100, 760);
    QTest::newRow("half over the right edge: moved in, same size")
        << one << QRect(1500, 200, 1100, 760) << QRect(1920 - 4 - 1100, 200, 1100, 760);
    // A client at y 10 puts the title bar's top at -20; it moves down until that top is 0, which
    // gives client y 30.
    QTest::newRow("title bar above the top: moved down") << one << QRect(300, 10, 1100, 760)
                                                         << QRect(300, 30, 1100, 760);
    // The remembered 1800x1000 exceeds the 1366x728 screen, so the client shrinks to 1366 - 8 =
    // 1358 by 728 - 34 = 694, at the frame's inner corner.
    QTest::newRow("left by a larger screen: as large as this one")
        << QList<QRect>{QRect(0, 0, 1366, 728)} << QRect(200, 150, 1800, 1000) << QRect(4, 30, 1358, 694);
    // The frame spans x 1696..2804, covering 224 px of the first screen and 884 of the second, so
    // it moves to the second, with the client at x 1920 + 4.
    QTest::newRow("overlapping two screens: on the one it covers most")
        << two << QRect(1700, 100, 1100, 760) << QRect(1924, 100, 1100, 760);
}

void TestWindowFit::rememberedFit()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, remembered);
    QFETCH(QRect, client);
    const QMargins frame(4, 30, 4, 4);
    const placement::WindowFit fit = placement::rememberedFit(screens, frame, remembered, DesignedMinimum);
    QCOMPARE(fit.client, client);
    QCOMPARE(fit.frame, client.marginsAdded(frame));
    // The frame must lie wholly on one screen, not merely across their union.
    bool onOne = false;
    for (const QRect &s : screens)
        onOne = onOne || s.contains(fit.frame);
    QVERIFY(onOne);
    QVERIFY(fit.client.width() >= fit.minimum.width() && fit.client.height() >= fit.minimum.height());
}

QTEST_GUILESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
