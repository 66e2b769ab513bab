/*
 * Exercises PanelState through its setters, the typed-text and spin paths of the power-on fields,
 * factory reset, assign and range holding, using Qt Test data tables. Each test builds its own
 * PanelState objects, so no state passes from one test to the next. Results are checked with
 * sameSettings against a second panel, built either by assign or by plain construction, and
 * signals are counted with QSignalSpy. Each group has three power-on fields (lower limit, upper
 * limit, power-on mode), reached through lowerLimitField, upperLimitField and powerOnModeField.
 * Several tests rely on typed text staying unconfirmed, and red, until ValidatePowerOnField
 * accepts it.
 */
#include "core/params/PanelState.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ktv;

class TestPanelState : public QObject {
    Q_OBJECT
private slots:
    void freshPanel();
    void validate_data();
    void validate();
    void validateFailureChangesNothing_data();
    void validateFailureChangesNothing();
    void upperLimitLowersMasterVolume();
    void spinCorrection_data();
    void spinCorrection();
    void modeNames_data();
    void modeNames();
    void spinOutOfRangeRefused();
    void masterVolumeLimit_data();
    void masterVolumeLimit();
    void factoryResetRestoresEverythingButModes();
    void factoryResetAfterEditedLimits_data();
    void factoryResetAfterEditedLimits();
    void assignCopiesAndAnnounces();
    void bankValuesHeldInRange_data();
    void bankValuesHeldInRange();
};

// Pins down the constructed defaults. Group g's lower limit (20, 30 or 36) is also that group's
// master volume, every upper limit is 80, and the mode fields show names rather than numbers.
void TestPanelState::freshPanel() {
    PanelState s;
    QCOMPARE(s.musicMode(), 0);
    QCOMPARE(s.micMode(), 0);
    QCOMPARE(int(s.echoSelector()), 0);
    QCOMPARE(s.inputSelect(), 1);
    QVERIFY(!s.exciter() && !s.mute() && !s.lock());
    QCOMPARE(s.keyPosition(), NaturalKey);
    const int lower[] = {20, 30, 36};
    const char* modes[] = {"MUS1", "MIC1", "KTV1"};
    for (int g = 0; g < 3; ++g) {
        QCOMPARE(s.powerOnSpin(lowerLimitField(g)), lower[g]);
        QCOMPARE(s.powerOnText(lowerLimitField(g)), QString::number(lower[g]));
        QCOMPARE(s.powerOnSpin(upperLimitField(g)), 80);
        QCOMPARE(s.powerOnText(powerOnModeField(g)), QString(modes[g]));
        QCOMPARE(s.masterVolume(g), lower[g]);
        // lowerLimitField(g) + f walks all three fields of group g, so the test relies on a
        // group's fields being consecutive with the lower limit first.
        for (int f = 0; f < 3; ++f)
            QVERIFY(!s.powerOnTextRed(lowerLimitField(g) + f));
    }
    // Mic bank, mode 1, slot 8 holds 3, matching the MIC2 default row checked in
    // tst_ParameterBanks.
    QCOMPARE(int(s.bankValue(Bank::Mic, 1, 8)), 3);
}

// Typed texts of the lower and upper field of group 1, then Enter in `field`.
void TestPanelState::validate_data() {
    QTest::addColumn<QString>("lowerText");
    QTest::addColumn<QString>("upperText");
    QTest::addColumn<int>("field"); // 0 lower, 1 upper
    QTest::addColumn<int>("lowerSpin");
    QTest::addColumn<int>("upperSpin");
    QTest::addColumn<QString>("shownLower");
    QTest::addColumn<QString>("shownUpper");
    QTest::newRow("lower 9 under 10") << "9"
                                      << "10" << 0 << 9 << 80 << "9"
                                      << "10";
    // The lower limit is confirmed while the typed upper text is 40, and the lower is cut to that
    // typed 40. The upper spin stays at 80 because its own text was never confirmed.
    QTest::newRow("lower 50 over 40 takes 40") << "50"
                                               << "40" << 0 << 40 << 80 << "40"
                                               << "40";
    QTest::newRow("upper 10 over lower 9") << "9"
                                           << "10" << 1 << 9 << 10 << "9"
                                           << "10";
    // Upper 5 is raised to the already confirmed lower 9, so the two spins stay ordered.
    QTest::newRow("upper 5 under lower 9 takes 9") << "9"
                                                   << "5" << 1 << 9 << 9 << "9"
                                                   << "9";
    QTest::newRow("upper 0") << "0"
                             << "0" << 1 << 0 << 0 << "0"
                             << "0";
    // The upper spin still says 80, so the lower spin may rise to 70.
    QTest::newRow("lower 70 with unconfirmed upper 75") << "70"
                                                        << "75" << 0 << 70 << 80 << "70"
                                                        << "75";
}

