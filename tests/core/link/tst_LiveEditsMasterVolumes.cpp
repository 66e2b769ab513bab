// Master volumes are live settings only: when the panel changes one by itself (a
// lowered upper limit, Reset, a read, the synchronisation, an undo), the processor
// must get the new value, or the room plays another level than the window shows.

#include "core/link/CommandFrame.h"
#include "core/link/EditStep.h"
#include "core/link/LiveEdits.h"
#include "core/params/PanelState.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace ktv;

namespace {

constexpr int Mic = 1;

// The master volume frames among `frames`, as (volume group, value).
QList<QPair<int, int>> masterVolumeWrites(const QStringList& frames) {
    static const QRegularExpression pattern("^CD 02 06 00 ([0-9A-F]{2}) ([0-9A-F]{2})$");
    QList<QPair<int, int>> writes;
    for (const QString& frame : frames) {
        const QRegularExpressionMatch m = pattern.match(frame);
        if (m.hasMatch())
            writes << qMakePair(m.captured(1).toInt(nullptr, 16), m.captured(2).toInt(nullptr, 16));
    }
    return writes;
}

// What the processor plays for group g: the last value written to it.
int played(const SimProcess& sim, int g) {
    int value = -1;
    for (const auto& [group, v] : masterVolumeWrites(sim.frames()))
        if (group == g)
            value = v;
    return value;
}

// The panel as the window runs it: synchronised after every connection.
struct SyncedPanel : Panel {
    explicit SyncedPanel(const QString& device) : Panel({device}, ShortTimings(), true) {}
    bool connectAndSync() {
        const int runs = connections;
        connection.start();
        return QTest::qWaitFor([&] { return connections > runs; }, 5000) && settled(link);
    }
};

} // namespace

class LiveEditsMasterVolumesTest : public QObject {
    Q_OBJECT
private slots:

    // The master volumes stand at 60 in the panel and the processor; then the panel
    // changes them by itself.
    void panelChangeReachesProcessor_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expected");    // the mic master volume afterwards, in both
        QTest::addColumn<int>("writesAfter"); // master volume frames the change adds
        QTest::newRow("upper limit confirmed below it") << "upper 30" << 30 << 1;
        QTest::newRow("upper limit below the lower takes its value") << "upper under lower" << 50 << 1;
        QTest::newRow("upper limit above it: nothing to write") << "upper 70" << 60 << 0;
        QTest::newRow("Reset: every group to its lower limit") << "reset" << 30 << 3;
        QTest::newRow("read finds a lower upper limit") << "read" << 25 << 1;
        QTest::newRow("read with limits above it: nothing to write") << "read high" << 60 << 0;
        QTest::newRow("undo of a confirmed limit puts 60 back") << "undo limit" << 60 << 2;
        QTest::newRow("synchronisation under a limit still being typed") << "typed 40, reconnect" << 40 << 1;
        QTest::newRow("synchronisation under the limits: nothing to write") << "reconnect" << 60 << 0;
    }
    void panelChangeReachesProcessor() {
        QFETCH(QString, change);
        QFETCH(int, expected);
        QFETCH(int, writesAfter);
        SimProcess sim;
        QVERIFY(sim.start());
        SyncedPanel panel(sim.device);
        QVERIFY(panel.connectAndSync());
        for (int g = 0; g < VolumeGroupCount; ++g)
            panel.edits.masterVolumeWrite(g, 60);
        QVERIFY(settled(panel.link));
        QCOMPARE(played(sim, Mic), 60);
        const int framesBefore = int(sim.frames().size());

        PanelState& state = panel.state;
        const auto confirm = [&](int k, const QString& text) {
            state.setPowerOnText(k, text);
            return state.ValidatePowerOnField(k);
        };
        if (change == "upper 30") {
            QVERIFY(confirm(upperLimitField(Mic), "30"));
        } else if (change == "upper under lower") {
            QVERIFY(confirm(lowerLimitField(Mic), "50"));
            QVERIFY(confirm(upperLimitField(Mic), "40"));
        } else if (change == "upper 70") {
            QVERIFY(confirm(upperLimitField(Mic), "70"));
        } else if (change == "reset") {
            panel.edits.reset();
        } else if (change.startsWith("read")) {
            const int upper = change == "read" ? 25 : 70;
            QVERIFY(
                sendAndWait(panel.link, Command::write(OpStore, GroupPowerOnLower, 0, Mic, 10)).answered());
            QVERIFY(sendAndWait(panel.link, Command::write(OpStore, GroupPowerOnUpper, 0, Mic, upper))
                        .answered());
            QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
        } else if (change == "undo limit") {
            EditStep step = EditStep::powerOnField(state, upperLimitField(Mic));
            QVERIFY(confirm(upperLimitField(Mic), "30"));
            step.finish(state);
            QTRY_COMPARE(played(sim, Mic), 30);
            panel.edits.undo(step);
        } else {
            if (change.startsWith("typed"))
                state.setPowerOnText(upperLimitField(Mic), "40"); // red, not confirmed
            panel.connection.stop();
            panel.link.dropLink();
            QVERIFY(panel.connectAndSync());
            panel.messages.clear(); // the loss's own
        }

        QTest::qWait(50); // a write the change would add has gone out by now
        QTRY_VERIFY(panel.link.lineFree());
        QCOMPARE(state.masterVolume(Mic), expected);
        for (int g = 0; g < VolumeGroupCount; ++g)
            QCOMPARE(played(sim, g), state.masterVolume(g));
        QCOMPARE(masterVolumeWrites(sim.frames().mid(framesBefore)).size(), writesAfter);
        QVERIFY(panel.messages.isEmpty());
    }

    // Offline the panel writes nothing; the synchronisation after connecting brings the
    // processor and the panel together.
    void offlineChangeWaitsForTheConnection() {
        SimProcess sim;
        QVERIFY(sim.start());
        SyncedPanel panel(sim.device);
        QVERIFY(panel.connectAndSync());
        panel.edits.masterVolumeWrite(Mic, 60);
        QVERIFY(settled(panel.link));
        panel.connection.stop();
        panel.link.dropLink();
        const int framesBefore = int(sim.frames().size());
        panel.state.setPowerOnText(upperLimitField(Mic), "30");
        QVERIFY(panel.state.ValidatePowerOnField(upperLimitField(Mic)));
        QTest::qWait(50);
        QCOMPARE(sim.frames().size(), framesBefore);
        QVERIFY(panel.connectAndSync());
        QTRY_COMPARE(played(sim, Mic), 30);
        QCOMPARE(panel.state.masterVolume(Mic), 30);
    }

    // A fader held past its limit reports every move of the pointer: the limited value is
    // written once, the moves beyond it change nothing and write nothing.
    void heldPastTheLimitWritesOnce() {
        SimProcess sim;
        QVERIFY(sim.start());
        SyncedPanel panel(sim.device);
        QVERIFY(panel.connectAndSync());
        panel.edits.masterVolumeWrite(Mic, 20);
        panel.state.setPowerOnText(upperLimitField(Mic), "30");
        QVERIFY(panel.state.ValidatePowerOnField(upperLimitField(Mic)));
        QVERIFY(settled(panel.link));
        const int framesBefore = int(sim.frames().size());
        QSignalSpy steps(&panel.edits, &LiveEdits::edited);
        for (int value : {25, 33, 35, 40, 80}) {
            QCOMPARE(panel.edits.masterVolumeWrite(Mic, value), qMin(value, 30));
            QVERIFY(settled(panel.link));
        }
        const QList<QPair<int, int>> written{{Mic, 25}, {Mic, 30}};
        QCOMPARE(masterVolumeWrites(sim.frames().mid(framesBefore)), written);
        QCOMPARE(steps.size(), 2);
    }

    // A session that never synchronises (ktv-ctl) does not know what the processor
    // plays, and writes no master volume of its own accord.
    void unsynchronisedSessionWritesNothing() {
        SimProcess sim;
        QVERIFY(sim.start());
        Panel tool({sim.device});
        QVERIFY(connectNow(tool.connection));
        QVERIFY(sendAndWait(tool.link, Command::write(OpStore, GroupPowerOnLower, 0, Mic, 10)).answered());
        QVERIFY(sendAndWait(tool.link, Command::write(OpStore, GroupPowerOnUpper, 0, Mic, 25)).answered());
        QCOMPARE(readAll(tool.bulk), TransferResult::Completed);
        QCOMPARE(tool.state.masterVolume(Mic), 25);
        QTest::qWait(50);
        QVERIFY(masterVolumeWrites(sim.frames()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(LiveEditsMasterVolumesTest)
#include "tst_LiveEditsMasterVolumes.moc"
