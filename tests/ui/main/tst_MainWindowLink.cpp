// The window and the processor: the first scan, read all and upload all, and closing
// the window while connected or in the middle of a transfer.

#include "core/link/PortScanResult.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/C_Button.h"
#include "ui/controls/C_FlagBar.h"
#include "ui/controls/C_OptionEx.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/main/CommIndicator.h"
#include "ui/main/PowerOnFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QElapsedTimer>

using namespace ktv;

class MainWindowLinkTest : public MainWindowFixture {
    Q_OBJECT
public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void firstScanAfter100ms();
    void statusTooltipTellsTheLastScan();
    void logWindowTellsTheLastScan();
    void transfersNeedAConnection();
    void titleTellsWhetherTheProcessorHoldsThePanel();
    void offlineEditsCountInTheSign_data();
    void offlineEditsCountInTheSign();
    void readAndUploadRunToFull();
    void exitQuestion_data();
    void exitQuestion();
    void exitDuringTransferEndsIt();
    void lossMessageClosesWhenTheLinkIsBack();
    void syncOutOfStepTakesNothing();
};

void MainWindowLinkTest::firstScanAfter100ms() {
    QVERIFY(sim->start());
    QElapsedTimer clock;
    clock.start();
    window = std::make_unique<MainWindow>(layout, *dialogs, testOptions({sim->device}));
    QTest::qWait(50);
    QVERIFY(sim->frames().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!sim->frames().isEmpty(), 2000);
    QVERIFY(clock.elapsed() >= 100);
    QCOMPARE(sim->frames().first(), QString("CD E2 00 00 00 6E"));
    QTRY_COMPARE_WITH_TIMEOUT(window->Label4->text(), StatusConnected.translated(), 3000);
}

void MainWindowLinkTest::statusTooltipTellsTheLastScan() {
    QVERIFY(sim->start());
    const QString missing = "/dev/ktv-no-such-port";
    window = std::make_unique<MainWindow>(layout, *dialogs, testOptions({missing, sim->device}));
    QTRY_COMPARE_WITH_TIMEOUT(window->Label4->text(), StatusConnected.translated(), 3000);
    const PortScanResults expected{{missing, PortScanCause::NoSuchDevice, ""},
                                   {sim->device, PortScanCause::Connected, ""}};
    QTRY_COMPARE(window->Label4->toolTip(), scanReport(expected).join('\n'));
}

// Opened before the first scan, the log window shows the report once the scan ends;
// opened again later, it shows the same report at once.
void MainWindowLinkTest::logWindowTellsTheLastScan() {
    QVERIFY(sim->start());
    const QString missing = "/dev/ktv-no-such-port";
    window = std::make_unique<MainWindow>(layout, *dialogs, testOptions({missing, sim->device}));
    window->showCommIndicator();
    QLabel* report = window->commIndicator()->scanReportLabel();
    QVERIFY(!report->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(window->Label4->text(), StatusConnected.translated(), 3000);
    const PortScanResults expected{{missing, PortScanCause::NoSuchDevice, ""},
                                   {sim->device, PortScanCause::Connected, ""}};
    const QString shown = LogLastScanHeading.translated() + '\n' + scanReport(expected).join('\n');
    QVERIFY(report->isVisible());
    QCOMPARE(report->text(), shown);
    window->commIndicator()->close();
    window->showCommIndicator();
    QCOMPARE(window->commIndicator()->scanReportLabel()->text(), shown);
}

void MainWindowLinkTest::transfersNeedAConnection() {
    startWithoutPorts();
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
        click(window->C_OptionEx3[index]);
        QCOMPARE(dialogs->texts(), QStringList{NotAvailableMessage.translated()});
        QVERIFY(!window->C_OptionEx3[index]->Value());
    }
    // A key change without a connection shows natural again shortly after.
    click(window->C_OptionEx1[7]);
    QVERIFY(window->C_OptionEx1[7]->Value());
    QTRY_VERIFY_WITH_TIMEOUT(window->C_OptionEx1[5]->Value() && !window->C_OptionEx1[7]->Value(), 1000);
}

