/*
 * Runs MainWindow in both layout sizes and checks what the user sees and what reaches the
 * simulated processor. The checks cover control positions and initial values, page and mode
 * switching, fader drags, read and upload, preset import and save through dialogs, reset, exit,
 * window dragging, the log window and translated texts. Each test starts either with no ports or
 * connected to a SimProcess through startConnected, which waits for the identify and the
 * synchronisation frames. RecordingDialogs records every message and question the window shows and
 * returns the paths and answers the test set in its fields. main runs the whole test object once
 * per layout size.
 */
#include "core/link/CommLog.h"
#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
#include "RecordingDialogs.h"
#include "tests/link/SimHelper.h"
#include "tests/presets/FileSizeLimit.h"
#include "tests/texts/MarkingTranslator.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_ComboBox.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_Option.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlGeometry.h"
#include "ui/main/CommIndicator.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PowerOnFields.h"

#include <map>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace ktv;

namespace {

// The panel's session on the given ports, at the real intervals except the MUTE-off
// pause, which every upload takes.
SessionOptions testOptions(const QStringList& ports) {
    SessionOptions options;
    // The list is captured by value, so the options stay valid after the caller's list is gone.
    options.ports = [ports] { return ports; };
    options.timings.mutePause = 50;
    return options;
}

// A user drag of `fader` from its knob to `value`.
void dragFader(C_ScrollBar* fader, int value) {
    // ShowSize is true for tall faders. KnobY maps a value to the knob's pixel row for that height
    // and range, for the start and end of the drag.
    const bool tall = fader->ShowSize();
    const int from = Fader::KnobY(tall, fader->MaxValue(), fader->Value());
    const int to = Fader::KnobY(tall, fader->MaxValue(), value);
    QTest::mouseMove(fader, QPoint(50, from));
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(50, from));
    QTest::mouseMove(fader, QPoint(50, to));
    // A second move of one pixel sideways at the target row, before the release is sent there.
    QTest::mouseMove(fader, QPoint(51, to));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(51, to));
    QTest::mouseMove(fader->window(), QPoint(2, 2));
}

// A user choice of item `index` from a mode drop-down: open, point, press.
void chooseItem(C_ComboBox* combo, int index) {
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(10, 8));
    QWidget* list = combo->listWindow();
    QVERIFY(list->isVisible());
    // Row height in pixels, from ListFontPointSize × 20 / 15 with integer division. The point
    // clicked is the middle of row index.
    const int rowHeight = C_ComboBox::ListFontPointSize * 20 / 15;
    const QPoint row(20, index * rowHeight + rowHeight / 2);
    // Sends a move to the list itself so the row under the pointer is the one the press then
    // chooses.
    QMouseEvent move(QEvent::MouseMove, row, list->mapToGlobal(row), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    QTest::mousePress(list, Qt::LeftButton, {}, row);
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

} // namespace

// Owns one window, its simulator and its dialogs for the running test, all rebuilt per test.
// layout is fixed for the whole object.
class TestMainWindow : public QObject {
    Q_OBJECT
public:
    explicit TestMainWindow(int layoutSize) : layout(layoutSize) {}

private slots:
    void init();
    void cleanup();
    void loadState();
    void controlsSitOnTheirPixels_data();
    void controlsSitOnTheirPixels();
    void firstScanAfter100ms();
    void pageSwitchWritesNothing();
    void faderDragWritesItsModeOnly();
    void effRowWritesModeByte21();
    void transfersNeedAConnection();
    void readAndUploadRunToFull();
    void importAndSaveThroughDialogs();
    void saveOnFullDiskKeepsOldFile();
    void resetRestoresDefaultsAndWritesNothing();
    void exitQuestion();
    void exitDuringTransferEndsIt();
    void draggingTheBackgroundMovesTheWindow();
    void lowerCaseWOpensTheLog();
    void textsFollowTheTranslation();

private:
    // A window with the simulated processor behind it, connected and synchronised.
    void startConnected();
    void startWithoutPorts();
    // The frames the simulator received after the first count frames.
    QStringList framesSince(int count) const { return sim->frames().mid(count); }

    const int layout;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<MainWindow> window;
};

void TestMainWindow::init() {
    // A fresh simulator and dialog record for every test. The window is made by startConnected or
    // startWithoutPorts.
    sim = std::make_unique<SimProcess>();
    dialogs = std::make_unique<RecordingDialogs>();
}

