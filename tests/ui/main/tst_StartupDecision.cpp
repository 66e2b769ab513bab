/*
 * Table-driven test of decideStartup, which chooses from the screen size and twips per pixel
 * between the large layout (1), the small one (2), a low-resolution message and a scaling message.
 * Each row gives twips per pixel for both axes and the screen size in pixels, and decide converts
 * the size to twips before the call.
 */
#include "core/texts/Texts.h"
#include "ui/main/StartupDecision.h"

#include <QtTest>

using namespace ktv;

class TestStartupDecision : public QObject {
    Q_OBJECT
private slots:
    void decide_data();
    void decide();
    void scalingMessageIsFourPartsJoined();
};

void TestStartupDecision::decide_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    const int show = StartupDecision::ShowLayout;
    const int tooSmall = StartupDecision::ResolutionMessage;
    // Heights up to 770 give the small layout and 771 or more give the large one, as the
    // neighbouring rows show.
    QTest::newRow("1024x768 small") << 15.0 << 1024 << 768 << show << 2;
    QTest::newRow("height 770 small") << 15.0 << 1280 << 770 << show << 2;
    QTest::newRow("height 771 large") << 15.0 << 1280 << 771 << show << 1;
    QTest::newRow("1280x800 large") << 15.0 << 1280 << 800 << show << 1;
    QTest::newRow("1280x1024 large") << 15.0 << 1280 << 1024 << show << 1;
    QTest::newRow("1920x1080 large") << 15.0 << 1920 << 1080 << show << 1;
    // 930x560 is the smallest size still shown; one pixel less in either axis gives the resolution
    // message with layout 0.
    QTest::newRow("930x560 small") << 15.0 << 930 << 560 << show << 2;
    QTest::newRow("929 wide") << 15.0 << 929 << 800 << tooSmall << 0;
    QTest::newRow("559 high") << 15.0 << 1280 << 559 << tooSmall << 0;
    QTest::newRow("800x600") << 15.0 << 800 << 600 << tooSmall << 0;
    // 12 twips per pixel (120 dpi, against 15 at 96 dpi) gives the scaling message whatever the
    // screen size, even 640x480.
    QTest::newRow("120 dpi") << 12.0 << 1920 << 1080 << int(StartupDecision::ScalingMessage) << 0;
    QTest::newRow("120 dpi and tiny") << 12.0 << 640 << 480 << int(StartupDecision::ScalingMessage) << 0;
}

void TestStartupDecision::decide() {
    QFETCH(double, twips);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, kind);
    QFETCH(int, layout);
    // Width and height are passed in twips, pixels times twips per pixel: 1280x771 at 15 gives
    // 19200x11565.
    const StartupDecision d = decideStartup(twips, twips, width * twips, height * twips);
    QCOMPARE(int(d.kind), kind);
    QCOMPARE(d.layoutSize, layout);
    // Only the resolution case has its text checked here; the scaling text is checked part by part
    // in the next test.
    if (kind == StartupDecision::ResolutionMessage)
        QCOMPARE(d.message, LowResolutionMessage.translated());
}

void TestStartupDecision::scalingMessageIsFourPartsJoined() {
    // A screen of 1e5 twips each way is large enough that only the 12-twip scaling decides the
    // outcome.
    const QString m = decideStartup(12, 12, 1e5, 1e5).message;
    const QStringList parts = m.split("\r\n\r\n");
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts[0], ScalingWarning.translated());
    QCOMPARE(parts[1], ScalingHowToXp.translated());
    QCOMPARE(parts[2], ScalingHowToVista.translated());
    QCOMPARE(parts[3], ScalingExitNote.translated());
}

QTEST_GUILESS_MAIN(TestStartupDecision)
#include "tst_StartupDecision.moc"