// The title names the port and whether the processor holds what the panel shows.
void MainWindowLinkTest::titleTellsWhetherTheProcessorHoldsThePanel() {
    startConnected();
    MainWindow& w = *window;
    const QString panelAndPort = PanelTitle.translated() + " — " + sim->device + " — ";
    QTRY_COMPARE(w.windowTitle(), panelAndPort + StepNotKnown.translated());
    click(w.C_Button1[0]);
    QTRY_COMPARE(w.windowTitle(), panelAndPort + inStep());
    click(w.C_OptionEx3[1]); // Lock: written nowhere until an upload
    QTRY_COMPARE(w.windowTitle(), panelAndPort + StepOnlyInPanel.translated().arg(1));
    click(w.C_Button1[1]);
    QTRY_COMPARE(w.windowTitle(), panelAndPort + inStep());
    w.link().dropLink();
    QTRY_COMPARE(w.windowTitle(), PanelTitle.translated() + " — " + StatusDisconnected.translated());
}

void MainWindowLinkTest::offlineEditsCountInTheSign_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("fader, keys") << "keys";
    QTest::newRow("fader, mouse") << "mouse";
    QTest::newRow("music switch") << "switch";
    QTest::newRow("power-on field") << "power-on";
}

// Unplugged, the sign counts the edits made since the processor was last known: each
// control alike, and none once the setting is back at the processor's value.
void MainWindowLinkTest::offlineEditsCountInTheSign() {
    QFETCH(QString, control);
    startConnected();
    MainWindow& w = *window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    click(w.C_Button1[0]);
    QTRY_COMPARE(w.stepSign->text(), inStep());
    w.connection().stop();
    w.link().dropLink();
    const QString unplugged = StatusDisconnected.translated();
    QTRY_COMPARE(w.stepSign->text(), unplugged);

    C_ScrollBar* fader = w.C_ScrollBar1[3]; // mic 1KHz
    const int value = fader->Value();
    const auto edit = [&](bool back) {
        if (control == "keys") {
            fader->setFocus(Qt::TabFocusReason);
            QTest::keyClick(fader, back ? Qt::Key_Down : Qt::Key_Up);
        } else if (control == "mouse") {
            dragFader(fader, back ? value : value - 4);
        } else if (control == "switch") {
            w.ShowMusicPage(1);
            w.MusicSwitch[1]->setFocus(Qt::TabFocusReason); // SUB Invert
            QTest::keyClick(w.MusicSwitch[1], Qt::Key_Space);
        } else {
            QLineEdit* field = w.powerOn->text(lowerLimitField(1));
            field->setFocus();
            QTest::keyClick(field, back ? Qt::Key_Down : Qt::Key_Up);
        }
    };
    edit(false);
    const QString oneOnlyInPanel = StepOnlyInPanel.translated().arg(1);
    QTRY_COMPARE(w.stepSign->text(), oneOnlyInPanel);
    QVERIFY(w.windowTitle().endsWith(oneOnlyInPanel));
    edit(true);
    QTRY_COMPARE(w.stepSign->text(), unplugged);
    QCOMPARE(w.windowTitle(), PanelTitle.translated() + " — " + unplugged);
}

void MainWindowLinkTest::readAndUploadRunToFull() {
    startConnected();
    MainWindow& w = *window;
    int before = sim->frames().size();
    click(w.C_Button1[0]);
    QStringList frames = framesSince(before);
    QCOMPARE(frames.size(), 211);
    QCOMPARE(frames.first(), QString("CD 01 00 00 00 00"));
    QCOMPARE(frames.last(), QString("CD 01 03 00 02 00"));
    QCOMPARE(w.C_ProgressBar1->Value(), 100);
    QVERIFY(w.isEnabled());

    before = sim->frames().size();
    click(w.C_Button1[1]);
    frames = framesSince(before);
    // The upload, then every setting read back.
    QCOMPARE(frames.size(), 212 + 211);
    QCOMPARE(frames.first(), QString("CD 00 00 00 00 0A"));
    QCOMPARE(frames[211], QString("CD EF 00 00 00 00"));
    QCOMPARE(frames.last(), QString("CD 01 03 00 02 00"));
    QCOMPARE(w.C_ProgressBar1->Value(), 100);
    QVERIFY(dialogs->shown.empty());
}

