// Undo and redo at the window: the keys wherever the focus is, a power-on field being
// typed in, and the background's context menu.

#include "core/presets/PresetFile.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/main/CommIndicator.h"
#include "ui/main/PanelContextMenu.h"
#include "ui/main/PowerOnFields.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

using namespace ktv;

namespace {

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(target, Qt::Key(key), modifiers);
    settleWindow(target);
}

// A press of the left button, which a switch takes as a click.
void pressSwitch(QWidget* flagBar) {
    QTest::mousePress(flagBar, Qt::LeftButton, {}, QPoint(45, 10));
    QTest::mouseRelease(flagBar, Qt::LeftButton, {}, QPoint(45, 10));
    settleWindow(flagBar);
}

// A right press on the window's background at `pos`, which opens the context menu; the
// release goes to the menu.
void rightPress(QWidget* window, QPoint pos) {
    QTest::mousePress(window, Qt::RightButton, {}, pos);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, window->mapToGlobal(pos));
    QApplication::sendEvent(window, &menu);
}

void closeMenu(QMenu* menu, QPoint pos) {
    menu->close();
    QTest::mouseRelease(menu->parentWidget(), Qt::RightButton, {}, pos);
}

QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

} // namespace

class MainWindowUndoTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void ctrlZUndoesAFaderDrag();
    void arrowKeyRunIsOneStep();
    void powerOnFieldKeepsCtrlZWhileTyped();
    void resetAndImportUndoWithoutFrames();
    void keysWaitWhileTheWindowIsBusy();
    void contextMenuHoldsItsEntries();
};

void MainWindowUndoTest::ctrlZUndoesAFaderDrag() {
    startConnected();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    C_ScrollBar* fader = w.C_ScrollBar7[3];
    dragFader(fader, 13);
    QCOMPARE(fader->Value(), 13);
    QCOMPARE(w.history().count(), 1); // the whole drag
    QCOMPARE(w.history().undoName(), HintMusic.translated() + " 1KHz");

    int before = sim->frames().size();
    press(fader, Qt::Key_Z);
    QCOMPARE(fader->Value(), 10);
    QCOMPARE(int(w.state().bankValue(Bank::Music, 0, 3)), 10);
    QCOMPARE(framesSince(before), QStringList{"CD 02 00 00 03 0A"});

    // Both redo keys, wherever the focus is.
    for (Qt::KeyboardModifiers redo : {Qt::ControlModifier | Qt::ShiftModifier, Qt::KeyboardModifiers()}) {
        before = sim->frames().size();
        if (redo == Qt::KeyboardModifiers())
            press(w.C_Button1[0], Qt::Key_Y);
        else
            press(w.ModeCombo[1], Qt::Key_Z, redo);
        QCOMPARE(fader->Value(), 13);
        QCOMPARE(framesSince(before), QStringList{"CD 02 00 00 03 0D"});
        press(&w, Qt::Key_Z);
        QCOMPARE(fader->Value(), 10);
    }
}

void MainWindowUndoTest::arrowKeyRunIsOneStep() {
    startWithoutPorts();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    C_ScrollBar* fader = w.C_ScrollBar1[0];
    const QPoint knob(50, fader->KnobY());
    QTest::mouseMove(fader, knob);
    QVERIFY(fader->Hover());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(fader, Qt::Key_Up);
    QCOMPARE(fader->Value(), 10);
    QCOMPARE(w.history().count(), 1);

    // The focus moves on: the next run is a step of its own.
    C_ScrollBar* next = w.C_ScrollBar1[1];
    const int nextStart = next->Value();
    QTest::mouseMove(next, QPoint(50, next->KnobY()));
    QTest::keyClick(next, Qt::Key_Down);
    QCOMPARE(w.history().count(), 2);
    press(next, Qt::Key_Z);
    QCOMPARE(next->Value(), nextStart);
    QCOMPARE(fader->Value(), 10);
    press(next, Qt::Key_Z);
    QCOMPARE(fader->Value(), 7);
    QCOMPARE(int(w.state().bankValue(Bank::Mic, 0, 0)), 7);
}