void TestMainWindow::cleanup() {
    // The window goes first, while the simulator still runs, then the simulator is stopped.
    window.reset();
    sim.reset();
}

void TestMainWindow::startWithoutPorts() {
    // An empty port list, so the scan finds nothing and the window stays disconnected.
    window = std::make_unique<MainWindow>(layout, *dialogs, testOptions({}));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindow::startConnected() {
    QVERIFY(sim->start());
    window = std::make_unique<MainWindow>(layout, *dialogs, testOptions({sim->device}));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Identify, then the 42 frames of the connect-time synchronisation.
    QTRY_VERIFY_WITH_TIMEOUT(window->link().connected() && window->isEnabled() && sim->frames().size() == 43,
                             5000);
    // The progress bar ends at 100 after the connect-time synchronisation.
    QCOMPARE(window->C_ProgressBar1->Value(), 100);
}

void TestMainWindow::loadState() {
    startWithoutPorts();
    MainWindow& w = *window;
    QCOMPARE(w.layoutSize(), layout);
    // Layout 1 is the large window and layout 2 the small one.
    QCOMPARE(w.size(), layout == 1 ? QSize(932, 674) : QSize(927, 563));
    QCOMPARE(w.ModeCombo[0]->displayedText(), QString("MUSIC1"));
    QCOMPARE(w.ModeCombo[1]->displayedText(), QString("MIC1"));
    QCOMPARE(w.ModeCombo[2]->displayedText(), QString("KTV1"));
    // The default values of the 16 music faders of MUSIC1. The first eight are the equaliser page.
    const int music[16] = {10, 10, 10, 10, 10, 10, 10, 1, 80, 80, 10, 10, 10, 21, 30, 30};
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(w.C_ScrollBar7[i]->Value(), music[i]);
        QCOMPARE(w.C_ScrollBar7[i]->isVisible(), i < 8); // equaliser page
        // Only the large layout uses tall faders.
        QCOMPARE(w.C_ScrollBar7[i]->ShowSize(), layout == 1);
        QVERIFY(!w.C_ScrollBar7[i]->TitleVisible());
    }
    QVERIFY(!w.MusicSwitch[0]->Value() && !w.MusicSwitch[1]->Value());
    QCOMPARE(w.C_ScrollBar1[0]->Value(), 7);
    QCOMPARE(w.C_ScrollBar1[8]->Value(), 6);
    for (int i = 0; i < 8; ++i)
        QVERIFY(w.C_ScrollBar3[i]->isVisible());
    for (int i = 0; i < 10; ++i)
        QVERIFY(!w.C_ScrollBar2[i]->isVisible());
    QCOMPARE(w.C_ScrollBar3[0]->Value(), 6);
    // Which of the five pictures are visible on the start pages.
    const bool strips[5] = {true, false, true, true, false};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(w.Picture[i]->isVisible(), strips[i]);
    QCOMPARE(w.C_ScrollBar4[0]->Value(), 20);
    QCOMPARE(w.C_ScrollBar4[1]->Value(), 30);
    QCOMPARE(w.C_ScrollBar4[2]->Value(), 36);
    QVERIFY(w.C_OptionEx1[5]->Value());
    QVERIFY(w.C_OptionEx2[1]->Value() && !w.C_OptionEx2[0]->Value());
    QCOMPARE(w.Label4->text(), StatusDisconnected.translated());
    // The status text starts clear of the progress bar in both layouts.
    QVERIFY(w.Label4->x() + qMax(0, w.Label4->indent()) > w.C_ProgressBar1->geometry().right());
    // With no ports, nothing changes the status text while time passes, and no dialog appears.
    QTest::qWait(300);
    QCOMPARE(w.Label4->text(), StatusDisconnected.translated());
    QVERIFY(dialogs->shown.empty());
}

void TestMainWindow::firstScanAfter100ms() {
    QVERIFY(sim->start());
    QElapsedTimer clock;
    clock.start();
    window = std::make_unique<MainWindow>(layout, *dialogs, testOptions({sim->device}));
    // The window is built but not shown. After 50 ms it has still sent nothing.
    QTest::qWait(50);
    QVERIFY(sim->frames().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!sim->frames().isEmpty(), 2000);
    // The first frame is sent no earlier than 100 ms after the window was made, and it is the
    // identify.
    QVERIFY(clock.elapsed() >= 100);
    QCOMPARE(sim->frames().first(), QString("CD E2 00 00 00 6E"));
    QTRY_COMPARE_WITH_TIMEOUT(window->Label4->text(), StatusConnected.translated(), 3000);
}

