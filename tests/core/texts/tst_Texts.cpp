#include "core/link/BulkTransfers.h"
#include "core/link/CommLog.h"
#include "core/link/DeviceLink.h"
#include "core/link/PortScanResult.h"
#include "core/presets/PresetComparison.h"
#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
#include "core/texts/Translations.h"
#include "tests/core/texts/PinnedTexts.h"
#include "tests/support/ChineseText.h"
#include "tests/support/FakePort.h"
#include "tests/support/MarkingTranslator.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using namespace ktv;

namespace {
QString marked(const Text& text) {
    return MarkingTranslator::marked(text);
}

// What translations/ktv_en.ts holds for a source text.
struct TsEntry {
    QString translation;
    bool finished = false;
};

// The entries of the text home's context ("ktv"); ktv_zh.ts also holds ktv-ctl's own.
QHash<QString, TsEntry> readTranslationFile(const QString& path) {
    QHash<QString, TsEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && context == QLatin1String(TextContext)) {
            // Unfinished, vanished and obsolete entries carry a type; a finished one none.
            const bool finished = !xml.attributes().hasAttribute(QLatin1String("type"));
            entries.insert(source, {xml.readElementText(), finished});
        }
    }
    return entries;
}

// What a translation must carry over unchanged: the values' places (%1, %2) and the
// file patterns of a dialog filter.
QStringList keptParts(const QString& text) {
    static const QRegularExpression kept(QStringLiteral("%\\d+|\\(\\*\\.[^)]*\\)"));
    QStringList parts;
    for (const QRegularExpressionMatch& m : kept.globalMatch(text))
        parts << m.captured();
    parts.sort();
    parts.removeDuplicates();
    return parts;
}

} // namespace

class TextsTest : public QObject {
    Q_OBJECT
private slots:
    void textsAreExact_data();
    void textsAreExact();
    void everyTextIsPinnedAndInTheContext();
    void coreMessagesFollowTheTranslation();
    void everyTextHasItsEnglish_data();
    void everyTextHasItsEnglish();
    void everyEnglishTextHasItsChinese_data();
    void everyEnglishTextHasItsChinese();
    void cleanup();
};

void TextsTest::textsAreExact_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("exact");
    for (const PinnedText& pinned : PinnedTexts)
        QTest::newRow(pinned.name) << pinned.text.translated() << QByteArray(pinned.exact);

    // Texts put together from a named text and a value.
    QTest::newRow("wrongModelMessage()")
        << wrongModelMessage() << QByteArray("您导入的文件不是QMX-510ZT的配置文件。");
    QTest::newRow("log: frame") << CommLog::frameEntry(CommandFrame(OpSet, 0, 2, 3, 0x0D))
                                << QByteArray("\r\n发送: CD,02,00,02,03,0D");
    QTest::newRow("log: received") << CommLog::receivedEntry(0x6E) << QByteArray("\r\n接收: 6E");
    QTest::newRow("log: keep-alive") << CommLog::syncEntry() << QByteArray("\r\n发送: FC 同步字");
}

void TextsTest::textsAreExact() {
    QFETCH(QString, shown);
    QFETCH(QByteArray, exact);
    QCOMPARE(shown.toUtf8(), exact);
}

// Every text of the home has its row above, and every entry names the context the
// lookup uses: lupdate files a text under the context written in its entry, and a
// translation filed under another context would never be found.
void TextsTest::everyTextIsPinnedAndInTheContext() {
    QString code;
    for (const QString& path : QStringLiteral(KTV_TEXTS_HEADERS).split(',')) {
        QFile header(path);
        QVERIFY2(header.open(QIODevice::ReadOnly), qPrintable(path));
        code += QString::fromUtf8(header.readAll());
    }
    const QRegularExpression entry(QStringLiteral("QT_TRANSLATE_NOOP\\(\\s*\"([^\"]*)\""));
    int entries = 0;
    for (const QRegularExpressionMatch& m : entry.globalMatch(code)) {
        QCOMPARE(m.captured(1), QString::fromLatin1(TextContext));
        ++entries;
    }
    QSet<QByteArray> pinned;
    for (const PinnedText& p : PinnedTexts)
        pinned.insert(p.text.source);
    QCOMPARE(int(pinned.size()), int(std::size(PinnedTexts)));
    QCOMPARE(entries, int(pinned.size()));
}