// While a power-on field is typed in, Ctrl+Z takes back the typing; once confirmed,
// the field's change is a step of the panel like any other.
void MainWindowUndoTest::powerOnFieldKeepsCtrlZWhileTyped() {
    startWithoutPorts();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    pressSwitch(w.C_FlagBar1);
    QVERIFY(w.state().exciter());

    QLineEdit* upper = w.powerOn->text(upperLimitField(0));
    upper->setFocus();
    upper->selectAll();
    QTest::keyClicks(upper, "45");
    QVERIFY(w.state().powerOnTextRed(upperLimitField(0)));
    press(upper, Qt::Key_Z);
    QCOMPARE(upper->text(), QString("80"));
    QCOMPARE(w.state().powerOnText(upperLimitField(0)), QString("80"));
    press(upper, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(upper->text(), QString("45"));
    QVERIFY(w.state().exciter()); // the panel's history was left alone
    QCOMPARE(w.history().count(), 1);

    QTest::keyClick(upper, Qt::Key_Return);
    QCOMPARE(w.state().powerOnSpin(upperLimitField(0)), 45);
    QCOMPARE(w.history().count(), 2);
    press(upper, Qt::Key_Z); // confirmed: the field is no longer being typed in
    QCOMPARE(w.state().powerOnField(upperLimitField(0)), (PowerOnField{80, "80", false}));
    QCOMPARE(upper->text(), QString("80"));
    QVERIFY(w.state().exciter());
    press(upper, Qt::Key_Z);
    QVERIFY(!w.state().exciter());
    QVERIFY(!w.C_FlagBar1->Value());
}

// Reset and import wrote nothing when made, and write nothing when taken back.
void MainWindowUndoTest::resetAndImportUndoWithoutFrames() {
    startConnected();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    dragFader(w.C_ScrollBar7[0], 15);
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 15);
    QTemporaryDir dir;
    PanelState file;
    file.setBankValue(Bank::Music, 0, 0, 3);
    QVERIFY(SavePresetFile(file, dir.filePath("preset.txt")).ok());
    dialogs->openPath = dir.filePath("preset.txt");

    const int before = sim->frames().size();
    click(w.C_OptionEx3[2]);
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 10);
    click(w.C_Button1[2]);
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 3);
    QCOMPARE(w.history().undoName(), ButtonCaptions[2].translated());
    press(&w, Qt::Key_Z);
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 10);
    QCOMPARE(w.history().undoName(), HintMuteLockReset[2].translated());
    press(&w, Qt::Key_Z);
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 15);
    QTest::qWait(50);
    QCOMPARE(sim->frames().size(), before);
}

// Ctrl+Z pressed during a read is not lost: it takes back the latest step once the
// read has ended, the read itself when it replaced the settings.
void MainWindowUndoTest::keysWaitWhileTheWindowIsBusy() {
    startConnected();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    pressSwitch(w.C_FlagBar1);
    // Pressed halfway through the read.
    int written = 0;
    bool pressed = false;
    const auto midway = connect(&w.link(), &DeviceLink::frameWritten, &w, [&] {
        if (++written == 100) {
            QVERIFY(!w.isEnabled());
            QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
            pressed = true;
        }
    });
    const int before = sim->frames().size();
    const int steps = w.history().count();
    const QString latest = w.history().undoName();
    click(w.C_Button1[0]);
    disconnect(midway);
    QVERIFY(pressed);
    QTRY_VERIFY(w.history().canRedo());
    // The step taken back is the latest when the read ended: the read itself when it
    // replaced the settings, else the one before it.
    const bool readWasAStep = w.history().count() == steps + 1;
    QCOMPARE(w.history().redoName(), readWasAStep ? ButtonCaptions[0].translated() : latest);
    QVERIFY(readWasAStep || w.history().count() == steps);
    const QStringList frames = framesSince(before);
    QCOMPARE(frames.mid(0, 211).filter(QRegularExpression("^CD 01 ")).size(), 211); // the read came first
}

