// What the processor is known to hold: learned frame by frame from the link's answers,
// and against the simulated processor after each action a user takes.

#include "core/link/PanelSession.h"
#include "core/link/ProcessorMirror.h"
#include "core/presets/PresetFile.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <QTest>

using namespace ktv;

namespace {

// Searches the preset keys by name in order and returns the first match; a name not found gives
// keys.size(), an index one past the last key.
std::size_t keyIndex(const QByteArray& name) {
    const std::vector<PresetKey>& keys = presetKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].name == name)
            return i;
    return keys.size();
}

// Keeps the order of step.onlyInPanel, so the QCOMPARE against a row's list also checks the order
// in which the differences are reported.
QStringList keysOnlyInPanel(const ProcessorStep& step) {
    QStringList keys;
    for (const SettingDifference& difference : step.onlyInPanel)
        keys << QString::fromLatin1(difference.key);
    return keys;
}

} // namespace

// The first three tests feed frames straight to a ProcessorMirror; the other two run a whole Panel
// against the simulated processor and read the mirror through the session.
class ProcessorMirrorTest : public QObject {
    Q_OBJECT
private slots:
    // Each kept setting answers to frames of its own: no two share a group, mode and
    // address, and none of the key or the master volumes is taken for one.
    void everySettingHasItsOwnFrames() {
        const std::vector<PresetKey>& keys = presetKeys();
        // Starts at 1, so keyIndexOf is not checked for the first preset key.
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const PresetKey& key = keys[i];
            // Bank keys take the group of their bank, the mode byte of bank and mode, and the
            // slot's address; global keys take the group of their setting, mode 0, and an address
            // that also depends on key.global.g. A read carries value 0.
            const CommandFrame frame =
                key.kind == PresetKey::BankValue
                    ? CommandFrame(OpRead, groupOf(key.bank), modeByteOf(key.bank, key.mode),
                                   slotInfoOf(key.bank, key.slot).address, 0)
                    : CommandFrame(OpRead, globalInfo(key.global.setting).group, 0,
                                   globalAddress(key.global.setting, key.global.g), 0);
            // Because every index must map back to itself, two keys sharing one frame would fail
            // here, since keyIndexOf can name only one of them.
            QCOMPARE(ProcessorMirror::keyIndexOf(frame), std::optional<std::size_t>(i));
        }
        // Frames of the key group and the master volume group map to no preset key, whatever value
        // they carry.
        QCOMPARE(ProcessorMirror::keyIndexOf(CommandFrame(OpSet, GroupKey, 0, 0, 9)), std::nullopt);
        QCOMPARE(ProcessorMirror::keyIndexOf(CommandFrame(OpSet, GroupMasterVolume, 0, 1, 30)), std::nullopt);
    }

    void whatAnAnswerTells_data() {
        QTest::addColumn<QByteArray>("frame"); // op, group, mode, address, value
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("held"); // -1: nothing learned
        // The explicit length 5 keeps the embedded zero bytes; without it the array would end at
        // the first NUL. For a read, the answer byte 0x0c becomes the held value 12.
        QTest::newRow("read") << QByteArray("\x01\x00\x02\x03\x00", 5) << QByteArray("\x0c")
                              << QByteArray("Music2.3") << 12;
        // For a set, the held value comes from the frame's value byte (0x02, so 2), not from the
        // answer byte 0x33.
        QTest::newRow("set") << QByteArray("\x02\x01\x04\x08\x02", 5) << QByteArray("\x33")
                             << QByteArray("Mic4.7") << 2;
        // Store frames with the same group and address 0x52 but mode bytes 0x15 and 0x00 land on
        // different keys, Eff1.0 and Ktv0.0. Each key takes the frame's value byte, 5 or 7.
        QTest::newRow("store, EFF preset 2")
            << QByteArray("\x00\x02\x15\x52\x05", 5) << QByteArray("\x33") << QByteArray("Eff1.0") << 5;
        QTest::newRow("KTV preset 1, same address")
            << QByteArray("\x00\x02\x00\x52\x07", 5) << QByteArray("\x33") << QByteArray("Ktv0.0") << 7;
        // The group byte is spliced in from a named constant. The answer 0x46 gives 70 for the
        // volume group 2 upper limit.
        QTest::newRow("power-on upper limit, volume group 2")
            << QByteArray("\x01") + char(GroupPowerOnUpper) + QByteArray("\x00\x02\x00", 3)
            << QByteArray("\x46") << QByteArray("VOL2.1") << 70;
        // The panel takes an input beyond its range as no input.
        QTest::newRow("input beyond its range")
            << QByteArray("\x01") + char(GroupInputSelect) + QByteArray(3, '\0') << QByteArray("\x09")
            << QByteArray("INPUTSELECT") << NoInputSelected;
        // A read whose answer is empty teaches nothing: take returns false and the key stays
        // unknown.
        QTest::newRow("read without its byte")
            << QByteArray("\x01\x00\x02\x03\x00", 5) << QByteArray() << QByteArray("Music2.3") << -1;
        // A frame naming no preset key gives take false. The key column is empty, so no held value
        // is checked.
        QTest::newRow("identify") << QByteArray("\xe2\x00\x00\x00\x6e", 5) << QByteArray("\x6e")
                                  << QByteArray() << -1;
    }
    void whatAnAnswerTells() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, key);
        QFETCH(int, held);
        ProcessorMirror mirror;
        // Casting each char to uint8_t keeps bytes above 0x7f, such as 0xe2, from turning into
        // negative ints.
        const auto byte = [&frame](int i) { return std::uint8_t(frame[i]); };
        const CommandFrame f{byte(0), byte(1), byte(2), byte(3), byte(4)};
        // take must report true exactly when the row expects a learned value.
        QCOMPARE(mirror.take(f, answer), held >= 0);
        if (!key.isEmpty())
            QCOMPARE(mirror.held(keyIndex(key)), held >= 0 ? std::optional<int>(held) : std::nullopt);
    }

    // The master volumes the processor plays: known from an acknowledged write or a
    // read within the fader's range; a byte no command awaited leaves them known (the
    // panel follows them by writing), a processor just connected does not.
    void masterVolumesPlayed_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");  // written, or answered to a read
        QTest::addColumn<int>("played"); // the mic master volume afterwards; -1: not known
        QTest::newRow("written") << int(OpSet) << int(GroupMasterVolume) << 1 << 30 << 30;
        QTest::newRow("read") << int(OpRead) << int(GroupMasterVolume) << 1 << 40 << 40;
        // An answer of 200 is beyond the fader's range, so the mic master volume stays unknown
        // after the read.
        QTest::newRow("read beyond the fader") << int(OpRead) << int(GroupMasterVolume) << 1 << 200 << -1;
        // Address 0 is another volume group, so the mic master volume checked at index 1 is not
        // set.
        QTest::newRow("another group's") << int(OpSet) << int(GroupMasterVolume) << 0 << 30 << -1;
        // A read of the power-on upper limit at the same address is a limit, not the volume
        // played.
        QTest::newRow("its upper limit") << int(OpRead) << int(GroupPowerOnUpper) << 1 << 40 << -1;
    }
    void masterVolumesPlayed() {
        QFETCH(int, op);
        QFETCH(int, group);
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(int, played);
        const std::optional<int> expected = played >= 0 ? std::optional<int>(played) : std::nullopt;
        ProcessorMirror mirror;
        const bool read = op == OpRead;
        // A read sends value 0 and gets the value back as its answer; a write sends the value and
        // gets AckByte.
        mirror.take(CommandFrame(std::uint8_t(op), std::uint8_t(group), 0, std::uint8_t(address),
                                 std::uint8_t(read ? 0 : value)),
                    QByteArray(1, char(read ? value : AckByte)));
        QCOMPARE(mirror.masterVolume(1), expected);
        mirror.doubtAnswers();
        QCOMPARE(mirror.masterVolume(1), expected);
        // forget clears the volume in every row, including the rows where it was written or read.
        mirror.forget();
        QCOMPARE(mirror.masterVolume(1), std::nullopt);
    }

    // The table of the states, on the wire: each row's actions, then what the panel
    // knows. A row ends with the settings that are only in the panel.
    void stateAfterActions_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("onlyInPanel");
        using S = ProcessorStep::State;
        QTest::newRow("connected, never read") << QStringList{} << int(S::NotKnown) << QStringList{};
        QTest::newRow("read") << QStringList{"read"} << int(S::InStep) << QStringList{};
        QTest::newRow("uploaded") << QStringList{"upload"} << int(S::InStep) << QStringList{};
        QTest::newRow("read, a fader moved (written at once)")
            << QStringList{"read", "fader"} << int(S::InStep) << QStringList{};
        // Lock toggles only in the panel, so LOCK alone differs from the processor after a full
        // read.
        QTest::newRow("read, Lock (writes nothing)")
            << QStringList{"read", "lock"} << int(S::OnlyInPanel) << QStringList{"LOCK"};
        QTest::newRow("read, a power-on field (writes nothing)")
            << QStringList{"read", "power-on"} << int(S::OnlyInPanel) << QStringList{"VOL1.0"};
        // A full upload after the Lock change brings the processor back in step.
        QTest::newRow("read, Lock, uploaded")
            << QStringList{"read", "lock", "upload"} << int(S::InStep) << QStringList{};
        // The import changes Music mode 3 slot 3 and flips the exciter, in that reported order.
        QTest::newRow("read, imported")
            << QStringList{"read", "import"} << int(S::OnlyInPanel) << QStringList{"Music3.3", "EX"};
        // The fader write reaches the processor at once. Reset then changes Mic mode 0 slot 2 in
        // the panel only.
        QTest::newRow("read, a fader moved, Reset (writes nothing)")
            << QStringList{"read", "fader", "reset"} << int(S::OnlyInPanel) << QStringList{"Mic0.2"};
        // After dropLink nothing is written, so the offline fader move stays in the panel.
        QTest::newRow("read, link lost, a fader moved offline")
            << QStringList{"read", "lose", "fader"} << int(S::OnlyInPanel) << QStringList{"Mic0.2"};
        // A reconnection discards what was read before, so the state goes back to not known.
        QTest::newRow("read, connected again")
            << QStringList{"read", "reconnect"} << int(S::NotKnown) << QStringList{};
    }
    void stateAfterActions() {
        QFETCH(QStringList, actions);
        QFETCH(int, state);
        QFETCH(QStringList, onlyInPanel);
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device}, ShortTimings(), true);
        QVERIFY(connectNow(panel.connection));
        // Waits for the connection's own traffic to end before the actions begin.
        QVERIFY(settled(panel.link));
        runActions(panel, actions);
        // The panel's settings are weighed against what the session's mirror learned on the wire.
        const ProcessorStep step = compareWithProcessor(panel.state, panel.session.mirror());
        QCOMPARE(int(step.state), state);
        QCOMPARE(keysOnlyInPanel(step), onlyInPanel);
    }

    // The key position is never read: known from the key changes the processor
    // acknowledged, and natural for the first processor of a session; any doubt makes it
    // not known, and the sign says so instead of in step.
    void keyPositionKnownOnlyWhenAcknowledged_data() {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("state");
        using S = ProcessorStep::State;
        QTest::newRow("first connection") << QStringList{} << QStringList{"read"} << int(S::InStep);
        QTest::newRow("key acknowledged") << QStringList{} << QStringList{"read", "key"} << int(S::InStep);
        // The simulator refuses key changes, so the acknowledgement the key position depends on
        // never comes.
        QTest::newRow("key refused") << QStringList{"--refuse-key"} << QStringList{"read", "key"}
                                     << int(S::KeyNotKnown);
        // The read after reconnecting does not restore the key position, since the key is never
        // read.
        QTest::newRow("connected again")
            << QStringList{} << QStringList{"read", "reconnect", "read"} << int(S::KeyNotKnown);
        QTest::newRow("connected again, key chosen")
            << QStringList{} << QStringList{"read", "reconnect", "read", "key"} << int(S::InStep);
        // The simulator goes silent, so the key change gets no answer.
        QTest::newRow("key timed out")
            << QStringList{"--silent-after", "212"} << QStringList{"read", "key"} << int(S::KeyNotKnown);
    }
    void keyPositionKnownOnlyWhenAcknowledged() {
        QFETCH(QStringList, simArgs);
        QFETCH(QStringList, actions);
        QFETCH(int, state);
        SimProcess sim;
        QVERIFY(sim.start(simArgs));
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        runActions(panel, actions);
        QCOMPARE(int(compareWithProcessor(panel.state, panel.session.mirror()).state), state);
    }

