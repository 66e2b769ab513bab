// The user at the window: pages, faders, mode lists, switches, the reset button, the
// background and the keyboard, and the frames each writes.

#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlGeometry.h"
#include "ui/main/CommIndicator.h"
#include "ui/main/PowerOnFields.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace ktv;

namespace {

// A user choice of item `index` from a mode drop-down: open, point, press.
void chooseItem(C_ComboBox* combo, int index) {
    // A click near the combo's top-left corner opens its drop-down; the list is a separate window,
    // so the later events go to it and not to the combo.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(10, 8));
    QWidget* list = combo->listWindow();
    QVERIFY(list->isVisible());
    // Multiplying before dividing keeps the integer row height exact: a point size of 9 would give
    // 9 * 20 / 15 = 12 pixels, and item 2 would be hit at y = 2 * 12 + 6 = 30, the middle of its
    // row.
    const int rowHeight = C_ComboBox::ListFontPointSize * 20 / 15;
    const QPoint row(20, index * rowHeight + rowHeight / 2);
    // The move reaches the list before the press, so the row under the pointer is the one the
    // press acts on.
    QMouseEvent move(QEvent::MouseMove, row, list->mapToGlobal(row), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    QTest::mousePress(list, Qt::LeftButton, {}, row);
    // The choice is only checked after the window settles, when the writes it started have had
    // time to arrive.
    settleWindow(combo);
}

} // namespace

class MainWindowInputTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    // Each slot starts from a fresh fixture, and main runs the set once per layout.
    void pageSwitchWritesNothing();
    void faderDragWritesItsModeOnly();
    void effRowWritesModeByte21();
    void masterVolumeHeldPastItsLimitWritesOnce();
    void resetRestoresDefaultsAndWritesNothing();
    void draggingTheBackgroundMovesTheWindow();
    void lowerCaseWOpensTheLog();
};

void MainWindowInputTest::pageSwitchWritesNothing() {
    startConnected();
    MainWindow& w = *window;
    // Frames are counted from here, so only the writes caused by the clicks below are compared.
    const int before = sim->frames().size();
    click(w.C_Option1[1]);
    // Page 1 shows faders 8 to 15 and hides 0 to 7.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(w.C_ScrollBar7[i]->isVisible(), i >= 8);
    QVERIFY(w.MusicSwitch[0]->isVisible() && w.MusicSwitch[1]->isVisible());
    QVERIFY(w.Picture[1]->isVisible() && !w.Picture[0]->isVisible());
    QVERIFY(w.C_Option1[1]->Value() && !w.C_Option1[0]->Value());
    click(w.C_Option1[0]);
    QVERIFY(w.C_ScrollBar7[0]->isVisible() && !w.C_ScrollBar7[8]->isVisible());
    // The short wait lets any late write arrive before the count is compared.
    QTest::qWait(50);
    QCOMPARE(sim->frames().size(), before);
}

void MainWindowInputTest::faderDragWritesItsModeOnly() {
    startConnected();
    MainWindow& w = *window;
    int before = sim->frames().size();
    chooseItem(w.ModeCombo[0], 2);
    QCOMPARE(w.state().musicMode(), 2);
    const QStringList modeFrames = framesSince(before);
    // Choosing a mode writes a burst of frames that all carry the same prefix; the first one
    // writes fader 0 with 0x0A, which is 10.
    QCOMPARE(modeFrames.size(), 18);
    for (const QString& frame : modeFrames)
        QVERIFY2(frame.startsWith("CD 02 00 02 "), qPrintable(frame));
    QCOMPARE(modeFrames.first(), QString("CD 02 00 02 00 0A"));

    before = sim->frames().size();
    dragFader(w.C_ScrollBar7[3], 13);
    QCOMPARE(w.C_ScrollBar7[3]->Value(), 13);
    // Only the dragged fader's frame is checked: index 03, value 0x0D = 13.
    QCOMPARE(framesSince(before).last(), QString("CD 02 00 02 03 0D"));
    QCOMPARE(int(w.state().bankValue(Bank::Music, 2, 3)), 13);
    // The other music modes keep 10 at index 3, so the drag wrote to mode 2 alone.
    for (int m : {0, 1, 3, 4, 5})
        QCOMPARE(int(w.state().bankValue(Bank::Music, m, 3)), 10);
    QVERIFY(w.C_ScrollBar7[3]->acceptsInput());

    // The switch on the auxiliary page: SUB Invert on.
    click(w.C_Option1[1]);
    before = sim->frames().size();
    // A press without a release is enough to flip the switch.
    QTest::mousePress(w.MusicSwitch[1], Qt::LeftButton, {}, QPoint(45, 10));
    settleWindow(&w);
    QCOMPARE(framesSince(before), QStringList{"CD 02 00 02 1C 01"});
}

