// Importing a preset file into the panel: what is refused changes nothing, what is
// accepted and how values are read.

#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
#include "tests/core/presets/PresetFileSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace ktv;

namespace {

// Sets one key of a file (in place), as a hand edit would.
QByteArray withValue(const QByteArray& file, const QByteArray& key, const QByteArray& value) {
    // The file is read into a ProfileStore, the key is written into its Main section, and the
    // result is written back out. The value therefore ends up in ProfileStore's own format rather
    // than patched in as raw text.
    ProfileStore store = ProfileStore::fromBytes(file);
    store.write("Main", key, value);
    return store.bytes();
}

// The file is split on LF only, so CRLF lines keep their CR and the file's line ends survive.
// Every line starting with key= is dropped. chop removes the LF added after the last piece.
QByteArray withoutKey(const QByteArray& file, const QByteArray& key) {
    QByteArray out;
    for (const QByteArray& line : file.split('\n'))
        if (!line.startsWith(key + '='))
            out += line + '\n';
    out.chop(1);
    return out;
}

// Counts every announcement a panel makes.
struct SignalCounter {
    // The spies are attached here, so only signals emitted after construction are counted.
    explicit SignalCounter(PanelState& s)
        : shown(&s, &PanelState::shownValuesChanged), modes(&s, &PanelState::modesChanged),
          switches(&s, &PanelState::switchesChanged), volume(&s, &PanelState::masterVolumeChanged),
          powerOn(&s, &PanelState::powerOnFieldChanged) {}
    int total() const {
        return shown.count() + modes.count() + switches.count() + volume.count() + powerOn.count();
    }
    QSignalSpy shown, modes, switches, volume, powerOn;
};

} // namespace

class PresetFileImportTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void importRefusedChangesNothing_data();
    void importRefusedChangesNothing();
    void refusalNamesKeyValueAndWhatItTakes_data();
    void refusalNamesKeyValueAndWhatItTakes();
    void importAccepted_data();
    void importAccepted();
    void onlyTypeGivesTheMissingKeysDefaults();
    void importAnnouncesAndKeepsModes();
    void limitsDoNotDependOnPriorState();

private:
    QTemporaryDir m_dir;
};

void PresetFileImportTest::roundTrip_data() {
    QTest::addColumn<int>("variant");
    QTest::newRow("factory defaults") << 0;
    QTest::newRow("every setting changed") << 1;
    QTest::newRow("no input selected") << 2;
}

// Variant 0 loads the factory defaults into a customised panel, so every value must actually
// change. Variants 1 and 2 load into a fresh panel. checkPresetFile must also accept whatever
// SavePresetFile wrote.
void PresetFileImportTest::roundTrip() {
    QFETCH(int, variant);
    PanelState saved;
    if (variant >= 1)
        customise(saved);
    if (variant == 2)
        saved.setInputSelect(NoInputSelected);
    const QString path = m_dir.filePath(QString("roundtrip%1.txt").arg(variant));
    QVERIFY(SavePresetFile(saved, path).ok());

    PanelState loaded;
    if (variant == 0)
        customise(loaded);
    const PresetResult result = ImportPresetFile(loaded, path);
    QVERIFY2(result.ok(), qPrintable(result.message + " " + result.badKey));
    expectSameFileSettings(loaded, saved);
    QVERIFY(checkPresetFile(path).ok());
}

