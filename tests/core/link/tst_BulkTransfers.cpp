// Read all, upload all and the connect-time synchronisation: what may fail them over the
// in-memory port, and every frame against the simulated processor.

#include "core/link/BulkTransfers.h"
#include "core/link/CommLog.h"
#include "core/link/ProcessorMirror.h"
#include "core/params/PanelState.h"
#include "core/texts/Texts.h"
#include "tests/core/link/FakeLinkFixture.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <optional>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

namespace {

const QString TimeoutText = LinkTimeoutMessage.translated();

} // namespace

class BulkTransfersTest : public QObject {
    Q_OBJECT
private slots:

    void bulkNotConnected() {
        FakeLink f(false);
        PanelState state;
        BulkTransfers bulk(f.link, state);
        QCOMPARE(readAll(bulk), TransferResult::NotConnected);
        QCOMPARE(uploadAll(bulk), TransferResult::NotConnected);
        QCOMPARE(transferMessage(TransferResult::NotConnected), NotConnectedMessage.translated());
        QCOMPARE(f.port->writes.size(), 0);
        QCOMPARE(f.link.progress(), 0);
    }

    // A value a field cannot take stops the read with the read error, and the panel
    // keeps the settings it had before the read.
    void readRefusesValuesTheControlsCannotTake_data() {
        QTest::addColumn<int>("badGroup");
        QTest::addColumn<int>("value");
        QTest::newRow("upper limit above 80") << int(GroupPowerOnUpper) << 90;
        QTest::newRow("upper limit 200") << int(GroupPowerOnUpper) << 200;
        QTest::newRow("lower limit 81") << int(GroupPowerOnLower) << 81;
        QTest::newRow("lower limit 200") << int(GroupPowerOnLower) << 200;
        QTest::newRow("power-on mode beyond its spin") << int(GroupPowerOnMode) << 90;
    }
    void readRefusesValuesTheControlsCannotTake() {
        QFETCH(int, badGroup);
        QFETCH(int, value);
        FakeLink f;
        f.port->answerDelayMs = 0;
        f.port->answer = [badGroup, value](const QByteArray& w) {
            return bytes({w[2] == badGroup ? value : 1});
        };
        PanelState state;
        state.setBankValue(Bank::Mic, 2, 3, 77);
        PanelState before;
        before.assign(state);
        BulkTransfers bulk(f.link, state);
        QSignalSpy busy(&bulk, &BulkTransfers::busyChanged);
        QCOMPARE(readAll(bulk), TransferResult::ReadError);
        QCOMPARE(transferMessage(TransferResult::ReadError), ReadErrorMessage.translated());
        QCOMPARE(busy.count(), 2);
        QVERIFY(!f.link.bulkActive());
        QVERIFY(f.link.connected());
        QVERIFY(state.sameSettings(before));
    }

