// The panel without a mouse: Tab walks every control, the keys use them, the window's
// keys reach the transfers, the files, the comparisons and the help, and the title strip
// says what just happened and whether the processor holds what the panel shows.

#include "MainWindowFixture.h"

#include "core/link/BulkTransfers.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/main/CommIndicator.h"
#include "ui/main/CompareDialog.h"
#include "ui/main/ComparisonModel.h"
#include "ui/main/HelpWindow.h"
#include "ui/main/PanelActions.h"
#include "ui/main/PanelContextMenu.h"
#include "ui/main/PowerOnFields.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace ktv {
namespace {

void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(target, k, modifiers);
    settleWindow(target);
}

// The controls Tab reaches from `first` until it comes back to it.
QList<QWidget*> tabWalk(QWidget* first) {
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> walk{first};
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == first)
            return walk;
        walk << now;
    }
    return walk;
}

// Tab from wherever the focus is to `control`.
bool tabTo(QWidget* control) {
    for (int i = 0; i < 200 && QApplication::focusWidget() != control; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : control->window(),
                        Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

} // namespace

class MainWindowKeyboardTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void tabWalksEveryControlInOrder();
    void keyboardAloneRunsThePanel();
    void noticeAndSignFollowTheFiles();
    void noticeCutShortTellsItsWholeText();
    void comparisonsAndMenuByKeys();
};

void MainWindowKeyboardTest::tabWalksEveryControlInOrder() {
    startWithoutPorts();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The equaliser page with the KTV row, then the auxiliary page, then the EFF row.
    for (int shown : {0, 1, 2}) {
        if (shown == 1) {
            // Space on the page option shows the auxiliary page, whose controls Tab reaches then.
            tabTo(w.C_Option1[1]);
            key(w.C_Option1[1], Qt::Key_Space);
            QVERIFY(w.C_ScrollBar7[7]->isHidden());
        }
        if (shown == 2) {
            // The last echo preset is an EFF one: its row takes the KTV row's place.
            tabTo(w.ModeCombo[2]);
            key(w.ModeCombo[2], Qt::Key_Space);
            key(w.ModeCombo[2], Qt::Key_End);
            key(w.ModeCombo[2], Qt::Key_Return);
            QVERIFY(w.C_ScrollBar2[0]->isVisible() && w.C_ScrollBar3[0]->isHidden());
            QApplication::setActiveWindow(&w); // the offscreen platform left the list active
        }
        QList<QWidget*> expected;
        for (QWidget* control : w.keyboardOrder())
            if (control->isVisible())
                expected << control;
        QCOMPARE(tabWalk(expected.first()), expected);
        // Nothing the user can focus is left out of the order.
        for (QWidget* child : w.findChildren<QWidget*>())
            if (child->isVisible() && (child->focusPolicy() & Qt::TabFocus))
                QVERIFY2(expected.contains(child), qPrintable(child->metaObject()->className()));
    }
    // Shift+Tab walks back.
    w.C_Button1[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.C_Button1[0], Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.C_OptionEx3[2]);
}