// Window positions are twips with the remainder dropped, not rounded: each of these
// would move by a pixel under rounding, or under a wrong column rule.
void TestMainWindow::controlsSitOnTheirPixels_data() {
    // large is the expected position in layout 1, small in layout 2.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("large");
    QTest::addColumn<QPoint>("small");
    QTest::newRow("Frame1") << "Frame1" << QPoint(20, 82) << QPoint(25, 66);
    QTest::newRow("first fader of music page 1") << "C_ScrollBar7(8)" << QPoint(66, 4) << QPoint(66, 1);
    QTest::newRow("last music fader") << "C_ScrollBar7(15)" << QPoint(598, 4) << QPoint(598, 1);
    QTest::newRow("mic fader 1") << "C_ScrollBar1(1)" << QPoint(98, 244) << QPoint(98, 203);
    QTest::newRow("KTV fader 7") << "C_ScrollBar3(7)" << QPoint(588, 4) << QPoint(588, 1);
    QTest::newRow("EFF fader 1") << "C_ScrollBar2(1)" << QPoint(66, 4) << QPoint(66, 1);
    QTest::newRow("SUB Invert switch") << "C_FlagBar3" << QPoint(20, 76) << QPoint(20, 76);
    QTest::newRow("Picture2") << "Picture2" << QPoint(102, 84) << QPoint(109, 66);
}

void TestMainWindow::controlsSitOnTheirPixels() {
    QFETCH(QString, control);
    QFETCH(QPoint, large);
    QFETCH(QPoint, small);
    startWithoutPorts();
    MainWindow& w = *window;
    // Maps each row's control name to its widget. at() throws on a name not listed here, so a
    // misspelt row cannot pass.
    const std::map<QString, QWidget*> controls = {
        {"Frame1", w.Frame1},
        {"C_ScrollBar7(8)", w.C_ScrollBar7[8]},
        {"C_ScrollBar7(15)", w.C_ScrollBar7[15]},
        {"C_ScrollBar1(1)", w.C_ScrollBar1[1]},
        {"C_ScrollBar3(7)", w.C_ScrollBar3[7]},
        {"C_ScrollBar2(1)", w.C_ScrollBar2[1]},
        {"C_FlagBar3", w.MusicSwitch[1]},
        {"Picture2", w.Picture[1]},
    };
    QCOMPARE(controls.at(control)->pos(), layout == 1 ? large : small);
}

void TestMainWindow::pageSwitchWritesNothing() {
    startConnected();
    MainWindow& w = *window;
    const int before = sim->frames().size();
    // The second music page shows faders 8 to 15, both switches and the second picture.
    click(w.C_Option1[1]);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(w.C_ScrollBar7[i]->isVisible(), i >= 8);
    QVERIFY(w.MusicSwitch[0]->isVisible() && w.MusicSwitch[1]->isVisible());
    QVERIFY(w.Picture[1]->isVisible() && !w.Picture[0]->isVisible());
    QVERIFY(w.C_Option1[1]->Value() && !w.C_Option1[0]->Value());
    click(w.C_Option1[0]);
    QVERIFY(w.C_ScrollBar7[0]->isVisible() && !w.C_ScrollBar7[8]->isVisible());
    // Switching pages back and forth sends nothing to the processor.
    QTest::qWait(50);
    QCOMPARE(sim->frames().size(), before);
}

