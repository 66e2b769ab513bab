/*
 * Checks FormatValueTip, which turns a value type and a raw slot value into the text shown for a
 * control. It returns no value when the type is unknown or the value lies past that type's table.
 * The rows cover types 0 to 9, and type 7 has no text.
 */
#include "core/params/ValueScales.h"

#include <QtTest>

using namespace ktv;

class TestValueScales : public QObject {
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void noText_data();
    void noText();
};

// Worked numbers from the rows: type 4 triples the value (64 gives 192ms) and type 2 is tenths of
// a second. Type 6 is centred on 10, so 7 gives -3dB and 11 gives +1dB with an explicit plus. Type
// 8 is 20 + 10 × value in Hz, so 13 gives 150Hz.
void TestValueScales::format_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("number 0") << 0 << 0 << "0";
    QTest::newRow("number 127") << 0 << 127 << "127";
    QTest::newRow("delay 0") << 1 << 0 << "12ms";
    QTest::newRow("delay 8") << 1 << 8 << "110ms";
    QTest::newRow("delay 15") << 1 << 15 << "196ms";
    QTest::newRow("tenths 0") << 2 << 0 << "0.0s";
    QTest::newRow("tenths 5") << 2 << 5 << "0.5s";
    QTest::newRow("tenths 30") << 2 << 30 << "3.0s";
    QTest::newRow("tenths 60") << 2 << 60 << "6.0s";
    QTest::newRow("ms 20") << 3 << 20 << "20ms";
    QTest::newRow("triple 0") << 4 << 0 << "0ms";
    QTest::newRow("triple 64") << 4 << 64 << "192ms";
    QTest::newRow("triple 127") << 4 << 127 << "381ms";
    QTest::newRow("dB 2") << 5 << 2 << "2dB";
    QTest::newRow("centred 0") << 6 << 0 << "-10dB";
    QTest::newRow("centred 7") << 6 << 7 << "-3dB";
    QTest::newRow("centred 9") << 6 << 9 << "-1dB";
    QTest::newRow("centred 10") << 6 << 10 << "0dB";
    QTest::newRow("centred 11") << 6 << 11 << "+1dB";
    QTest::newRow("centred 20") << 6 << 20 << "+10dB";
    QTest::newRow("Hz 0") << 8 << 0 << "20Hz";
    QTest::newRow("Hz 6") << 8 << 6 << "80Hz";
    QTest::newRow("Hz 13") << 8 << 13 << "150Hz";
    QTest::newRow("Hz 21") << 8 << 21 << "230Hz";
    QTest::newRow("limit 0") << 9 << 0 << "OFF";
    QTest::newRow("limit 3") << 9 << 3 << "1.2V";
    QTest::newRow("limit 6") << 9 << 6 << "2V";
}

void TestValueScales::format() {
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(QString, text);
    const auto tip = FormatValueTip(type, value);
    QVERIFY(tip.has_value());
    QCOMPARE(*tip, text);
}

void TestValueScales::noText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::newRow("none") << 7 << 5;
    QTest::newRow("type 10") << 10 << 5;
    QTest::newRow("type -1") << -1 << 5;
    // Type 1's table ends at 15 and type 9's at 6, so one past each gives no text.
    QTest::newRow("delay past its table") << 1 << 16;
    QTest::newRow("limit past its table") << 9 << 7;
}

void TestValueScales::noText() {
    QFETCH(int, type);
    QFETCH(int, value);
    QVERIFY(!FormatValueTip(type, value).has_value());
}

QTEST_GUILESS_MAIN(TestValueScales)
#include "tst_ValueScales.moc"
