// What undo and redo of each kind of edit put back in the panel and write to the
// simulated processor.

#include "core/link/CommandFrame.h"
#include "core/link/EditStep.h"
#include "core/link/LiveEdits.h"
#include "core/params/PanelState.h"
#include "core/presets/PresetFile.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <optional>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

using namespace ktv;

namespace {

QString frame(int group, int mode, int address, int value) {
    return QString::asprintf("CD 02 %02X %02X %02X %02X", group, mode, address, value);
}

// The frames that choosing factory-fresh mode `mode` of `bank` writes.
QStringList modeFrames(Bank bank, int mode) {
    const int modeByte = bank == Bank::Eff ? EffModeOffset + mode : mode;
    QStringList frames;
    for (int slot = 0; slot < slotCount(bank); ++slot)
        frames << frame(groupOf(bank), modeByte, slotInfoOf(bank, slot).address,
                        factoryValue(bank, mode, slot));
    return frames;
}

QStringList writesOf(const QStringList& frames) {
    return frames.filter(QRegularExpression("^CD 02 "));
}

// The panel's settings at one moment, for comparing later.
std::unique_ptr<PanelState> copyOf(const PanelState& state) {
    auto copy = std::make_unique<PanelState>();
    copy->assign(state);
    return copy;
}

// A connected panel that keeps every step its live edits report.
struct RecordingPanel : Panel {
    std::vector<EditStep> steps;
    explicit RecordingPanel(const QString& device) : Panel({device}) {
        QObject::connect(&edits, &LiveEdits::edited, [this](const EditStep& s) { steps.push_back(s); });
    }
};

} // namespace

class EditStepTest : public QObject {
    Q_OBJECT
private slots:

    void undoAndRedo_data();
    void undoAndRedo();
    void dragCoalescesIntoOneStep();
    void editsThatChangeNothingMakeNoStep();
    void undoWithoutAConnectionWritesNothing();
    void failedUndoWriteKeepsTheRestoredValues();
    void names_data();
    void names();
};

// Each row: an edit made on a connected panel, the frames its undo writes and the
// frames its redo writes. Undo must give back the settings before the edit exactly,
// redo those after it; redo writes what the edit itself wrote.
void EditStepTest::undoAndRedo_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("undone");
    QTest::addColumn<QStringList>("redone");
    const QString none;
    QTest::newRow("1KHz in MUSIC3") << "fader" << QStringList{frame(GroupMusic, 2, 3, 10)}
                                    << QStringList{frame(GroupMusic, 2, 3, 13)};
    QTest::newRow("Echo Rep in EFF2") << "eff" << QStringList{frame(GroupEcho, 0x15, 0x52, 8)}
                                      << QStringList{frame(GroupEcho, 0x15, 0x52, 5)};
    QTest::newRow("Echo-B H_Cut in every KTV preset")
        << "global" << QStringList{frame(GroupEcho, 0, 10, 90)} << QStringList{frame(GroupEcho, 0, 10, 50)};
    QTest::newRow("SUB Invert on") << "switch" << QStringList{frame(GroupMusic, 0, 28, 0)}
                                   << QStringList{frame(GroupMusic, 0, 28, 1)};
    QTest::newRow("mic master volume") << "volume" << QStringList{frame(GroupMasterVolume, 0, 1, 30)}
                                       << QStringList{frame(GroupMasterVolume, 0, 1, 55)};
    QTest::newRow("input AUX") << "input" << QStringList{frame(GroupInputSelect, 0, 0, 1)}
                               << QStringList{frame(GroupInputSelect, 0, 0, 2)};
    QTest::newRow("EXCITER on") << "exciter" << QStringList{frame(GroupExciter, 0, 0, 0)}
                                << QStringList{frame(GroupExciter, 0, 0, 1)};
    QTest::newRow("Mute on") << "mute" << QStringList{frame(GroupMute, 0, 0, 0)}
                             << QStringList{frame(GroupMute, 0, 0, 1)};
    QTest::newRow("Lock on") << "lock" << QStringList{} << QStringList{};
    QTest::newRow("upper limit typed and confirmed") << "confirm" << QStringList{} << QStringList{};
    QTest::newRow("effect power-on mode spun") << "spin" << QStringList{} << QStringList{};
    QTest::newRow("MUSIC4 chosen") << "music mode" << modeFrames(Bank::Music, 0)
                                   << modeFrames(Bank::Music, 3);
    QTest::newRow("EFF2 chosen") << "echo preset" << modeFrames(Bank::Ktv, 0) << modeFrames(Bank::Eff, 1);
    QTest::newRow("Reset") << "reset" << QStringList{} << QStringList{};
    QTest::newRow("import") << "import" << QStringList{} << QStringList{};
    QTest::newRow("read") << "read" << QStringList{} << QStringList{};
}

