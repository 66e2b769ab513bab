/*
 * Tests reading, checking and saving of preset files through PanelState, ProfileStore and the free
 * functions ImportPresetFile, checkPresetFile and SavePresetFile. The helpers build file contents
 * through ProfileStore, and customise gives a panel whose file settings differ from a fresh panel,
 * so an import must overwrite them all. Import tests cover key order, how values are parsed and
 * rounded, and how refusals leave the panel and its signals untouched. Save tests cover keeping
 * foreign lines, the size limit and failures from folders, permissions or a full disk (via
 * FileSizeLimit), each of which must leave the old file byte for byte with no other file beside
 * it.
 */
#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
#include "FileSizeLimit.h"

#include <memory>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ktv;

namespace {

// A panel whose file-borne settings differ from a freshly started one almost everywhere.
void customise(PanelState& s) {
    // n counts every slot of every bank; n*7 % 251 stays below 251 and so fits a byte, for example
    // slot 37 gives 259 % 251 = 8.
    int n = 0;
    for (Bank bank : AllBanks)
        for (int m = 0; m < modeCount(bank); ++m)
            for (int i = 0; i < slotCount(bank); ++i)
                s.setBankValue(bank, m, i, std::uint8_t(++n * 7 % 251));
    s.setInputSelect(2);
    s.setExciter(true);
    s.setMute(true);
    s.setLock(true);
    // Each row is {lower limit, upper limit, power-on mode} for group g; each master volume is set
    // to lower + 3, which lies inside its limits (18, 8, 43).
    const int limits[3][3] = {{15, 70, 3}, {5, 60, 4}, {40, 50, 7}};
    for (int g = 0; g < 3; ++g) {
        s.setPowerOnSpin(upperLimitField(g), limits[g][1]);
        s.setPowerOnSpin(lowerLimitField(g), limits[g][0]);
        s.setPowerOnSpin(powerOnModeField(g), limits[g][2]);
        s.setMasterVolume(g, limits[g][0] + 3);
    }
    s.setMusicMode(3);
    s.setMicMode(2);
    s.setEchoSelector(21);
    s.setKeyPosition(8);
}

// Writes the keys into an empty store, giving the bytes a new file would hold.
QByteArray presetBytes(const PanelState& state) {
    ProfileStore store;
    writePresetKeys(state, store);
    return store.bytes();
}

QByteArray defaultsFile() {
    return presetBytes(PanelState());
}

// Sets one key of a file (in place), as a hand edit would.
QByteArray withValue(const QByteArray& file, const QByteArray& key, const QByteArray& value) {
    // Parses the file, sets the key in section Main and serialises it again.
    ProfileStore store = ProfileStore::fromBytes(file);
    store.write("Main", key, value);
    return store.bytes();
}

// Drops each line that begins exactly with key followed by '=' (case and leading blanks matter).
// The split leaves each CR at the end of its line, and chop removes the '\n' added after the last
// piece, so line ends stay as they were.
QByteArray withoutKey(const QByteArray& file, const QByteArray& key) {
    QByteArray out;
    for (const QByteArray& line : file.split('\n'))
        if (!line.startsWith(key + '='))
            out += line + '\n';
    out.chop(1);
    return out;
}

// Compares the saved text of every preset key, so settings that no file holds, such as the modes,
// are not compared.
void expectSameFileSettings(const PanelState& actual, const PanelState& expected) {
    for (const PresetKey& key : presetKeys())
        QCOMPARE(presetValueText(actual, key), presetValueText(expected, key));
}

// Returns the path so a call can be used inline; a failed open writes nothing and reports nothing.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // The "<unreadable>" marker keeps a missing file from ever equalling expected empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// `bytes` with a comment line put in front so the whole is exactly `size` bytes.
QByteArray paddedTo(const QByteArray& bytes, qint64 size) {
    // fill = size - bytes - 4; for 100 bytes and size 120 that is 16 'x', giving 2 + 16 + 2 + 100
    // = 120 bytes. If the content is already too long, it is returned unchanged and the size is
    // not met.
    const QByteArray head = "; ", end = "\r\n";
    const qint64 fill = size - bytes.size() - head.size() - end.size();
    return fill < 0 ? bytes : head + QByteArray(fill, 'x') + end + bytes;
}

QStringList filesIn(const QString& folder) {
    // Hidden and system entries are listed too, so a leftover temporary file from a failed save
    // would show up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Counts every announcement a panel makes.
struct SignalCounter {
    // One spy per change signal of the panel.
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

class PresetFileTest : public QObject {
    Q_OBJECT
private slots:
    void keyOrder_data();
    void keyOrder();
    void roundTrip_data();
    void roundTrip();
    void saveWritesConfirmedValueNotTypedText();
    void importRefusedChangesNothing_data();
    void importRefusedChangesNothing();
    void importAccepted_data();
    void importAccepted();
    void onlyTypeGivesTheMissingKeysDefaults();
    void importAnnouncesAndKeepsModes();
    void limitsDoNotDependOnPriorState();
    void saveOverExistingFileKeepsForeignLines();
    void saveFailureLeavesOldFile();
    void saveIntoReadOnlyPlace_data();
    void saveIntoReadOnlyPlace();
    void saveFailingAtEveryWritePosition_data();
    void saveFailingAtEveryWritePosition();
    void saveRefusesFileTheLoadRefuses_data();
    void saveRefusesFileTheLoadRefuses();
    void withPresetExtension_data();
    void withPresetExtension();

private:
    QTemporaryDir m_dir;
};

// Anchors at each bank boundary: Music keys fill indexes 1 to 108 (6 modes of 18), Mic 109 to 162
// (6 of 9), Ktv 163 to 178 (2 of 8) and Eff 179 to 198 (2 of 10), followed by four switches and
// nine VOL keys, 212 in all.
void PresetFileTest::keyOrder_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    const std::pair<int, const char*> anchors[] = {
        {0, "Type"},     {1, "Music0.0"},      {18, "Music0.17"}, {19, "Music1.0"}, {108, "Music5.17"},
        {109, "Mic0.0"}, {162, "Mic5.8"},      {163, "Ktv0.0"},   {178, "Ktv1.7"},  {179, "Eff0.0"},
        {198, "Eff1.9"}, {199, "INPUTSELECT"}, {200, "EX"},       {201, "MUTE"},    {202, "LOCK"},
        {203, "VOL0.0"}, {204, "VOL0.1"},      {205, "VOL0.2"},   {206, "VOL1.0"},  {211, "VOL2.2"},
    };
    for (const auto& [index, name] : anchors)
        QTest::newRow(name) << index << QByteArray(name);
}

void PresetFileTest::keyOrder() {
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    QCOMPARE(int(presetKeys().size()), 212);
    QCOMPARE(presetKeys()[index].name, name);
    // A new file holds the section header and the keys in this order.
    QCOMPARE(defaultsFile().split('\n')[index + 1].split('=')[0], name);
}

void PresetFileTest::roundTrip_data() {
    QTest::addColumn<int>("variant");
    QTest::newRow("factory defaults") << 0;
    QTest::newRow("every setting changed") << 1;
    QTest::newRow("no input selected") << 2;
}

void PresetFileTest::roundTrip() {
    QFETCH(int, variant);
    PanelState saved;
    // Variant 0 saves a fresh panel and loads it into a customised one; the others save a
    // customised panel and load it into a fresh one, so each import must overwrite differing
    // values.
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
    // A file the import accepts must also pass checkPresetFile.
    QVERIFY(checkPresetFile(path).ok());
}

void PresetFileTest::saveWritesConfirmedValueNotTypedText() {
    PanelState state;
    // The typed text of field 0 (VOL0.0) is left unconfirmed; the save must still write the
    // confirmed value, 20 on a fresh panel.
    state.setPowerOnText(0, "55"); // typed, not confirmed with Enter
    QVERIFY(state.powerOnTextRed(0));
    const ProfileStore store = ProfileStore::fromBytes(presetBytes(state));
    QCOMPARE(store.read("Main", "VOL0.0"), std::optional<QByteArray>("20"));
}

void PresetFileTest::importRefusedChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("place"); // "file", "missing", "folder"
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("badKey");

    const QByteArray good = defaultsFile();
    // Each row changes one key of the defaults file and expects a data error naming that key.
    const auto bad = [&](const char* row, const QByteArray& key, const QByteArray& value) {
        QTest::newRow(row) << withValue(good, key, value) << "file" << int(PresetResult::DataError) << key;
    };
    // Every Type problem, including an empty or non-text file, is a wrong model reported against
    // Type.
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
    // Bank values must be 0 to 255 after rounding, so 255.5 rounds up and fails while -0.4 is
    // accepted; only plain decimal text passes, with at most one point.
    bad("bank value 256", "Music2.5", "256");
    bad("bank value -1", "Mic3.4", "-1");
    bad("255.5 rounds to 256", "Eff1.9", "255.5");
    bad("-0.6 rounds to -1", "Mic2.2", "-0.6");
    bad("not a number", "Ktv1.3", "abc");
    bad("hexadecimal", "Ktv0.0", "0x10");
    bad("exponent", "Ktv0.1", "1e2");
    bad("two points", "Mic0.0", "1.2.3");
    bad("sign alone", "Mic0.1", "+");
    bad("number and text", "Music4.4", "12abc");
    bad("huge number", "Music1.1", "1" + QByteArray(248, '0'));
    // The reader keeps 249 bytes of a huge line: still a huge number.
    bad("huge line", "Music1.2", "1" + QByteArray(200000, '0'));
    // INPUTSELECT accepts 0 to 3 after rounding, so 3.5 fails by rounding up to 4.
    bad("INPUTSELECT 4", "INPUTSELECT", "4");
    bad("INPUTSELECT 3.5 rounds to 4", "INPUTSELECT", "3.5");
    bad("INPUTSELECT -1", "INPUTSELECT", "-1");
    bad("INPUTSELECT empty", "INPUTSELECT", "");
    bad("EX word", "EX", "yes");
    bad("MUTE empty", "MUTE", "");
    bad("LOCK not a number", "LOCK", "on");
    // Limit keys must be whole numbers from 0 to 80, unlike the mode keys VOL0.2 and VOL2.2, which
    // are rounded and checked against their spin ranges.
    bad("VOL1.1 above 80", "VOL1.1", "81");
    bad("VOL2.1 200", "VOL2.1", "200");
    // A lower limit above 80 is refused, not cut down to the upper limit.
    bad("VOL0.0 81", "VOL0.0", "81");
    bad("VOL1.0 200", "VOL1.0", "200");
    bad("VOL2.0 below 0", "VOL2.0", "-1");
    bad("VOL0.1 not a number", "VOL0.1", "abc");
    bad("VOL1.0 with a fraction", "VOL1.0", "20.5");
    bad("VOL1.1 empty", "VOL1.1", "");
    bad("VOL0.2 above its spin", "VOL0.2", "6");
    bad("VOL2.2 above its spin", "VOL2.2", "8");
    bad("VOL1.2 empty", "VOL1.2", "");

    QByteArray crOnly = withValue(good, "Music0.3", "300");
    // With every CRLF turned into CR the reader must still find the lines and report Music0.3.
    crOnly.replace("\r\n", "\r");
    QTest::newRow("CR-only lines, bad value")
        << crOnly << "file" << int(PresetResult::DataError) << QByteArray("Music0.3");
    QByteArray lfOnly = withValue(good, "Eff0.2", "-5");
    lfOnly.replace("\r\n", "\n");
    QTest::newRow("LF-only lines, bad value")
        << lfOnly << "file" << int(PresetResult::DataError) << QByteArray("Eff0.2");
    QTest::newRow("BOM, bad value") << "\xEF\xBB\xBF" + withValue(good, "VOL2.2", "9") << "file"
                                    << int(PresetResult::DataError) << QByteArray("VOL2.2");
    // Only the first [Main] section counts: a good second copy does not save a bad first one.
    QTest::newRow("bad first section, good second")
        << withValue(good, "Mic1.1", "x") + "\r\n" + good << "file" << int(PresetResult::DataError)
        << QByteArray("Mic1.1");

    QTest::newRow("missing file") << QByteArray() << "missing" << int(PresetResult::FileMissing)
                                  << QByteArray();
    QTest::newRow("folder") << QByteArray() << "folder" << int(PresetResult::ReadFailed) << QByteArray();
    // Good content followed by MaxFileSize spaces exceeds the size limit, so the file is refused
    // as unreadable and no key is reported.
    QTest::newRow("larger than 1 MiB") << good + QByteArray(ProfileStore::MaxFileSize, ' ') << "file"
                                       << int(PresetResult::ReadFailed) << QByteArray();
}

void PresetFileTest::importRefusedChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, place);
    QFETCH(int, status);
    QFETCH(QByteArray, badKey);

    // place selects a written file, a name that does not exist, or the temporary folder itself.
    QString path = m_dir.filePath("refused.txt");
    if (place == "file")
        writeFile(path, content);
    else if (place == "missing")
        path = m_dir.filePath("no-such-file.txt");
    else
        path = m_dir.path();

    PanelState state;
    customise(state);
    // Field 4 holds unconfirmed text that a refused import must also leave alone.
    state.setPowerOnText(4, "abc"); // an unconfirmed text stays as it is too
    PanelState before;
    // A separate copy kept to compare all settings after the refused import.
    before.assign(state);
    SignalCounter signals_(state);

    const PresetResult result = ImportPresetFile(state, path);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.badKey, badKey);
    // Model and data refusals carry fixed messages; file problems carry a message naming the file.
    if (status == PresetResult::WrongModel)
        QCOMPARE(result.message, wrongModelMessage());
    else if (status == PresetResult::DataError)
        QCOMPARE(result.message, DataErrorMessage.translated());
    else
        QVERIFY(result.message.contains(QFileInfo(path).fileName()));
    QVERIFY(state.sameSettings(before));
    // No signal at all means the whole file is validated before the panel changes.
    QCOMPARE(signals_.total(), 0);

    // The check, without any panel, must reach the same status and bad key.
    const PresetResult check = checkPresetFile(path);
    QCOMPARE(int(check.status), status);
    QCOMPARE(check.badKey, badKey);
}