void PresetFileImportTest::importRefusedChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("place"); // "file", "missing", "folder"
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("badKey");

    // good is the file a default panel saves. bad() rewrites one key through ProfileStore and
    // expects a DataError naming that key.
    const QByteArray good = defaultsFile();
    const auto bad = [&](const char* row, const QByteArray& key, const QByteArray& value) {
        QTest::newRow(row) << withValue(good, key, value) << "file" << int(PresetResult::DataError) << key;
    };
    const int wrongModel = PresetResult::WrongModel;
    // clang-format off
    QTest::newRow("Type missing")      << withoutKey(good, "Type") << "file" << wrongModel << QByteArray("Type");
    QTest::newRow("Type in lower case")<< withValue(good, "Type", "qmx-510zt") << "file" << wrongModel << QByteArray("Type");
    QTest::newRow("Type empty")        << withValue(good, "Type", "") << "file" << wrongModel << QByteArray("Type");
    QTest::newRow("other model")       << withValue(good, "Type", "QMX-510Z") << "file" << wrongModel << QByteArray("Type");
    QTest::newRow("binary file")       << QByteArray("\x7F" "ELF\x02\x01\x00\x00[Main\x00]\xFF=\x01\r\x80", 20) << "file" << wrongModel << QByteArray("Type");
    QTest::newRow("empty file")        << QByteArray() << "file" << wrongModel << QByteArray("Type");
    // clang-format on
    bad("empty bank value", "Music0.3", "");
    bad("bank value 256", "Music2.5", "256");
    bad("bank value -1", "Mic3.4", "-1");
    // Fractions are rounded before the range check, so 255.5 becomes 256 and fails while 255.4 is
    // accepted.
    bad("255.5 rounds to 256", "Eff1.9", "255.5");
    bad("-0.6 rounds to -1", "Mic2.2", "-0.6");
    bad("not a number", "Ktv1.3", "abc");
    bad("hexadecimal", "Ktv0.0", "0x10");
    bad("exponent", "Ktv0.1", "1e2");
    bad("two points", "Mic0.0", "1.2.3");
    bad("sign alone", "Mic0.1", "+");
    bad("number and text", "Music4.4", "12abc");
    // One digit and 248 zeros make 249 bytes.
    bad("huge number", "Music1.1", "1" + QByteArray(248, '0'));
    // The reader keeps 249 bytes of a huge line: still a huge number.
    bad("huge line", "Music1.2", "1" + QByteArray(200000, '0'));
    bad("INPUTSELECT 4", "INPUTSELECT", "4");
    bad("INPUTSELECT 3.5 rounds to 4", "INPUTSELECT", "3.5");
    bad("INPUTSELECT -1", "INPUTSELECT", "-1");
    bad("INPUTSELECT empty", "INPUTSELECT", "");
    bad("EX word", "EX", "yes");
    bad("MUTE empty", "MUTE", "");
    bad("LOCK not a number", "LOCK", "on");
    bad("VOL1.1 above 80", "VOL1.1", "81");
    bad("VOL2.1 200", "VOL2.1", "200");
    // A lower limit above 80 is refused, not cut down to the upper limit.
    bad("VOL0.0 81", "VOL0.0", "81");
    bad("VOL1.0 200", "VOL1.0", "200");
    bad("VOL2.0 below 0", "VOL2.0", "-1");
    bad("VOL0.1 not a number", "VOL0.1", "abc");
    bad("VOL1.0 with a fraction", "VOL1.0", "20.5");
    bad("VOL1.1 empty", "VOL1.1", "");
    // Group 0's mode field takes 0-5 and group 2's takes 0-7, so 6 and 8 are just past each.
    bad("VOL0.2 above its spin", "VOL0.2", "6");
    bad("VOL2.2 above its spin", "VOL2.2", "8");
    bad("VOL1.2 empty", "VOL1.2", "");

    // The bad key must still be found and named whether lines end in CR alone, LF alone, or the
    // file starts with a UTF-8 byte-order mark.
    QByteArray crOnly = withValue(good, "Music0.3", "300");
    crOnly.replace("\r\n", "\r");
    QTest::newRow("CR-only lines, bad value")
        << crOnly << "file" << int(PresetResult::DataError) << QByteArray("Music0.3");
    QByteArray lfOnly = withValue(good, "Eff0.2", "-5");
    lfOnly.replace("\r\n", "\n");
    QTest::newRow("LF-only lines, bad value")
        << lfOnly << "file" << int(PresetResult::DataError) << QByteArray("Eff0.2");
    QTest::newRow("BOM, bad value") << "\xEF\xBB\xBF" + withValue(good, "VOL2.2", "9") << "file"
                                    << int(PresetResult::DataError) << QByteArray("VOL2.2");
    // A bad value in the first Main section fails the file even though a good copy follows.
    QTest::newRow("bad first section, good second")
        << withValue(good, "Mic1.1", "x") + "\r\n" + good << "file" << int(PresetResult::DataError)
        << QByteArray("Mic1.1");

    // Missing files and folders give no bad key. The oversize row pads an otherwise good file by
    // MaxFileSize blanks, so only its size can refuse it.
    QTest::newRow("missing file") << QByteArray() << "missing" << int(PresetResult::FileMissing)
                                  << QByteArray();
    QTest::newRow("folder") << QByteArray() << "folder" << int(PresetResult::ReadFailed) << QByteArray();
    QTest::newRow("larger than 1 MiB") << good + QByteArray(ProfileStore::MaxFileSize, ' ') << "file"
                                       << int(PresetResult::ReadFailed) << QByteArray();
}