void EditStepTest::undoAndRedo() {
    QFETCH(QString, edit);
    QFETCH(QStringList, undone);
    QFETCH(QStringList, redone);
    SimProcess sim;
    QVERIFY(sim.start());
    RecordingPanel panel(sim.device);
    QVERIFY(connectNow(panel.connection));
    PanelState& s = panel.state;
    LiveEdits& e = panel.edits;
    QTemporaryDir dir;

    // Settings the edit starts from.
    if (edit == "fader") {
        s.setMusicMode(2);
    } else if (edit == "eff") {
        s.setEchoSelector(21);
    } else if (edit == "confirm") {
        s.setMasterVolume(1, 60);
    } else if (edit == "reset" || edit == "read" || edit == "import") {
        s.setBankValue(Bank::Mic, 2, 4, 3);
        s.setExciter(true);
        s.setMasterVolume(0, 60);
        s.setPowerOnSpin(upperLimitField(2), 70);
    }
    if (edit == "import") {
        PanelState file;
        file.setBankValue(Bank::Eff, 1, 9, 17);
        file.setInputSelect(NoInputSelected);
        file.setPowerOnSpin(powerOnModeField(0), 4);
        QVERIFY(SavePresetFile(file, dir.filePath("preset.txt")).ok());
    }
    const auto before = copyOf(s);
    int sent = sim.frames().size();

    std::optional<EditStep> made; // the steps the window records itself
    if (edit == "fader") {
        e.FaderWrite(Bank::Music, 3, 13);
    } else if (edit == "eff") {
        e.FaderWrite(Bank::Eff, 0, 5);
    } else if (edit == "global") {
        e.FaderWrite(Bank::Ktv, 4, 50, true);
    } else if (edit == "switch") {
        e.musicSwitchWrite(17, true);
    } else if (edit == "volume") {
        QCOMPARE(e.masterVolumeWrite(1, 55), 55);
    } else if (edit == "input") {
        e.selectInput(2);
    } else if (edit == "exciter") {
        e.setExciter(true);
    } else if (edit == "mute") {
        QCOMPARE(e.toggleMute(), ToggleOutcome::Toggled);
    } else if (edit == "lock") {
        QCOMPARE(e.toggleLock(), ToggleOutcome::Toggled);
    } else if (edit == "confirm") {
        // Typed, then confirmed under the master volume: the volume drops with it.
        s.setPowerOnText(upperLimitField(1), "4");
        s.setPowerOnText(upperLimitField(1), "45");
        made = EditStep::powerOnField(s, upperLimitField(1));
        QVERIFY(s.ValidatePowerOnField(upperLimitField(1)));
        QCOMPARE(s.masterVolume(1), 45);
    } else if (edit == "spin") {
        made = EditStep::powerOnField(s, powerOnModeField(2));
        QVERIFY(s.setPowerOnSpin(powerOnModeField(2), 5));
    } else if (edit == "music mode") {
        e.selectMusicMode(3);
    } else if (edit == "echo preset") {
        e.SelectEchoPreset(3);
    } else if (edit == "reset") {
        e.reset();
    } else if (edit == "import") {
        made = EditStep::wholePanel(s, EditStep::Kind::Import);
        QVERIFY(ImportPresetFile(s, dir.filePath("preset.txt")).ok());
    } else if (edit == "read") {
        made = EditStep::wholePanel(s, EditStep::Kind::Read);
        QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
    }
    if (made) {
        made->finish(s);
        panel.steps.push_back(*made);
    }
    QVERIFY(settled(panel.link));
    QCOMPARE(int(panel.steps.size()), 1);
    const EditStep step = panel.steps.front();
    QVERIFY(!step.changesNothing());
    const QStringList editFrames = sim.frames().mid(sent);
    QCOMPARE(writesOf(editFrames), redone);

    // The key is not a setting: it moves on its own and no step takes it back.
    s.setKeyPosition(9);
    before->setKeyPosition(9);
    const auto after = copyOf(s);

    sent = sim.frames().size();
    e.undo(step);
    QVERIFY(s.sameSettings(*before));
    QVERIFY(settled(panel.link));
    QCOMPARE(sim.frames().mid(sent), undone);

    sent = sim.frames().size();
    e.redo(step);
    QVERIFY(s.sameSettings(*after));
    QVERIFY(settled(panel.link));
    QCOMPARE(sim.frames().mid(sent), redone);
    QVERIFY(panel.link.connected());
    QVERIFY(panel.messages.isEmpty());
    QCOMPARE(int(panel.steps.size()), 1); // applying a step is no new step
}