void TestMainWindow::faderDragWritesItsModeOnly() {
    startConnected();
    MainWindow& w = *window;
    int before = sim->frames().size();
    // Choosing MUSIC3 writes all 18 values of music mode 2. The first is slot 0 with the default
    // 10, 0A in hex.
    chooseItem(w.ModeCombo[0], 2);
    QCOMPARE(w.state().musicMode(), 2);
    const QStringList modeFrames = framesSince(before);
    QCOMPARE(modeFrames.size(), 18);
    for (const QString& frame : modeFrames)
        QVERIFY2(frame.startsWith("CD 02 00 02 "), qPrintable(frame));
    QCOMPARE(modeFrames.first(), QString("CD 02 00 02 00 0A"));

    before = sim->frames().size();
    // The drag writes only mode 2's slot 3. The other five modes keep 10.
    dragFader(w.C_ScrollBar7[3], 13);
    QCOMPARE(w.C_ScrollBar7[3]->Value(), 13);
    QCOMPARE(framesSince(before).last(), QString("CD 02 00 02 03 0D"));
    QCOMPARE(int(w.state().bankValue(Bank::Music, 2, 3)), 13);
    for (int m : {0, 1, 3, 4, 5})
        QCOMPARE(int(w.state().bankValue(Bank::Music, m, 3)), 10);
    QVERIFY(w.C_ScrollBar7[3]->acceptsInput());

    // The switch on the auxiliary page: SUB Invert on.
    click(w.C_Option1[1]);
    before = sim->frames().size();
    // One press on the SUB Invert switch writes exactly one frame for the current mode 2.
    QTest::mousePress(w.MusicSwitch[1], Qt::LeftButton, {}, QPoint(45, 10));
    QCOMPARE(framesSince(before), QStringList{"CD 02 00 02 1C 01"});
}

void TestMainWindow::effRowWritesModeByte21() {
    startConnected();
    MainWindow& w = *window;
    int before = sim->frames().size();
    // Item 3 of the KTV drop-down is EFF2, which sets echo selector 21. It writes its ten values
    // with mode byte 15 hex.
    chooseItem(w.ModeCombo[2], 3);
    QCOMPARE(int(w.state().echoSelector()), 21);
    const QStringList modeFrames = framesSince(before);
    QCOMPARE(modeFrames.size(), 10);
    QCOMPARE(modeFrames.first(), QString("CD 02 02 15 52 08")); // Echo Rep, address 82
    for (int i = 0; i < 10; ++i)
        QVERIFY(w.C_ScrollBar2[i]->isVisible());
    // The EFF page replaces the KTV faders and swaps the fourth picture for the fifth.
    QVERIFY(!w.C_ScrollBar3[0]->isVisible());
    QVERIFY(w.Picture[4]->isVisible() && !w.Picture[3]->isVisible());
    QCOMPARE(w.C_ScrollBar2[2]->Value(), 50); // EFF2 Echo Vol

    before = sim->frames().size();
    dragFader(w.C_ScrollBar2[2], 60);
    // A short fader of 80 steps cannot stop on every value: 60 or its neighbour.
    const int value = w.C_ScrollBar2[2]->Value();
    QVERIFY(qAbs(value - 60) <= 1);
    QCOMPARE(framesSince(before).last(),
             QString("CD 02 02 15 62 %1").arg(value, 2, 16, QChar('0')).toUpper());
    QCOMPARE(int(w.state().bankValue(Bank::Eff, 1, 2)), value);
    // EFF mode 0 keeps its own value 40. Only mode 1, the EFF2 row, changed.
    QCOMPARE(int(w.state().bankValue(Bank::Eff, 0, 2)), 40);
}

void TestMainWindow::transfersNeedAConnection() {
    startWithoutPorts();
    // Buttons 0 and 1 start read and upload. Without a connection they show the not-connected
    // message with the exclamation icon, and progress stays at 0.
    for (int button : {0, 1}) {
        dialogs->shown.clear();
        click(window->C_Button1[button]);
        QCOMPARE(dialogs->texts(), QStringList{NotConnectedMessage.translated()});
        QCOMPARE(dialogs->shown[0].icon, PanelDialogs::Icon::Exclamation);
        QCOMPARE(window->C_ProgressBar1->Value(), 0);
    }
    // Mute and Lock need the processor too; they keep their look.
    for (int index : {0, 1}) {
        dialogs->shown.clear();
        // C_OptionEx3 0 and 1 are Mute and Lock. They show the not-available message and stay off.
        click(window->C_OptionEx3[index]);
        QCOMPARE(dialogs->texts(), QStringList{NotAvailableMessage.translated()});
        QVERIFY(!window->C_OptionEx3[index]->Value());
    }
    // A key change without a connection shows natural again shortly after.
    click(window->C_OptionEx1[7]);
    QVERIFY(window->C_OptionEx1[7]->Value());
    QTRY_VERIFY_WITH_TIMEOUT(window->C_OptionEx1[5]->Value() && !window->C_OptionEx1[7]->Value(), 1000);
}