void PresetFileImportTest::importRefusedChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, place);
    QFETCH(int, status);
    QFETCH(QByteArray, badKey);

    // place picks the path: a written file, a name never written, or the temporary folder itself.
    QString path = m_dir.filePath("refused.txt");
    if (place == "file")
        writeFile(path, content);
    else if (place == "missing")
        path = m_dir.filePath("no-such-file.txt");
    else
        path = m_dir.path();

    PanelState state;
    customise(state);
    state.setPowerOnText(4, "abc"); // an unconfirmed text stays as it is too
    PanelState before;
    before.assign(state);
    // All five panel signals are counted, and a refused import must emit none of them.
    SignalCounter signals_(state);

    const PresetResult result = ImportPresetFile(state, path);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.badKey, badKey);
    // For access failures, the message only has to contain the file's name.
    if (status == PresetResult::WrongModel)
        QCOMPARE(result.message, wrongModelMessage());
    else if (status == PresetResult::DataError)
        QCOMPARE(result.message, DataErrorMessage.translated());
    else
        QVERIFY(result.message.contains(QFileInfo(path).fileName()));
    QVERIFY(state.sameSettings(before));
    QCOMPARE(signals_.total(), 0);

    // checkPresetFile must reach the same status and bad key without touching a panel.
    const PresetResult check = checkPresetFile(path);
    QCOMPARE(int(check.status), status);
    QCOMPARE(check.badKey, badKey);
}

// Each accepted row edits one key and expects what the panel would then save for it. Rounding goes
// half to even: 7.5 → 8, 6.5 → 6, 2.5 → 2, 0.5 → 0, 4.5 → 4.
void PresetFileImportTest::importAccepted_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected"); // what the panel then saves for the key

    const QByteArray good = defaultsFile();
    const auto row = [&](const char* name, const QByteArray& key, const QByteArray& value,
                         const char* expected) {
        QTest::newRow(name) << withValue(good, key, value) << key << QByteArray(expected);
    };
    row("7.5 rounds to 8", "Music0.0", "7.5", "8");
    row("6.5 rounds to 6", "Music0.1", "6.5", "6");
    row("255.4 rounds to 255", "Eff1.9", "255.4", "255");
    row("-0.4 rounds to 0", "Mic0.0", "-0.4", "0");
    row("sign, leading zeros, point", "Mic0.1", "+012.", "12");
    row("quoted with blanks", "Ktv0.0", "\" 9 \"", "9");
    row("INPUTSELECT 3 is no input", "INPUTSELECT", "3", "3");
    row("INPUTSELECT 0 is AUTO", "INPUTSELECT", "0", "0");
    row("INPUTSELECT 1.5 rounds to 2", "INPUTSELECT", "1.5", "2");
    row("INPUTSELECT 2.5 rounds to 2", "INPUTSELECT", "2.5", "2");
    row("INPUTSELECT 0.5 rounds to 0", "INPUTSELECT", "0.5", "0");
    // Switch keys take True or False in any case, or a number. Any nonzero number is on, so 0.5
    // and -3 are on and 0.0 is off.
    row("EX True", "EX", "True", "1");
    row("MUTE TRUE any case", "MUTE", "TRUE", "1");
    row("LOCK False", "LOCK", "False", "0");
    row("EX any other number is on", "EX", "0.5", "1");
    row("MUTE -3 is on", "MUTE", "-3", "1");
    row("LOCK 0.0 is off", "LOCK", "0.0", "0");
    row("VOL2.2 7 is EFF4", "VOL2.2", "7", "7");
    row("VOL0.2 4.5 rounds to 4", "VOL0.2", "4.5", "4");
    row("VOL0.0 sign and blanks", "VOL0.0", "\" +25 \"", "25");
    row("VOL1.1 leading zeros", "VOL1.1", "075", "75");
    row("VOL0.1 many leading zeros", "VOL0.1", "0000000000070", "70");
    // An upper limit of 10 is below group 2's lower of 36 in the file, so it is raised to 36
    // rather than refused.
    row("VOL2.1 below the lower takes it", "VOL2.1", "10", "36");

    // Keys missing from an otherwise good file take fixed fallbacks: 0 for bank values, 80 for an
    // upper limit and AUTO (0) for INPUTSELECT.
    QTest::newRow("missing bank key is 0")
        << withoutKey(good, "Music2.2") << QByteArray("Music2.2") << QByteArray("0");
    QTest::newRow("missing VOL0.1 is 80")
        << withoutKey(good, "VOL0.1") << QByteArray("VOL0.1") << QByteArray("80");
    QTest::newRow("missing INPUTSELECT is AUTO")
        << withoutKey(good, "INPUTSELECT") << QByteArray("INPUTSELECT") << QByteArray("0");
    QByteArray renamed = good;
    // Blanks around the name and the "=", and any case in the key name, are all accepted.
    renamed.replace("Music0.5=10", "  mUSIC0.5 = 4 ");
    QTest::newRow("key name in any case") << renamed << QByteArray("Music0.5") << QByteArray("4");
    QByteArray lf = withValue(good, "Music5.17", "1");
    lf.replace("\r\n", "\n");
    QTest::newRow("LF-only lines") << lf << QByteArray("Music5.17") << QByteArray("1");
    QByteArray cr = withValue(good, "VOL2.2", "6");
    cr.replace("\r\n", "\r");
    QTest::newRow("CR-only lines") << cr << QByteArray("VOL2.2") << QByteArray("6");
    QTest::newRow("UTF-8 BOM") << "\xEF\xBB\xBF" + withValue(good, "Music0.0", "3") << QByteArray("Music0.0")
                               << QByteArray("3");
    // A second [Main] section is ignored, so Music0.0 keeps the first section's 10.
    QTest::newRow("duplicate section ignored") << good + "[Main]\r\nMusic0.0=999\r\n"
                                               << QByteArray("Music0.0") << QByteArray("10");
    // A foreign key with a 500000-byte value must not break reading the known keys.
    QTest::newRow("huge foreign line") << good + "Foreign=" + QByteArray(500000, 'x') + "\r\n"
                                       << QByteArray("Music0.0") << QByteArray("10");
}

