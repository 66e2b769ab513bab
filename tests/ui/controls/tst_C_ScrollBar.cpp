/*
 * Checks C_ScrollBar, a vertical fader, and the Fader helpers that map values to knob rows and
 * back. In the tall picture the knob's row runs from 36 at MaxValue down to 105 at 0, and in the
 * short one down to 94. The helpers are tested on their own, and the widget through a Rig that
 * sets the size and maximum and places it in a host window. Input follows one order: hovering the
 * knob gives the fader the focus and arms the keys, and only then does a press start a drag or do
 * arrow keys change the value; Tab focus arms the keys too. Value writes from code raise no
 * Scroll; drags and keys raise one per change.
 */
#include "tests/ui/controls/ControlTestHost.h"

#include "core/params/ValueScales.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlGeometry.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

using Writes = QList<QPair<QString, int>>;

class TestScrollBar : public QObject {
    Q_OBJECT
private slots:
    void knobY_data();
    void knobY();
    void valueAtY_data();
    void valueAtY();
    void propertyWrites_data();
    void propertyWrites();
    void tipFormatting();
    void storedProperties();
    void dragRaisesScrollOncePerChange();
    void dragEndsOutsideColumn();
    void dragShowsTheValueTheHostHolds_data();
    void dragShowsTheValueTheHostHolds();
    void arrowKeys_data();
    void arrowKeys();
    void longTipKeepsTheBoxEdge_data();
    void longTipKeepsTheBoxEdge();
    void keysOnKeyboardFocus_data();
    void keysOnKeyboardFocus();
    void keysSwallowedAwayFromKnob();
    void focusLossEndsDragAndHover();
    void disabledIgnoresInput();
    void drawing_data();
    void drawing();

private:
    // The Rig sets the size choice and maximum first, then places the fader at 50,20 with an
    // 80-pixel width, keeping the height that the size choice gave.
    struct Rig {
        ControlTestHost host;
        C_ScrollBar* fader = new C_ScrollBar(&host);
        Rig(bool tall, int maxValue) {
            fader->SetShowSize(tall);
            fader->SetMaxValue(maxValue);
            fader->setGeometry(50, 20, 80, fader->height());
        }
        // x 50 in the fader's own coordinates lies inside the knob's column; y is the knob's
        // current row.
        QPoint knob() const { return QPoint(50, fader->KnobY()); }
    };
};

void TestScrollBar::knobY_data() {
    QTest::addColumn<bool>("tall");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("y");
    QTest::newRow("tall 20 at 20") << true << 20 << 20 << 36;
    QTest::newRow("tall 20 at 10: float step above 3.45") << true << 20 << 10 << 71;
    QTest::newRow("tall 20 at 0") << true << 20 << 0 << 105;
    QTest::newRow("tall 6 at 6") << true << 6 << 6 << 36;
    QTest::newRow("tall 6 at 3: 70.5 to even") << true << 6 << 3 << 70;
    QTest::newRow("tall 6 at 0") << true << 6 << 0 << 105;
    QTest::newRow("short 10 at 10") << false << 10 << 10 << 36;
    QTest::newRow("short 10 at 0") << false << 10 << 0 << 94;
}

// In the tall picture y = 36 + (max − value) × 69 / max. For 20 at 10 that is 36 + 34.5 = 70.5;
// the row name gives the step as a float just above 3.45, which makes it 71. For 6 at 3 it is
// exactly 70.5, which rounds to the even 70.
void TestScrollBar::knobY() {
    QFETCH(bool, tall);
    QFETCH(int, maxValue);
    QFETCH(int, value);
    QFETCH(int, y);
    QCOMPARE(Fader::KnobY(tall, maxValue, value), y);
}

