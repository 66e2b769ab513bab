/*
 * Checks the three switch-like controls, C_FlagBar, C_Option and C_OptionEx: their pictures, the
 * sizes they insist on, and when they emit Click. Tests that need real mouse or key input place
 * the controls in a ControlTestHost, which owns them as their parent, and show and activate it
 * first. Tests of looks render a bare control with RenderControl and probe single pixels. Across
 * the tests, a user's press or key emits Click once, while SetValue from code changes the value
 * without any signal.
 */
#include "tests/ui/controls/ControlTestHost.h"

#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/ControlGeometry.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

class TestSwitches : public QObject {
    Q_OBJECT
private slots:
    void flagBarPress_data();
    void flagBarPress();
    void flagBarInvert();
    void flagBarPictures();
    void optionClickKeepsValue();
    void optionLook();
    void optionSizing_data();
    void optionSizing();
    void optionExSizes_data();
    void optionExSizes();
    void optionExClickKeepsValue();
    void valueWritesAreSilent();
    void pressKeys_data();
    void pressKeys();
};

// The rows assume a 56-pixel-wide bar whose switch point is x = 28. A press left of it shows off,
// a press right of it shows on, and a press exactly at 28 keeps whatever was shown; 27 turns off
// and 29 turns on.
void TestSwitches::flagBarPress_data() {
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("shownOn");
    QTest::newRow("left half turns off") << true << 10.0 << false;
    QTest::newRow("right half turns on") << false << 40.0 << true;
    QTest::newRow("right half when on: unchanged") << true << 50.0 << true;
    QTest::newRow("switch point keeps off") << false << 28.0 << false;
    QTest::newRow("switch point keeps on") << true << 28.0 << true;
    QTest::newRow("just left of the point") << true << 27.0 << false;
    QTest::newRow("just right of the point") << false << 29.0 << true;
}

void TestSwitches::flagBarPress() {
    QFETCH(bool, startOn);
    QFETCH(double, x);
    QFETCH(bool, shownOn);
    // The pure rule is checked first, with the bar's width 56, and then the same press on a live
    // control, so the widget and the rule must agree.
    QCOMPARE(FlagBar::shownOnAfterPress(x, 56, startOn), shownOn);

    ControlTestHost host;
    auto* flag = new C_FlagBar(&host);
    flag->move(20, 20);
    flag->SetValue(startOn);
    QVERIFY(host.ShowAndActivate());
    QSignalSpy click(flag, &C_FlagBar::Click);
    // y = 11 is about mid-height of the 23-pixel bar; int(x) is exact because every row's x is
    // whole.
    QTest::mousePress(flag, Qt::LeftButton, {}, QPoint(int(x), 11));
    QCOMPARE(flag->shownOn(), shownOn);
    QCOMPARE(click.count(), 1); // also when nothing changed
    // The release adds no second Click, so the bar acts on press alone.
    QTest::mouseRelease(flag, Qt::LeftButton, {}, QPoint(int(x), 11));
    QCOMPARE(click.count(), 1);
}

// While inversion is set, shownOn is the negation of Value. Turning inversion on over an off bar
// therefore flips Value to true but leaves the picture alone.
void TestSwitches::flagBarInvert() {
    C_FlagBar flag;
    QVERIFY(!flag.Value());
    flag.SetValueInvert(true);
    QVERIFY(!flag.shownOn()); // the picture stays
    QVERIFY(flag.Value());    // the meaning flips
    flag.SetValue(true);
    QVERIFY(!flag.shownOn()); // Value true under inversion shows off
    flag.SetValue(false);
    QVERIFY(flag.shownOn());
    QVERIFY(!flag.Value());
}

// The bar refuses the 100 x 100 resize and keeps 56 x 23, so the probes below land on fixed
// points: x = 34 and 41 on the right half, 14 on the left.
void TestSwitches::flagBarPictures() {
    C_FlagBar flag;
    flag.resize(100, 100);
    QCOMPARE(flag.size(), QSize(56, 23));
    const QImage off = RenderControl(&flag);
    flag.SetValue(true);
    const QImage on = RenderControl(&flag);
    // On: the blue knob sits on the right half; off: that half is the white track.
    const QColor rightOn = on.pixelColor(34, 11);
    const QColor rightOff = off.pixelColor(34, 11);
    // The margin of 80 demands a plainly blue pixel, not a greyish one; the colour name is printed
    // on failure.
    QVERIFY2(rightOn.blue() > rightOn.red() + 80, qPrintable(rightOn.name()));
    QVERIFY2(rightOff.lightness() > 200, qPrintable(rightOff.name()));
    QVERIFY(on.pixelColor(41, 11).red() > 180 && on.pixelColor(41, 11).green() < 80); // the red bar
    QVERIFY(on.pixelColor(14, 5).lightness() > 200);                                  // white left half
}

// Each click, on the mark and then on the caption, emits Click, yet Value stays false: clicking an
// option reports the click but does not select it.
void TestSwitches::optionClickKeepsValue() {
    ControlTestHost host;
    auto* option = new C_Option(&host);
    option->setGeometry(20, 20, 90, 17);
    QVERIFY(host.ShowAndActivate());
    QSignalSpy click(option, &C_Option::Click);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, 8));  // the mark
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(60, 8)); // the caption
    QCOMPARE(click.count(), 2);
    QVERIFY(!option->Value());
}