void PresetFileTest::importAccepted_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected"); // what the panel then saves for the key

    const QByteArray good = defaultsFile();
    // Each row changes one key and names the text the panel then saves for that key.
    const auto row = [&](const char* name, const QByteArray& key, const QByteArray& value,
                         const char* expected) {
        QTest::newRow(name) << withValue(good, key, value) << key << QByteArray(expected);
    };
    // Halves round to the even neighbour: 7.5 gives 8, while 6.5 gives 6, as do 2.5 to 2 and 4.5
    // to 4.
    row("7.5 rounds to 8", "Music0.0", "7.5", "8");
    row("6.5 rounds to 6", "Music0.1", "6.5", "6");
    row("255.4 rounds to 255", "Eff1.9", "255.4", "255");
    row("-0.4 rounds to 0", "Mic0.0", "-0.4", "0");
    row("sign, leading zeros, point", "Mic0.1", "+012.", "12");
    // Quotes and the blanks inside them are stripped before parsing.
    row("quoted with blanks", "Ktv0.0", "\" 9 \"", "9");
    row("INPUTSELECT 3 is no input", "INPUTSELECT", "3", "3");
    row("INPUTSELECT 0 is AUTO", "INPUTSELECT", "0", "0");
    row("INPUTSELECT 1.5 rounds to 2", "INPUTSELECT", "1.5", "2");
    row("INPUTSELECT 2.5 rounds to 2", "INPUTSELECT", "2.5", "2");
    row("INPUTSELECT 0.5 rounds to 0", "INPUTSELECT", "0.5", "0");
    // Switches take True or False in any case, or a number where anything but zero is on.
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
    // An upper limit of 10 below group 2's lower limit is raised to that lower limit instead of
    // being refused.
    row("VOL2.1 below the lower takes it", "VOL2.1", "10", "36");

    // Missing keys fall back to their defaults instead of failing: bank values to 0, upper limits
    // to 80, INPUTSELECT to AUTO.
    QTest::newRow("missing bank key is 0")
        << withoutKey(good, "Music2.2") << QByteArray("Music2.2") << QByteArray("0");
    QTest::newRow("missing VOL0.1 is 80")
        << withoutKey(good, "VOL0.1") << QByteArray("VOL0.1") << QByteArray("80");
    QTest::newRow("missing INPUTSELECT is AUTO")
        << withoutKey(good, "INPUTSELECT") << QByteArray("INPUTSELECT") << QByteArray("0");
    QByteArray renamed = good;
    // Key names match in any case, and blanks around key and value are ignored.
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
    // A second [Main] section is ignored, so its Music0.0=999 has no effect.
    QTest::newRow("duplicate section ignored") << good + "[Main]\r\nMusic0.0=999\r\n"
                                               << QByteArray("Music0.0") << QByteArray("10");
    // A huge line under an unknown key does not fail the import, unlike a huge value of a known
    // key; the file still stays under the size limit.
    QTest::newRow("huge foreign line") << good + "Foreign=" + QByteArray(500000, 'x') + "\r\n"
                                       << QByteArray("Music0.0") << QByteArray("10");
}