void PresetFileImportTest::importAccepted() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    const QString path = writeFile(m_dir.filePath("accepted.txt"), content);
    PanelState state;
    customise(state);
    const PresetResult result = ImportPresetFile(state, path);
    QVERIFY2(result.ok(), qPrintable(result.message + " " + result.badKey));
    // The key's descriptor is found so that presetValueText can render what a save would write for
    // it.
    const auto it = std::find_if(presetKeys().begin(), presetKeys().end(),
                                 [&](const PresetKey& k) { return k.name == key; });
    QVERIFY(it != presetKeys().end());
    QCOMPARE(presetValueText(state, *it), expected);
}

// A file holding only Type gives every file-borne setting its missing-key fallback. That means
// bank values 0, AUTO input, switches off, lower limits 0, upper limits 80, and mode 0 shown by
// name.
void PresetFileImportTest::onlyTypeGivesTheMissingKeysDefaults() {
    const QString path = writeFile(m_dir.filePath("only-type.txt"), "[Main]\r\nType=QMX-510ZT\r\n");
    PanelState state;
    customise(state);
    QVERIFY(ImportPresetFile(state, path).ok());
    for (Bank bank : AllBanks)
        for (int m = 0; m < modeCount(bank); ++m)
            for (int i = 0; i < slotCount(bank); ++i)
                QCOMPARE(state.bankValue(bank, m, i), 0);
    QCOMPARE(state.inputSelect(), 0);
    QVERIFY(!state.exciter() && !state.mute() && !state.lock());
    for (int g = 0; g < 3; ++g) {
        QCOMPARE(state.powerOnField(lowerLimitField(g)), (PowerOnField{0, "0", false}));
        QCOMPARE(state.powerOnField(upperLimitField(g)), (PowerOnField{80, "80", false}));
        QCOMPARE(state.powerOnField(powerOnModeField(g)), (PowerOnField{0, powerOnModeName(g, 0), false}));
    }
}