void TestScrollBar::valueAtY_data() {
    QTest::addColumn<bool>("tall");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("value");
    QTest::newRow("above the top holds max") << true << 20 << -40.0 << 20;
    QTest::newRow("below the bottom holds 0") << true << 20 << 300.0 << 0;
    QTest::newRow("knob row of 10") << true << 20 << 71.0 << 10;
    QTest::newRow("short middle") << false << 10 << 65.0 << 5;
    QTest::newRow("80 steps at the top") << true << 80 << 36.0 << 80;
}

// valueAtY inverts KnobY and clamps: rows above the top give max, rows below the bottom give 0.
// For example, short 10 at row 65 gives (94 − 65) / 5.8 = 5.
void TestScrollBar::valueAtY() {
    QFETCH(bool, tall);
    QFETCH(int, maxValue);
    QFETCH(double, y);
    QFETCH(int, value);
    QCOMPARE(Fader::valueAtY(tall, maxValue, y), value);
}

// Each row: the writes to make, in order, and the Value they leave. None raises Scroll.
void TestScrollBar::propertyWrites_data() {
    QTest::addColumn<Writes>("writes");
    QTest::addColumn<int>("value");
    using W = Writes;
    QTest::newRow("negative value") << W{{"Value", -5}} << 0;
    QTest::newRow("value above max") << W{{"MaxValue", 80}, {"Value", 500}} << 80;
    // Setting MaxValue moves Value to the middle, rounding halves to even: 15 → 8, 13 → 6.5 → 6,
    // 21 → 10.5 → 10, 127 → 63.5 → 64. MaxValuePreview lowers only a Value above it (8 → 5) and
    // leaves 30 under 40 alone. A max of 0 acts as 1, whose middle, 0.5, rounds to 0.
    QTest::newRow("max 15 to middle 8") << W{{"MaxValue", 15}} << 8;
    QTest::newRow("max 13 to 6 (even)") << W{{"MaxValue", 13}} << 6;
    QTest::newRow("max 21 to 10 (even)") << W{{"MaxValue", 21}} << 10;
    QTest::newRow("max 127 to 64") << W{{"MaxValue", 127}} << 64;
    QTest::newRow("preview lowers") << W{{"MaxValue", 15}, {"MaxValuePreview", 5}} << 5;
    QTest::newRow("preview keeps") << W{{"MaxValue", 80}, {"Value", 30}, {"MaxValuePreview", 40}} << 30;
    QTest::newRow("max below 1 taken as 1") << W{{"MaxValue", 0}} << 0;
}

void TestScrollBar::propertyWrites() {
    QFETCH(Writes, writes);
    QFETCH(int, value);
    C_ScrollBar fader;
    QSignalSpy scroll(&fader, &C_ScrollBar::Scroll);
    // The writes are applied in row order, because each MaxValue write resets the value.
    for (const auto& [name, v] : writes) {
        if (name == "Value")
            fader.SetValue(v);
        else if (name == "MaxValue")
            fader.SetMaxValue(v);
        else
            fader.SetMaxValuePreview(v);
    }
    QCOMPARE(fader.Value(), value);
    QCOMPARE(scroll.count(), 0);
}

// TipCentredDecibel counts from the middle, so 10 of 20 reads 0dB and 11 reads +1dB. Under
// TipNone, or any type outside the known kinds, a value change keeps the last tip text written.
void TestScrollBar::tipFormatting() {
    C_ScrollBar fader;
    fader.SetMaxValue(20);
    fader.SetValueTipType(TipCentredDecibel);
    QCOMPARE(fader.ValueTip(), QString("0dB")); // a change of type alone re-formats
    fader.SetValue(11);
    QCOMPARE(fader.ValueTip(), QString("+1dB"));
    fader.SetValueTip("held");
    fader.SetValueTipType(TipNone);
    fader.SetValue(3);
    QCOMPARE(fader.ValueTip(), QString("held"));
    fader.SetValueTipType(10); // outside the scale kinds: like TipNone
    QCOMPARE(fader.ValueTip(), QString("held"));
}