// Caption colours are looked for only from x = 18 to the right edge, so the mark's own pixels
// cannot satisfy the check. When selected, the caption turns from (64, 64, 62) to yellow and the
// dot at (8, 8) turns from dark to yellow.
void TestSwitches::optionLook() {
    C_Option option;
    QCOMPARE(option.Caption(), QString("Label1"));
    option.resize(90, 17);
    // The caption lies right of the mark (19 pixels in).
    auto captionHas = [&](const QColor& c) {
        return HasPixel(RenderControl(&option), QRect(18, 0, option.width() - 18, option.height()), c);
    };
    QVERIFY(captionHas(QColor(64, 64, 62)));
    QVERIFY(!captionHas(QColor(255, 255, 0)));
    const QColor dotOff = RenderControl(&option).pixelColor(8, 8);
    option.SetValue(true);
    QVERIFY(captionHas(QColor(255, 255, 0)));
    const QColor dotOn = RenderControl(&option).pixelColor(8, 8);
    QVERIFY(dotOn.red() > 200 && dotOn.green() > 180 && dotOn.blue() < 120); // yellow dot
    QVERIFY(dotOff.lightness() < 100);                                       // dark grey dot
}

void TestSwitches::optionSizing_data() {
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("result");
    // 300 x 400 twips -> 500 x 260; 900 x 255 -> 900 x 260 (in pixels, fraction dropped).
    QTest::newRow("narrow and tall") << QSize(20, 26) << QSize(33, 17);
    QTest::newRow("wide enough") << QSize(60, 17) << QSize(60, 17);
}

void TestSwitches::optionSizing() {
    QFETCH(QSize, given);
    QFETCH(QSize, result);
    C_Option option;
    option.resize(given);
    QCOMPARE(option.size(), result);
}

void TestSwitches::optionExSizes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("size");
    // The size follows the button index and never the requested 200 x 200. Indices 0, 5 and 10
    // give 36 x 22, 12 gives 44 x 22 and 16 gives 42 x 24; the row names are only labels.
    QTest::newRow("b1") << 0 << QSize(36, 22);
    QTest::newRow("natural") << 5 << QSize(36, 22);
    QTest::newRow("#5") << 10 << QSize(36, 22);
    QTest::newRow("AUX") << 12 << QSize(44, 22);
    QTest::newRow("Reset") << 16 << QSize(42, 24);
}

void TestSwitches::optionExSizes() {
    QFETCH(int, index);
    QFETCH(QSize, size);
    C_OptionEx face;
    face.SetButtonIndex(index);
    face.resize(200, 200);
    QCOMPARE(face.size(), size);
    // Both looks exist and differ.
    const QImage off = RenderControl(&face);
    face.SetValue(true);
    const QImage on = RenderControl(&face);
    QVERIFY(off != on);
    // x = 4 at mid-height lies on the face, which must be yellow once on.
    QVERIFY(on.pixelColor(4, size.height() / 2).red() > 200); // yellow face
}

void TestSwitches::optionExClickKeepsValue() {
    ControlTestHost host;
    auto* face = new C_OptionEx(&host);
    face->SetButtonIndex(14);
    face->move(20, 20);
    QVERIFY(host.ShowAndActivate());
    QSignalSpy click(face, &C_OptionEx::Click);
    // Even a right-button click emits Click once, and Value still stays false.
    QTest::mouseClick(face, Qt::RightButton, {}, QPoint(20, 12));
    QCOMPARE(click.count(), 1);
    QVERIFY(!face->Value());
}

// With all three controls, a write from code (SetValue(true)) raises no Click, so updates made by
// the program are not taken for user input.
void TestSwitches::valueWritesAreSilent() {
    C_FlagBar flag;
    C_Option option;
    C_OptionEx face;
    QSignalSpy a(&flag, &C_FlagBar::Click);
    QSignalSpy b(&option, &C_Option::Click);
    QSignalSpy c(&face, &C_OptionEx::Click);
    flag.SetValue(true);
    option.SetValue(true);
    face.SetValue(true);
    QCOMPARE(a.count() + b.count() + c.count(), 0);
}

// Reached by Tab only (a click leaves the focus where it was); Space and Enter act as a
// click, with Ctrl or Alt or any other key they do nothing.
void TestSwitches::pressKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << 1;
    // Keypad Enter arrives with KeypadModifier set, as a keypad sends it, and still counts as a
    // click, unlike Ctrl+Space.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("ctrl+space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << 0;
}

void TestSwitches::pressKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    ControlTestHost host;
    auto* flagBar = new C_FlagBar(&host);
    auto* option = new C_Option(&host);
    auto* optionEx = new C_OptionEx(&host);
    // Moves the option and face away from the flag bar at (0, 0), so the three do not overlap.
    option->move(0, 40);
    optionEx->move(0, 80);
    QVERIFY(host.ShowAndActivate());
    for (QWidget* control : std::initializer_list<QWidget*>{flagBar, option, optionEx}) {
        // Each control must accept Tab focus only. It is then focused as Tab would do, and sent
        // the key.
        QCOMPARE(control->focusPolicy(), Qt::TabFocus);
        control->setFocus(Qt::TabFocusReason);
        // The string-based SIGNAL form lets one spy serve all three types through a plain QWidget
        // pointer.
        QSignalSpy click(control, SIGNAL(Click()));
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(click.count(), clicks);
    }
    // The flag bar starts off, so after one key click it must be on; when no click came it must
    // still be off.
    QCOMPARE(flagBar->Value(), clicks == 1); // the switch toggled
}

QTEST_MAIN(TestSwitches)
#include "tst_Switches.moc"