// Beneath the question, how many settings the processor is known to hold otherwise.
void MainWindowLinkTest::exitQuestion_data() {
    QTest::addColumn<bool>("readFirst");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("unsent"); // 0: no line
    QTest::newRow("nothing known yet") << false << "" << 0;
    QTest::newRow("in step") << true << "" << 0;
    QTest::newRow("Lock only in the panel") << true << "lock" << 1;
    // Most settings are not known, but the current modes are, since connecting.
    QTest::newRow("one known to differ") << false << "fader" << 1;
}

void MainWindowLinkTest::exitQuestion() {
    QFETCH(bool, readFirst);
    QFETCH(QString, change);
    QFETCH(int, unsent);
    startConnected();
    MainWindow& w = *window;
    if (readFirst)
        click(w.C_Button1[0]);
    if (change == "lock")
        click(w.C_OptionEx3[1]);
    else if (change == "fader")
        w.state().setBankValue(Bank::Music, w.state().currentMode(Bank::Music), 0, 99);
    dialogs->exitAnswer = false;
    QVERIFY(!w.close());
    QCOMPARE(dialogs->exitQuestions, 1);
    QCOMPARE(dialogs->exitNotes,
             QStringList{unsent ? UnsentSettingsNote.translated().arg(unsent) : QString()});
    QVERIFY(w.isVisible());
    QVERIFY(w.link().connected());
    dialogs->exitAnswer = true;
    QVERIFY(w.close());
    QVERIFY(!w.link().port().isOpen());
}

void MainWindowLinkTest::exitDuringTransferEndsIt() {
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
    QCOMPARE(sim->frames().size() - before, 20);
    // Ended by the user, not by the processor: no time-out message.
    QVERIFY(dialogs->shown.empty());
}

// The loss message does not outstay the loss: the scan finds the processor again behind
// it and the message closes, leaving the status to say the link is up.
void MainWindowLinkTest::lossMessageClosesWhenTheLinkIsBack() {
    startConnected();
    window->link().dropLink();
    QTRY_VERIFY(dialogs->linkLostUp);
    QTRY_VERIFY_WITH_TIMEOUT(window->link().connected(), 3 * window->link().timings().scanInterval);
    QVERIFY(!dialogs->linkLostUp);
    QCOMPARE(dialogs->linkLostClosed, 1);
    QCOMPARE(dialogs->texts(),
             QStringList{LinkTimeoutMessage.translated() + '\n' + LossNoAnswer.translated()});
    QCOMPARE(window->Label4->text(), StatusConnected.translated());
}

// A processor whose answers are out of step with their frames (each answered twice):
// the synchronisation after connecting takes none of what it read (no acknowledge byte on
// a fader, no Mute or Lock switched on), and says so as a read does.
void MainWindowLinkTest::syncOutOfStepTakesNothing() {
    QVERIFY(sim->start({"--answer-twice"}));
    window = std::make_unique<MainWindow>(layout, *dialogs, testOptions({sim->device}));
    int masters[VolumeGroupCount];
    for (int g = 0; g < VolumeGroupCount; ++g)
        masters[g] = window->C_ScrollBar4[g]->Value();
    QTRY_VERIFY_WITH_TIMEOUT(!dialogs->shown.empty(), 5000);
    settleWindow(window.get());
    QCOMPARE(dialogs->texts(), QStringList{ReadErrorMessage.translated()});
    QCOMPARE(dialogs->shown[0].icon, PanelDialogs::Icon::Error);
    for (int g = 0; g < VolumeGroupCount; ++g)
        QCOMPARE(window->C_ScrollBar4[g]->Value(), masters[g]);
    QVERIFY(!window->C_OptionEx3[0]->Value());
    QVERIFY(!window->C_OptionEx3[1]->Value());
}

int main(int argc, char** argv) {
    return runInBothLayouts<MainWindowLinkTest>(argc, argv);
}

#include "tst_MainWindowLink.moc"