// The music master volume dragged past its power-on limit of 30 and held there while the
// pointer goes on moving: the knob stays at the limit, one frame carries it.
void MainWindowInputTest::masterVolumeHeldPastItsLimitWritesOnce() {
    startConnected();
    MainWindow& w = *window;
    // The limit is set as field text and only takes effect once the field validates.
    w.state().setPowerOnText(upperLimitField(0), "30");
    QVERIFY(w.state().ValidatePowerOnField(upperLimitField(0)));
    settleWindow(&w);
    C_ScrollBar* fader = w.C_ScrollBar4[0];
    QCOMPARE(fader->Value(), 20);
    // The lambda turns a fader value into the point on its knob track, so the pointer can be moved
    // by value.
    const auto row = [fader](int value) {
        return QPoint(50, Fader::KnobY(fader->ShowSize(), fader->MaxValue(), value));
    };
    const int before = sim->frames().size();
    QTest::mouseMove(fader, row(20));
    QTest::mousePress(fader, Qt::LeftButton, {}, row(20));
    // Each of these values is past the limit; the knob must read 30 after every move, not only at
    // the end.
    for (int value : {34, 36, 40, 45}) {
        QTest::mouseMove(fader, row(value));
        settleWindow(fader);
        QCOMPARE(fader->Value(), 30);
    }
    QTest::mouseRelease(fader, Qt::LeftButton, {}, row(45));
    settleWindow(fader);
    // One frame for the whole drag, with 0x1E = 30 as its value.
    QCOMPARE(framesSince(before), QStringList{"CD 02 06 00 00 1E"});
    QCOMPARE(w.state().masterVolume(0), 30);
}

void MainWindowInputTest::effRowWritesModeByte21() {
    startConnected();
    MainWindow& w = *window;
    int before = sim->frames().size();
    chooseItem(w.ModeCombo[2], 3);
    // Item 3 of the echo list selects 21, and 21 is the 0x15 in each of its frames.
    QCOMPARE(int(w.state().echoSelector()), 21);
    const QStringList modeFrames = framesSince(before);
    QCOMPARE(modeFrames.size(), 10);
    QCOMPARE(modeFrames.first(), QString("CD 02 02 15 52 08")); // Echo Rep, address 82
    for (int i = 0; i < 10; ++i)
        QVERIFY(w.C_ScrollBar2[i]->isVisible());
    QVERIFY(!w.C_ScrollBar3[0]->isVisible());
    QVERIFY(w.Picture[4]->isVisible() && !w.Picture[3]->isVisible());
    QCOMPARE(w.C_ScrollBar2[2]->Value(), 50); // EFF2 Echo Vol

    before = sim->frames().size();
    dragFader(w.C_ScrollBar2[2], 60);
    // A short fader of 80 steps cannot stop on every value: 60 or its neighbour.
    const int value = w.C_ScrollBar2[2]->Value();
    // A value one step either side of 60 is accepted.
    QVERIFY(qAbs(value - 60) <= 1);
    QCOMPARE(framesSince(before).last(),
             QString("CD 02 02 15 62 %1").arg(value, 2, 16, QChar('0')).toUpper());
    QCOMPARE(int(w.state().bankValue(Bank::Eff, 1, 2)), value);
    // The other EFF mode keeps its 40, so the drag wrote to one mode only.
    QCOMPARE(int(w.state().bankValue(Bank::Eff, 0, 2)), 40);
}