void TestScrollBar::storedProperties() {
    // A fresh fader has max 10, value 5 in the middle, title "None" and the plain number as its
    // tip; it accepts input and uses the short picture, 100 high.
    C_ScrollBar fresh;
    QCOMPARE(fresh.MaxValue(), 10);
    QCOMPARE(fresh.Value(), 5);
    QCOMPARE(fresh.Title(), QString("None"));
    QCOMPARE(fresh.ValueTip(), QString("5"));
    QVERIFY(fresh.acceptsInput());
    QVERIFY(!fresh.ShowSize());
    QCOMPARE(fresh.height(), 100);

    C_ScrollBar::StoredProperties p;
    p.MaxValue = 6;
    p.ValueTip = "stored";
    p.ValueTipType = TipNone;
    p.ShowSize = true;
    C_ScrollBar kept;
    // ReadProperties sets max 6, whose middle, 3, becomes the value, and ShowSize true gives the
    // 111-pixel tall picture. Under TipLimitTable the tip is formatted again from value 3 as
    // "1.2V", and WriteProperties reports that type back.
    kept.ReadProperties(p);
    QCOMPARE(kept.Value(), 3);
    QCOMPARE(kept.ValueTip(), QString("stored")); // only type 7 keeps a stored tip
    QCOMPARE(kept.height(), 111);
    p.ValueTipType = TipLimitTable;
    C_ScrollBar formatted;
    formatted.ReadProperties(p);
    QCOMPARE(formatted.ValueTip(), QString("1.2V"));
    QCOMPARE(formatted.WriteProperties().ValueTipType, int(TipLimitTable));
}

void TestScrollBar::dragRaisesScrollOncePerChange() {
    Rig rig(true, 20);
    QVERIFY(rig.host.ShowAndActivate());
    QSignalSpy scroll(rig.fader, &C_ScrollBar::Scroll);
    QSignalSpy mouseIn(rig.fader, &C_ScrollBar::MouseIn);

    QTest::mouseMove(rig.fader, QPoint(50, 5)); // outside the knob zone
    // Row 5 is above the knob zone, so there is no hover yet. Hovering the knob raises MouseIn
    // once, however many moves follow inside it.
    QVERIFY(!rig.fader->Hover());
    QTest::mouseMove(rig.fader, rig.knob());
    QVERIFY(rig.fader->Hover());
    QCOMPARE(mouseIn.count(), 1);
    QTest::mouseMove(rig.fader, rig.knob() + QPoint(3, 1));
    QCOMPARE(mouseIn.count(), 1);

    QTest::mousePress(rig.fader, Qt::LeftButton, {}, rig.knob());
    // A press alone raises no Scroll. Each move that changes the value raises one, and a second
    // move on the same row, with only x changed, raises none.
    QCOMPARE(scroll.count(), 0);
    // Three steps up (3.45 px each), pausing on each value with a second move.
    QTest::mouseMove(rig.fader, QPoint(50, 71 - 4));
    QTest::mouseMove(rig.fader, QPoint(51, 71 - 4));
    // Going from row 71 up to 67 is just over one step of 3.45 pixels, so 10 becomes 11.
    QCOMPARE(rig.fader->Value(), 11);
    QCOMPARE(scroll.count(), 1);
    QTest::mouseMove(rig.fader, QPoint(50, 0)); // top of the column: held at max
    QTest::mouseMove(rig.fader, QPoint(52, 0));
    QCOMPARE(rig.fader->Value(), 20);
    QCOMPARE(scroll.count(), 2);
    // Row 110 is below the bottom row 105, so the value clamps to 0 and this single move raises
    // the third Scroll.
    QTest::mouseMove(rig.fader, QPoint(50, 110)); // below the bottom position: 0
    QCOMPARE(rig.fader->Value(), 0);
    QCOMPARE(scroll.count(), 3);
    QTest::mouseRelease(rig.fader, Qt::LeftButton, {}, QPoint(50, 110));
    QVERIFY(!rig.fader->Dragging());
}