// Importing the defaults into a customised panel must refresh faders and switches, but keep the
// modes, echo selector and key position that customise set.
void PresetFileImportTest::importAnnouncesAndKeepsModes() {
    PanelState state;
    customise(state);
    SignalCounter signals_(state);
    const QString path = writeFile(m_dir.filePath("defaults.txt"), defaultsFile());
    QVERIFY(ImportPresetFile(state, path).ok());
    QVERIFY(signals_.shown.count() >= 1); // the faders refresh
    QVERIFY(signals_.switches.count() >= 1);
    QCOMPARE(state.musicMode(), 3);
    QCOMPARE(state.micMode(), 2);
    QCOMPARE(state.echoSelector(), 21);
    QCOMPARE(state.keyPosition(), 8);
    expectSameFileSettings(state, PanelState());
}

// The file's limits are applied as a set and checked only against each other. Group 0's lower 50
// is not cut to the old upper 40, and group 1's upper 20 is not raised to the old lower 70. The
// master volumes are then capped by the new upper limits.
void PresetFileImportTest::limitsDoNotDependOnPriorState() {
    PanelState state;
    state.setPowerOnSpin(0, 30);
    state.setPowerOnSpin(1, 40); // upper 40: a file's lower 50 must not be cut to it
    state.setPowerOnSpin(3, 70); // lower 70: a file's upper 20 must not be raised to it
    state.setPowerOnSpin(4, 75);
    state.setPowerOnText(7, "junk"); // unconfirmed junk must not fail a good file
    state.setMasterVolume(0, 40);
    state.setMasterVolume(1, 75);

    QByteArray file = defaultsFile();
    file = withValue(file, "VOL0.0", "50");
    file = withValue(file, "VOL0.1", "60");
    file = withValue(file, "VOL1.0", "10");
    file = withValue(file, "VOL1.1", "20");
    const QString path = writeFile(m_dir.filePath("limits.txt"), file);
    const PresetResult result = ImportPresetFile(state, path);
    QVERIFY2(result.ok(), qPrintable(result.message + " " + result.badKey));
    QCOMPARE(state.powerOnSpin(0), 50);
    QCOMPARE(state.powerOnSpin(1), 60);
    QCOMPARE(state.powerOnSpin(3), 10);
    QCOMPARE(state.powerOnSpin(4), 20);
    // Field 7's junk text is replaced by the file's 80 and is no longer red.
    QCOMPARE(state.powerOnField(7), (PowerOnField{80, "80", false}));
    QCOMPARE(state.masterVolume(0), 40); // under its new upper limit
    QCOMPARE(state.masterVolume(1), 20); // lowered under the new upper limit
}

// The refusal's cause: the first bad key, its value as the file has it, and what the
// key takes.
void PresetFileImportTest::refusalNamesKeyValueAndWhatItTakes_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    const QString number = ExpectedNumber.translated();
    // The expected ranges are 0-255 for bank values, 0-3 for INPUTSELECT, 0-80 for an upper limit
    // and 0-7 for the effect mode.
    QTest::newRow("bank value") << QByteArray("Music2.5") << QByteArray("256") << number.arg(0).arg(255);
    QTest::newRow("empty") << QByteArray("Mic0.1") << QByteArray("") << number.arg(0).arg(255);
    QTest::newRow("input") << QByteArray("INPUTSELECT") << QByteArray("4") << number.arg(0).arg(3);
    QTest::newRow("switch") << QByteArray("EX") << QByteArray("yes") << ExpectedSwitch.translated();
    QTest::newRow("limit") << QByteArray("VOL1.1") << QByteArray("81") << number.arg(0).arg(80);
    QTest::newRow("power-on effect mode") << QByteArray("VOL2.2") << QByteArray("8") << number.arg(0).arg(7);
}
// The cause fills ImportBadKey with the key, its raw value and the expected range. refusalText
// puts it on a new line after the data-error message.
void PresetFileImportTest::refusalNamesKeyValueAndWhatItTakes() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath("refused.txt");
    writeFile(path, withValue(defaultsFile(), key, value));
    PanelState state;
    const PresetResult result = ImportPresetFile(state, path);
    QCOMPARE(result.cause,
             ImportBadKey.translated().arg(QString::fromLatin1(key), QString::fromLatin1(value), expected));
    QCOMPARE(refusalText(result), DataErrorMessage.translated() + '\n' + result.cause);
}

QTEST_GUILESS_MAIN(PresetFileImportTest)
#include "tst_PresetFileImport.moc"