void MainWindowUndoTest::contextMenuHoldsItsEntries() {
    startWithoutPorts();
    MainWindow& w = *window;
    const QPoint background(3, 300); // the chassis edge, outside every panel
    PanelContextMenu* menu = w.contextMenu();
    rightPress(&w, background);
    QVERIFY(menu->isVisible());
    QCOMPARE(entryTexts(menu),
             (QStringList{MenuUndo.translated(), MenuRedo.translated(), ButtonCaptions[0].translated(),
                          ButtonCaptions[1].translated(), MenuImport.translated(), MenuSave.translated(),
                          MenuCompareWithProcessor.translated(), MenuCompareWithFile.translated(),
                          MenuOpenSnapshots.translated(), MenuTrafficLog.translated(), MenuWatch.translated(),
                          MenuHelp.translated(), MenuAbout.translated()}));
    QVERIFY(menu->watchAction()->isCheckable());
    QCOMPARE(menu->watchAction()->isChecked(), w.session().watch().enabled());
    // Each entry shows its key beside it.
    const std::pair<PanelAction, const char*> keys[] = {{PanelAction::Read, "Ctrl+R"},
                                                        {PanelAction::Upload, "Ctrl+U"},
                                                        {PanelAction::Import, "Ctrl+O"},
                                                        {PanelAction::Save, "Ctrl+S"},
                                                        {PanelAction::CompareWithProcessor, "Ctrl+D"},
                                                        {PanelAction::CompareWithFile, "Ctrl+Shift+D"},
                                                        {PanelAction::TrafficLog, "Ctrl+L"},
                                                        {PanelAction::Help, "F1"},
                                                        {PanelAction::OpenSnapshots, ""},
                                                        {PanelAction::About, ""}};
    for (const auto& [action, key] : keys)
        QCOMPARE(menu->action(action)->shortcut().toString(QKeySequence::PortableText), QString(key));
    QVERIFY(!menu->undoAction()->isEnabled() && !menu->redoAction()->isEnabled());
    menu->close();
    // A control keeps its right button.
    for (QWidget* control : std::initializer_list<QWidget*>{w.C_ScrollBar7[0], w.C_Button1[1]}) {
        const QPoint inside = control->mapTo(&w, QPoint(control->width() / 2, control->height() / 2));
        rightPress(&w, inside);
        QVERIFY(!menu->isVisible());
        QTest::mouseRelease(&w, Qt::RightButton, {}, inside);
    }
    // The right press did not leave the window following the pointer.
    const QPoint at = w.pos();
    QTest::mouseMove(&w, background + QPoint(30, 20));
    QCOMPARE(w.pos(), at);
    QTest::mouseRelease(&w, Qt::RightButton, {}, background);

    pressSwitch(w.C_FlagBar1);
    rightPress(&w, background);
    QCOMPARE(menu->undoAction()->text(), QString("撤销 EXCITER"));
    QVERIFY(menu->undoAction()->isEnabled());
    menu->undoAction()->trigger();
    closeMenu(menu, background);
    QVERIFY(!w.state().exciter());
    rightPress(&w, background);
    QCOMPARE(menu->redoAction()->text(), MenuRedoStep.translated().arg("EXCITER"));
    QVERIFY(!menu->undoAction()->isEnabled());
    menu->redoAction()->trigger();
    closeMenu(menu, background);
    QVERIFY(w.state().exciter());

    rightPress(&w, background);
    menu->action(PanelAction::TrafficLog)->trigger();
    closeMenu(menu, background);
    QVERIFY(w.commIndicator() && w.commIndicator()->isVisible());
    rightPress(&w, background);
    menu->action(PanelAction::About)->trigger();
    closeMenu(menu, background);
    QCOMPARE(dialogs->texts(), QStringList{PanelContextMenu::aboutText()});
    QVERIFY(PanelContextMenu::aboutText().contains(QString::fromLatin1(qVersion())));
    QVERIFY(PanelContextMenu::aboutText().contains(PresetModelId));
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowUndoTest>(argc, argv);
}

#include "tst_MainWindowUndo.moc"