void PresetFileTest::importAccepted() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    const QString path = writeFile(m_dir.filePath("accepted.txt"), content);
    PanelState state;
    customise(state);
    const PresetResult result = ImportPresetFile(state, path);
    QVERIFY2(result.ok(), qPrintable(result.message + " " + result.badKey));
    // Looks the key up by its exact name among all preset keys.
    const auto it = std::find_if(presetKeys().begin(), presetKeys().end(),
                                 [&](const PresetKey& k) { return k.name == key; });
    QVERIFY(it != presetKeys().end());
    QCOMPARE(presetValueText(state, *it), expected);
}

void PresetFileTest::onlyTypeGivesTheMissingKeysDefaults() {
    // A file holding only Type must reset every customised setting to its default.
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

// An import announces the changes but keeps the music mode, mic mode, echo selector and key
// position, which no file holds.
void PresetFileTest::importAnnouncesAndKeepsModes() {
    PanelState state;
    customise(state);
    SignalCounter signals_(state);
    const QString path = writeFile(m_dir.filePath("defaults.txt"), defaultsFile());
    QVERIFY(ImportPresetFile(state, path).ok());
    // At least one signal, since an import may announce several times.
    QVERIFY(signals_.shown.count() >= 1); // the faders refresh
    QVERIFY(signals_.switches.count() >= 1);
    QCOMPARE(state.musicMode(), 3);
    QCOMPARE(state.micMode(), 2);
    QCOMPARE(state.echoSelector(), 21);
    QCOMPARE(state.keyPosition(), 8);
    expectSameFileSettings(state, PanelState());
}

// Fields 0 and 1 are group 0's lower and upper limit, fields 3 and 4 group 1's; the file's limits
// must be taken as they are, not clamped against the panel's current ones.
void PresetFileTest::limitsDoNotDependOnPriorState() {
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
    // Master volume is only limited from above: 40 stays although the new lower limit is 50.
    QCOMPARE(state.powerOnSpin(0), 50);
    QCOMPARE(state.powerOnSpin(1), 60);
    QCOMPARE(state.powerOnSpin(3), 10);
    QCOMPARE(state.powerOnSpin(4), 20);
    // The file's upper limit of 80 replaces the junk text and clears its unconfirmed state.
    QCOMPARE(state.powerOnField(7), (PowerOnField{80, "80", false}));
    QCOMPARE(state.masterVolume(0), 40); // under its new upper limit
    QCOMPARE(state.masterVolume(1), 20); // lowered under the new upper limit
}

void PresetFileTest::saveOverExistingFileKeepsForeignLines() {
    // The existing file has a comment, a foreign Owner key and Music0.0 written in another case
    // with blanks.
    const QByteArray head = "; my amplifier\r\n[Main]\r\nType=QMX-510ZT\r\nOwner=me\r\nmusic0.0 = 99\r\n";
    const QByteArray tail = "\r\n[Other]\nX=1\n";
    const QString path = writeFile(m_dir.filePath("existing.txt"), head + tail);

    PanelState state;
    customise(state);
    QVERIFY(SavePresetFile(state, path).ok());

    // Type and Music0.0 replaced where they stand, the other 210 keys after the last
    // key line of [Main], in save order; every other line as it was.
    QByteArray expected = "; my amplifier\r\n[Main]\r\nType=QMX-510ZT\r\nOwner=me\r\nmusic0.0 = " +
                          presetValueText(state, presetKeys()[1]) + "\r\n";
    // Keys from index 2 on go straight after the music0.0 line, before the blank line that starts
    // the tail.
    for (std::size_t i = 2; i < presetKeys().size(); ++i)
        expected += presetKeys()[i].name + '=' + presetValueText(state, presetKeys()[i]) + "\r\n";
    expected += tail;
    QCOMPARE(readFile(path), expected);

    PanelState loaded;
    // The rewritten file, foreign lines included, must load back to the saved settings.
    QVERIFY(ImportPresetFile(loaded, path).ok());
    expectSameFileSettings(loaded, state);
}

void PresetFileTest::saveFailureLeavesOldFile() {
    const PanelState state;
    // The target is a folder.
    const QString folder = m_dir.filePath("folder.txt");
    QVERIFY(QDir().mkpath(folder));
    // A folder as target fails and the folder stays.
    PresetResult result = SavePresetFile(state, folder);
    QCOMPARE(result.status, PresetResult::SaveFailed);
    QVERIFY(result.message.contains("folder.txt"));
    QVERIFY(QFileInfo(folder).isDir());

    // The target's folder does not exist.
    result = SavePresetFile(state, m_dir.filePath("nowhere/new.txt"));
    QCOMPARE(result.status, PresetResult::SaveFailed);
    QVERIFY(result.message.contains("new.txt"));
    QVERIFY(!QFileInfo::exists(m_dir.filePath("nowhere")));

    // An old file too large to be a preset is not replaced.
    const QByteArray big(ProfileStore::MaxFileSize + 10, 'x');
    const QString bigPath = writeFile(m_dir.filePath("big.txt"), big);
    QCOMPARE(SavePresetFile(state, bigPath).status, PresetResult::SaveFailed);
    QCOMPARE(readFile(bigPath), big);
    QCOMPARE(QDir(m_dir.path()).entryList({"big.txt*"}, QDir::Files), QStringList{"big.txt"});
}

void PresetFileTest::saveIntoReadOnlyPlace_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::newRow("read-only folder") << true << false;
    // The folder would let a rename replace the file, but the user protected it.
    QTest::newRow("read-only file") << false << true;
}

