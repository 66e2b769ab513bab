/*
 * Checks C_Button's picture-sized geometry, its state numbers (0 normal, 1 hover, 2 pressed, 3 no
 * picture) and the Click, MouseEnter and MouseLeave signals it raises. Tests that need a real
 * pointer put the button at 40,40 inside a ControlTestHost window so the pointer can enter and
 * leave it; the rest use a bare button rendered into an image. Pixel checks compare exact colours,
 * so any change to the button's pictures or caption colours must be matched in these numbers.
 */
#include "core/texts/Texts.h"
#include "tests/ui/controls/ControlTestHost.h"

#include "ui/controls/C_Button.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

class TestButton : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void sizesToPicture_data();
    void sizesToPicture();
    void clickOnReleaseOfAnyButton_data();
    void clickOnReleaseOfAnyButton();
    void clickWhenReleasedOutside();
    void hoverEntersAndLeavesOnce();
    void stateWrites();
    void captionWriteShowsAtOnce();
    void captionLook_data();
    void captionLook();
};

void TestButton::defaults() {
    C_Button button;
    QCOMPARE(button.Caption(), ButtonDefaultCaption.translated());
    QCOMPARE(button.ButtonIndex(), 0);
    QCOMPARE(button.State(), 0);
}

void TestButton::sizesToPicture_data() {
    QTest::addColumn<int>("buttonIndex");
    QTest::addColumn<QSize>("size");
    QTest::newRow("large") << 0 << QSize(63, 26);
    QTest::newRow("small") << 1 << QSize(43, 23);
}

// Whatever size is asked for, the button keeps its picture's size, and a caption does not widen
// it: index 0 gives 63 × 26 and index 1 gives 43 × 23.
void TestButton::sizesToPicture() {
    QFETCH(int, buttonIndex);
    QFETCH(QSize, size);
    C_Button button;
    button.SetButtonIndex(buttonIndex);
    button.resize(200, 90);
    QCOMPARE(button.size(), size);
    button.SetCaption("保存");
    QCOMPARE(button.size(), size);
}

void TestButton::clickOnReleaseOfAnyButton_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Any mouse button clicks. The press only sets state 2; Click comes on the release, which leaves
// state 1 because the pointer is still over the button.
void TestButton::clickOnReleaseOfAnyButton() {
    QFETCH(Qt::MouseButton, button);
    ControlTestHost host;
    auto* b = new C_Button(&host);
    b->move(40, 40);
    QVERIFY(host.ShowAndActivate());
    QSignalSpy click(b, &C_Button::Click);
    QTest::mousePress(b, button, {}, QPoint(20, 10));
    QCOMPARE(b->State(), 2);
    QCOMPARE(click.count(), 0);
    QTest::mouseRelease(b, button, {}, QPoint(20, 10));
    QCOMPARE(click.count(), 1);
    QCOMPARE(b->State(), 1);
}

// The release at 150,120 is well off the 63 × 26 button, yet Click is still raised: leaving the
// button while pressed does not cancel the click.
void TestButton::clickWhenReleasedOutside() {
    ControlTestHost host;
    auto* b = new C_Button(&host);
    b->move(40, 40);
    QVERIFY(host.ShowAndActivate());
    QSignalSpy click(b, &C_Button::Click);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(b, QPoint(150, 120));
    QCOMPARE(b->State(), 2); // still pressed while dragged off
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(150, 120));
    QCOMPARE(click.count(), 1);
}

// Several moves inside raise one MouseEnter. After SetState(0), a move inside restores hover
// without a second MouseEnter, and only leaving the button raises MouseLeave and returns state 0.
void TestButton::hoverEntersAndLeavesOnce() {
    ControlTestHost host;
    auto* b = new C_Button(&host);
    b->move(40, 40);
    QVERIFY(host.ShowAndActivate());
    QSignalSpy enter(b, &C_Button::MouseEnter);
    QSignalSpy leave(b, &C_Button::MouseLeave);
    QTest::mouseMove(&host, QPoint(5, 5));
    QTest::mouseMove(b, QPoint(10, 10));
    QTest::mouseMove(b, QPoint(30, 12));
    QTest::mouseMove(b, QPoint(50, 20));
    QCOMPARE(enter.count(), 1);
    QCOMPARE(leave.count(), 0);
    QCOMPARE(b->State(), 1);
    b->SetState(0); // the container forces the normal look; a move brings hover back
    QTest::mouseMove(b, QPoint(40, 18));
    QCOMPARE(b->State(), 1);
    QTest::mouseMove(&host, QPoint(200, 200));
    QCOMPARE(leave.count(), 1);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(b->State(), 0);
}

void TestButton::stateWrites() {
    C_Button b;
    QSignalSpy click(&b, &C_Button::Click);
    QSignalSpy enter(&b, &C_Button::MouseEnter);
    // State 3: no picture at all; the caption keeps the look of the state before it,
    // also when no paint came in between.
    b.SetState(2);
    b.SetState(3);
    const QImage none = RenderControl(&b);
    QCOMPARE(none.pixelColor(6, 13), QColor(63, 63, 61));
    QVERIFY(HasPixel(none, QRect(10, 6, 43, 18), QColor(192, 192, 255)));
    b.SetState(2);
    QCOMPARE(b.State(), 2);
    QVERIFY(RenderControl(&b).pixelColor(6, 13) != QColor(63, 63, 61));
    // SetState only changes the look: none of these writes raises Click or MouseEnter.
    QCOMPARE(click.count() + enter.count(), 0);
}

void TestButton::captionWriteShowsAtOnce() {
    ControlTestHost host;
    auto* b = new C_Button(&host);
    b->move(40, 40);
    PaintCounter paints(b);
    QVERIFY(host.ShowAndActivate());
    // This waits for the first paint of the shown window, so the count taken next leaves it out
    // and only a paint caused by SetCaption can raise it.
    QTRY_VERIFY(paints.count > 0);
    const int before = paints.count;
    b->SetCaption("保存");
    QTRY_VERIFY(paints.count > before);
}

void TestButton::captionLook_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("top");
    QTest::newRow("normal") << 0 << QColor(223, 225, 227) << 5;
    QTest::newRow("hover") << 1 << QColor(223, 225, 227) << 5;
    QTest::newRow("pressed") << 2 << QColor(192, 192, 255) << 6;
}

void TestButton::captionLook() {
    QFETCH(int, state);
    QFETCH(QColor, colour);
    QFETCH(int, top);
    // The pressed caption sits one row lower (top 6 instead of 5) and turns 192,192,255, while
    // normal and hover share one look. The searched area runs from the caption's top to the
    // button's bottom row, 25, so a caption drawn too high fails.
    QCOMPARE(C_Button::captionTop(state), top);
    C_Button b;
    b.SetCaption("读取");
    b.SetState(state);
    QVERIFY(HasPixel(RenderControl(&b), QRect(10, top, 43, 26 - top), colour));
}

QTEST_MAIN(TestButton)
#include "tst_C_Button.moc"
