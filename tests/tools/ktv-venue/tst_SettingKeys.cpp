// The keys the API writes and the values each takes: a value a setting cannot take is
// refused before anything is written.

#include "core/presets/PresetFile.h"
#include "tools/ktv-venue/SettingKeys.h"

#include <QJsonValue>
#include <QTest>

using namespace ktv;
using namespace ktv::venue;

// everyPresetKeyIsOne ties setting keys to preset keys; values checks which raw number each JSON
// value becomes, or that it is refused.
class tst_SettingKeys : public QObject {
    Q_OBJECT
private slots:
    void everyPresetKeyIsOne();
    void values_data();
    void values();
};

void tst_SettingKeys::everyPresetKeyIsOne() {
    // Every preset key except those of the Type kind is a setting key, and its presetIndex points
    // back to the preset key with the same name.
    for (const PresetKey& key : presetKeys()) {
        const SettingKey* found = findSettingKey(QString::fromLatin1(key.name));
        QCOMPARE(found != nullptr, key.kind != PresetKey::Type);
        if (found)
            QCOMPARE(presetKeys()[found->presetIndex].name, key.name);
    }
    QVERIFY(!findSettingKey("Music6.0")); // MUSIC1..MUSIC6 are modes 0..5
    QVERIFY(findSettingKey("music0.3"));  // as a preset file matches its keys
}

void tst_SettingKeys::values_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("raw"); // -1: refused
    QTest::newRow("fader at its top") << "Music0.3" << QJsonValue(20) << 20;
    QTest::newRow("fader above its top") << "Music0.3" << QJsonValue(21) << -1;
    QTest::newRow("fader below 0") << "Music0.3" << QJsonValue(-1) << -1;
    // A fraction is refused, but a number with a zero fraction is taken as its whole value.
    QTest::newRow("a fraction") << "Music0.3" << QJsonValue(1.5) << -1;
    QTest::newRow("a whole number written with a point") << "Music0.3" << QJsonValue(4.0) << 4;
    // A fader needs a JSON number: text, booleans and null are refused.
    QTest::newRow("a number as text") << "Music0.3" << QJsonValue("4") << -1;
    QTest::newRow("true on a fader") << "Music0.3" << QJsonValue(true) << -1;
    QTest::newRow("null") << "Music0.3" << QJsonValue() << -1;
    // A switch takes true or false as 1 or 0 and refuses other numbers.
    QTest::newRow("music switch on") << "Music0.16" << QJsonValue(true) << 1;
    QTest::newRow("music switch 2") << "Music0.16" << QJsonValue(2) << -1;
    QTest::newRow("mute off") << "MUTE" << QJsonValue(false) << 0;
    // INPUTSELECT takes 0..3, and the row name says 3 is no input.
    QTest::newRow("no input") << "INPUTSELECT" << QJsonValue(3) << 3;
    QTest::newRow("input beyond none") << "INPUTSELECT" << QJsonValue(4) << -1;
    // Power-on mode keys take the raw mode number, and the row names say which mode each number
    // stands for.
    QTest::newRow("power-on effect mode EFF4") << "VOL2.2" << QJsonValue(7) << 7;
    QTest::newRow("power-on music mode beyond MUSIC6") << "VOL0.2" << QJsonValue(6) << -1;
    QTest::newRow("master volume") << "VOL1" << QJsonValue(80) << 80;
    QTest::newRow("master volume above 80") << "VOL1" << QJsonValue(81) << -1;
    // Mode keys take a mode name rather than a number, and a name from another mode kind is
    // refused.
    QTest::newRow("music mode") << "MusicMode" << QJsonValue("MUSIC6") << 5;
    QTest::newRow("music mode beyond MUSIC6") << "MusicMode" << QJsonValue("MUSIC7") << -1;
    QTest::newRow("music mode as a number") << "MusicMode" << QJsonValue(1) << -1;
    QTest::newRow("effect preset EFF2") << "EffectMode" << QJsonValue("EFF2") << 3;
    QTest::newRow("mic mode named as a music mode") << "MicMode" << QJsonValue("MUSIC1") << -1;
}

void tst_SettingKeys::values() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(int, raw);
    const SettingKey* found = findSettingKey(key);
    QVERIFY(found);
    // settingValue gives the raw number to write, or no value when the value is refused.
    const std::optional<int> taken = settingValue(*found, value);
    QCOMPARE(taken.value_or(-1), raw);
    // Each tested key must also have a text that describes the values it takes.
    QVERIFY(!settingTakes(*found).isEmpty());
}

QTEST_GUILESS_MAIN(tst_SettingKeys)
#include "tst_SettingKeys.moc"