void PresetFileTest::saveIntoReadOnlyPlace() {
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, readOnlyFile);
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("old.txt"), "[Main]\r\nType=QMX-510ZT\r\nMusic0.0=5\r\n");
    const QByteArray old = readFile(path);
    const QByteArray dirName = QFile::encodeName(dir.path());
    // Restores write permission on the folder on every exit path, so QTemporaryDir can remove it.
    const auto restore = qScopeGuard([&] { ::chmod(dirName.constData(), 0700); });

    const auto saveFailsAndKeepsOldFile = [&] {
        PanelState state;
        customise(state);
        const PresetResult result = SavePresetFile(state, path);
        // Success here means a failed save naming the file, the old bytes kept and no second file
        // in the folder.
        return result.status == PresetResult::SaveFailed && result.message.contains("old.txt") &&
               readFile(path) == old && QDir(dir.path()).entryList(QDir::Files) == QStringList{"old.txt"};
    };

    const auto protect = [&] {
        return ::chmod(dirName.constData(), readOnlyFolder ? 0500 : 0700) == 0 &&
               ::chmod(QFile::encodeName(path).constData(), readOnlyFile ? 0400 : 0600) == 0;
    };
    // Without root, the permission bits alone must make the save fail.
    if (::geteuid() != 0) {
        QVERIFY(protect());
        QVERIFY(saveFailsAndKeepsOldFile());
        return;
    }
    // Root writes into any folder: hand folder and file to an ordinary user and save as that user.
    const uid_t nobody = 65534;
    // Folder and file are handed to the unprivileged user before the child drops to it, so the
    // protection applies to their owner.
    QCOMPARE(::chown(dirName.constData(), nobody, nobody), 0);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
    QVERIFY(protect());
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The group is dropped first, because after setuid the process can no longer change it;
        // _exit skips the parent's cleanup in the child.
        const bool dropped = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(dropped && saveFailsAndKeepsOldFile() ? 0 : 1);
    }
    int status = 0;
    // The child's exit code 0 means the save failed the expected way.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void PresetFileTest::saveFailingAtEveryWritePosition_data() {
    QTest::addColumn<bool>("hasOld");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<int>("step"); // tries every step-th position
    QTest::newRow("new file") << false << QByteArray() << 1;
    QTest::newRow("over a preset") << true << defaultsFile() << 1;
    // Larger than the file's write buffer, so the content bypasses it.
    QTest::newRow("over a file past the write buffer") << true << paddedTo(defaultsFile(), 20 * 1024) << 61;
}