void MainWindowInputTest::resetRestoresDefaultsAndWritesNothing() {
    startConnected();
    MainWindow& w = *window;
    // A mode, a fader and the exciter are changed first, so the reset has something to restore.
    chooseItem(w.ModeCombo[0], 3);
    dragFader(w.C_ScrollBar7[0], 15);
    QCOMPARE(int(w.state().bankValue(Bank::Music, 3, 0)), 15);
    QTest::mousePress(w.C_FlagBar1, Qt::LeftButton, {}, QPoint(45, 10));
    settleWindow(&w);
    QVERIFY(w.state().exciter());
    const int before = sim->frames().size();
    click(w.C_OptionEx3[2]);
    QCOMPARE(dialogs->texts(), QStringList{ResetDoneMessage.translated()});
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 10);
    QVERIFY(!w.C_FlagBar1->Value());
    QVERIFY(!w.C_OptionEx3[2]->Value());
    // The reset keeps the chosen mode; index 3 is shown as MUSIC4.
    QCOMPARE(w.state().musicMode(), 3);
    QCOMPARE(w.ModeCombo[0]->displayedText(), QString("MUSIC4"));
    // A default PanelState with only the mode set serves as the reference for every other setting.
    PanelState fresh;
    fresh.setMusicMode(3);
    // The master volumes were read from the processor; the reset sets them too.
    QVERIFY(w.state().sameSettings(fresh));
    QTest::qWait(50);
    QCOMPARE(sim->frames().size(), before);
}

void MainWindowInputTest::draggingTheBackgroundMovesTheWindow() {
    startWithoutPorts();
    MainWindow& w = *window;
    // Hovering first lights the button (State 1), so the test can see the background drag clear
    // it.
    QTest::mouseMove(w.C_Button1[0], QPoint(10, 10));
    QCOMPARE(w.C_Button1[0]->State(), 1);
    const QPoint start = w.pos();
    const QPoint grip(3, 300); // the chassis edge, outside every panel
    QTest::mousePress(&w, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&w, grip + QPoint(30, 20));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, grip + QPoint(30, 20));
    // The window moves by exactly the pointer's travel from the grip.
    QCOMPARE(w.pos(), start + QPoint(30, 20));
    // Over the background no button stays highlighted.
    QCOMPARE(w.C_Button1[0]->State(), 0);
}

void MainWindowInputTest::lowerCaseWOpensTheLog() {
    startWithoutPorts();
    MainWindow& w = *window;
    w.activateWindow();
    // Upper-case W must not open the log; only lower-case w does.
    QTest::keyClick(&w, 'W');
    QVERIFY(!w.commIndicator() || !w.commIndicator()->isVisible());
    QTest::keyClick(&w, 'w');
    QVERIFY(w.commIndicator() && w.commIndicator()->isVisible());
    QCOMPARE(w.commIndicator()->windowTitle(), LogWindowTitle.translated());
    // The log text is filled in by refresh, so it is checked only after that call.
    w.commIndicator()->refresh();
    QVERIFY(w.commIndicator()->textBox()->toPlainText().startsWith(LogHint.translated()));

    // Wherever the focus is: in a power-on field (digits only) or on a fader.
    for (QWidget* target :
         {static_cast<QWidget*>(w.powerOn->text(1)), static_cast<QWidget*>(w.C_ScrollBar7[0])}) {
        // The log is closed for each target, so the next w must open it again.
        w.commIndicator()->close();
        QTest::keyClick(target, 'W');
        QVERIFY(!w.commIndicator()->isVisible());
        QTest::keyClick(target, 'w');
        QVERIFY(w.commIndicator()->isVisible());
    }
    // The power-on field still reads 80, so neither key was typed into it.
    QCOMPARE(w.powerOn->text(1)->text(), QString("80"));
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowInputTest>(argc, argv);
}

#include "tst_MainWindowInput.moc"
