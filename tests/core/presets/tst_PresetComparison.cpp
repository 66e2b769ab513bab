// Comparing the panel with a preset file: the settings that differ, named and shown
// in their units as the panel shows them, and the import's refusal for a file the
// import would refuse.

#include "core/presets/PresetComparison.h"
#include "tests/core/presets/PresetFileSupport.h"
#include "tests/support/MarkingTranslator.h"

#include <algorithm>
#include <QTemporaryDir>
#include <QtTest>

using namespace ktv;

namespace {
// The file's text with one key's line replaced.
QByteArray withKey(QByteArray bytes, const QByteArray& key, const QByteArray& value) {
    // The pattern needs the line break before the name and "=" after it, so Music0.1 cannot match
    // Music0.17, and a key on the very first line cannot be found. Adding 2 steps past the CRLF
    // onto the key.
    const int at = bytes.indexOf("\r\n" + key + "=") + 2;
    const int end = bytes.indexOf("\r\n", at);
    // Replaces from the key up to the next CRLF and keeps that line break, so "Music2.3=10"
    // becomes "Music2.3=13".
    return bytes.replace(at, end - at, key + "=" + value);
}
} // namespace

class PresetComparisonTest : public QObject {
    Q_OBJECT
private slots:
    void oneChangedSetting_data();
    void oneChangedSetting();
    void threeChangedSettingsInKeyOrder();
    void sameSettingsDifferNowhere();
    void namesFollowTheTranslation();
    void refusedFileGivesTheImportsMessage_data();
    void refusedFileGivesTheImportsMessage();

private:
    // Files are rewritten under fixed names inside this folder, so each test overwrites the
    // previous one's file.
    QTemporaryDir m_dir;
};

void PresetComparisonTest::oneChangedSetting_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("row"); // group, mode, setting, panel value, file value

    // Every word from the named texts, in the panel's language; the captions and the mode
    // names are device words.
    const QString global = GlobalSettingsGroup.translated(), powerOn = PowerOnHeading.translated();
    const QString music = HintMusic.translated(), on = HintOn.translated(), off = HintOff.translated();
    // 13 on a centred-dB slot reads +3dB, against the panel's default of 10, which reads 0dB.
    QTest::newRow("centred dB") << QByteArray("Music2.3") << QByteArray("13")
                                << QStringList{music, "MUSIC3", "1KHz", "0dB", "+3dB"};
    QTest::newRow("limit table") << QByteArray("Music0.7") << QByteArray("6")
                                 << QStringList{music, "MUSIC1", "Out Limit", "0.775V", "2V"};
    QTest::newRow("music switch") << QByteArray("Music5.17") << QByteArray("1")
                                  << QStringList{music, "MUSIC6", "SUB Invert", off, on};
    QTest::newRow("mic hertz") << QByteArray("Mic3.8") << QByteArray("0")
                               << QStringList{HintMic.translated(), "MIC4", "MIC LowCut", "80Hz", "20Hz"};
    QTest::newRow("delay table") << QByteArray("Ktv1.1") << QByteArray("0")
                                 << QStringList{HintEcho.translated(), "KTV2", "Echo-A Dly", "184ms", "12ms"};
    // 200 lies past the delay table, so the raw number is shown instead of a time.
    QTest::newRow("beyond the scale")
        << QByteArray("Ktv0.1") << QByteArray("200")
        << QStringList{HintEcho.translated(), "KTV1", "Echo-A Dly", "184ms", "200"};
    QTest::newRow("tenth seconds") << QByteArray("Eff1.4") << QByteArray("12")
                                   << QStringList{HintEffect.translated(), "EFF2", "REV 1 Time", "5.0s",
                                                  "1.2s"};
    // Global keys have no mode, so the mode column is empty.
    QTest::newRow("input") << QByteArray("INPUTSELECT") << QByteArray("2")
                           << QStringList{global, "", InputSelectSetting.translated(), "BGM", "AUX"};
    QTest::newRow("no input") << QByteArray("INPUTSELECT") << QByteArray("3")
                              << QStringList{global, "", InputSelectSetting.translated(), "BGM",
                                             NoInputValue.translated()};
    QTest::newRow("exciter") << QByteArray("EX") << QByteArray("1")
                             << QStringList{global, "", "EXCITER", off, on};
    QTest::newRow("mute") << QByteArray("MUTE") << QByteArray("1")
                          << QStringList{global, "", HintMuteLockReset[0].translated(), off, on};
    QTest::newRow("lock") << QByteArray("LOCK") << QByteArray("1")
                          << QStringList{global, "", HintMuteLockReset[1].translated(), off, on};
    // VOL<group>.<field> keys are power-on fields. Here group 1's upper limit changes from its
    // default 80 to 70.
    QTest::newRow("upper limit") << QByteArray("VOL1.1") << QByteArray("70")
                                 << QStringList{powerOn, HintMic.translated(),
                                                PowerOnFieldCaptions[1].translated(), "80", "70"};
    // 5 in group 2's mode field is named EFF2 (5 - 4 + 1), while the default 0 is KTV1.
    QTest::newRow("power-on mode") << QByteArray("VOL2.2") << QByteArray("5")
                                   << QStringList{powerOn, HintEffect.translated(),
                                                  PowerOnFieldCaptions[2].translated(), "KTV1", "EFF2"};
}