// The disk fills up after each possible number of bytes of the new file: every save
// fails with one message naming the file, keeps the old file byte for byte and leaves
// no other file behind; with room for the whole file it succeeds.
void PresetFileTest::saveFailingAtEveryWritePosition() {
    QFETCH(bool, hasOld);
    QFETCH(QByteArray, old);
    QFETCH(int, step);
    QTemporaryDir dir;
    const QString path = dir.filePath("preset.txt");
    PanelState state;
    customise(state);
    // The bytes the final successful save over old must produce.
    ProfileStore store = ProfileStore::fromBytes(old);
    writePresetKeys(state, store);
    const QByteArray complete = store.bytes();
    const QStringList filesBefore = hasOld ? QStringList{"preset.txt"} : QStringList{};

    FileSizeLimit limit;
    // Each room is smaller than the complete file, so each save must run out of space.
    for (qint64 room = 0; room < complete.size(); room += step) {
        // The old file is rewritten before the limit is set, so each attempt starts from the same
        // bytes.
        if (hasOld)
            writeFile(path, old);
        QVERIFY(limit.set(room));
        const PresetResult result = SavePresetFile(state, path);
        // The limit is lifted right after the save, so the checks and the next rewrite of the old
        // file are not cut short.
        QVERIFY(limit.lift());
        const QByteArray where = "with room for " + QByteArray::number(room) + " bytes";
        QVERIFY2(result.status == PresetResult::SaveFailed, where);
        QVERIFY2(result.message.contains("preset.txt"), where + qPrintable(result.message));
        QVERIFY2(filesIn(dir.path()) == filesBefore, where);
        if (hasOld)
            QVERIFY2(readFile(path) == old, where);
    }
    // Room for exactly the complete file must be enough.
    QVERIFY(limit.set(complete.size()));
    const PresetResult result = SavePresetFile(state, path);
    QVERIFY(limit.lift());
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(readFile(path), complete);
}