void MainWindowKeyboardTest::keyboardAloneRunsThePanel() {
    startConnected();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(w.stepSign->text(), StepNotKnown.translated());

    // Ctrl+R reads, and says so.
    int before = sim->frames().size();
    key(&w, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(framesSince(before).size(), ReadAllFrames);
    QCOMPARE(w.noticeText, NoticeRead.translated().arg(211));
    QTRY_COMPARE(w.stepSign->text(), inStep());
    QVERIFY(w.windowTitle().endsWith(inStep()));

    // A fader reached by Tab takes the keys without the pointer on it.
    C_ScrollBar* fader = w.C_ScrollBar7[3]; // music 1KHz
    QVERIFY(tabTo(fader));
    QVERIFY(fader->keysArmed() && !fader->Hover());
    const QPoint pointer = QCursor::pos();
    before = sim->frames().size();
    key(fader, Qt::Key_Up);
    key(fader, Qt::Key_PageDown);
    key(fader, Qt::Key_Home);
    QCOMPARE(framesSince(before),
             (QStringList{"CD 02 00 00 03 0B", "CD 02 00 00 03 09", "CD 02 00 00 03 14"}));
    QCOMPARE(QCursor::pos(), pointer); // the pointer stays where the user left it

    // Space toggles a switch; a mode list opens, moves and chooses by the keys.
    QVERIFY(tabTo(w.C_Option1[1]));
    key(w.C_Option1[1], Qt::Key_Space); // the auxiliary page, where the music switches are
    QVERIFY(tabTo(w.MusicSwitch[0]));
    const bool effInC = w.MusicSwitch[0]->Value();
    before = sim->frames().size();
    key(w.MusicSwitch[0], Qt::Key_Space);
    QCOMPARE(w.MusicSwitch[0]->Value(), !effInC);
    QCOMPARE(framesSince(before).size(), 1);
    QVERIFY(tabTo(w.C_FlagBar1));
    key(w.C_FlagBar1, Qt::Key_Space);
    QVERIFY(w.state().exciter());
    QVERIFY(tabTo(w.ModeCombo[1]));
    key(w.ModeCombo[1], Qt::Key_Down);
    QVERIFY(w.ModeCombo[1]->dropped());
    key(w.ModeCombo[1], Qt::Key_Down);
    key(w.ModeCombo[1], Qt::Key_Escape); // closes without a choice
    QVERIFY(!w.ModeCombo[1]->dropped());
    QCOMPARE(w.state().micMode(), 0);
    key(w.ModeCombo[1], Qt::Key_Space);
    key(w.ModeCombo[1], Qt::Key_Down);
    key(w.ModeCombo[1], Qt::Key_Return);
    QCOMPARE(w.state().micMode(), 1);
    QCOMPARE(w.ModeCombo[1]->displayedText(), QString("MIC2"));
    QTRY_COMPARE(w.stepSign->text(), inStep());

    // The offscreen platform leaves the list's tool window active, though it asks not to be.
    QApplication::setActiveWindow(&w);
    QCOMPARE(QApplication::focusWidget(), w.ModeCombo[1]); // the focus is back where it was
    // Lock writes nothing: the sign counts it, Ctrl+D shows it with 上传 at hand.
    QVERIFY(tabTo(w.C_OptionEx3[1]));
    key(w.C_OptionEx3[1], Qt::Key_Space);
    QVERIFY(w.state().lock());
    QTRY_COMPARE(w.stepSign->text(), StepOnlyInPanel.translated().arg(1));
    key(&w, Qt::Key_D, Qt::ControlModifier);
    CompareDialog* comparison = w.processorComparison();
    QVERIFY(comparison && comparison->isVisible());
    QCOMPARE(comparison->model().rowCount(), 1);
    QCOMPARE(comparison->model().headerData(ComparisonModel::FileColumn, Qt::Horizontal).toString(),
             ProcessorValueColumn.translated());
    QPushButton* upload = nullptr;
    for (QPushButton* button : comparison->findChildren<QPushButton*>())
        if (button->text() == ButtonCaptions[1].translated())
            upload = button;
    QVERIFY(upload);
    before = sim->frames().size();
    upload->click();
    settleWindow(&w);
    QCOMPARE(framesSince(before).size(), VerifiedUploadFrames);
    QCOMPARE(w.noticeText, NoticeUploadVerified.translated().arg(211));
    // The open window follows: nothing is left only in the panel.
    QTRY_COMPARE(comparison->model().rowCount(), 0);
    QCOMPARE(comparison->countText(), CompareCount.translated().arg(0));
    QTRY_COMPARE(w.stepSign->text(), inStep());
    comparison->close();
    QApplication::setActiveWindow(&w); // as the window manager does when a window closes

    // The power-on mode, a read-only field, changes with Down (its spin's lower arrow).
    QVERIFY(tabTo(w.powerOn->text(2)));
    const QString modeBefore = w.powerOn->text(2)->text();
    key(w.powerOn->text(2), Qt::Key_Down);
    QVERIFY(w.powerOn->text(2)->text() != modeBefore);
    QTRY_COMPARE(w.stepSign->text(), StepOnlyInPanel.translated().arg(1));

    // Reset keeps its message box, then the notice says the processor still has its settings.
    QVERIFY(tabTo(w.C_OptionEx3[2]));
    key(w.C_OptionEx3[2], Qt::Key_Space);
    QCOMPARE(dialogs->texts().last(), ResetDoneMessage.translated());
    QCOMPARE(w.noticeText, NoticeReset.translated());
    QTRY_VERIFY(w.stepSign->text() != inStep());
    const QString undoName = w.history().undoName();
    key(&w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.noticeText, NoticeUndone.translated().arg(undoName));

    // A push button takes Space and Enter; Ctrl+L and w open the log, F1 the help.
    QVERIFY(tabTo(w.C_Button1[0]));
    before = sim->frames().size();
    key(w.C_Button1[0], Qt::Key_Return);
    QCOMPARE(framesSince(before).size(), ReadAllFrames);
    key(&w, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(w.commIndicator() && w.commIndicator()->isVisible());
    key(&w, Qt::Key_F1);
    QVERIFY(w.helpWindow() && w.helpWindow()->isVisible());
    QVERIFY(w.helpWindow()->shownText().contains(
        QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText)));
    QVERIFY(w.helpWindow()->shownText().contains(w.snapshots().folder()));
}

void MainWindowKeyboardTest::noticeAndSignFollowTheFiles() {
    startConnected();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    key(&w, Qt::Key_R, Qt::ControlModifier);
    QTRY_COMPARE(w.stepSign->text(), inStep());

    // Ctrl+S saves and names the file; Ctrl+O imports it (no change: still in step).
    QTemporaryDir dir;
    dialogs->savePath = dir.filePath("room.txt");
    key(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.noticeText, NoticeSaved.translated().arg("room.txt"));
    dialogs->openPath = dialogs->savePath;
    key(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.noticeText, NoticeImported.translated().arg("room.txt"));
    QTRY_COMPARE(w.stepSign->text(), inStep());

    // A file that differs: the sign counts what the processor does not hold yet.
    QFile file(dialogs->savePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    text.replace("\nEX=0", "\nEX=1");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    key(&w, Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(w.stepSign->text(), StepOnlyInPanel.translated().arg(1));
    // The sign itself is reached by Tab and opens the comparison on Space.
    QVERIFY(tabTo(w.stepSign));
    key(w.stepSign, Qt::Key_Space);
    QVERIFY(w.processorComparison() && w.processorComparison()->isVisible());
    QCOMPARE(w.processorComparison()->model().rowCount(), 1);

    // A refused file says nothing in the strip: its message box tells.
    const QString last = w.noticeText;
    text.replace("\nEX=1", "\nEX=x");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    key(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.noticeText, last);
}

// A notice too long for the strip (a long file name) is cut in the middle; its tooltip and
// what assistive technology reads give the whole text, and a notice that fits needs none.
void MainWindowKeyboardTest::noticeCutShortTellsItsWholeText() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    dialogs->savePath = dir.filePath(QString(120, 'x') + ".txt");
    key(&w, Qt::Key_S, Qt::ControlModifier);
    const QString whole = NoticeSaved.translated().arg(QString(120, 'x') + ".txt");
    QCOMPARE(w.noticeText, whole);
    QVERIFY(w.notice->text() != whole && w.notice->text().contains(QChar(0x2026)));
    QCOMPARE(w.notice->toolTip(), whole);
    QCOMPARE(w.notice->accessibleDescription(), whole);
    QCOMPARE(w.notice->accessibleName(), whole);

    dialogs->savePath = dir.filePath("room.txt");
    key(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.notice->text(), NoticeSaved.translated().arg("room.txt"));
    QVERIFY(w.notice->toolTip().isEmpty() && w.notice->accessibleDescription().isEmpty());
}

// Tab leaves a comparison's table for the buttons below it, in both comparisons; the Menu
// key and Shift+F10 open the context menu at the control with the focus.
void MainWindowKeyboardTest::comparisonsAndMenuByKeys() {
    startConnected();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A file that differs from the panel in Lock, which the processor does not hold either.
    QTemporaryDir dir;
    dialogs->savePath = dialogs->openPath = dir.filePath("room.txt");
    key(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(tabTo(w.C_OptionEx3[1]));
    key(w.C_OptionEx3[1], Qt::Key_Space);
    key(&w, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    key(&w, Qt::Key_D, Qt::ControlModifier);
    for (CompareDialog* comparison : {w.compareDialog(), w.processorComparison()}) {
        QVERIFY(comparison && comparison->isVisible());
        QVERIFY(comparison->model().rowCount() > 0);
        QApplication::setActiveWindow(comparison);
        comparison->view()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> walk;
        for (int i = 0; i < 10 && (walk.isEmpty() || walk.last() != comparison->view()); ++i) {
            QTest::keyClick(comparison->focusWidget(), Qt::Key_Tab);
            walk << comparison->focusWidget();
        }
        QCOMPARE(walk.last(), comparison->view());
        const QList<QPushButton*> buttons = comparison->findChildren<QPushButton*>();
        // The copy button and 关闭; 上传 and 读取 beside them where the processor is compared.
        QCOMPARE(buttons.size(), comparison == w.processorComparison() ? 4 : 2);
        for (QPushButton* button : buttons)
            QVERIFY2(walk.contains(button), qPrintable(button->text()));
        QTest::keyClick(comparison->view(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(buttons.contains(comparison->focusWidget()));
        comparison->close();
    }
    QApplication::setActiveWindow(&w);

    C_ScrollBar* fader = w.C_ScrollBar7[3];
    QVERIFY(tabTo(fader));
    const QPoint centre = fader->mapToGlobal(fader->rect().center());
    for (const QKeyCombination opener : {QKeyCombination(Qt::Key_Menu), Qt::SHIFT | Qt::Key_F10}) {
        QTest::keyClick(fader, opener.key(), opener.keyboardModifiers());
        QMenu* menu = w.contextMenu();
        QVERIFY(menu->isVisible());
        // Its corner at the fader's centre, or its edge where the screen would cut it.
        QVERIFY(menu->geometry().adjusted(-1, -1, 1, 1).contains(centre));
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(!menu->isVisible());
    }
    // An entry the mouse alone reached: the snapshot folder.
    QTest::keyClick(fader, Qt::Key_F10, Qt::ShiftModifier);
    w.contextMenu()->setActiveAction(w.contextMenu()->action(PanelAction::OpenSnapshots));
    QTest::keyClick(w.contextMenu(), Qt::Key_Return);
    QCOMPARE(dialogs->openedFolders, QStringList{w.snapshots().folder()});
}

} // namespace ktv

int main(int argc, char** argv) {
    return ktv::runInBothLayouts<ktv::MainWindowKeyboardTest>(argc, argv);
}

#include "tst_MainWindowKeyboard.moc"
