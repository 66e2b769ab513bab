// What each control of the window says it is: its name, its range in units and how it
// is used, composed from the address table, the value scales and the named texts.

#include "core/link/EditStep.h"
#include "core/params/AddressTable.h"
#include "core/params/PanelState.h"
#include "core/texts/Texts.h"
#include "tests/support/MarkingTranslator.h"
#include "ui/main/ControlHints.h"

#include <QSet>
#include <QtTest>

using namespace ktv;

// Registers ControlHint with the meta-type system so it can be a QTest data column;
// addColumn<ControlHint> needs this.
Q_DECLARE_METATYPE(ktv::ControlHint)

namespace {
// Every control of the window that the user meets, with its hint.
QList<ControlHint> everyWindowHint() {
    // Gathers one hint for each slot of each bank and each master volume group, plus the exciter
    // and the progress bar. It also adds key faces 0 to 10, three each of input select,
    // mute/lock/reset and mode combo, four push buttons, and each music page.
    QList<ControlHint> hints;
    for (Bank bank : AllBanks)
        for (int slot = 0; slot < slotCount(bank); ++slot)
            hints << bankSlotHint(bank, slot);
    for (int g = 0; g < VolumeGroupCount; ++g)
        hints << masterVolumeHint(g);
    hints << exciterHint() << progressHint();
    for (int p = 0; p <= 10; ++p)
        hints << keyChangeHint(p);
    for (int i = 0; i < 3; ++i)
        hints << inputSelectHint(i) << muteLockResetHint(i) << modeComboHint(i);
    for (int i = 0; i < 4; ++i)
        hints << pushButtonHint(i);
    for (int page = 0; page < pageCount(Bank::Music); ++page)
        hints << musicPageHint(page);
    // Only the field form (false) is collected, so each power-on field adds one name; the spin
    // form is covered by a row of its own.
    for (int k = 0; k < PowerOnFieldCount; ++k)
        hints << powerOnFieldHint(k, false);
    return hints;
}
} // namespace

class TestControlHints : public QObject {
    Q_OBJECT
private slots:
    void hints_data();
    void hints();
    void namesAreUniqueAndLeadTheTooltip();
    void hintsFollowTheTranslation();
    void undoEntriesNameTheControls();
};