void TestMainWindow::readAndUploadRunToFull() {
    startConnected();
    MainWindow& w = *window;
    int before = sim->frames().size();
    // A read through the button sends the same 211 frames as the bulk read. The window is enabled
    // again afterwards.
    click(w.C_Button1[0]);
    QStringList frames = framesSince(before);
    QCOMPARE(frames.size(), 211);
    QCOMPARE(frames.first(), QString("CD 01 00 00 00 00"));
    QCOMPARE(frames.last(), QString("CD 01 03 00 02 00"));
    QCOMPARE(w.C_ProgressBar1->Value(), 100);
    QVERIFY(w.isEnabled());

    before = sim->frames().size();
    // The upload through the button sends 212 frames and shows no dialog.
    click(w.C_Button1[1]);
    frames = framesSince(before);
    QCOMPARE(frames.size(), 212);
    QCOMPARE(frames.first(), QString("CD 00 00 00 00 0A"));
    QCOMPARE(frames.last(), QString("CD EF 00 00 00 00"));
    QCOMPARE(w.C_ProgressBar1->Value(), 100);
    QVERIFY(dialogs->shown.empty());
}

void TestMainWindow::importAndSaveThroughDialogs() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    // Save: the ".txt" is added to a name without it.
    w.state().setBankValue(Bank::Music, 0, 0, 3);
    // A save path without ".txt". The window adds the ending, and the first save asks nothing.
    dialogs->savePath = dir.filePath("preset");
    click(w.C_Button1[3]);
    QVERIFY(QFile::exists(dir.filePath("preset.txt")));
    QVERIFY(dialogs->shown.empty());
    QVERIFY(dialogs->replaceQuestions.isEmpty());

    // "preset" again: the dialog saw no such file, but preset.txt exists. No keeps it.
    w.state().setBankValue(Bank::Music, 0, 0, 4);
    // The file already exists and replaceAnswer starts out false, so the window asks and keeps the
    // file with value 3.
    click(w.C_Button1[3]);
    QCOMPARE(dialogs->replaceQuestions, QStringList{dir.filePath("preset.txt")});
    {
        QFile saved(dir.filePath("preset.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("Music0.0=3"));
    }
    // Yes replaces it; a name typed with ".txt" was asked about by the dialog itself.
    dialogs->replaceAnswer = true;
    // With replaceAnswer true the file is overwritten and now holds 4.
    click(w.C_Button1[3]);
    {
        QFile saved(dir.filePath("preset.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("Music0.0=4"));
    }
    dialogs->savePath = dir.filePath("preset.txt");
    w.state().setBankValue(Bank::Music, 0, 0, 3);
    click(w.C_Button1[3]);
    // Still two questions: one from the No run and one from the Yes run. A name typed with ".txt"
    // adds none.
    QCOMPARE(dialogs->replaceQuestions.size(), 2);

    // Reset, then import the saved file: the fader shows the file's value again.
    w.state().FactoryReset();
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 10);
    dialogs->openPath = dir.filePath("preset.txt");
    click(w.C_Button1[2]);
    QVERIFY(dialogs->shown.empty());
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 3);

    // A file of another model changes nothing and says so with the error icon.
    QFile other(dir.filePath("other.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    // A preset file whose Type names another model. The import must reject it and leave the faders
    // alone.
    other.write("[Main]\r\nType=QMX-999\r\nMusic0.0=5\r\n");
    other.close();
    dialogs->openPath = other.fileName();
    click(w.C_Button1[2]);
    QCOMPARE(dialogs->texts(), QStringList{wrongModelMessage()});
    QCOMPARE(dialogs->shown[0].icon, PanelDialogs::Icon::Error);
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 3);

    // A cancelled dialog and a name that does not exist do nothing at all.
    dialogs->shown.clear();
    // A path that does not exist, then empty paths for open and save, each returned as if the
    // dialog was cancelled. None of them shows any dialog.
    dialogs->openPath = dir.filePath("missing.txt");
    click(w.C_Button1[2]);
    dialogs->openPath.clear();
    click(w.C_Button1[2]);
    dialogs->savePath.clear();
    click(w.C_Button1[3]);
    QVERIFY(dialogs->shown.empty());
}

// 保存 on a disk that fills up: one error message naming the file, the old file kept.
void TestMainWindow::saveOnFullDiskKeepsOldFile() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTemporaryDir dir;
    dialogs->savePath = dir.filePath("preset.txt");
    // A first save with default values gives the size the limit below is based on.
    click(w.C_Button1[3]);
    QFile saved(dialogs->savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray old = saved.readAll();
    saved.close();

    w.state().setBankValue(Bank::Music, 0, 0, 3);
    FileSizeLimit limit;
    // Limits file writes to half the old file's size, so the new save fails part of the way
    // through.
    QVERIFY(limit.set(old.size() / 2));
    click(w.C_Button1[3]);
    // The limit is lifted before the checks, so a failed check does not leave it in force.
    QVERIFY(limit.lift());
    QCOMPARE(dialogs->shown.size(), std::size_t(1));
    QCOMPARE(dialogs->shown[0].icon, PanelDialogs::Icon::Error);
    QVERIFY2(dialogs->shown[0].text.contains("preset.txt"), qPrintable(dialogs->shown[0].text));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), old);
    // No temporary or partial file is left beside the old one, hidden files included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"preset.txt"});
}