    // A byte beyond the one answer each frame of a read or upload expects fails the
    // transfer with the read error; a read then leaves the panel as it was. The key
    // reset and keep-alive echo bytes are no answers and do not count.
    void strayByteFailsTransfer_data() {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<int>("frame"); // 1-based frame whose answer is disturbed
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("stray");
        QTest::addColumn<int>("result");
        const int readError = int(TransferResult::ReadError);
        const QByteArray noise = bytes({0x5A});
        QTest::newRow("read: two bytes for one answer") << false << 10 << "with" << noise << readError;
        QTest::newRow("read: ack after an answer") << false << 10 << "with" << bytes({0x33}) << readError;
        // Taken as the answer: every later answer comes one frame late, the last
        // one after the read's last frame has been answered.
        QTest::newRow("read: noise before an answer") << false << 100 << "before" << noise << readError;
        // (A value the field can take, so only the late answer shows the fault.)
        QTest::newRow("read: noise before the last answer")
            << false << 211 << "before" << bytes({0x02}) << readError;
        QTest::newRow("read: noise just after the last answer")
            << false << 211 << "after" << noise << readError;
        QTest::newRow("upload: a byte that is no ack") << true << 50 << "with" << noise << readError;
        QTest::newRow("upload: two acks for one frame") << true << 50 << "with" << bytes({0x33}) << readError;
        QTest::newRow("upload: noise just after the last ack")
            << true << 212 << "after" << noise << readError;
        QTest::newRow("read: key reset and echo are no answers")
            << false << 10 << "with" << bytes({0xFE, 0xFC}) << int(TransferResult::Completed);
        QTest::newRow("upload: key reset and echo are no answers")
            << true << 212 << "after" << bytes({0xFC, 0xFE}) << int(TransferResult::Completed);
    }
    void strayByteFailsTransfer() {
        QFETCH(bool, upload);
        QFETCH(int, frame);
        QFETCH(QString, how);
        QFETCH(QByteArray, stray);
        QFETCH(int, result);
        FakeLink f;
        f.port->answerDelayMs = 2;
        int frames = 0;
        f.port->answer = [&](const QByteArray& w) {
            const QByteArray answer = upload ? bytes({0x33}) : bytes({0x05});
            if (w.size() != 6 || ++frames != frame)
                return answer;
            if (how == "with")
                return answer + stray;
            QTimer::singleShot(how == "before" ? 0 : f.port->answerDelayMs + 1, f.port,
                               [&f, stray] { f.port->feed(stray); });
            return answer;
        };
        PanelState state;
        state.setBankValue(Bank::Music, 0, 0, 99);
        PanelState before;
        before.assign(state);
        BulkTransfers bulk(f.link, state);
        QCOMPARE(int(upload ? uploadAll(bulk) : readAll(bulk)), result);
        QVERIFY(f.link.connected());
        if (!upload && result == int(TransferResult::Completed))
            QCOMPARE(int(state.bankValue(Bank::Music, 0, 0)), 0x05);
        else
            QVERIFY(state.sameSettings(before));
    }

    // The processor's two limits of a group are taken as a pair, not each checked
    // against the limits the panel held before the read.
    void readTakesLimitsAsAPair_data() {
        QTest::addColumn<QString>("panelLower");
        QTest::addColumn<QString>("panelUpper");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lowerSpin");
        QTest::addColumn<int>("upperSpin");
        QTest::newRow("panel upper 40, processor 50..60") << "20"
                                                          << "40" << 50 << 60 << 50 << 60;
        QTest::newRow("panel lower 70, processor 10..20") << "70"
                                                          << "75" << 10 << 20 << 10 << 20;
        QTest::newRow("processor 0..80") << "20"
                                         << "40" << 0 << 80 << 0 << 80;
        QTest::newRow("processor upper below lower") << "20"
                                                     << "80" << 60 << 50 << 60 << 60;
    }
    void readTakesLimitsAsAPair() {
        QFETCH(QString, panelLower);
        QFETCH(QString, panelUpper);
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(int, lowerSpin);
        QFETCH(int, upperSpin);
        FakeLink f;
        f.port->answerDelayMs = 0;
        f.port->answer = [=](const QByteArray& w) {
            return bytes({w[2] == GroupPowerOnLower ? lower : w[2] == GroupPowerOnUpper ? upper : 1});
        };
        PanelState state;
        for (int g = 0; g < VolumeGroupCount; ++g) {
            state.setPowerOnText(upperLimitField(g), panelUpper);
            QVERIFY(state.ValidatePowerOnField(upperLimitField(g)));
            state.setPowerOnText(lowerLimitField(g), panelLower);
            QVERIFY(state.ValidatePowerOnField(lowerLimitField(g)));
        }
        BulkTransfers bulk(f.link, state);
        QCOMPARE(readAll(bulk), TransferResult::Completed);
        for (int g = 0; g < VolumeGroupCount; ++g) {
            QCOMPARE(state.powerOnField(lowerLimitField(g)),
                     (PowerOnField{lowerSpin, QString::number(lowerSpin), false}));
            QCOMPARE(state.powerOnField(upperLimitField(g)),
                     (PowerOnField{upperSpin, QString::number(upperSpin), false}));
        }
    }