void TestScrollBar::dragEndsOutsideColumn() {
    Rig rig(true, 20);
    QVERIFY(rig.host.ShowAndActivate());
    QSignalSpy scroll(rig.fader, &C_ScrollBar::Scroll);
    QTest::mouseMove(rig.fader, rig.knob());
    QTest::mousePress(rig.fader, Qt::LeftButton, {}, rig.knob());
    QVERIFY(rig.fader->Dragging());
    QTest::mouseMove(rig.fader, QPoint(20, 50)); // left of the column, button still held
    // Leaving the column sideways ends the drag even with the button held. Coming back needs a
    // fresh press, so the value stays at the Rig's middle, 10, and no Scroll is raised.
    QVERIFY(!rig.fader->Dragging());
    QTest::mouseMove(rig.fader, QPoint(50, 40)); // back in: no drag without a new press
    QCOMPARE(rig.fader->Value(), 10);
    QCOMPARE(scroll.count(), 0);
    QTest::mouseRelease(rig.fader, Qt::LeftButton, {}, QPoint(50, 40));
}

// The host may hold another value than the one the drag reported: a master volume kept
// under its limit, a value an undo put back in the middle of the drag. The fader shows
// what the host holds at every step of the drag, and the host hears of every value the
// pointer's row stands for afterwards.
void TestScrollBar::dragShowsTheValueTheHostHolds_data() {
    QTest::addColumn<int>("limit");    // the host keeps the value at most this
    QTest::addColumn<bool>("putBack"); // the host sets the starting value mid-drag
    QTest::newRow("value held under a limit") << 12 << false;
    QTest::newRow("value put back mid-drag") << 20 << true;
}

void TestScrollBar::dragShowsTheValueTheHostHolds() {
    QFETCH(int, limit);
    QFETCH(bool, putBack);
    Rig rig(true, 20);
    QVERIFY(rig.host.ShowAndActivate());
    int held = rig.fader->Value();
    // This lambda acts as the host: on each Scroll it clamps the fader's value to the limit and
    // writes the result back with SetValue.
    connect(rig.fader, &C_ScrollBar::Scroll, this, [&] {
        held = std::min(rig.fader->Value(), limit);
        rig.fader->SetValue(held);
    });
    QTest::mouseMove(rig.fader, rig.knob());
    QTest::mousePress(rig.fader, Qt::LeftButton, {}, rig.knob());
    const int start = held;
    QList<QPair<int, int>> shownAndHeld;
    for (int x : {50, 51, 52, 53}) {
        QTest::mouseMove(rig.fader, QPoint(x, 0)); // the top row: 20
        // The starting value is put back between moves on the top row. The next move must report
        // 20 again, because the fader compares the pointer's row with the value it now holds, not
        // with the value it last reported.
        if (putBack && x == 51) {
            held = start;
            rig.fader->SetValue(start);
        }
        shownAndHeld << qMakePair(rig.fader->Value(), held);
    }
    QTest::mouseRelease(rig.fader, Qt::LeftButton, {}, QPoint(53, 0));
    // After every move the value shown matches what the host holds. With limit 12, the repeated
    // moves to the top keep showing 12 rather than 20.
    for (const auto& [shown, hostValue] : shownAndHeld)
        QCOMPARE(shown, hostValue);
    // The last value the host settles on is 20, or the limit when that is lower.
    QCOMPARE(held, std::min(20, limit));
}

void TestScrollBar::arrowKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("scrolls");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("up") << 10 << int(Qt::Key_Up) << 11 << 1 << true;
    QTest::newRow("down") << 10 << int(Qt::Key_Down) << 9 << 1 << true;
    QTest::newRow("up at max") << 20 << int(Qt::Key_Up) << 20 << 0 << false;
    QTest::newRow("down at 0") << 0 << int(Qt::Key_Down) << 0 << 0 << false;
    QTest::newRow("other key passes on") << 10 << int(Qt::Key_W) << 10 << 0 << false;
}