void TestMainWindow::resetRestoresDefaultsAndWritesNothing() {
    startConnected();
    MainWindow& w = *window;
    // MUSIC4 is chosen and changed, and the exciter is switched on, so reset has something to
    // undo.
    chooseItem(w.ModeCombo[0], 3);
    dragFader(w.C_ScrollBar7[0], 15);
    QCOMPARE(int(w.state().bankValue(Bank::Music, 3, 0)), 15);
    QTest::mousePress(w.C_FlagBar1, Qt::LeftButton, {}, QPoint(45, 10));
    QVERIFY(w.state().exciter());
    const int before = sim->frames().size();
    // The reset option shows the done message. It restores defaults but keeps MUSIC4 selected, and
    // the option itself does not stay on.
    click(w.C_OptionEx3[2]);
    QCOMPARE(dialogs->texts(), QStringList{ResetDoneMessage.translated()});
    QCOMPARE(w.C_ScrollBar7[0]->Value(), 10);
    QVERIFY(!w.C_FlagBar1->Value());
    QVERIFY(!w.C_OptionEx3[2]->Value());
    QCOMPARE(w.state().musicMode(), 3);
    QCOMPARE(w.ModeCombo[0]->displayedText(), QString("MUSIC4"));
    // The expected state: all defaults with music mode 3.
    PanelState fresh;
    fresh.setMusicMode(3);
    // The master volumes were read from the processor; the reset sets them too.
    QVERIFY(w.state().sameSettings(fresh));
    QTest::qWait(50);
    // Reset writes no frame to the processor.
    QCOMPARE(sim->frames().size(), before);
}

void TestMainWindow::exitQuestion() {
    startConnected();
    MainWindow& w = *window;
    // With No as the answer, close returns false and the window and link stay as they were.
    dialogs->exitAnswer = false;
    QVERIFY(!w.close());
    QCOMPARE(dialogs->exitQuestions, 1);
    QVERIFY(w.isVisible());
    QVERIFY(w.link().connected());
    dialogs->exitAnswer = true;
    // With Yes the window closes and the port is closed.
    QVERIFY(w.close());
    QVERIFY(!w.link().port().isOpen());
}

void TestMainWindow::exitDuringTransferEndsIt() {
    startConnected();
    MainWindow& w = *window;
    dialogs->exitAnswer = true;
    const int before = sim->frames().size();
    // The user closes the (disabled) window while the read waits for its 20th answer.
    int written = 0;
    connect(&w.link(), &DeviceLink::frameWritten, &w, [&] {
        if (++written == 20)
            QTimer::singleShot(0, &w, [&] { w.close(); });
    });
    click(w.C_Button1[0]);
    QCOMPARE(dialogs->exitQuestions, 1);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.link().port().isOpen());
    QTest::qWait(100);
    // Exactly the 20 frames written before the close reached the simulator. The read sent none
    // after the exit.
    QCOMPARE(sim->frames().size() - before, 20);
    // Ended by the user, not by the processor: no time-out message.
    QVERIFY(dialogs->shown.empty());
}

