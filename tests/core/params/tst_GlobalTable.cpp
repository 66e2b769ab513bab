// The global table against what the panel sends and saves: every value of a global
// setting has a frame address and a preset key of its own; the upload and the read
// carry each value the processor keeps exactly once, the upload with the number a
// saved file holds under its key; the synchronisation reads each value it plays once.

#include "core/link/CommandFrame.h"
#include "core/params/GlobalTable.h"
#include "core/presets/PresetFile.h"
#include "tests/support/LinkTestSupport.h"
#include "tests/support/SimHelper.h"

#include <algorithm>
#include <QTest>
#include <vector>

using namespace ktv;

namespace {

struct Frame {
    int op, group, address, value;
};

std::vector<Frame> framesOf(const QStringList& lines) {
    std::vector<Frame> frames;
    for (const QString& line : lines) {
        const QStringList b = line.split(' ');
        frames.push_back({b[1].toInt(nullptr, 16), b[2].toInt(nullptr, 16), b[4].toInt(nullptr, 16),
                          b[5].toInt(nullptr, 16)});
    }
    return frames;
}

// The values the frames of `op` to the address of value g of `setting` carry.
QList<int> valuesSent(const std::vector<Frame>& frames, int op, GlobalSetting setting, int g) {
    QList<int> values;
    for (const Frame& f : frames)
        if (f.op == op && f.group == globalInfo(setting).group && f.address == globalAddress(setting, g))
            values << f.value;
    return values;
}

const PresetKey* keyOf(GlobalSetting setting, int g) {
    for (const PresetKey& key : presetKeys())
        if (key.kind == PresetKey::Global && key.global.setting == setting && key.global.g == g)
            return &key;
    return nullptr;
}

} // namespace

class GlobalTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachValueHasItsOwnFramesAndKey_data();
    void eachValueHasItsOwnFramesAndKey();

private:
    std::vector<Frame> m_sync, m_upload, m_read;
    ProfileStore m_file;
};

void GlobalTableTest::initTestCase() {
    SimProcess sim;
    QVERIFY(sim.start());
    Panel panel({sim.device}, ShortTimings(), true);
    QVERIFY(connectNow(panel.connection));
    QVERIFY(settled(panel.link));
    m_sync = framesOf(sim.frames().mid(1)); // after the identify

    // Values unlike each other where their ranges allow, so that a frame carrying
    // another setting's value shows.
    int n = 0;
    for (const auto& [setting, g] : globalValues(isStored))
        QVERIFY(panel.state.setGlobal(setting, g, ++n % (globalMax(setting, g) + 1)));
    int from = sim.frames().size();
    QCOMPARE(uploadAll(panel.bulk), TransferResult::Completed);
    m_upload = framesOf(sim.frames().mid(from));
    writePresetKeys(panel.state, m_file);

    from = sim.frames().size();
    QCOMPARE(readAll(panel.bulk), TransferResult::Completed);
    m_read = framesOf(sim.frames().mid(from));
}

void GlobalTableTest::eachValueHasItsOwnFramesAndKey_data() {
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("g");
    for (const auto& [setting, g] : globalValues(everyGlobal)) {
        const PresetKey* key = keyOf(setting, g);
        const QByteArray name = key ? key->name : "group " + QByteArray::number(globalInfo(setting).group);
        QTest::addRow("%s, address %d", name.constData(), globalAddress(setting, g)) << int(setting) << g;
    }
}

void GlobalTableTest::eachValueHasItsOwnFramesAndKey() {
    QFETCH(int, setting);
    QFETCH(int, g);
    const auto s = GlobalSetting(setting);
    const GlobalInfo& info = globalInfo(s);

    // No bank, the key change or another value answers to its group and address.
    for (int taken : {int(GroupMusic), int(GroupMic), int(GroupEcho), int(GroupKey)})
        QVERIFY(info.group != taken);
    const std::vector<GlobalValue> all = globalValues(everyGlobal);
    QCOMPARE(std::count_if(all.begin(), all.end(),
                           [&](const GlobalValue& v) {
                               return globalInfo(v.setting).group == info.group &&
                                      globalAddress(v.setting, v.g) == globalAddress(s, g);
                           }),
             1);

    const PresetKey* key = keyOf(s, g);
    QCOMPARE(key != nullptr, isStored(s));
    if (key) {
        const auto& keys = presetKeys();
        QCOMPARE(
            std::count_if(keys.begin(), keys.end(), [&](const PresetKey& k) { return k.name == key->name; }),
            1);
        QCOMPARE(valuesSent(m_upload, OpStore, s, g),
                 QList<int>{m_file.read(PresetSection, key->name)->toInt()});
        QCOMPARE(valuesSent(m_read, OpRead, s, g).size(), 1);
    } else {
        QVERIFY(valuesSent(m_upload, OpStore, s, g).isEmpty());
        QVERIFY(valuesSent(m_read, OpRead, s, g).isEmpty());
    }
    QCOMPARE(valuesSent(m_sync, OpRead, s, g).size(), isPlayed(s) ? 1 : 0);
}

QTEST_GUILESS_MAIN(GlobalTableTest)
#include "tst_GlobalTable.moc"