// Arrow keys step by one, raise Scroll and are accepted. At max or at 0 the key is left
// unaccepted, as are keys the fader does not use, so Qt passes them on to the parent.
void TestScrollBar::arrowKeys() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, value);
    QFETCH(int, scrolls);
    QFETCH(bool, accepted);
    Rig rig(true, 20);
    rig.fader->SetValue(start);
    QVERIFY(rig.host.ShowAndActivate());
    QTest::mouseMove(rig.fader, rig.knob());
    QVERIFY(rig.fader->Hover());
    QVERIFY(rig.fader->hasFocus()); // the knob takes the keyboard on entry
    QSignalSpy scroll(rig.fader, &C_ScrollBar::Scroll);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(rig.fader, &press);
    QCOMPARE(press.isAccepted(), accepted);
    QCOMPARE(rig.fader->Value(), value);
    QCOMPARE(scroll.count(), scrolls);
    if (scrolls) {
        // Without a tip type set, the tip is the plain number of the new value.
        QCOMPARE(rig.fader->ValueTip(), QString::number(value));
        // The pointer follows the knob's centre line, keeping its x.
        QCOMPARE(QCursor::pos(), rig.fader->mapToGlobal(QPoint(rig.knob().x(), rig.fader->KnobY())));
    }
}

// A tip as long as the Out Limit's "0.775V" fits in its box: the box's light right edge
// (x 68 and 69) is the same as under no tip at all.
void TestScrollBar::longTipKeepsTheBoxEdge_data() {
    QTest::addColumn<QString>("tip");
    QTest::newRow("0.775V") << "0.775V";
    QTest::newRow("-10dB") << "-10dB";
    QTest::newRow("189ms") << "189ms";
}

void TestScrollBar::longTipKeepsTheBoxEdge() {
    QFETCH(QString, tip);
    // Qt's offscreen platform on Windows has no fonts: it draws boxes.
    if (QFontDatabase::families().isEmpty())
        QSKIP("no fonts on this platform");
    const auto draw = [](const QString& text) {
        C_ScrollBar fader;
        fader.SetValueTipType(TipNone);
        fader.SetValueTip(text);
        return fader.grab().toImage();
    };
    const QImage empty = draw(QString());
    const QImage shown = draw(tip);
    QVERIFY(shown != empty); // the tip is drawn at all
    // Columns 68 and 69 over rows 14 to 28 must equal the image with no tip, so even the widest of
    // these tips stays inside the box.
    for (int x : {68, 69})
        for (int y = 14; y <= 28; ++y)
            QCOMPARE(shown.pixel(x, y), empty.pixel(x, y));
}

// A fader reached by Tab takes the keys without the pointer, which stays where it is;
// one focused by the mouse away from its knob still swallows them.
void TestScrollBar::keysOnKeyboardFocus_data() {
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("value");
    const int tab = Qt::TabFocusReason;
    QTest::newRow("up") << 20 << 10 << int(Qt::Key_Up) << tab << 11;
    QTest::newRow("down") << 20 << 10 << int(Qt::Key_Down) << tab << 9;
    // PageUp and PageDown move by a tenth of max, rounded up and at least 1: 20 → 2, 127 → 12.7 →
    // 13 (60 → 47), 6 → 0.6 → 1. The result is held inside 0 … max, so 19 + 2 stops at 20.
    QTest::newRow("page up: a tenth of 20") << 20 << 10 << int(Qt::Key_PageUp) << tab << 12;
    QTest::newRow("page down: a tenth of 127, rounded up") << 127 << 60 << int(Qt::Key_PageDown) << tab << 47;
    QTest::newRow("page up on 6 steps: one") << 6 << 3 << int(Qt::Key_PageUp) << tab << 4;
    QTest::newRow("page up held at the top") << 20 << 19 << int(Qt::Key_PageUp) << tab << 20;
    QTest::newRow("home: the top") << 80 << 5 << int(Qt::Key_Home) << tab << 80;
    QTest::newRow("end: the bottom") << 80 << 5 << int(Qt::Key_End) << tab << 0;
    QTest::newRow("back-tab arms too") << 20 << 10 << int(Qt::Key_Up) << int(Qt::BacktabFocusReason) << 11;
    QTest::newRow("mouse focus off the knob: swallowed")
        << 20 << 10 << int(Qt::Key_Up) << int(Qt::MouseFocusReason) << 10;
}