void TestMainWindow::draggingTheBackgroundMovesTheWindow() {
    startWithoutPorts();
    MainWindow& w = *window;
    QTest::mouseMove(w.C_Button1[0], QPoint(10, 10));
    // Hovering a button sets its State to 1.
    QCOMPARE(w.C_Button1[0]->State(), 1);
    const QPoint start = w.pos();
    const QPoint grip(3, 300); // the chassis edge, outside every panel
    QTest::mousePress(&w, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&w, grip + QPoint(30, 20));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, grip + QPoint(30, 20));
    // The window moves by exactly the drag distance.
    QCOMPARE(w.pos(), start + QPoint(30, 20));
    // Over the background no button stays highlighted.
    QCOMPARE(w.C_Button1[0]->State(), 0);
}

void TestMainWindow::lowerCaseWOpensTheLog() {
    startWithoutPorts();
    MainWindow& w = *window;
    w.activateWindow();
    // An uppercase W does not open the log. commIndicator may be null until the log is first
    // opened.
    QTest::keyClick(&w, 'W');
    QVERIFY(!w.commIndicator() || !w.commIndicator()->isVisible());
    QTest::keyClick(&w, 'w');
    QVERIFY(w.commIndicator() && w.commIndicator()->isVisible());
    QCOMPARE(w.commIndicator()->windowTitle(), LogWindowTitle.translated());
    // refresh fills the text box, which starts with the log hint.
    w.commIndicator()->refresh();
    QVERIFY(w.commIndicator()->textBox()->toPlainText().startsWith(LogHint.translated()));

    // Wherever the focus is: in a power-on field (digits only) or on a fader.
    for (QWidget* target :
         {static_cast<QWidget*>(w.powerOn->text(1)), static_cast<QWidget*>(w.C_ScrollBar7[0])}) {
        w.commIndicator()->close();
        QTest::keyClick(target, 'W');
        QVERIFY(!w.commIndicator()->isVisible());
        QTest::keyClick(target, 'w');
        QVERIFY(w.commIndicator()->isVisible());
    }
    // The power-on field still holds 80, so the w keys did not end up as typed text.
    QCOMPARE(w.powerOn->text(1)->text(), QString("80"));
}

// Every text the window shows comes from the text home through the installed
// translation, none is typed into the window itself.
void TestMainWindow::textsFollowTheTranslation() {
    MarkingTranslator translator;
    // MarkingTranslator changes every translated text. marked gives the expected result for a
    // Text.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const auto marked = &MarkingTranslator::marked;
    startWithoutPorts();
    MainWindow& w = *window;
    QCOMPARE(w.windowTitle(), marked(PanelTitle));
    QCOMPARE(w.Label4->text(), marked(StatusDisconnected));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.C_Button1[i]->Caption(), marked(ButtonCaptions[i]));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(w.C_Option1[i]->Caption(), marked(MusicPageCaptions[i]));
    QStringList labels;
    for (const QLabel* label : w.findChildren<QLabel*>())
        labels << label->text();
    // The heading and each field caption appear once per volume group.
    QCOMPARE(labels.count(marked(PowerOnHeading)), VolumeGroupCount);
    for (const Text& caption : PowerOnFieldCaptions)
        QCOMPARE(labels.count(marked(caption)), VolumeGroupCount);

    // A blank lower limit confirmed with Enter.
    QLineEdit* lower = w.powerOn->text(lowerLimitField(0));
    lower->setFocus();
    lower->selectAll();
    QTest::keyClick(lower, Qt::Key_Delete);
    QTest::keyClick(lower, Qt::Key_Return);
    QCOMPARE(dialogs->texts(), QStringList{marked(PowerOnRangeMessage)});

    w.showCommIndicator();
    QCOMPARE(w.commIndicator()->windowTitle(), marked(LogWindowTitle));
    QVERIFY(CommLog::instance().text().startsWith(marked(LogHint)));
    // Removes the translator so the run for the other layout sees the plain texts.
    QCoreApplication::removeTranslator(&translator);
}

int main(int argc, char** argv) {
    // A QApplication, because the tests build and show widgets.
    QApplication app(argc, argv);
    int status = 0;
    for (int layoutSize : {1, 2}) {
        TestMainWindow test(layoutSize);
        // The results of both layout runs are ORed, so a failure in either one gives a non-zero
        // exit status.
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_MainWindow.moc"