void TestPanelState::validate() {
    QFETCH(QString, lowerText);
    QFETCH(QString, upperText);
    QFETCH(int, field);
    QFETCH(int, lowerSpin);
    QFETCH(int, upperSpin);
    QFETCH(QString, shownLower);
    QFETCH(QString, shownUpper);
    PanelState s;
    // Field 3 is group 1's lower limit and field 4 its upper. The lower text is typed first so
    // that an upper-field row can confirm it before typing the upper.
    s.setPowerOnText(3, lowerText);
    if (field == 1) // the lower limit is confirmed first
        QVERIFY(s.ValidatePowerOnField(3));
    s.setPowerOnText(4, upperText);
    // Typed but unconfirmed text is marked red until validation succeeds.
    QVERIFY(s.powerOnTextRed(3 + field));
    QVERIFY(s.ValidatePowerOnField(3 + field));
    QCOMPARE(s.powerOnSpin(3), lowerSpin);
    QCOMPARE(s.powerOnSpin(4), upperSpin);
    QCOMPARE(s.powerOnText(3), shownLower);
    QCOMPARE(s.powerOnText(4), shownUpper);
    QVERIFY(!s.powerOnTextRed(3 + field));
    // Whatever the row, validation must leave lower <= upper on the spins.
    QVERIFY(s.powerOnSpin(3) <= s.powerOnSpin(4));
}

void TestPanelState::validateFailureChangesNothing_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("blank lower") << 0 << "";
    QTest::newRow("blank upper") << 4 << "";
    QTest::newRow("letters") << 1 << "ab";
    QTest::newRow("fraction") << 0 << "7.5";
    QTest::newRow("above 80") << 1 << "90";
    QTest::newRow("negative") << 0 << "-1";
    // Twenty nines exceed the largest unsigned 64-bit value, so a text that overflows must be
    // refused.
    QTest::newRow("huge") << 0 << "99999999999999999999";
}

// The copy is taken after the text is typed, so the comparison sees only what the failed
// validation did. The field must stay red.
void TestPanelState::validateFailureChangesNothing() {
    QFETCH(int, field);
    QFETCH(QString, text);
    PanelState s;
    s.setPowerOnText(field, text);
    PanelState before;
    before.assign(s);
    QVERIFY(!s.ValidatePowerOnField(field));
    QVERIFY(s.sameSettings(before));
    QVERIFY(s.powerOnTextRed(field));
}

void TestPanelState::upperLimitLowersMasterVolume() {
    PanelState s;
    s.setMasterVolume(2, 50);
    // The spy is attached after setMasterVolume, so only the lowering caused by the new limit is
    // counted.
    QSignalSpy spy(&s, &PanelState::masterVolumeChanged);
    s.setPowerOnText(7, "40");
    QVERIFY(s.ValidatePowerOnField(7));
    QCOMPARE(s.powerOnSpin(7), 40);
    QCOMPARE(s.masterVolume(2), 40);
    QCOMPARE(spy.count(), 1);
    // A higher limit leaves the volume where it is.
    s.setPowerOnText(7, "60");
    QVERIFY(s.ValidatePowerOnField(7));
    QCOMPARE(s.masterVolume(2), 40);
}

void TestPanelState::spinCorrection_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("lowerSpin");
    QTest::addColumn<int>("upperSpin");
    // Group 0 starts at 20 / 80.
    QTest::newRow("upper below lower returns") << 1 << 10 << 20 << 20;
    QTest::newRow("lower above upper returns") << 0 << 81 << 20 << 80; // out of range: refused
    QTest::newRow("upper at lower stays") << 1 << 20 << 20 << 20;
    QTest::newRow("lower raised") << 0 << 50 << 50 << 80;
}

// Besides the spin values, each field's text must follow its spin as QString::number of it.
void TestPanelState::spinCorrection() {
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(int, lowerSpin);
    QFETCH(int, upperSpin);
    PanelState s;
    s.setPowerOnSpin(field, value);
    QCOMPARE(s.powerOnSpin(0), lowerSpin);
    QCOMPARE(s.powerOnSpin(1), upperSpin);
    QCOMPARE(s.powerOnText(0), QString::number(lowerSpin));
    QCOMPARE(s.powerOnText(1), QString::number(upperSpin));
}