// Each row pairs a hint with its exact name and tooltip. A tooltip is the name, then either
// "，low..high" or a colon and description, then a line on how to use the control; choices go from
// the name straight to that line.
void TestControlHints::hints_data() {
    QTest::addColumn<ControlHint>("hint");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    // The three use lines appended after a range: one for faders, and two for switches that differ
    // only in which half turns the switch on.
    const QString fader = "\n拖动推子钮；鼠标停在推子钮上时，按↑/↓键每次调一级";
    const QString slideSwitch = "\n单击右半边打开，单击左半边关闭";
    const QString invertedSwitch = "\n单击左半边打开，单击右半边关闭";
    // The ranges come from the value scales, in units also where the scale texts beside
    // the fader have none (Echo Dly: 12 and 196).
    QTest::newRow("music band") << bankSlotHint(Bank::Music, 0) << "音乐 57Hz"
                                << "音乐 57Hz，-10dB..+10dB" + fader;
    // Music and mic slot 0 share the "57Hz" caption, and only the row prefix keeps their names
    // apart, which namesAreUniqueAndLeadTheTooltip relies on.
    QTest::newRow("mic band: its row tells it apart") << bankSlotHint(Bank::Mic, 0) << "话筒 57Hz"
                                                      << "话筒 57Hz，-10dB..+10dB" + fader;
    QTest::newRow("limit table") << bankSlotHint(Bank::Music, 7) << "音乐 Out Limit"
                                 << "音乐 Out Limit，OFF..2V" + fader;
    QTest::newRow("level") << bankSlotHint(Bank::Music, 8) << "音乐 C Music Vol"
                           << "音乐 C Music Vol，0..80" + fader;
    QTest::newRow("hertz") << bankSlotHint(Bank::Music, 13) << "音乐 SUB Freq"
                           << "音乐 SUB Freq，20Hz..230Hz" + fader;
    QTest::newRow("decibel") << bankSlotHint(Bank::Mic, 7) << "话筒 MIC H_Curve"
                             << "话筒 MIC H_Curve，0dB..3dB" + fader;
    QTest::newRow("delay table") << bankSlotHint(Bank::Ktv, 1) << "回声 Echo-A Dly"
                                 << "回声 Echo-A Dly，12ms..196ms" + fader;
    QTest::newRow("triple milliseconds") << bankSlotHint(Bank::Ktv, 7) << "回声 Echo-B Dly"
                                         << "回声 Echo-B Dly，0ms..381ms" + fader;
    QTest::newRow("delay table, bare scale texts") << bankSlotHint(Bank::Eff, 1) << "效果 Echo Dly"
                                                   << "效果 Echo Dly，12ms..196ms" + fader;
    QTest::newRow("tenth seconds") << bankSlotHint(Bank::Eff, 4) << "效果 REV 1 Time"
                                   << "效果 REV 1 Time，0.0s..6.0s" + fader;
    QTest::newRow("milliseconds") << bankSlotHint(Bank::Eff, 7) << "效果 REV Dly"
                                  << "效果 REV Dly，0ms..40ms" + fader;
    // EFF In C shows its right half while it is off: a click there switches it off.
    QTest::newRow("inverted music switch") << bankSlotHint(Bank::Music, 16) << "音乐 EFF In C"
                                           << "音乐 EFF In C，关..开" + invertedSwitch;
    QTest::newRow("music switch") << bankSlotHint(Bank::Music, 17) << "音乐 SUB Invert"
                                  << "音乐 SUB Invert，关..开" + slideSwitch;
    QTest::newRow("master volume") << masterVolumeHint(1) << "话筒总音量"
                                   << "话筒总音量，0..80" + fader;
    QTest::newRow("exciter") << exciterHint() << "EXCITER"
                             << "EXCITER，关..开" + slideSwitch;
    // Faces 0 and 4 end the flats, NaturalKey is the natural key and 10 is the last sharp; a face
    // has no range, so its tooltip carries only the name and the use line.
    QTest::newRow("first key face") << keyChangeHint(0) << "音乐变调 b1"
                                    << "音乐变调 b1\n单击选择";
    QTest::newRow("last flat face") << keyChangeHint(4) << "音乐变调 b5"
                                    << "音乐变调 b5\n单击选择";
    QTest::newRow("natural key") << keyChangeHint(NaturalKey) << "音乐变调 原调"
                                 << "音乐变调 原调\n单击选择";
    QTest::newRow("last key face") << keyChangeHint(10) << "音乐变调 #5"
                                   << "音乐变调 #5\n单击选择";
    QTest::newRow("input") << inputSelectHint(2) << "输入选择 AUX"
                           << "输入选择 AUX\n单击选择";
    QTest::newRow("mute") << muteLockResetHint(0) << "静音"
                          << "静音，关..开\n单击切换开或关";
    // Reset and save carry a description after a colon in place of a range.
    QTest::newRow("reset") << muteLockResetHint(2) << "复位"
                           << "复位：恢复全部出厂设置\n单击执行";
    QTest::newRow("save") << pushButtonHint(3) << "保存"
                          << "保存：把全部设置保存到配置文件\n单击执行";
    QTest::newRow("music modes") << modeComboHint(0) << "音乐模式"
                                 << "音乐模式，MUSIC1..MUSIC6\n单击打开列表，再单击一项选择";
    QTest::newRow("echo and effect presets") << modeComboHint(2) << "回声/效果预设"
                                             << "回声/效果预设，KTV1..EFF2\n单击打开列表，再单击一项选择";
    QTest::newRow("music page") << musicPageHint(1) << "音乐页面：辅助"
                                << "音乐页面：辅助\n单击选择";
    // The progress bar has a range but no use line, since it takes no input.
    QTest::newRow("progress: nothing to do with it") << progressHint() << "传输进度"
                                                     << "传输进度，0%..100%";
    // The use line depends on the second argument and on the field: the field form asks for a
    // number and Enter, the spin form for the arrows, and field 8 gets the arrows line even in
    // field form.
    QTest::newRow("lower limit field") << powerOnFieldHint(0, false) << "音乐开机最小"
                                       << "音乐开机最小，0..80\n输入数字，按Enter键确认";
    QTest::newRow("upper limit spin") << powerOnFieldHint(4, true) << "话筒开机最大"
                                      << "话筒开机最大，0..80\n单击上下箭头调节";
    QTest::newRow("effect mode field: read only") << powerOnFieldHint(8, false) << "效果开机模式"
                                                  << "效果开机模式，KTV1..EFF4\n单击上下箭头调节";
}