// One drag raises a write per value; its steps make one that undoes to where it began.
void EditStepTest::dragCoalescesIntoOneStep() {
    SimProcess sim;
    QVERIFY(sim.start());
    RecordingPanel panel(sim.device);
    QVERIFY(connectNow(panel.connection));
    for (int value : {11, 12, 13})
        panel.edits.FaderWrite(Bank::Mic, 0, value);
    panel.edits.masterVolumeWrite(2, 50);
    panel.edits.FaderWrite(Bank::Mic, 1, 4);
    panel.edits.musicSwitchWrite(16, true);
    panel.edits.musicSwitchWrite(16, false);
    QCOMPARE(int(panel.steps.size()), 7);
    QVERIFY(settled(panel.link));

    EditStep drag = panel.steps[0];
    QVERIFY(drag.coalesces());
    for (int i : {1, 2}) {
        QVERIFY(drag.sameControl(panel.steps[i]));
        drag.absorb(panel.steps[i]);
    }
    QVERIFY(panel.steps[3].coalesces());        // a master volume drags too
    QVERIFY(!drag.sameControl(panel.steps[3])); // another control
    QVERIFY(!drag.sameControl(panel.steps[4])); // another fader of the row
    QVERIFY(!panel.steps[5].coalesces());       // a switch press is a step of its own
    QVERIFY(panel.steps[5].sameControl(panel.steps[6]));

    const int sent = sim.frames().size();
    panel.edits.undo(drag);
    QCOMPARE(int(panel.state.bankValue(Bank::Mic, 0, 0)), 7); // MIC1's 57Hz before the drag
    panel.edits.redo(drag);
    QCOMPARE(int(panel.state.bankValue(Bank::Mic, 0, 0)), 13);
    QVERIFY(settled(panel.link));
    QCOMPARE(sim.frames().mid(sent), (QStringList{frame(GroupMic, 0, 0, 7), frame(GroupMic, 0, 0, 13)}));

    // Dragged back to where it began: nothing left to undo.
    EditStep there = EditStep::fader(panel.state, Bank::Mic, 0);
    panel.edits.FaderWrite(Bank::Mic, 0, 12);
    panel.edits.FaderWrite(Bank::Mic, 0, 13);
    there.absorb(panel.steps.back());
    QVERIFY(there.changesNothing());
}

void EditStepTest::editsThatChangeNothingMakeNoStep() {
    SimProcess sim;
    QVERIFY(sim.start());
    RecordingPanel panel(sim.device);
    QVERIFY(connectNow(panel.connection));
    LiveEdits& e = panel.edits;
    const int sent = sim.frames().size();
    e.selectMusicMode(0);          // the mode already shown: written again
    e.musicSwitchWrite(16, false); // a press that left the switch off
    e.FaderWrite(Bank::Eff, 0, 3); // the EFF row while a KTV preset is shown
    e.selectInput(1);
    e.masterVolumeWrite(0, 20);
    e.keyChange(7); // not a setting
    QVERIFY(panel.steps.empty());
    QVERIFY(settled(panel.link));
    // Each is written as the user's edit is: the mode, the switch, the input, the volume, the key.
    QCOMPARE(sim.frames().mid(sent).size(), 18 + 1 + 1 + 1 + 1);
}