void TestScrollBar::keysOnKeyboardFocus() {
    QFETCH(int, maxValue);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, reason);
    QFETCH(int, value);
    Rig rig(true, maxValue);
    rig.fader->SetValue(start);
    QVERIFY(rig.host.ShowAndActivate());
    // The pointer is parked in the host's corner so that hover cannot arm the keys; only the focus
    // reason can.
    QCursor::setPos(rig.host.mapToGlobal(QPoint(5, 5)));
    rig.fader->clearFocus(); // the window's activation gave it the focus already
    rig.fader->setFocus(Qt::FocusReason(reason));
    QVERIFY(!rig.fader->Hover());
    // Tab and back-tab focus arm the keys. Mouse focus does not, yet the key is still taken with
    // no change.
    QCOMPARE(rig.fader->keysArmed(), reason != Qt::MouseFocusReason);
    const QPoint pointer = QCursor::pos();
    QSignalSpy scroll(rig.fader, &C_ScrollBar::Scroll);
    QTest::keyClick(rig.fader, Qt::Key(key));
    QCOMPARE(rig.fader->Value(), value);
    QCOMPARE(scroll.count(), value != start ? 1 : 0);
    // Key steps made without hover leave the pointer where it was, unlike the hover case in
    // arrowKeys, which moves it to the knob.
    QCOMPARE(QCursor::pos(), pointer);
    // Losing the focus disarms the keys.
    rig.fader->clearFocus();
    QVERIFY(!rig.fader->keysArmed());
}

void TestScrollBar::keysSwallowedAwayFromKnob() {
    Rig rig(true, 20);
    QVERIFY(rig.host.ShowAndActivate());
    QTest::mouseMove(rig.fader, rig.knob());
    QTest::mouseMove(rig.fader, QPoint(50, 5)); // off the knob, focus stays
    QVERIFY(!rig.fader->Hover());
    QSignalSpy scroll(rig.fader, &C_ScrollBar::Scroll);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // With the focus kept but the pointer off the knob, arrows and letters are both accepted and
    // do nothing, so Qt does not pass them on to other widgets.
    QApplication::sendEvent(rig.fader, &up);
    QVERIFY(up.isAccepted());
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w");
    QApplication::sendEvent(rig.fader, &letter);
    QVERIFY(letter.isAccepted());
    QCOMPARE(rig.fader->Value(), 10);
    QCOMPARE(scroll.count(), 0);
}

void TestScrollBar::focusLossEndsDragAndHover() {
    Rig rig(true, 20);
    auto* other = new QWidget(&rig.host);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(200, 200, 20, 20);
    QVERIFY(rig.host.ShowAndActivate());
    QTest::mouseMove(rig.fader, rig.knob());
    QTest::mousePress(rig.fader, Qt::LeftButton, {}, rig.knob());
    QVERIFY(rig.fader->Dragging());
    // Moving the focus to another widget mid-drag ends both the drag and the hover, even though
    // the button was never released.
    other->setFocus();
    QVERIFY(!rig.fader->Dragging());
    QVERIFY(!rig.fader->Hover());
    QSignalSpy scroll(rig.fader, &C_ScrollBar::Scroll);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(rig.fader, &up); // the keys are disarmed with the hover
    QCOMPARE(rig.fader->Value(), 10);
    QCOMPARE(scroll.count(), 0);
    QTest::mouseRelease(rig.fader, Qt::LeftButton, {}, rig.knob());
}