    void readAllFrames() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        // The processor holds other settings than the panel's defaults.
        panel.edits.selectMusicMode(2);
        panel.edits.FaderWrite(Bank::Music, 3, 13);
        QVERIFY(settled(panel.link));
        panel.state.FactoryReset();
        QSignalSpy progress(&panel.link, &DeviceLink::progressChanged);
        QSignalSpy refreshed(&panel.state, &PanelState::shownValuesChanged);
        const int before = sim.frames().size();
        QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
        const QStringList frames = sim.frames().mid(before);
        QCOMPARE(frames.size(), 211);
        QCOMPARE(frames.size(), ReadAllFrames); // the count the progress is measured against
        QCOMPARE(frames.first(), QStringLiteral("CD 01 00 00 00 00"));
        QCOMPARE(frames.last(), QStringLiteral("CD 01 03 00 02 00"));
        QCOMPARE(progress.count(), 43); // every fifth frame and the last
        QCOMPARE(progress.first().first().toInt(), 2);
        QCOMPARE(progress.last().first().toInt(), 100);
        QVERIFY(refreshed.count() >= 1);
        QCOMPARE(int(panel.state.bankValue(Bank::Music, 2, 3)), 13);
        QCOMPARE(int(panel.state.bankValue(Bank::Music, 1, 3)), 10);
        QVERIFY(!panel.link.bulkActive());
    }

    void uploadAllFrames() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        panel.state.setMute(true);
        panel.state.setInputSelect(NoInputSelected);
        const int before = sim.frames().size();
        QCOMPARE(uploadAll(panel.bulk), TransferResult::Completed);
        const QStringList frames = sim.frames().mid(before);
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
        QVERIFY(connectNow(writer.connection));
        for (Bank bank : AllBanks)
            for (int mode = 0; mode < modeCount(bank); ++mode)
                for (int slot = 0; slot < slotCount(bank); ++slot)
                    writer.state.setBankValue(bank, mode, slot, std::uint8_t((mode * 7 + slot * 3) % 60));
        writer.state.setExciter(true);
        writer.state.setLock(true);
        writer.state.setInputSelect(2);
        writer.state.setMute(true);
        writer.state.setPowerOnSpin(1, 70);
        writer.state.setPowerOnSpin(0, 55);
        writer.state.setPowerOnSpin(8, 6);
        QCOMPARE(uploadAll(writer.bulk), TransferResult::Completed);
        writer.link.ClosePort();

        Panel reader({sim.device});
        QVERIFY(connectNow(reader.connection));
        QCOMPARE(readAll(reader.bulk), TransferResult::Completed);
        QVERIFY(reader.state.banks() == writer.state.banks());
        for (int k = 0; k < PowerOnFieldCount; ++k)
            QCOMPARE(reader.state.powerOnField(k), writer.state.powerOnField(k));
        QCOMPARE(reader.state.inputSelect(), 2);
        QVERIFY(reader.state.exciter() && reader.state.lock() && reader.state.mute());
    }

    // The upload's frames, then a read's, as one transfer: what the processor did not take
    // is named and known to the mirror, and the panel keeps what it uploaded. A read-back
    // that fails ends the transfer as a read's failure does.
    void uploadAndVerify_data() {
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArrayList>("notTaken");
        const int completed = int(TransferResult::Completed);
        QTest::newRow("every setting taken") << QStringList{} << completed << QByteArrayList{};
        // Music2.3 is the 40th setting an upload writes (MUSIC1, MUSIC2: 36; then slots 0..3).
        QTest::newRow("one write lost")
            << QStringList{"--ignore-write", "40"} << completed << QByteArrayList{"Music2.3"};
        // The identify, the upload's 212 frames and 30 reads answered.
        QTest::newRow("read-back times out")
            << QStringList{"--silent-after", "243"} << int(TransferResult::LinkLost) << QByteArrayList{};
    }
    void uploadAndVerify() {
        QFETCH(QStringList, simArgs);
        QFETCH(int, result);
        QFETCH(QByteArrayList, notTaken);
        SimProcess sim;
        QVERIFY(sim.start(simArgs));
        Panel panel({sim.device});
        QVERIFY(connectNow(panel.connection));
        panel.state.setMute(true);
        panel.state.setBankValue(Bank::Music, 2, 3, 13); // the processor holds 10
        PanelState uploaded;
        uploaded.assign(panel.state);
        QSignalSpy progress(&panel.link, &DeviceLink::progressChanged);
        const int before = sim.frames().size();
        std::optional<TransferResult> ended;
        UploadCheck check;
        panel.bulk.UploadAndVerify([&](TransferResult r, const UploadCheck& c) {
            ended = r;
            check = c;
        });
        QVERIFY(waitUntil([&] { return ended.has_value(); }));
        QCOMPARE(int(*ended), result);
        QVERIFY(panel.state.sameSettings(uploaded));
        if (*ended != TransferResult::Completed) {
            QCOMPARE(panel.bulk.failedFrame(), UploadAllFrames + 31);
            QVERIFY(!check.held);
            return;
        }
        const QStringList frames = sim.frames().mid(before);
        QCOMPARE(frames.size(), VerifiedUploadFrames);
        QCOMPARE(frames.first(), QStringLiteral("CD 00 00 00 00 0A"));
        QCOMPARE(frames[UploadAllFrames - 1], QStringLiteral("CD EF 00 00 00 00"));
        // One bar for both: full only at the last read.
        QCOMPARE(progress.count(), VerifiedUploadFrames / 5 + 1);
        QCOMPARE(progress.last().first().toInt(), 100);
        QCOMPARE(progress[progress.count() - 2].first().toInt(), 99);
        QByteArrayList keys, mirrorKeys;
        for (const SettingDifference& d : check.notTaken)
            keys << d.key;
        for (const SettingDifference& d :
             compareWithProcessor(panel.state, panel.session.mirror()).onlyInPanel)
            mirrorKeys << d.key;
        QCOMPARE(keys, notTaken);
        QCOMPARE(mirrorKeys, notTaken);
        QCOMPARE(int(check.held->bankValue(Bank::Music, 2, 3)), notTaken.isEmpty() ? 13 : 10);
        if (!notTaken.isEmpty())
            QCOMPARE((std::pair{check.notTaken[0].panelRaw, check.notTaken[0].fileRaw}), (std::pair{13, 10}));
        // The read-back is a read's frames.
        QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
        QCOMPARE(sim.frames().mid(before + UploadAllFrames, ReadAllFrames),
                 sim.frames().mid(before + VerifiedUploadFrames));
    }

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
        QVERIFY(connectNow(panel.connection));
        // The processor holds other values than the panel, so a half-read would show.
        panel.state.setBankValue(Bank::Music, 0, 0, 99);
        PanelState before;
        before.assign(panel.state);
        QSignalSpy refreshed(&panel.state, &PanelState::shownValuesChanged);
        QSignalSpy lostPort(&panel.link.port(), &SerialPort::portLost);
        QCOMPARE(readAll(panel.bulk), TransferResult::LinkLost);
        QCOMPARE(lostPort.count(), portLost); // a hang-up is seen at once, not by time-out
        QCOMPARE(panel.bulk.failedFrame(), failedFrame);
        QTRY_COMPARE(panel.messages, QStringList{TimeoutText});
        QVERIFY(!panel.link.connected());
        QCOMPARE(linkStatusText(panel.link.status()), StatusDisconnected.translated());
        QVERIFY(!panel.link.port().isOpen());
        // A read that stops early changes nothing: the faders keep showing what the
        // panel holds.
        QVERIFY(panel.state.sameSettings(before));
        QCOMPARE(refreshed.count(), 0);
        QVERIFY(!panel.link.bulkActive());
        QTest::qWait(300);
        QCOMPARE(panel.messages.size(), 1);
    }

    // Noise during a read or upload: the transfer fails with the read error instead
    // of taking noise for answers, and the read leaves the panel as it was.
    void transferOnNoisyLineFails() {
        SimProcess sim;
        QVERIFY(sim.start({"--noise-every", "3"}));
        Panel panel({sim.device});
        QVERIFY(connectThroughNoise(panel.connection));
        panel.state.setBankValue(Bank::Music, 0, 0, 99);
        PanelState before;
        before.assign(panel.state);
        QCOMPARE(readAll(panel.bulk), TransferResult::ReadError);
        QVERIFY(panel.state.sameSettings(before));
        QCOMPARE(uploadAll(panel.bulk), TransferResult::ReadError);
        QVERIFY(panel.link.connected());
        QVERIFY(panel.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(BulkTransfersTest)
#include "tst_BulkTransfers.moc"
