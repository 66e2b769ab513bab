/*
 * Checks the power-on fields, where each index has a line edit and a scroll-bar spin that follow a
 * value in PanelState. Typing accepts only digits and turns the text red until Return or Enter
 * confirms it. Confirming writes the value into the state and the spin, raising a value below the
 * lower limit to that limit. A blank or too-large entry emits confirmRefused instead and leaves
 * the state as it was. Each case gets a new window, state and fields from init, and cleanup
 * deletes them.
 */
#include "ui/main/PowerOnFields.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace ktv;

class TestPowerOnFields : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typingOnlyDigitsThenEnterConfirms();
    void redUntilConfirmed();
    void refusedConfirmation_data();
    void refusedConfirmation();
    void spinFollowsAndCorrects();
    void modeFieldIsReadOnly();
    void deleteAndTabKeepTheirEffect();
    void upAndDownPressTheSpinsArrows();

private:
    // state is made with window as its parent, so deleting window in cleanup also frees it.
    QWidget* window = nullptr;
    PanelState* state = nullptr;
    PowerOnFields* fields = nullptr;
};

void TestPowerOnFields::init() {
    window = new QWidget;
    window->resize(932, 674);
    state = new PanelState(window);
    fields = new PowerOnFields(window, *state, layoutFor(1));
    window->show();
}

void TestPowerOnFields::cleanup() {
    delete window;
}

void TestPowerOnFields::typingOnlyDigitsThenEnterConfirms() {
    QLineEdit* upper = fields->text(1);
    upper->setFocus();
    upper->selectAll();
    // With all the text selected, "a" is dropped and "7" replaces the selection. Backspace is
    // dropped too, so the 7 stays.
    QTest::keyClicks(upper, "a7");
    QTest::keyClick(upper, Qt::Key_Backspace); // dropped like any other non-digit
    QCOMPARE(upper->text(), QString("7"));
    // insert bypasses key events, yet the filter still drops the letter.
    upper->insert("a"); // what a paste does
    QCOMPARE(upper->text(), QString("7"));
    QCOMPARE(state->powerOnSpin(1), 80);
    QTest::keyClick(upper, Qt::Key_Return);
    // 7 is below the lower limit 20: the upper field takes the lower's text.
    QCOMPARE(state->powerOnSpin(1), 20);
    QCOMPARE(upper->text(), QString("20"));
    QCOMPARE(fields->spin(1)->value(), 20);
}

void TestPowerOnFields::redUntilConfirmed() {
    QLineEdit* lower = fields->text(3);
    QCOMPARE(lower->palette().color(QPalette::Text), QColor(Qt::black));
    lower->setFocus();
    lower->selectAll();
    QTest::keyClicks(lower, "45");
    // Typing turns the text red, but the state keeps 30 until the entry is confirmed.
    QCOMPARE(lower->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(state->powerOnSpin(3), 30);
    // The keypad's Enter confirms just as Return does.
    QTest::keyClick(lower, Qt::Key_Enter);
    QCOMPARE(state->powerOnSpin(3), 45);
    QCOMPARE(lower->palette().color(QPalette::Text), QColor(Qt::black));
}

void TestPowerOnFields::refusedConfirmation_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("blank") << "";
    QTest::newRow("above 80") << "95";
}

void TestPowerOnFields::refusedConfirmation() {
    QFETCH(QString, typed);
    QSignalSpy refused(fields, &PowerOnFields::confirmRefused);
    QLineEdit* upper = fields->text(1);
    upper->setFocus();
    upper->selectAll();
    // Delete first clears the selection, so the blank row confirms an empty field.
    QTest::keyClick(upper, Qt::Key_Delete);
    QTest::keyClicks(upper, typed);
    QTest::keyClick(upper, Qt::Key_Return);
    // One refusal is emitted; the state keeps 80 and the text stays red.
    QCOMPARE(refused.count(), 1);
    QCOMPARE(state->powerOnSpin(1), 80);
    QCOMPARE(upper->palette().color(QPalette::Text), QColor(Qt::red));
}

void TestPowerOnFields::spinFollowsAndCorrects() {
    QScrollBar* upper = fields->spin(4);
    // On the upper spin, a single step down lowers the value: 80 becomes 79.
    upper->triggerAction(QAbstractSlider::SliderSingleStepSub); // upper arrow lowers
    QCOMPARE(state->powerOnSpin(4), 79);
    // A value below the lower limit 30 is raised back to 30, and the spin and text follow.
    upper->setValue(10); // below the lower limit 30: returns to it
    QCOMPARE(state->powerOnSpin(4), 30);
    QCOMPARE(upper->value(), 30);
    QCOMPARE(fields->text(4)->text(), QString("30"));
}

void TestPowerOnFields::modeFieldIsReadOnly() {
    // The mode field at index 8 cannot be typed in; it shows text for the spin's value, and its
    // spin's maximum is 7, while index 2's is 5.
    QVERIFY(fields->text(8)->isReadOnly());
    fields->spin(8)->setValue(5);
    QCOMPARE(fields->text(8)->text(), QString("EFF2"));
    QCOMPARE(fields->spin(8)->maximum(), 7);
    QCOMPARE(fields->spin(2)->maximum(), 5);
}

void TestPowerOnFields::deleteAndTabKeepTheirEffect() {
    // Keyboard focus needs an active window, so the case waits until it is active.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QLineEdit* lower = fields->text(0);
    lower->setFocus();
    QVERIFY(lower->hasFocus());
    // With the cursor at the start, Delete removes the first character, leaving "0" in red because
    // it is not yet confirmed.
    lower->home(false);
    // Delete as X11 reports it: with the character DEL.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(lower, &del);
    QCOMPARE(lower->text(), QString("0"));
    QCOMPARE(lower->palette().color(QPalette::Text), QColor(Qt::red));
    // Tab still moves focus out of the field.
    QTest::keyClick(lower, Qt::Key_Tab);
    QVERIFY(!lower->hasFocus());
}

// The keyboard reaches the fields, not their spins: Up and Down in a field do what the
// spin's upper and lower arrows do, for a limit and for the read-only mode field.
void TestPowerOnFields::upAndDownPressTheSpinsArrows() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QSignalSpy edited(fields, &PowerOnFields::edited);
    QLineEdit* upper = fields->text(4);
    upper->setFocus(Qt::TabFocusReason);
    QTest::keyClick(upper, Qt::Key_Up); // the upper arrow lowers
    QCOMPARE(state->powerOnSpin(4), 79);
    QCOMPARE(upper->text(), QString("79"));
    QTest::keyClick(upper, Qt::Key_Down);
    QCOMPARE(state->powerOnSpin(4), 80);
    QLineEdit* mode = fields->text(8);
    mode->setFocus(Qt::TabFocusReason);
    // The mode starts at its spin's minimum in this case, so Down raises it by one.
    QTest::keyClick(mode, Qt::Key_Down);
    QCOMPARE(state->powerOnSpin(8), fields->spin(8)->minimum() + 1);
    // Each of the three key presses emits edited once.
    QCOMPARE(edited.count(), 3);
}

// QTEST_MAIN makes a QApplication, which the widgets need.
QTEST_MAIN(TestPowerOnFields)
#include "tst_PowerOnFields.moc"