void TestScrollBar::disabledIgnoresInput() {
    Rig rig(true, 20);
    QVERIFY(rig.host.ShowAndActivate());
    QSignalSpy scroll(rig.fader, &C_ScrollBar::Scroll);
    QTest::mouseMove(rig.fader, rig.knob());
    QTest::mousePress(rig.fader, Qt::LeftButton, {}, rig.knob());
    rig.fader->setAcceptsInput(false); // the host's write guard, mid-drag
    QTest::mouseMove(rig.fader, QPoint(50, 40));
    QTest::keyClick(rig.fader, Qt::Key_Up);
    QCOMPARE(rig.fader->Value(), 10);
    QTest::mouseRelease(rig.fader, Qt::LeftButton, {}, QPoint(50, 40));
    QVERIFY(!rig.fader->Dragging()); // a release still ends the drag
    rig.fader->setAcceptsInput(true);
    // Once input is accepted again, hovering and moving without a press still change nothing: the
    // earlier drag is over.
    QTest::mouseMove(rig.fader, rig.knob());
    QTest::mouseMove(rig.fader, QPoint(50, 40));
    QCOMPARE(rig.fader->Value(), 10);
    QCOMPARE(scroll.count(), 0);

    // A host that disables the whole window mid-drag: the release never arrives.
    QTest::mouseMove(rig.fader, rig.knob());
    QTest::mousePress(rig.fader, Qt::LeftButton, {}, rig.knob());
    QVERIFY(rig.fader->Dragging());
    rig.host.setEnabled(false);
    QVERIFY(!rig.fader->Dragging());
    rig.host.setEnabled(true);
    QTest::mouseRelease(rig.fader, Qt::LeftButton, {}, rig.knob());
}

void TestScrollBar::drawing_data() {
    QTest::addColumn<bool>("hover");
    QTest::addColumn<QColor>("row4");
    QTest::addColumn<QColor>("row5");
    QTest::newRow("normal") << false << QColor(206, 154, 56) << QColor(195, 147, 57);
    QTest::newRow("hover") << true << QColor(255, 255, 0) << QColor(255, 255, 0);
}

// Pixel colours around the knob at row 71: the knob's ten rows run from knobY − 5 to knobY + 4,
// and on hover only rows 4 and 5 change colour, both to yellow 255,255,0.
void TestScrollBar::drawing() {
    QFETCH(bool, hover);
    QFETCH(QColor, row4);
    QFETCH(QColor, row5);
    Rig rig(true, 20);
    QVERIFY(rig.host.ShowAndActivate());
    // Hover comes only from the pointer over the knob; in the normal case the pointer stays in the
    // host's far corner where ShowAndActivate left it.
    if (hover)
        QTest::mouseMove(rig.fader, rig.knob());
    QCOMPARE(rig.fader->Hover(), hover);
    const QImage image = RenderControl(rig.fader);
    const int knobY = 71; // value 10 of 20, tall
    auto at = [&](int x, int y) { return image.pixelColor(x, y); };
    QCOMPARE(at(40, knobY - 5), QColor(31, 34, 27)); // row 0
    QCOMPARE(at(40, knobY - 4), QColor(155, 157, 158));
    QCOMPARE(at(40, knobY - 3), QColor(143, 145, 149));
    QCOMPARE(at(40, knobY - 1), row4);
    QCOMPARE(at(67, knobY), row5);                   // last column of the rows: L + 32
    QCOMPARE(at(68, knobY), QColor(31, 34, 27));     // right side
    QCOMPARE(at(34, knobY + 4), QColor(31, 34, 27)); // left side, row 9
    QCOMPARE(at(40, knobY + 5), QColor(61, 63, 63)); // nothing under the knob here
    QCOMPARE(at(36, 35), QColor(31, 26, 23));        // top long tick at T + 7
    QCOMPARE(at(52, 100), QColor(31, 26, 23));       // groove
    QCOMPARE(at(35, 20), QColor(115, 115, 115));     // tip box left side
    QCOMPARE(at(68, 20), QColor(222, 222, 220));     // tip box right side
}

QTEST_MAIN(TestScrollBar)
#include "tst_C_ScrollBar.moc"