// Fields 2, 5 and 8 are the mode fields of groups 0, 1 and 2, and a name is a prefix plus value +
// 1. For group 2, values 0-3 give KTV1-4 and 4-7 give EFF1-4, so 7 gives EFF(7 - 4 + 1) = EFF4.
void TestPanelState::modeNames_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("music 5") << 2 << 5 << "MUS6";
    QTest::newRow("mic 2") << 5 << 2 << "MIC3";
    QTest::newRow("effect 3") << 8 << 3 << "KTV4";
    QTest::newRow("effect 4") << 8 << 4 << "EFF1";
    QTest::newRow("effect 7") << 8 << 7 << "EFF4";
}

void TestPanelState::modeNames() {
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(QString, name);
    PanelState s;
    QVERIFY(s.setPowerOnSpin(field, value));
    QCOMPARE(s.powerOnText(field), name);
    // A spin-set name is confirmed at once, so it is never red.
    QVERIFY(!s.powerOnTextRed(field));
}

// Out-of-range spin values return false and leave the field untouched. The music mode takes 0-5,
// the effect mode 0-7, and a limit refuses -1. The last check shows field 2 still at 0 after the
// refused 6.
void TestPanelState::spinOutOfRangeRefused() {
    PanelState s;
    QVERIFY(!s.setPowerOnSpin(2, 6));
    QVERIFY(s.setPowerOnSpin(8, 7));
    QVERIFY(!s.setPowerOnSpin(8, 8));
    QVERIFY(!s.setPowerOnSpin(1, -1));
    QCOMPARE(s.powerOnSpin(2), 0);
}

// limitMasterVolume caps the wanted volume by group 1's upper limit. It uses the typed text
// whenever that parses, even unconfirmed, so typed 60 turns 70 into 60.
void TestPanelState::masterVolumeLimit_data() {
    QTest::addColumn<QString>("upperText");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("result");
    QTest::newRow("under the limit") << "80" << 70 << 70;
    QTest::newRow("typed 60, unconfirmed") << "60" << 70 << 60;
    QTest::newRow("at the limit") << "60" << 60 << 60;
    // Blank or non-numeric: the confirmed upper limit (80 here) holds.
    QTest::newRow("blank field") << "" << 70 << 70;
    QTest::newRow("letters") << "x" << 79 << 79;
}

void TestPanelState::masterVolumeLimit() {
    QFETCH(QString, upperText);
    QFETCH(int, wanted);
    QFETCH(int, result);
    PanelState s;
    s.setPowerOnText(4, upperText);
    // Group 1's confirmed upper limit is still the default 80 here.
    QCOMPARE(s.limitMasterVolume(1, wanted), result);
    // With a confirmed limit of 50 a blank field limits by 50.
    s.setPowerOnText(4, "50");
    QVERIFY(s.ValidatePowerOnField(4));
    s.setPowerOnText(4, "");
    QCOMPARE(s.limitMasterVolume(1, 70), 50);
}

// Changes nearly every kind of setting, then expects FactoryReset to emit shownValuesChanged once.
// The panel must then equal a fresh one given only the same music mode and echo selector, so reset
// keeps the current modes.
void TestPanelState::factoryResetRestoresEverythingButModes() {
    PanelState s;
    s.setMusicMode(3);
    s.setEchoSelector(21);
    s.setBankValue(Bank::Music, 3, 0, 0);
    s.setBankValue(Bank::Eff, 1, 9, 3);
    s.setInputSelect(NoInputSelected);
    s.setExciter(true);
    s.setMute(true);
    s.setLock(true);
    s.setMasterVolume(0, 77);
    s.setPowerOnSpin(8, 6);
    // This unconfirmed text must not survive the reset either.
    s.setPowerOnText(0, "5");
    QSignalSpy shown(&s, &PanelState::shownValuesChanged);
    s.FactoryReset();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(s.musicMode(), 3);
    QCOMPARE(int(s.echoSelector()), 21);
    PanelState fresh;
    fresh.setMusicMode(3);
    fresh.setEchoSelector(21);
    QVERIFY(s.sameSettings(fresh));
}