// The panel is a default one and the file is the defaults file with one key changed, so that key
// must be the only difference.
void PresetComparisonTest::oneChangedSetting() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QStringList, row);
    const PanelState panel;
    const QString path = writeFile(m_dir.filePath("one.txt"), withKey(defaultsFile(), key, value));
    const PresetComparison comparison = comparePresetFile(panel, path);
    QVERIFY(comparison.result.ok());
    QCOMPARE(int(comparison.differences.size()), 1);
    const SettingDifference& d = comparison.differences[0];
    QCOMPARE(d.key, key);
    QCOMPARE((QStringList{d.name.group, d.name.mode, d.name.setting, d.panelValue, d.fileValue}), row);
}

// The keys are edited in the reverse of the expected order, so the result must follow key order
// rather than edit order.
void PresetComparisonTest::threeChangedSettingsInKeyOrder() {
    PanelState panel;
    customise(panel);
    QByteArray file = presetBytes(panel);
    file = withKey(file, "VOL0.2", "0");
    file = withKey(file, "Eff0.9", "3");
    file = withKey(file, "Music4.0", "20");
    const PresetComparison comparison =
        comparePresetFile(panel, writeFile(m_dir.filePath("three.txt"), file));
    QVERIFY(comparison.result.ok());
    QStringList keys;
    for (const SettingDifference& d : comparison.differences)
        keys << QString::fromLatin1(d.key);
    QCOMPARE(keys, (QStringList{"Music4.0", "Eff0.9", "VOL0.2"}));
    const SettingDifference& music = comparison.differences[0];
    QCOMPARE(music.panelRaw, int(panel.bankValue(Bank::Music, 4, 0)));
    QCOMPARE(music.fileRaw, 20);
    // Raw 20 on a centred slot is 10 above the centre, so it reads +10dB.
    QCOMPARE(music.fileValue, "+10dB");
    // customise set group 0's power-on mode to 3, shown as MUS4. The file's 0 is MUS1.
    QCOMPARE(comparison.differences[2].panelValue, "MUS4");
    QCOMPARE(comparison.differences[2].fileValue, "MUS1");
}

// The current modes, the key and the master volumes are no part of a preset file.
void PresetComparisonTest::sameSettingsDifferNowhere() {
    PanelState panel;
    customise(panel);
    PanelState file;
    customise(file);
    file.setMusicMode(0);
    file.setKeyPosition(2);
    file.setMasterVolume(0, 1);
    QVERIFY(compareSettings(panel, file).empty());
    QCOMPARE(int(compareSettings(panel, PanelState()).size()), int(presetKeys().size()) - 1); // all but Type
}

// In another language every word of a row is the translation's, the words the controls'
// own names are made of.
void PresetComparisonTest::namesFollowTheTranslation() {
    // The translator is installed for this test only and removed at its end, so the other tests
    // see untranslated texts.
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const auto marked = [](const Text& text) { return MarkingTranslator::marked(text); };
    const auto key = [](const QByteArray& name) {
        const std::vector<PresetKey>& keys = presetKeys();
        return *std::find_if(keys.begin(), keys.end(),
                             [&name](const PresetKey& k) { return k.name == name; });
    };
    QCOMPARE(settingName(key("Mic0.0")).group, marked(HintMic));
    QCOMPARE(settingValueText(key("Music0.17"), 1), marked(HintOn));
    QCOMPARE(settingName(key("LOCK")).group, marked(GlobalSettingsGroup));
    QCOMPARE(settingName(key("LOCK")).setting, marked(HintMuteLockReset[1]));
    QCOMPARE(settingValueText(key("LOCK"), 0), marked(HintOff));
    QCOMPARE(settingName(key("VOL2.0")).mode, marked(HintEffect));
    // A power-on field's name is built by filling HintPowerOnField with the group word and the
    // field caption, each translated on its own.
    QCOMPARE(globalControlName(GlobalSetting::PowerOnLower, 0),
             marked(HintPowerOnField).arg(marked(HintMusic), marked(PowerOnFieldCaptions[0])));
    QCoreApplication::removeTranslator(&translator);
}

// Three kinds of refusal: a wrong Type, an out-of-range bank value and an empty limit.
void PresetComparisonTest::refusedFileGivesTheImportsMessage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("another model") << withKey(defaultsFile(), "Type", "QMX-999");
    QTest::newRow("bad value") << withKey(defaultsFile(), "Mic3.3", "256");
    QTest::newRow("empty value") << withKey(defaultsFile(), "VOL1.0", "");
}

void PresetComparisonTest::refusedFileGivesTheImportsMessage() {
    QFETCH(QByteArray, bytes);
    const QString path = writeFile(m_dir.filePath("refused.txt"), bytes);
    PanelState panel;
    const PresetComparison comparison = comparePresetFile(panel, path);
    const PresetResult imported = ImportPresetFile(panel, path);
    QVERIFY(!imported.ok());
    // Status, message and bad key must all match the import's, so a caller can show the
    // comparison's refusal in place of the import's.
    QCOMPARE(comparison.result.status, imported.status);
    QCOMPARE(comparison.result.message, imported.message);
    QCOMPARE(comparison.result.badKey, imported.badKey);
    QVERIFY(comparison.differences.empty());
}

QTEST_GUILESS_MAIN(PresetComparisonTest)
#include "tst_PresetComparison.moc"