private:
    // After every action the link must settle, so each later action and the final comparison see a
    // quiet line. A name not listed runs no action, only the settle check.
    void runActions(Panel& panel, const QStringList& actions) {
        for (const QString& action : actions) {
            if (action == "read") {
                QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
            } else if (action == "upload") {
                QCOMPARE(uploadAll(panel.bulk), TransferResult::Completed);
            } else if (action == "fader") {
                // Moves Mic slot 2 to 15; the stateAfterActions rows report this as Mic0.2.
                panel.edits.FaderWrite(Bank::Mic, 2, 15);
            } else if (action == "lock") {
                QCOMPARE(panel.edits.toggleLock(), ToggleOutcome::Toggled);
            } else if (action == "power-on") {
                QVERIFY(panel.state.setPowerOnSpin(powerOnFieldOf(GlobalSetting::PowerOnLower, 1), 25));
            } else if (action == "import") {
                // The import edits a copy of the panel's state, saves it to a file in a temporary
                // folder and imports it back into panel.state, so the panel changes without
                // anything being written. The folder is removed at the end of this branch.
                QTemporaryDir dir;
                PanelState changed;
                changed.assign(panel.state);
                changed.setBankValue(Bank::Music, 3, 3, 4);
                changed.setExciter(!changed.exciter());
                QVERIFY(SavePresetFile(changed, dir.filePath("p.txt")).ok());
                QVERIFY(ImportPresetFile(panel.state, dir.filePath("p.txt")).ok());
            } else if (action == "reset") {
                panel.edits.reset();
            } else if (action == "lose") {
                // Drops the link without reconnecting, so later edits happen offline.
                panel.link.dropLink();
            } else if (action == "reconnect") {
                // Drops the link and connects again at once, giving the session a new processor
                // connection.
                panel.link.dropLink();
                QVERIFY(connectNow(panel.connection));
            } else if (action == "key") {
                panel.edits.keyChange(7);
                // Waits up to 5000 ms until no answer is awaited and no key fallback is pending,
                // so the outcome of the key change is settled before the comparison.
                QVERIFY(waitUntil(
                    [&panel] { return !panel.link.waiting() && !panel.edits.keyFallbackPending(); }, 5000));
            }
            QVERIFY(settled(panel.link));
        }
    }
};

// Runs the slots under a console application, whose event loop drives the link and the simulator.
QTEST_GUILESS_MAIN(ProcessorMirrorTest)
#include "tst_ProcessorMirror.moc"
