/*
 * Checks the fixed tables behind ParameterBanks: every slot's default per bank and mode after
 * LoadBankDefaults, each slot's device address, and each slot's upper limit. It also checks the
 * mode-name and echo-selector helpers. The address checks compare the free function slotInfoOf
 * with ParameterBanks::address, so the two must agree.
 */
#include "core/params/ModeNames.h"
#include "core/params/ParameterBanks.h"

#include <QtTest>

using namespace ktv;

class TestParameterBanks : public QObject {
    Q_OBJECT
private slots:
    void defaults_data();
    void defaults();
    void addresses_data();
    void addresses();
    void defaultsKeepAddressesAndTouchEveryMode();
    void tableFitsBanks();
    void modeNamesAndEchoSelector();
};

// All six Music modes share one row. Mic modes 1 and 2 differ from the other four in slots 0 and
// 8, and Ktv and Eff have rows for two modes each.
void TestParameterBanks::defaults_data() {
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("values");
    const QList<int> music = {10, 10, 10, 10, 10, 10, 10, 1, 80, 80, 10, 10, 10, 21, 30, 30, 0, 0};
    for (int m = 0; m < 6; ++m)
        QTest::addRow("MUSIC%d", m + 1) << int(Bank::Music) << m << music;
    QTest::newRow("MIC1") << int(Bank::Mic) << 0 << QList<int>{7, 10, 10, 10, 10, 10, 10, 0, 6};
    QTest::newRow("MIC2") << int(Bank::Mic) << 1 << QList<int>{7, 10, 10, 10, 10, 10, 10, 0, 3};
    for (int m = 2; m < 6; ++m)
        QTest::addRow("MIC%d", m + 1) << int(Bank::Mic) << m << QList<int>{10, 10, 10, 10, 10, 10, 10, 0, 6};
    QTest::newRow("KTV1") << int(Bank::Ktv) << 0 << QList<int>{6, 14, 40, 68, 90, 63, 75, 63};
    QTest::newRow("KTV2") << int(Bank::Ktv) << 1 << QList<int>{8, 14, 40, 68, 80, 63, 80, 66};
    QTest::newRow("EFF1") << int(Bank::Eff) << 0 << QList<int>{8, 14, 40, 68, 50, 45, 45, 20, 88, 90};
    QTest::newRow("EFF2") << int(Bank::Eff) << 1 << QList<int>{8, 14, 50, 68, 50, 45, 55, 20, 80, 80};
}

void TestParameterBanks::defaults() {
    QFETCH(int, bank);
    QFETCH(int, mode);
    QFETCH(QList<int>, values);
    ParameterBanks banks;
    banks.LoadBankDefaults();
    // Comparing the list length with slotCount makes a missing or extra expected value fail
    // instead of being skipped.
    QCOMPARE(values.size(), slotCount(Bank(bank)));
    for (int s = 0; s < values.size(); ++s)
        QCOMPARE(int(banks.value(Bank(bank), mode, s)), values[s]);
}

// Addresses do not follow slot order, so each slot's address is listed. Ktv and Eff share their
// first three addresses.
void TestParameterBanks::addresses_data() {
    QTest::addColumn<int>("bank");
    QTest::addColumn<QList<int>>("addresses");
    QTest::newRow("music") << int(Bank::Music)
                           << QList<int>{0, 1, 2, 3, 4, 5, 6, 29, 17, 18, 24, 23, 22, 27, 25, 26, 21, 28};
    // H_Curve (slot 7) is address 8, LowCut (slot 8) address 7.
    QTest::newRow("mic") << int(Bank::Mic) << QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 7};
    QTest::newRow("ktv") << int(Bank::Ktv) << QList<int>{82, 80, 98, 99, 10, 85, 83, 81};
    QTest::newRow("eff") << int(Bank::Eff) << QList<int>{82, 80, 98, 199, 130, 131, 132, 181, 110, 111};
}

void TestParameterBanks::addresses() {
    QFETCH(int, bank);
    QFETCH(QList<int>, addresses);
    ParameterBanks banks;
    for (int s = 0; s < addresses.size(); ++s) {
        QCOMPARE(int(slotInfoOf(Bank(bank), s).address), addresses[s]);
        QCOMPARE(int(banks.address(Bank(bank), s)), addresses[s]);
    }
}

// Every value is first set to 255, so LoadBankDefaults must overwrite each slot of each mode. The
// address fields read directly afterwards must survive the reload.
void TestParameterBanks::defaultsKeepAddressesAndTouchEveryMode() {
    ParameterBanks banks;
    for (Bank bank : AllBanks)
        for (int m = 0; m < modeCount(bank); ++m)
            for (int s = 0; s < slotCount(bank); ++s)
                banks.setValue(bank, m, s, 255);
    banks.LoadBankDefaults();
    ParameterBanks fresh;
    fresh.LoadBankDefaults();
    QVERIFY(banks == fresh);
    QCOMPARE(int(banks.MicBank[3][7].address), 8);
    QCOMPARE(int(banks.EffBank[1][0].address), 82);
}

void TestParameterBanks::tableFitsBanks() {
    // Every default lies within its fader's range, and the switches are 0/1.
    ParameterBanks banks;
    banks.LoadBankDefaults();
    for (Bank bank : AllBanks)
        for (int m = 0; m < modeCount(bank); ++m)
            for (int s = 0; s < slotCount(bank); ++s)
                QVERIFY(banks.value(bank, m, s) <= slotInfoOf(bank, s).maxValue);
    QVERIFY(slotInfoOf(Bank::Music, 16).isSwitch());
    QCOMPARE(QString(slotInfoOf(Bank::Music, 17).caption), QString("SUB Invert"));
}

// Echo selectors 0, 1, 20 and 21 map to list indices 0-3. echoBank and echoPreset split a
// selector, so 21 is Eff preset 1 and 1 is Ktv preset 1.
void TestParameterBanks::modeNamesAndEchoSelector() {
    QCOMPARE(modeName(Bank::Music, 0), QString("MUSIC1"));
    QCOMPARE(modeName(Bank::Mic, 5), QString("MIC6"));
    QCOMPARE(modeName(Bank::Eff, 1), QString("EFF2"));
    QCOMPARE(echoPresetNames(), QStringList({"KTV1", "KTV2", "EFF1", "EFF2"}));
    const int selectors[] = {0, 1, 20, 21};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(int(echoSelectorFromIndex(i)), selectors[i]);
        QCOMPARE(echoIndexFromSelector(selectors[i]), i);
    }
    QCOMPARE(echoBank(21), Bank::Eff);
    QCOMPARE(echoPreset(21), 1);
    QCOMPARE(echoBank(1), Bank::Ktv);
    QCOMPARE(echoPreset(1), 1);
}

QTEST_GUILESS_MAIN(TestParameterBanks)
#include "tst_ParameterBanks.moc"