// Undo puts the panel back also without a processor; the values reach it later, as
// any edit made offline does.
void EditStepTest::undoWithoutAConnectionWritesNothing() {
    SimProcess sim;
    QVERIFY(sim.start());
    RecordingPanel panel(sim.device);
    QVERIFY(connectNow(panel.connection));
    QCOMPARE(panel.edits.toggleMute(), ToggleOutcome::Toggled);
    panel.edits.selectMicMode(4);
    QVERIFY(settled(panel.link));
    panel.link.dropLink();
    panel.messages.clear();
    const int sent = sim.frames().size();
    for (auto it = panel.steps.rbegin(); it != panel.steps.rend(); ++it)
        panel.edits.undo(*it);
    QVERIFY(!panel.state.mute());
    QCOMPARE(panel.state.micMode(), 0);
    QCOMPARE(sim.frames().size(), sent);
    QVERIFY(panel.messages.isEmpty());
}

// An undo whose write times out ends the link as any edit's does and leaves the panel
// showing the restored value.
void EditStepTest::failedUndoWriteKeepsTheRestoredValues() {
    SimProcess sim;
    QVERIFY(sim.start({"--silent-after", "2"})); // identify, the edit, then nothing
    RecordingPanel panel(sim.device);
    QVERIFY(connectNow(panel.connection));
    panel.edits.FaderWrite(Bank::Music, 6, 15);
    QVERIFY(settled(panel.link));
    panel.edits.undo(panel.steps.front());
    QCOMPARE(int(panel.state.bankValue(Bank::Music, 0, 6)), 10);
    QVERIFY(settled(panel.link));
    QVERIFY(!panel.link.connected());
    QCOMPARE(panel.messages, QStringList{LinkTimeoutMessage.translated()});
}

void EditStepTest::names_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("name");
    // A fader or switch is named with its row: the music and the microphone 57Hz differ.
    QTest::newRow("fader") << "fader" << HintMic.translated() + " 57Hz";
    QTest::newRow("switch") << "switch" << HintMusic.translated() + " SUB Invert";
    // A global setting is named as its control: the master volume, the power-on field, Reset.
    QTest::newRow("master volume") << "volume" << HintMasterVolume.translated().arg(HintEffect.translated());
    QTest::newRow("input") << "input"
                           << "AUX";
    QTest::newRow("mode") << "mode"
                          << "MIC3";
    QTest::newRow("echo preset") << "echo"
                                 << "EFF1";
    QTest::newRow("power-on field") << "field"
                                    << HintPowerOnField.translated().arg(
                                           HintMic.translated(), PowerOnFieldCaptions[1].translated());
    QTest::newRow("lock") << "lock" << HintMuteLockReset[1].translated();
    QTest::newRow("reset") << "reset" << HintMuteLockReset[2].translated();
    QTest::newRow("read") << "read" << ButtonCaptions[0].translated();
    QTest::newRow("import") << "import" << ButtonCaptions[2].translated();
}

void EditStepTest::names() {
    QFETCH(QString, edit);
    QFETCH(QString, name);
    Panel panel;
    std::vector<EditStep> steps;
    QObject::connect(&panel.edits, &LiveEdits::edited, [&](const EditStep& s) { steps.push_back(s); });
    PanelState& s = panel.state;
    s.setLock(true); // so that a reset changes something
    if (edit == "fader")
        panel.edits.FaderWrite(Bank::Mic, 0, 3);
    else if (edit == "switch")
        panel.edits.musicSwitchWrite(17, true);
    else if (edit == "volume")
        panel.edits.masterVolumeWrite(2, 10);
    else if (edit == "input")
        panel.edits.selectInput(2);
    else if (edit == "mode")
        panel.edits.selectMicMode(2);
    else if (edit == "echo")
        panel.edits.SelectEchoPreset(2);
    else if (edit == "lock")
        panel.edits.globalWrite(GlobalSetting::Lock, 0, 0);
    else if (edit == "reset")
        panel.edits.reset(); // on the panel's own settings: Lock is on, see below
    else if (edit == "field")
        steps.push_back(EditStep::powerOnField(s, upperLimitField(1)));
    else
        steps.push_back(
            EditStep::wholePanel(s, edit == "read" ? EditStep::Kind::Read : EditStep::Kind::Import));
    QCOMPARE(int(steps.size()), 1);
    QCOMPARE(steps.front().name(), name);
}

QTEST_GUILESS_MAIN(EditStepTest)
#include "tst_EditStep.moc"