void TestPanelState::factoryResetAfterEditedLimits_data() {
    QTest::addColumn<QString>("lowerText");
    QTest::addColumn<bool>("confirmLower");
    QTest::addColumn<QString>("upperText");
    QTest::addColumn<bool>("confirmUpper");
    // The user lowered the upper limit to 10: the lower limit still comes back to 20.
    QTest::newRow("confirmed upper 10") << "5" << true << "10" << true;
    // Unconfirmed texts the reset must not validate against.
    QTest::newRow("blank lower") << "" << false << "80" << false;
    QTest::newRow("lower 90 typed") << "90" << false << "80" << false;
    QTest::newRow("blank upper") << "20" << false << "" << false;
    QTest::newRow("letters in both") << "a" << false << "b" << false;
}

// Group 0's upper limit is first confirmed at 50, then new texts are typed and maybe confirmed.
// Whatever the fields hold, the reset must restore 20 and 80 as confirmed, non-red texts and set
// master volume 20. The leftover texts must not be checked against each other.
void TestPanelState::factoryResetAfterEditedLimits() {
    QFETCH(QString, lowerText);
    QFETCH(bool, confirmLower);
    QFETCH(QString, upperText);
    QFETCH(bool, confirmUpper);
    PanelState s;
    s.setPowerOnText(1, "50");
    QVERIFY(s.ValidatePowerOnField(1));
    s.setPowerOnText(0, lowerText);
    if (confirmLower)
        QVERIFY(s.ValidatePowerOnField(0));
    s.setPowerOnText(1, upperText);
    if (confirmUpper)
        QVERIFY(s.ValidatePowerOnField(1));
    s.FactoryReset();
    QCOMPARE(s.powerOnField(0), (PowerOnField{20, "20", false}));
    QCOMPARE(s.powerOnField(1), (PowerOnField{80, "80", false}));
    QCOMPARE(s.masterVolume(0), 20);
    QVERIFY(s.sameSettings(PanelState()));
}

// assign must emit modesChanged and shownValuesChanged once each, and powerOnFieldChanged once for
// every power-on field. That includes fields whose values are the same in both panels.
void TestPanelState::assignCopiesAndAnnounces() {
    PanelState a, b;
    a.setBankValue(Bank::Ktv, 1, 7, 99);
    a.setMicMode(4);
    QSignalSpy modes(&b, &PanelState::modesChanged);
    QSignalSpy shown(&b, &PanelState::shownValuesChanged);
    QSignalSpy fields(&b, &PanelState::powerOnFieldChanged);
    b.assign(a);
    QVERIFY(b.sameSettings(a));
    QCOMPARE(modes.count(), 1);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(fields.count(), PowerOnFieldCount);
}

// Each row stores a raw byte and expects holdBankValuesInRange to pull it to the slot's limit. For
// example, 25 on a Music fader whose top is 20 becomes 20, and 9 on a switch becomes 1. Rows where
// held equals value expect no change at all.
void TestPanelState::bankValuesHeldInRange_data() {
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("held");
    QTest::newRow("fader at its top") << int(Bank::Music) << 0 << 20 << 20;
    QTest::newRow("fader beyond its top") << int(Bank::Music) << 0 << 25 << 20;
    QTest::newRow("the last byte") << int(Bank::Ktv) << 5 << 255 << 127;
    QTest::newRow("switch beyond on") << int(Bank::Music) << 17 << 9 << 1;
    QTest::newRow("fader at its bottom") << int(Bank::Eff) << 9 << 0 << 0;
}

// What the panel reads or imports beyond a control's range is taken at its end, as the
// control shows it, and announced like any change; everything else stays.
void TestPanelState::bankValuesHeldInRange() {
    QFETCH(int, bank);
    QFETCH(int, slot);
    QFETCH(int, value);
    QFETCH(int, held);
    const Bank b = Bank(bank);
    PanelState s;
    s.setBankValue(b, 1, slot, std::uint8_t(value));
    PanelState expected;
    expected.assign(s);
    expected.setBankValue(b, 1, slot, std::uint8_t(held));
    QSignalSpy shown(&s, &PanelState::shownValuesChanged);
    QSignalSpy stored(&s, &PanelState::bankValueChanged);
    // The return value says whether anything moved. Each signal must fire exactly once when a
    // value moved and never when none did.
    QCOMPARE(s.holdBankValuesInRange(), held != value);
    QVERIFY(s.sameSettings(expected));
    QCOMPARE(shown.count(), held != value ? 1 : 0);
    QCOMPARE(stored.count(), held != value ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestPanelState)
#include "tst_PanelState.moc"
