/*
 * Drives the panel's serial link against a simulated processor on pseudo-terminals: port scans,
 * model checks, bulk read and upload, connect-time synchronisation, live edits, keep-alive echoes
 * and the ways a link is lost. Each test starts a SimProcess, SilentPty devices or both, and hands
 * their device paths to a Panel. It then checks three things: what the simulator received, as hex
 * text per frame in sim.frames(), what the panel's state now holds, and which statuses and
 * messages the panel reported. CommLog is one shared instance, so init clears it and turns it off
 * before every test; only tests that enable it see log text.
 */
#include "core/link/CommLog.h"
#include "core/texts/Texts.h"
#include "LinkTestSupport.h"
#include "SimHelper.h"

#include <functional>
#include <QElapsedTimer>
#include <QSignalSpy>

using namespace ktv;

namespace {

// Built once when the test binary starts. Tests compare panel.messages with it both for an answer
// time-out and for a link given up without echo.
const QString TimeoutText = LinkTimeoutMessage.translated();

} // namespace

class LinkSimTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test slot. Without the reset, entries from an earlier test would stay in
    // the shared log and break the exact text comparisons.
    void init() {
        CommLog::instance().reset();
        CommLog::instance().setEnabled(false);
    }

    void identifyAndConnect() {
        SimProcess sim;
        QVERIFY(sim.start());
        // Enabled only here, after init turned it off, so the log holds just this connect: the
        // hint, the identify frame and the model byte received.
        CommLog::instance().setEnabled(true);
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        QVERIFY(panel.link.connected());
        QCOMPARE(panel.link.statusText(), StatusConnected.translated());
        // With the default Panel arguments a connect sends nothing after the identify. The tests
        // that pass true as the third argument see synchronisation frames follow it.
        QCOMPARE(sim.frames(), QStringList({"CD E2 00 00 00 6E"}));
        QCOMPARE(CommLog::instance().text(),
                 CommLog::hint() + CommLog::frameEntry(CommandFrame(OpIdentify, 0, 0, 0, ModelByte)) +
                     CommLog::receivedEntry(ModelByte));
        // The connect hook runs once per successful connect. modelMismatch expects 0 runs and
        // echoMissingDropsAndReconnects expects 2.
        QCOMPARE(panel.hookRuns, 1);
    }

    // Two silent devices first: each costs one probe time-out, the third answers,
    // and the ports after it are never tried.
    void connectsOnTheThirdPort() {
        // The fourth device comes after the answering simulator, so it shows whether the scan
        // stops at the first answer.
        SilentPty first, second, fourth;
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({first.device, second.device, sim.device, fourth.device});
        QElapsedTimer clock;
        clock.start();
        QVERIFY(panel.connection.ConnectDevice());
        // Each silent port costs at least one probe time-out, so two of them put the elapsed time
        // at or above twice probeTimeout.
        QVERIFY(clock.elapsed() >= 2 * ShortTimings().probeTimeout);
        // The raw bytes of the identify command. SilentPty reports the bytes it received, not hex
        // text.
        const QByteArray identify("\xCD\xE2\x00\x00\x00\x6E", 6);
        QCOMPARE(first.received(), identify);
        QCOMPARE(second.received(), identify);
        QCOMPARE(fourth.received(), QByteArray());
        // The panel's own comment on this line says probe time-outs are silent. They also add no
        // status of their own: the only status reported is the final connected one.
        QVERIFY(panel.messages.isEmpty()); // probe time-outs are silent
        QCOMPARE(panel.statuses, QStringList({StatusConnected.translated()}));
    }

    // A model byte that was waiting on the line before the port was set up is not an
    // answer to the identify command.
    void bytesBeforeConfigurationAreDiscarded() {
        SilentPty stale;
        // Writes two bytes into the master side before the panel opens and configures the slave.
        // They sit on the line waiting to be read.
        QCOMPARE(::write(stale.master, "\x6E\x6E", 2), 2);
        Panel panel({stale.device});
        // SilentPty never answers, so the connect can only fail if the stale bytes were dropped
        // rather than taken as the model reply.
        QVERIFY(!panel.connection.ConnectDevice());
        // (The terminal may echo the stale bytes back before it is put in raw mode.)
        QVERIFY(stale.received().endsWith(QByteArray("\xCD\xE2\x00\x00\x00\x6E", 6)));
    }

    void missingPortsAreSkipped() {
        SimProcess sim;
        QVERIFY(sim.start());
        // A path that cannot be opened comes first. The scan must move on to the simulator instead
        // of stopping at the open error.
        Panel panel({"/dev/ktv-no-such-port", sim.device});
        QVERIFY(panel.connection.ConnectDevice());
    }

    void modelMismatch() {
        SimProcess sim;
        // Starts the simulator with a different model value, so its reply to the identify does not
        // match.
        QVERIFY(sim.start({"--model", "0"}));
        Panel panel({sim.device});
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!panel.connection.ConnectDevice());
        // On a wrong model, ConnectDevice waits at least mismatchPause before it returns false.
        QVERIFY(clock.elapsed() >= ShortTimings().mismatchPause);
        // The wrong-model status is shown first and then replaced by disconnected. The port is
        // closed and the hook is not run.
        QCOMPARE(panel.statuses,
                 QStringList({StatusWrongModel.translated(), StatusDisconnected.translated()}));
        QVERIFY(!panel.link.connected());
        QVERIFY(!panel.link.port().isOpen());
        QCOMPARE(panel.hookRuns, 0);
    }

    void noPortsAtAll() {
        // A default-constructed Panel has an empty port list, so ConnectDevice has nothing to try.
        Panel panel; // no ports at all
        QVERIFY(!panel.connection.ConnectDevice());
        QCOMPARE(panel.link.statusText(), StatusDisconnected.translated());
    }

    void readAllFrames() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        // The processor holds other settings than the panel's defaults.
        panel.edits.selectMusicMode(2);
        // Writes 13 to the processor for music mode 2, slot 3. FactoryReset then puts only the
        // panel back to defaults, so the read must bring the 13 back from the processor.
        panel.edits.FaderWrite(Bank::Music, 3, 13);
        panel.state.FactoryReset();
        QSignalSpy progress(&panel.link, &DeviceLink::progressChanged);
        QSignalSpy refreshed(&panel.state, &PanelState::shownValuesChanged);
        // Frames already received (the identify and the edit frames), so only the read's own
        // frames are counted.
        const int before = sim.frames().size();
        QCOMPARE(panel.bulk.ReadAllFromDevice(), TransferResult::Completed);
        const QStringList frames = sim.frames().mid(before);
        QCOMPARE(frames.size(), 211);
        QCOMPARE(frames.size(), ReadAllFrames); // the count the progress is measured against
        QCOMPARE(frames.first(), QStringLiteral("CD 01 00 00 00 00"));
        QCOMPARE(frames.last(), QStringLiteral("CD 01 03 00 02 00"));
        // Progress is reported every fifth frame and once at the end. 211 / 5 gives 42 reports,
        // plus the last makes 43. The first report, after 5 of 211 frames, is 5 × 100 / 211 ≈ 2.4,
        // which shows as 2.
        QCOMPARE(progress.count(), 43); // every fifth frame and the last
        QCOMPARE(progress.first().first().toInt(), 2);
        QCOMPARE(progress.last().first().toInt(), 100);
        QVERIFY(refreshed.count() >= 1);
        // Mode 2 got the processor's 13, while mode 1 slot 3 keeps the default 10 on both sides.
        QCOMPARE(int(panel.state.bankValue(Bank::Music, 2, 3)), 13);
        QCOMPARE(int(panel.state.bankValue(Bank::Music, 1, 3)), 10);
        // After the read completes, the link no longer counts a bulk transfer as running.
        QVERIFY(!panel.link.bulkActive());
    }

    void uploadAllFrames() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        // Mute on and no input selected are not the defaults, so the upload frames must carry
        // these values.
        panel.state.setMute(true);
        panel.state.setInputSelect(NoInputSelected);
        const int before = sim.frames().size();
        QCOMPARE(panel.bulk.UploadAllToDevice(), TransferResult::Completed);
        const QStringList frames = sim.frames().mid(before);
        // The upload sends one frame more than the read's 211. It ends with a closing frame of its
        // own.
        QCOMPARE(frames.size(), 212);
        QCOMPARE(frames.size(), UploadAllFrames);
        QCOMPARE(frames.first(), QStringLiteral("CD 00 00 00 00 0A")); // MUSIC1 slot 0 holds 10
        QCOMPARE(frames[207], QStringLiteral("CD 00 07 00 00 01"));    // MUTE on
        QCOMPARE(frames[210], QStringLiteral("CD 00 0C 00 00 03"));    // no input selected
        QCOMPARE(frames.last(), QStringLiteral("CD EF 00 00 00 00"));
        QCOMPARE(panel.link.progress(), 100);
    }

    // Read what was uploaded into a fresh panel: every transferred setting is equal.
    void uploadThenReadRoundTrips() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel writer({sim.device});
        QVERIFY(writer.connection.ConnectDevice());
        // Gives every bank, mode and slot a varied value from 0 to 59, so a value sent to or read
        // from the wrong place would show. For example, mode 2 slot 3 gets (14 + 9) % 60 = 23.
        for (Bank bank : AllBanks)
            for (int mode = 0; mode < modeCount(bank); ++mode)
                for (int slot = 0; slot < slotCount(bank); ++slot)
                    writer.state.setBankValue(bank, mode, slot, std::uint8_t((mode * 7 + slot * 3) % 60));
        writer.state.setExciter(true);
        writer.state.setLock(true);
        writer.state.setInputSelect(2);
        writer.state.setMute(true);
        // Three power-on fields get non-default values. The loop after the read compares every
        // power-on field, not just these.
        writer.state.setPowerOnSpin(1, 70);
        writer.state.setPowerOnSpin(0, 55);
        writer.state.setPowerOnSpin(8, 6);
        QCOMPARE(writer.bulk.UploadAllToDevice(), TransferResult::Completed);
        // Closes the first panel's port so the second panel can open the same simulator device.
        writer.link.ClosePort();

        // A fresh panel starts from defaults, so any setting the read fails to bring back differs
        // from the writer's.
        Panel reader({sim.device});
        QVERIFY(reader.connection.ConnectDevice());
        QCOMPARE(reader.bulk.ReadAllFromDevice(), TransferResult::Completed);
        QVERIFY(reader.state.banks() == writer.state.banks());
        for (int k = 0; k < PowerOnFieldCount; ++k)
            QCOMPARE(reader.state.powerOnField(k), writer.state.powerOnField(k));
        QCOMPARE(reader.state.inputSelect(), 2);
        QVERIFY(reader.state.exciter() && reader.state.lock() && reader.state.mute());
    }

    // Each row gives an echo preset index, the number of frames the synchronisation sends after
    // the identify, and the last echo frame. The EFF2 preset sends two frames more than KTV1.
    void syncAfterConnect_data() {
        QTest::addColumn<int>("echoIndex");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("lastEchoFrame");
        QTest::newRow("KTV1") << 0 << 42 << "CD 02 02 00 51 3F";
        QTest::newRow("EFF2") << 3 << 44 << "CD 02 02 15 6F 50";
    }
    void syncAfterConnect() {
        QFETCH(int, echoIndex);
        QFETCH(int, total);
        QFETCH(QString, lastEchoFrame);
        SimProcess sim;
        QVERIFY(sim.start());
        // The third argument makes ConnectDevice run the synchronisation. Its frames follow the
        // identify in sim.frames().
        Panel panel({sim.device}, ShortTimings(), true);
        panel.edits.SelectEchoPreset(echoIndex);
        panel.edits.selectMusicMode(4);
        // A power-on upper limit below the processor's master volume of 30.
        panel.state.setPowerOnText(3, "10");
        QVERIFY(panel.state.ValidatePowerOnField(3));
        panel.state.setPowerOnText(4, "25");
        QVERIFY(panel.state.ValidatePowerOnField(4));
        QVERIFY(panel.connection.ConnectDevice());
        // Drops the identify frame so only the synchronisation frames remain.
        const QStringList frames = sim.frames().mid(1);
        QCOMPARE(frames.size(), total);
        // syncFrames gives the expected count from the echo selector, so the panel's own count
        // agrees with what the simulator received.
        QCOMPARE(frames.size(), syncFrames(panel.state.echoSelector()));
        QCOMPARE(frames.first(), QStringLiteral("CD 02 00 04 00 0A"));
        // In both rows the echo frames come eighth from the end, followed by seven more frames.
        QCOMPARE(frames[total - 8], lastEchoFrame);
        QCOMPARE(frames[total - 7], QStringLiteral("CD 01 06 00 00 00"));
        QCOMPARE(frames.last(), QStringLiteral("CD 01 0C 00 00 00"));
        // The processor's master volume of 30 is held to the upper limit of 25 typed into field 4.
        QCOMPARE(panel.state.masterVolume(1), 25);
        QCOMPARE(panel.state.masterVolume(0), 20);
        QCOMPARE(panel.link.progress(), 100);
    }

    // Which frame each edit writes, and where it is stored.
    void liveEdits_data() {
        // Each row names an edit and lists every frame it must write after the identify. An empty
        // list means the edit writes nothing to the line.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("expected");
        // The fader write for music mode 2, slot 3, value 13. The value appears in hex as the last
        // field, 0D.
        QTest::newRow("MUSIC3 1KHz to 13") << "music" << QStringList{"CD 02 00 02 03 0D"};
        QTest::newRow("EFF2 row") << "eff" << QStringList{"CD 02 02 15 52 05"};
        QTest::newRow("SUB Invert on") << "subinvert" << QStringList{"CD 02 00 00 1C 01"};
        // Master volume 1 asked for 70 but limited to 60 by the power-on field. The last field,
        // 3C, is 60 in hex.
        QTest::newRow("mic master volume limited") << "mastervolume" << QStringList{"CD 02 06 00 01 3C"};
        QTest::newRow("input AUX") << "input" << QStringList{"CD 02 0C 00 00 02"};
        QTest::newRow("EX on") << "exciter" << QStringList{"CD 02 0A 00 00 01"};
        QTest::newRow("key #2") << "key" << QStringList{"CD 02 0B 00 00 07"};
        QTest::newRow("mute on, then off") << "mute" << QStringList{"CD 02 07 00 00 01", "CD 02 07 00 00 00"};
        // Lock and reset change only the panel's state and send no frame.
        QTest::newRow("lock") << "lock" << QStringList{};
        QTest::newRow("reset") << "reset" << QStringList{};
    }
    void liveEdits() {
        QFETCH(QString, edit);
        QFETCH(QStringList, expected);
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        LiveEdits& e = panel.edits;
        PanelState& s = panel.state;
        if (edit == "music") {
            s.setMusicMode(2);
            QVERIFY(e.FaderWrite(Bank::Music, 3, 13));
            // Only the current music mode takes the value; the other five modes keep the default
            // 10.
            for (int mode = 0; mode < 6; ++mode)
                QCOMPARE(int(s.bankValue(Bank::Music, mode, 3)), mode == 2 ? 13 : 10);
        } else if (edit == "eff") {
            // Echo selector 21 is the EFF2 row. Its values are stored in EFF mode 1, and the mode
            // byte 21 appears in the frame as 15 hex.
            s.setEchoSelector(21);
            QVERIFY(e.FaderWrite(Bank::Eff, 0, 5));
            QCOMPARE(int(s.bankValue(Bank::Eff, 1, 0)), 5);
            QCOMPARE(int(s.bankValue(Bank::Eff, 0, 0)), 8);
        } else if (edit == "subinvert") {
            // Slot 17 of the current music mode, mode 0, is set to 1.
            QVERIFY(e.musicSwitchWrite(17, true));
            QCOMPARE(int(s.bankValue(Bank::Music, 0, 17)), 1);
        } else if (edit == "mastervolume") {
            s.setPowerOnText(4, "60");
            QVERIFY(s.ValidatePowerOnField(4));
            // masterVolumeWrite returns the value actually written, after the limit is applied.
            QCOMPARE(e.masterVolumeWrite(1, 70), 60);
            QCOMPARE(s.masterVolume(1), 60);
        } else if (edit == "input") {
            e.selectInput(2);
        } else if (edit == "exciter") {
            e.setExciter(true);
        } else if (edit == "key") {
            e.keyChange(7);
            // Gives the simulator time to refuse the key. It accepts, so the position stays 7.
            QTest::qWait(100);
            QCOMPARE(s.keyPosition(), 7); // accepted: stays
        } else if (edit == "mute") {
            // toggleMute returns an empty string on success. Two toggles write on and then off and
            // end unmuted.
            QCOMPARE(e.toggleMute(), QString());
            QCOMPARE(e.toggleMute(), QString());
            QVERIFY(!s.mute());
        } else if (edit == "lock") {
            QCOMPARE(e.toggleLock(), QString());
            QVERIFY(s.lock());
        } else if (edit == "reset") {
            s.setMusicMode(3);
            s.setBankValue(Bank::Music, 3, 0, 1);
            // reset returns the done message and restores the default 10. It keeps the selected
            // music mode 3 and writes nothing.
            QCOMPARE(e.reset(), ResetDoneMessage.translated());
            QCOMPARE(s.musicMode(), 3);
            QCOMPARE(int(s.bankValue(Bank::Music, 3, 0)), 10);
        }
        // Every frame after the identify must match the row exactly, including none at all.
        QCOMPARE(sim.frames().mid(1), expected);
        QVERIFY(panel.link.connected());
    }

    void valueGlobalStoresEveryMode() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        panel.state.setMicMode(4);
        // The fourth argument stores the value in every mic mode. Only one frame is written, for
        // the current mic mode 4 (prefix CD 02 01 04).
        QVERIFY(panel.edits.FaderWrite(Bank::Mic, 8, 2, true));
        for (int mode = 0; mode < 6; ++mode)
            QCOMPARE(int(panel.state.bankValue(Bank::Mic, mode, 8)), 2);
        QCOMPARE(sim.frames().mid(1).size(), 1);
        QVERIFY(sim.frames().last().startsWith("CD 02 01 04 "));
    }

    void modeSelections_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("prefix");
        // kind chooses the drop-down: 0 music, 1 mic, 2 echo preset. count is the frames the
        // selection writes. prefix is the bank and mode bytes every one of them must start with.
        QTest::newRow("MUSIC4") << 0 << 3 << 18 << "CD 02 00 03 ";
        QTest::newRow("MIC2") << 1 << 1 << 9 << "CD 02 01 01 ";
        QTest::newRow("KTV2") << 2 << 1 << 8 << "CD 02 02 01 ";
        QTest::newRow("EFF2") << 2 << 3 << 10 << "CD 02 02 15 ";
    }
    void modeSelections() {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, prefix);
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        QSignalSpy busy(&panel.edits, &LiveEdits::busyChanged);
        const bool ok = kind == 0   ? panel.edits.selectMusicMode(index)
                        : kind == 1 ? panel.edits.selectMicMode(index)
                                    : panel.edits.SelectEchoPreset(index);
        QVERIFY(ok);
        const QStringList frames = sim.frames().mid(1);
        QCOMPARE(frames.size(), count);
        for (const QString& f : frames)
            QVERIFY2(f.startsWith(prefix), qPrintable(f));
        if (kind == 2)
            QCOMPARE(frames[0].mid(12, 2), QStringLiteral("52")); // Echo-A Rep
        // busyChanged fires exactly twice around a selection.
        QCOMPARE(busy.count(), 2);
    }

    void offlineEditsWriteNothing() {
        // A Panel with no ports is not connected. Edits change only the panel's state and must
        // still succeed.
        Panel panel;
        panel.state.setMusicMode(1);
        QVERIFY(panel.edits.FaderWrite(Bank::Music, 0, 4));
        QCOMPARE(int(panel.state.bankValue(Bank::Music, 1, 0)), 4);
        QVERIFY(panel.edits.selectMicMode(3));
        QCOMPARE(panel.state.micMode(), 3);
        // Even offline, the request of 90 comes back as 80, so the limit is applied whether or not
        // anything is written.
        QCOMPARE(panel.edits.masterVolumeWrite(0, 90), 80);
    }

    // simArgs makes the simulator fail at a given frame. failedFrame is where the panel must
    // report the failure. portLost is how many portLost signals are expected.
    void failures_data() {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<int>("failedFrame");
        QTest::addColumn<int>("portLost");
        // The identify frame is the first the processor sees.
        QTest::newRow("time-out at read frame 50") << QStringList{"--silent-after", "50"} << 50 << 0;
        QTest::newRow("hang-up at read frame 30") << QStringList{"--hangup-after", "30"} << 30 << 1;
    }
    void failures() {
        QFETCH(QStringList, simArgs);
        QFETCH(int, failedFrame);
        QFETCH(int, portLost);
        SimProcess sim;
        QVERIFY(sim.start(simArgs));
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        // The processor holds other values than the panel, so a half-read would show.
        panel.state.setBankValue(Bank::Music, 0, 0, 99);
        // A copy of the panel's settings before the failed read, for the comparison after it.
        PanelState before;
        before.assign(panel.state);
        QSignalSpy refreshed(&panel.state, &PanelState::shownValuesChanged);
        QSignalSpy lostPort(&panel.link.port(), &SerialPort::portLost);
        // Both a time-out and a hang-up end the read with LinkLost and report the frame where it
        // stopped.
        QCOMPARE(panel.bulk.ReadAllFromDevice(), TransferResult::LinkLost);
        QCOMPARE(lostPort.count(), portLost); // a hang-up is seen at once, not by time-out
        QCOMPARE(panel.bulk.failedFrame(), failedFrame);
        // Either failure shows the time-out message, exactly once.
        QCOMPARE(panel.messages, QStringList{TimeoutText});
        QVERIFY(!panel.link.connected());
        QCOMPARE(panel.link.statusText(), StatusDisconnected.translated());
        QVERIFY(!panel.link.port().isOpen());
        // A read that stops early changes nothing: the faders keep showing what the
        // panel holds.
        QVERIFY(panel.state.sameSettings(before));
        // shownValuesChanged never fires, because the read stopped before anything was applied to
        // the panel's state.
        QCOMPARE(refreshed.count(), 0);
        QVERIFY(!panel.link.bulkActive());
        // Waits for any further report. The message count must stay at one after the link is down.
        QTest::qWait(300);
        QCOMPARE(panel.messages.size(), 1);
    }

    void keepAliveWithEcho() {
        SimProcess sim;
        QVERIFY(sim.start());
        CommLog::instance().setEnabled(true);
        Panel panel({sim.device});
        // start runs the background scan and keep-alive instead of a one-off ConnectDevice. QTRY
        // then waits for the connection.
        panel.connection.start();
        QTRY_VERIFY(panel.link.connected());
        QTest::qWait(700);
        QVERIFY(panel.link.connected());
        QVERIFY(panel.messages.isEmpty());
        // sim.trace() records the keep-alive bytes as FC. At least three in this wait means
        // keep-alives keep going while echoes come back.
        QVERIFY(sim.trace().count("FC") >= 3);
        QVERIFY(CommLog::instance().text().contains(CommLog::syncEntry() + CommLog::receivedEntry(SyncByte)));
    }

    // Missing echo: the link is given up once, then found again by a full scan that
    // runs the connect hook again.
    void echoMissingDropsAndReconnects() {
        SimProcess sim;
        // The simulator answers the identify but never echoes keep-alives, so the link is given up
        // after the echo time-out.
        QVERIFY(sim.start({"--no-echo"}));
        Panel panel({sim.device}, ShortTimings(), true);
        panel.connection.start();
        QTRY_VERIFY(panel.link.connected());
        QTRY_COMPARE(panel.messages.size(), 1);
        QCOMPARE(panel.messages.first(), TimeoutText);
        QTRY_COMPARE(panel.hookRuns, 2);
        // One identify for the first connect and one for the reconnect, matching the two hook
        // runs.
        QCOMPARE(sim.frames().count("CD E2 00 00 00 6E"), 2);
    }

    // The scan goes on while the loss message is up (a modal box runs its own event
    // loop): the link comes back behind the message, and a second loss meanwhile
    // shows no second message.
    void scanGoesOnWhileLossIsShown() {
        SimProcess sim;
        QVERIFY(sim.start({"--no-echo"}));
        const QString identify = QStringLiteral("CD E2 00 00 00 6E");
        Panel panel({sim.device}, ShortTimings(), true);
        int identifiesAtLoss = -1;
        bool backBehindMessage = false, backAgain = false;
        // A modal box: its own event loop, here until `done` holds (at most 5 s).
        const auto boxUntil = [](const std::function<bool()>& done) {
            QEventLoop box;
            QTimer check;
            QObject::connect(&check, &QTimer::timeout, &box, [&] {
                if (done())
                    box.quit();
            });
            check.start(ShortTimings().scanInterval / 4);
            QTimer::singleShot(5000, &box, &QEventLoop::quit);
            box.exec();
        };
        connect(&panel.link, &DeviceLink::linkLost, &panel.link, [&] {
            // Any later linkLost returns at once, including the one from dropLink inside this
            // handler. That keeps the nested loops from stacking.
            if (identifiesAtLoss >= 0)
                return; // a second message: counted by panel.messages
            // Identify frames seen up to the first loss. One means the loss came after the first
            // connect.
            identifiesAtLoss = int(sim.frames().count(identify));
            boxUntil([&] { return panel.link.connected(); });
            backBehindMessage = panel.link.connected();
            // Drops the link again while the first loss is still being reported, inside the nested
            // loop.
            panel.link.dropLink(); // a second loss while the message is up
            boxUntil([&] { return panel.link.connected() && sim.frames().count(identify) >= 3; });
            backAgain = panel.link.connected();
            // Stops the scan once both reconnects are seen, so nothing runs on after the handler
            // returns.
            panel.connection.stop();
        });
        panel.connection.start();
        // Waits until the handler has run and the loss report has finished, up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(identifiesAtLoss >= 0 && !panel.link.reportingLoss(), 15000);
        QCOMPARE(identifiesAtLoss, 1);
        QVERIFY(backBehindMessage);
        QVERIFY(backAgain); // found again after the second loss too, still behind the message
        QCOMPARE(panel.messages, QStringList{TimeoutText});
    }

    void processorGoneWhileIdle() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        // Stops the simulator while the panel is idle. The panel must notice and give up the link
        // with a single message.
        sim.stop();
        QTRY_COMPARE(panel.messages.size(), 1);
        QVERIFY(!panel.link.connected());
        // Waits for any repeated report, then checks that the message count is still one.
        QTest::qWait(200);
        QCOMPARE(panel.messages.size(), 1);
    }

    void keyResetFromTheLine() {
        SimProcess sim;
        // The simulator sends a key reset on its own at intervals given by the argument.
        QVERIFY(sim.start({"--key-reset-every", "100"}));
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        panel.edits.keyChange(9);
        QCOMPARE(panel.state.keyPosition(), 9);
        // The panel follows the reset from the line back to NaturalKey. It sends no frame in
        // reply, as the frame check shows.
        QTRY_COMPARE(panel.state.keyPosition(), NaturalKey);
        QCOMPARE(sim.frames().mid(1), QStringList{"CD 02 0B 00 00 09"}); // nothing sent back
    }

    void refusedKeyFallsBack() {
        SimProcess sim;
        // The simulator refuses every key change.
        QVERIFY(sim.start({"--refuse-key"}));
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice());
        panel.edits.keyChange(2);
        // Right after the refused change a fallback is pending. Later the key returns to
        // NaturalKey and the link stays up.
        QVERIFY(panel.edits.keyFallbackPending());
        QTRY_COMPARE(panel.state.keyPosition(), NaturalKey);
        QVERIFY(panel.link.connected());
    }

    // Nobody reads the simulator's answers (a hung panel that keeps the device open):
    // once the terminal's queue is full the answers are lost, as on a real line, and
    // the simulator keeps reading and stops when asked.
    void simAnswersNobodyReads() {
        SimProcess sim;
        QVERIFY(sim.start());
        // Opens the simulator device directly, without a panel, and never reads from it.
        const int fd = ::open(qPrintable(sim.device), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        // A thousand identify frames, 6000 bytes per write. Each one draws an answer from the
        // simulator.
        const QByteArray frames = QByteArray("\xCD\xE2\x00\x00\x00\x6E", 6).repeated(1000);
        int written = 0;
        QElapsedTimer stalled;
        stalled.start();
        // Far more answers than the terminal holds (about 20 kB here).
        while (written < 40 * frames.size() && stalled.elapsed() < 2000) {
            // The descriptor is non-blocking, so a full queue makes write return without writing
            // anything, and the loop waits.
            const ssize_t n = ::write(fd, frames.constData(), size_t(frames.size()));
            if (n > 0) {
                written += int(n);
                stalled.restart();
            } else {
                QTest::qWait(10);
            }
        }
        ::close(fd);
        QVERIFY(written >= 40 * frames.size()); // the simulator kept reading
        // terminate must end the simulator within three seconds, even after the flood of unread
        // answers.
        sim.process.terminate();
        QVERIFY(sim.process.waitForFinished(3000));
    }

    // Noise during a read or upload: the transfer fails with the read error instead
    // of taking noise for answers, and the read leaves the panel as it was.
    void transferOnNoisyLineFails() {
        SimProcess sim;
        // The argument makes the simulator put noise on the line.
        QVERIFY(sim.start({"--noise-every", "3"}));
        Panel panel({sim.device});
        // One retry is allowed, because the first connect may fail on the noisy line.
        QVERIFY(panel.connection.ConnectDevice() || panel.connection.ConnectDevice());
        panel.state.setBankValue(Bank::Music, 0, 0, 99);
        PanelState before;
        before.assign(panel.state);
        // Noise during a transfer ends it as ReadError. The read leaves the panel's settings as
        // they were.
        QCOMPARE(panel.bulk.ReadAllFromDevice(), TransferResult::ReadError);
        QVERIFY(panel.state.sameSettings(before));
        QCOMPARE(panel.bulk.UploadAllToDevice(), TransferResult::ReadError);
        // A read error does not drop the link or show a message.
        QVERIFY(panel.link.connected());
        QVERIFY(panel.messages.isEmpty());
    }

    // Noise on the line between acknowledged writes changes nothing.
    void noiseIsIgnored() {
        SimProcess sim;
        QVERIFY(sim.start({"--noise-every", "3"}));
        Panel panel({sim.device});
        QVERIFY(panel.connection.ConnectDevice() || panel.connection.ConnectDevice());
        // Three mode selections, each a series of acknowledged writes, all succeed with noise
        // between them.
        for (int i = 0; i < 3; ++i)
            QVERIFY(panel.edits.selectMusicMode(i));
        QVERIFY(panel.link.connected());
        QVERIFY(panel.messages.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(LinkSimTest)
#include "tst_linksim.moc"