// With a translation installed, what the core hands to the window and to ktv-ctl is
// the translated text, with its values in the translation's places.
void TextsTest::coreMessagesFollowTheTranslation() {
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));

    auto* port = new FakePort;
    DeviceLink link{std::unique_ptr<SerialPort>(port)};
    QCOMPARE(linkStatusText(link.status()), marked(StatusDisconnected));
    QVERIFY(port->OpenPort("fake"));
    link.setConnected();
    QCOMPARE(linkStatusText(link.status()), marked(StatusConnected));
    QSignalSpy lost(&link, &DeviceLink::linkLost);
    link.dropLink();
    QCOMPARE(linkStatusText(link.status()), marked(StatusDisconnected));
    QTRY_COMPARE(lost.size(), 1); // told from the event loop
    QCOMPARE(lost[0][0].toString(), marked(LinkTimeoutMessage));

    QCOMPARE(transferMessage(TransferResult::NotConnected), marked(NotConnectedMessage));
    QCOMPARE(transferMessage(TransferResult::ReadError), marked(ReadErrorMessage));

    QCOMPARE(CommLog::hint(), marked(LogHint));
    QCOMPARE(CommLog::frameEntry(CommandFrame(OpRead, 1, 0, 2, 0)),
             "\r\n" + marked(LogSentEntry).arg("CD,01,01,00,02,00"));
    QCOMPARE(CommLog::receivedEntry(0x33), "\r\n" + marked(LogReceivedEntry).arg("33"));
    QCOMPARE(CommLog::syncEntry(), "\r\n" + marked(LogSyncEntry));

    QCOMPARE(wrongModelMessage(), marked(WrongModelFileMessage).arg(PresetModelId));
    const ProfileStore otherModel = ProfileStore::fromBytes("[Main]\r\nType=QMX-999\r\n");
    QCOMPARE(checkPreset(otherModel).message, marked(WrongModelFileMessage).arg(PresetModelId));
    const ProfileStore badValue = ProfileStore::fromBytes("[Main]\r\nType=QMX-510ZT\r\nMusic0.0=256\r\n");
    QCOMPARE(checkPreset(badValue).message, marked(DataErrorMessage));
    const QString missing = QDir::toNativeSeparators(QDir::temp().filePath("ktv-no-such-preset.txt"));
    QCOMPARE(checkPresetFile(missing).message, marked(FileMissingMessage).arg(missing));
    QCOMPARE(scanReason({"/dev/ttyUSB0", PortScanCause::PermissionDenied, "dialout"}),
             marked(ScanPermissionDeniedGroup).arg("dialout"));
    QCOMPARE(scanReport({{"/dev/ttyS0", PortScanCause::NoAnswer, ""}}),
             QStringList{"/dev/ttyS0: " + marked(ScanNoAnswer)});

    // The comparison names its global rows in the installed language.
    const auto& keys = presetKeys();
    const auto input = std::find_if(keys.begin(), keys.end(), [](const PresetKey& key) {
        return key.kind == PresetKey::Global && key.global.setting == GlobalSetting::InputSelect;
    });
    QCOMPARE(settingName(*input).group, marked(GlobalSettingsGroup));
    QCOMPARE(settingName(*input).setting, marked(InputSelectSetting));
    QCOMPARE(settingValueText(*input, NoInputSelected), marked(NoInputValue));
    QCoreApplication::removeTranslator(&translator);
}

// Every text has a finished English translation in translations/ktv_en.ts, and the
// program carries that translation. A text added to Texts.h fails here, by its name,
// until scripts/update-translations.sh has taken it in and it has been translated.
void TextsTest::everyTextHasItsEnglish_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(PinnedTexts)); ++i)
        QTest::newRow(PinnedTexts[i].name) << i;
}

void TextsTest::everyTextHasItsEnglish() {
    QFETCH(int, index);
    static const QHash<QString, TsEntry> file = readTranslationFile(QStringLiteral(KTV_TRANSLATION_FILE));
    QVERIFY2(!file.isEmpty(), "cannot read " KTV_TRANSLATION_FILE);
    const Text& text = PinnedTexts[index].text;
    const QString source = QString::fromUtf8(text.source);
    QVERIFY2(file.contains(source), "not in translations/ktv_en.ts: run scripts/update-translations.sh");
    const TsEntry& entry = file[source];
    QVERIFY2(entry.finished && !entry.translation.isEmpty(),
             "no English yet: translate it in translations/ktv_en.ts and mark it finished");
    QVERIFY2(!hasChineseCharacters(entry.translation), qPrintable("still Chinese: " + entry.translation));
    QCOMPARE(keptParts(entry.translation), keptParts(source));

    QVERIFY(Translations::install(Language::English));
    QCOMPARE(text.translated(), entry.translation);
}

// The few texts written in English (the scan's reasons, which ktv-ctl prints as they
// are) have their Chinese, so that the Chinese panel speaks one language; and the
// Chinese file holds nothing else.
void TextsTest::everyEnglishTextHasItsChinese_data() {
    QTest::addColumn<int>("index");
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (int i = 0; i < int(std::size(PinnedTexts)); ++i) {
        const QString source = QString::fromUtf8(PinnedTexts[i].text.source);
        if (!hasChineseCharacters(source) && source.contains(word))
            QTest::newRow(PinnedTexts[i].name) << i;
    }
}

void TextsTest::everyEnglishTextHasItsChinese() {
    QFETCH(int, index);
    static const QHash<QString, TsEntry> file =
        readTranslationFile(QStringLiteral(KTV_CHINESE_TRANSLATION_FILE));
    QVERIFY2(!file.isEmpty(), "cannot read " KTV_CHINESE_TRANSLATION_FILE);
    QSet<QString> sources;
    for (const PinnedText& p : PinnedTexts)
        sources.insert(QString::fromUtf8(p.text.source));
    for (auto it = file.cbegin(); it != file.cend(); ++it)
        QVERIFY2(sources.contains(it.key()), qPrintable("no such text: " + it.key()));

    const Text& text = PinnedTexts[index].text;
    const QString source = QString::fromUtf8(text.source);
    QVERIFY2(file.contains(source), "not in translations/ktv_zh.ts: add its Chinese there");
    const TsEntry& entry = file[source];
    QVERIFY2(entry.finished && hasChineseCharacters(entry.translation),
             qPrintable("no Chinese yet: " + entry.translation));
    QCOMPARE(keptParts(entry.translation), keptParts(source));

    QVERIFY(Translations::install(Language::Chinese));
    QCOMPARE(text.translated(), entry.translation);
}

void TextsTest::cleanup() {
    // Back to the texts as written, for the tests that follow.
    Translations::uninstall();
}

QTEST_GUILESS_MAIN(TextsTest)
#include "tst_Texts.moc"
