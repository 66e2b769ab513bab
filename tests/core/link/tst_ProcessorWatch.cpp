// The watch: background reads of what the processor holds, against the simulated
// processor, with another program changing it through the processor's second line.

#include "core/link/PanelSession.h"
#include "core/link/ProcessorWatch.h"
#include "core/presets/PresetFile.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

namespace {

// Short intervals, and a watch that reads as fast as the line lets it.
LinkTimings watchTimings() {
    LinkTimings t = ShortTimings();
    t.watchInterval = 1;
    return t;
}

// Waits for the watch's next whole round.
bool nextRound(ProcessorWatch& watch) {
    QSignalSpy rounds(&watch, &ProcessorWatch::roundCompleted);
    return waitUntil([&rounds] { return !rounds.isEmpty(); }, 30000);
}

} // namespace

class ProcessorWatchTest : public QObject {
    Q_OBJECT
private slots:
    // A round reads every setting of a preset file and the three master volumes, each once.
    void aRoundReadsEverySettingOnce() {
        const std::vector<Command> reads = ProcessorWatch::roundReads();
        QSet<QByteArray> frames;
        int settings = 0;
        for (const Command& read : reads) {
            QCOMPARE(int(read.frame.op()), int(OpRead));
            frames.insert(read.frame.toByteArray());
            settings += ProcessorMirror::keyIndexOf(read.frame) ? 1 : 0;
        }
        QCOMPARE(frames.size(), int(reads.size()));
        QCOMPARE(settings, int(presetKeys().size()) - 1); // all but "Type"
        QCOMPARE(int(reads.size()), settings + VolumeGroupCount);
    }

    // Another program changes settings, or another processor stands behind the line: the
    // panel learns it from the watch, and keeps its own settings.
    void changesBehindThePanelShow_data() {
        QTest::addColumn<bool>("swapped");
        QTest::newRow("two settings changed by another program") << false;
        QTest::newRow("another processor") << true;
    }
    void changesBehindThePanelShow() {
        QFETCH(bool, swapped);
        SimProcess sim;
        QVERIFY(sim.start({"--second-line"}));
        Panel panel({sim.device}, watchTimings());
        QVERIFY(connectNow(panel.connection));
        QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
        QCOMPARE(compareWithProcessor(panel.state, panel.session.mirror()).state,
                 ProcessorStep::State::InStep);
        PanelState shown;
        shown.assign(panel.state);

        Panel other({sim.secondDevices.value(0)});
        QVERIFY(connectNow(other.connection));
        if (swapped) {
            for (Bank bank : AllBanks)
                for (int mode = 0; mode < modeCount(bank); ++mode)
                    for (int slot = 0; slot < slotCount(bank); ++slot)
                        other.state.setBankValue(bank, mode, slot,
                                                 (panel.state.bankValue(bank, mode, slot) + 1) % 2);
            QCOMPARE(uploadAll(other.bulk), TransferResult::Completed);
        } else {
            other.edits.FaderWrite(Bank::Music, 2, 3);
            other.edits.FaderWrite(Bank::Mic, 8, 1);
            QVERIFY(settled(other.link));
        }

        panel.session.watch().setEnabled(true);
        QVERIFY(nextRound(panel.session.watch()));
        QVERIFY(nextRound(panel.session.watch())); // a round begun after the change
        const ProcessorStep step = compareWithProcessor(panel.state, panel.session.mirror());
        QCOMPARE(step.state, ProcessorStep::State::ProcessorDiffers);
        QCOMPARE(step.mostDiffer(), swapped);
        if (!swapped)
            QCOMPARE(step.onlyInPanel.size(), size_t(2));
        QVERIFY(panel.state.banks() == shown.banks());
    }

    // The watch stays out of the way: a live edit goes out before the next read, right
    // after the one read on the wire; nothing is read while a transfer runs; off, the
    // line carries nothing but the keep-alive.
    void liveEditsGoFirst() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel panel({sim.device}, watchTimings());
        QVERIFY(connectNow(panel.connection));
        panel.session.watch().setEnabled(true);
        QStringList written;
        QObject::connect(&panel.link, &DeviceLink::frameWritten, [&written](const CommandFrame& frame) {
            written << frame.toByteArray().toHex(' ');
        });
        QVERIFY(waitUntil([&panel] { return panel.link.waiting(); }, 5000)); // a read on the wire
        written.clear();
        panel.edits.FaderWrite(Bank::Mic, 2, 15);
        QVERIFY(waitUntil([&written] { return written.size() >= 2; }, 5000));
        const QString edit =
            Command::write(OpSet, groupOf(Bank::Mic), 0, panel.state.banks().address(Bank::Mic, 2), 15)
                .frame.toByteArray()
                .toHex(' ');
        QCOMPARE(written.first(), edit); // the read on the wire was already written

        written.clear();
        QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
        // At most one read of the watch, after the transfer.
        QVERIFY2(written.size() == ReadAllFrames || written.size() == ReadAllFrames + 1,
                 qPrintable(QString::number(written.size())));

        panel.session.watch().setEnabled(false);
        QVERIFY(settled(panel.link));
        written.clear();
        QTest::qWait(300);
        QCOMPARE(written, QStringList{});
        QVERIFY(panel.link.connected()); // the keep-alive went on
    }
};

QTEST_GUILESS_MAIN(ProcessorWatchTest)
#include "tst_ProcessorWatch.moc"