void TestControlHints::hints() {
    QFETCH(ControlHint, hint);
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QCOMPARE(hint.name, name);
    QCOMPARE(hint.toolTip, toolTip);
}

// A screen reader tells controls apart by their names alone (the music and mic rows
// share their band captions); the tooltip opens with the same name.
void TestControlHints::namesAreUniqueAndLeadTheTooltip() {
    // Every name must be non-empty, unique across all hints, and the start of its tooltip; the
    // failing text is printed.
    QSet<QString> names;
    const QList<ControlHint> hints = everyWindowHint();
    for (const ControlHint& hint : hints) {
        QVERIFY2(!hint.name.isEmpty(), qPrintable(hint.toolTip));
        QVERIFY2(!names.contains(hint.name), qPrintable(hint.name));
        names.insert(hint.name);
        QVERIFY2(hint.toolTip.startsWith(hint.name), qPrintable(hint.toolTip));
    }
}

// A translator that marks each text it translates proves that hints are assembled from named texts
// with placeholders. For example, the mic band's name is HintRowControl filled with marked HintMic
// and the unmarked "57Hz"; numbers with units and "EXCITER" pass through unmarked.
void TestControlHints::hintsFollowTheTranslation() {
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const auto marked = [](const Text& text) { return MarkingTranslator::marked(text); };
    const ControlHint band = bankSlotHint(Bank::Mic, 0);
    QCOMPARE(band.name, marked(HintRowControl).arg(marked(HintMic), "57Hz"));
    QCOMPARE(band.toolTip, marked(HintRange).arg(band.name, "-10dB", "+10dB") + '\n' + marked(HintFaderUse));
    QCOMPARE(keyChangeHint(NaturalKey).name, marked(HintKeyChange).arg(marked(HintNaturalKey)));
    QCOMPARE(exciterHint().toolTip, marked(HintRange).arg("EXCITER", marked(HintOff), marked(HintOn)) + '\n' +
                                        marked(HintSwitchUse));
    QCOMPARE(powerOnFieldHint(2, false).name,
             marked(HintPowerOnField).arg(marked(HintMusic), marked(PowerOnFieldCaptions[2])));
    // The translator is a local, so it must be removed before it goes out of scope; this also
    // returns later tests to the default language.
    QCoreApplication::removeTranslator(&translator);
}

// An undo entry, and the notice of its undo or redo, names a setting as its control does
// for the user and for assistive technology: one name per setting in each language.
void TestControlHints::undoEntriesNameTheControls() {
    // A lambda, so the pairs can be built again after the translator is installed; names built
    // once would keep the first language.
    const auto pairs = [] {
        // A default PanelState is enough, since only names are compared.
        const PanelState s;
        QList<QPair<QString, QString>> named{
            {EditStep::fader(s, Bank::Mic, 3).name(), bankSlotHint(Bank::Mic, 3).name},
            {EditStep::fader(s, Bank::Music, 17).name(), bankSlotHint(Bank::Music, 17).name},
            {EditStep::global(s, GlobalSetting::Exciter, 0).name(), exciterHint().name},
            {EditStep::global(s, GlobalSetting::Mute, 0).name(), muteLockResetHint(0).name},
            {EditStep::global(s, GlobalSetting::Lock, 0).name(), muteLockResetHint(1).name},
            {EditStep::wholePanel(s, EditStep::Kind::Reset).name(), muteLockResetHint(2).name}};
        for (int g = 0; g < VolumeGroupCount; ++g)
            named.append(
                {EditStep::global(s, GlobalSetting::MasterVolume, g).name(), masterVolumeHint(g).name});
        for (int k = 0; k < PowerOnFieldCount; ++k)
            named.append({EditStep::powerOnField(s, k).name(), powerOnFieldHint(k, false).name});
        return named;
    };
    for (const auto& [undoName, controlName] : pairs())
        QCOMPARE(undoName, controlName);
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    for (const auto& [undoName, controlName] : pairs()) {
        QCOMPARE(undoName, controlName);
        // Under the marking translator, every undo name except EXCITER must carry the "[en] "
        // marker, so none of them comes from a fixed string.
        QVERIFY2(undoName.contains(QStringLiteral("[en] ")) || undoName == QStringLiteral("EXCITER"),
                 qPrintable(undoName));
    }
    QCoreApplication::removeTranslator(&translator);
}

// Runs without a GUI application, since no widget is created: only hint and undo names are
// compared.
QTEST_GUILESS_MAIN(TestControlHints)
#include "tst_ControlHints.moc"