void PresetFileTest::saveRefusesFileTheLoadRefuses_data() {
    // Rows: a file at the limit that keeps its size; one byte below the limit that grows to it (10
    // to 100 adds a digit); one at the limit that would grow past it; and a Type-only file at the
    // limit that would have the other keys appended.
    const qint64 max = ProfileStore::MaxFileSize;
    const QByteArray onlyType = "[Main]\r\nType=QMX-510ZT\r\n";
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<int>("music0"); // the saved Music0.0; the default 10 keeps the size
    QTest::addColumn<bool>("fits");
    QTest::newRow("at the limit, same size") << paddedTo(defaultsFile(), max) << 10 << true;
    QTest::newRow("below the limit, grows to it") << paddedTo(defaultsFile(), max - 1) << 100 << true;
    QTest::newRow("at the limit, one digit more") << paddedTo(defaultsFile(), max) << 100 << false;
    QTest::newRow("at the limit, keys appended") << paddedTo(onlyType, max) << 10 << false;
}

// A file the panel imports must not become, when saved over, one it refuses to read.
void PresetFileTest::saveRefusesFileTheLoadRefuses() {
    QFETCH(QByteArray, old);
    QFETCH(int, music0);
    QFETCH(bool, fits);
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath("large.txt"), old);
    // The old file must itself be accepted for the rule to apply.
    QVERIFY(checkPresetFile(path).ok());

    PanelState state;
    state.setBankValue(Bank::Music, 0, 0, std::uint8_t(music0));
    const PresetResult result = SavePresetFile(state, path);
    if (fits) {
        QVERIFY2(result.ok(), qPrintable(result.message));
        QVERIFY(QFileInfo(path).size() <= ProfileStore::MaxFileSize);
        QVERIFY(checkPresetFile(path).ok());
        return;
    }
    QCOMPARE(result.status, PresetResult::SaveFailed);
    QVERIFY2(result.message.contains("large.txt"), qPrintable(result.message));
    // The refusal names the size limit as well as the file.
    QVERIFY2(result.message.contains(QString::number(ProfileStore::MaxFileSize)), qPrintable(result.message));
    QCOMPARE(readFile(path), old);
    QCOMPARE(filesIn(dir.path()), QStringList{"large.txt"});
}

// .txt is added unless the last suffix of the file name is already .txt in any case; a folder
// ending in .txt does not count.
void PresetFileTest::withPresetExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/p/name"
                                  << "/p/name.txt";
    QTest::newRow(".txt") << "/p/name.txt"
                          << "/p/name.txt";
    QTest::newRow(".TXT") << "/p/NAME.TXT"
                          << "/p/NAME.TXT";
    QTest::newRow(".tXt") << "/p/name.tXt"
                          << "/p/name.tXt";
    QTest::newRow("other extension") << "/p/name.ini"
                                     << "/p/name.ini.txt";
    QTest::newRow(".txt inside") << "/p/name.txt.bak"
                                 << "/p/name.txt.bak.txt";
    QTest::newRow("folder ends in .txt") << "/p.txt/name"
                                         << "/p.txt/name.txt";
}

void PresetFileTest::withPresetExtension() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(ktv::withPresetExtension(chosen), written);
}

QTEST_GUILESS_MAIN(PresetFileTest)
#include "tst_PresetFile.moc"
