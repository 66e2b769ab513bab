// ktv-ctl speaks one language, the user's: --lang, else the system's languages (Chinese
// when none is known); every text of its own has both languages; help in either language
// says the same things line for line.

#include "core/texts/Texts.h"
#include "core/texts/Translations.h"
#include "tests/support/ChineseText.h"
#include "tests/tools/ktv-ctl/KtvCtlRun.h"
#include "tools/ktv-ctl/CtlTexts.h"
#include "tools/ktv-ctl/Dispatcher.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

using namespace ktv;
using namespace ktv::ctl;

// Registering ktv::Language as a metatype lets it be a QTest data column in languageIsChosen_data
// and be read back with QFETCH.
Q_DECLARE_METATYPE(ktv::Language)

namespace {

// Every help ktv-ctl prints, by the command line that asks for it.
QMap<QString, QString> allHelp(Language language) {
    // decide() builds its output with whatever translation is installed, so the language is
    // installed before any help is produced. The installation stays in place after the function
    // returns.
    Translations::install(language);
    QList<QStringList> lines{{"--help"}};
    for (const ToolCommand& command : toolCommands())
        lines << QStringList{command.name, "--help"};
    // The preset subcommands, as the preset help lists them.
    static const QRegularExpression subcommand("ktv-ctl preset ([a-z]+) ");
    // The subcommands are taken from PresetUsage's untranslated source, so both languages yield
    // the same command lines and hence the same map keys.
    for (const QRegularExpressionMatch& m : subcommand.globalMatch(PresetUsage.source))
        lines << QStringList{"preset", m.captured(1), "--help"};
    QMap<QString, QString> help;
    // decide() runs in this process and starts no ktv-ctl. Keys are the command lines joined by
    // spaces, e.g. "preset check --help", and serve as row names.
    for (const QStringList& line : lines)
        help.insert(line.join(' '), decide(line).line.output);
    return help;
}

// The English words of `line`: what is left without option names, placeholders (FILE,
// KTV_PANEL_PORTS, COM12), the program's and the commands' names and the device words.
QStringList englishWords(const QString& line) {
    // Fixed words that count as names rather than English. On the first call the command and
    // preset subcommand names are added to them.
    static QSet<QString> names{"ktv", "ctl", "ttyUSB", "ttyACM", "ser2net", "zh", "en",
                               "txt", "dev", "serial", "by",     "id",      "tcp"};
    // The set is filled once its size reaches 20. If it stayed below 20 it would be filled again
    // on each call, which changes nothing because insert ignores duplicates.
    if (names.size() < 20) {
        for (const ToolCommand& command : toolCommands())
            names.insert(command.name);
        static const QRegularExpression subcommand("ktv-ctl preset ([a-z]+) ");
        for (const QRegularExpressionMatch& m : subcommand.globalMatch(PresetUsage.source))
            names.insert(m.captured(1));
    }
    // An option is one or two dashes that follow neither a word character nor a dash. This matches
    // "--lang" but not the dash inside "ktv-ctl", which follows "v".
    static const QRegularExpression option("(?<![\\w-])--?[a-z][a-z-]*"), word("[A-Za-z][A-Za-z0-9_]*");
    QStringList words;
    // Options are removed before words are picked out, so "--no-verify" leaves neither "no" nor
    // "verify" behind.
    for (const QRegularExpressionMatch& m : word.globalMatch(QString(line).remove(option))) {
        const QString w = m.captured();
        // A word is kept only if it has at least two characters, is not all capitals and is not a
        // known name. "Usage" is kept, while "FILE", "COM12" and "a" are dropped.
        if (w.size() > 1 && w != w.toUpper() && !names.contains(w))
            words << w;
    }
    return words;
}

// The matches are sorted and deduplicated, so the comparison ignores their order and how often
// each appears. A placeholder used twice in English and once in Chinese still compares equal.
QStringList sortedMatches(const QString& text, const QRegularExpression& pattern) {
    QStringList found;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(text))
        found << m.captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// The messages of ktv-ctl's context in translations/ktv_zh.ts: source, translation, finished.
struct TsMessage {
    QString source, translation;
    bool finished = false;
};
// A file that cannot be opened gives an empty list. The count check in everyTextHasItsChinese_data
// then fails unless the header holds no QT_TRANSLATE_NOOP either.
QList<TsMessage> ctlMessages() {
    QList<TsMessage> messages;
    QFile file(QStringLiteral(KTV_CHINESE_TRANSLATION_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    // When readNextStartElement stops at an end element before the end of the file, the loop goes
    // on, so every element of the file is visited, not just one level.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // The context's <name> element comes before its messages, so each <source> and
        // <translation> is attributed to the latest name read.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source") && context == QLatin1String(CtlTextContext))
            messages.append({xml.readElementText(), {}, false});
        else if (xml.name() == QLatin1String("translation") && context == QLatin1String(CtlTextContext)) {
            // The attributes must be read before readElementText moves past the element. Any type
            // attribute on the translation, as Qt Linguist sets for unfinished ones, counts as not
            // finished.
            messages.last().finished = !xml.attributes().hasAttribute(QLatin1String("type"));
            messages.last().translation = xml.readElementText();
        }
    }
    return messages;
}

// Which output languageIsChosen checks: the whole result of decide(), a message of ktv-ctl's own,
// a message from the core, or the scan's reason for a port.
enum class Said { Decided, PanelImports, FileMissing, ScanReason };

} // namespace

Q_DECLARE_METATYPE(Said)

class CtlLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void helpSaysTheSameInBothLanguages_data();
    void helpSaysTheSameInBothLanguages();
    void everyTextHasItsChinese_data();
    void everyTextHasItsChinese();
    void languageIsChosen_data();
    void languageIsChosen();
    // Runs after each row, so a translation installed by one row never carries over into the next.
    void cleanup() { Translations::uninstall(); }
};

void CtlLanguageTest::helpSaysTheSameInBothLanguages_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    const QMap<QString, QString> english = allHelp(Language::English), chinese = allHelp(Language::Chinese);
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value() << chinese.value(it.key());
}

// Line for line: no English word left in the Chinese, no Chinese in the English, the
// same options and placeholders, blank lines in the same places, and a Chinese line
// within 80 columns wherever the English one is.
void CtlLanguageTest::helpSaysTheSameInBothLanguages() {
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    // Without this check, an empty English help would pass every line-by-line comparison below.
    QVERIFY(!english.isEmpty());
    QVERIFY2(!hasChineseCharacters(english), qPrintable(english));
    // The pattern keeps options, placeholders of two or more capitals, digits, underscores or dots
    // (FILE, KTV_PANEL_PORTS, COM12), and %1-style arguments.
    static const QRegularExpression kept("(?<![\\w-])--?[a-z][a-z-]*|\\b[A-Z][A-Z0-9_.]+\\b|%\\d");
    QCOMPARE(sortedMatches(chinese, kept), sortedMatches(english, kept));
    const QStringList en = english.split('\n'), zh = chinese.split('\n');
    QCOMPARE(zh.size(), en.size());
    for (int i = 0; i < en.size(); ++i) {
        const QString where = QString("line %1: %2").arg(i + 1).arg(zh[i]);
        QVERIFY2(englishWords(zh[i]).isEmpty(), qPrintable(where + " | " + englishWords(zh[i]).join(' ')));
        QVERIFY2(zh[i].trimmed().isEmpty() == en[i].trimmed().isEmpty(), qPrintable(where));
        // Only English lines that fit in 80 columns bind the Chinese ones. Where the English line
        // is longer, the Chinese line may be too.
        if (displayWidth(en[i]) <= 80)
            QVERIFY2(displayWidth(zh[i]) <= 80, qPrintable(where));
    }
}

void CtlLanguageTest::everyTextHasItsChinese_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("finished");
    const QList<TsMessage> messages = ctlMessages();
    // Every text of the home is in the file: lupdate has read them all.
    QFile header(QStringLiteral(KTV_CTL_TEXTS_HEADER));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QString code = QString::fromUtf8(header.readAll());
    // Every QT_TRANSLATE_NOOP in ktv-ctl's text header must have one message in the file, so a
    // text added without rerunning lupdate fails here.
    QCOMPARE(int(code.count("QT_TRANSLATE_NOOP(")), int(messages.size()));
    for (const TsMessage& m : messages)
        QTest::newRow(qPrintable(m.source.simplified().left(60))) << m.source << m.translation << m.finished;
}

// Each of ktv-ctl's texts has a finished Chinese that keeps its values' places and
// option names, and the program carries it.
void CtlLanguageTest::everyTextHasItsChinese() {
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(bool, finished);
    QVERIFY2(finished && hasChineseCharacters(translation),
             "no Chinese yet: run scripts/update-translations.sh and translate it in translations/ktv_zh.ts");
    QVERIFY(!hasChineseCharacters(source));
    // The Chinese must keep the same %N arguments and long options as the English.
    static const QRegularExpression kept("%\\d|--[a-z-]+");
    QCOMPARE(sortedMatches(translation, kept), sortedMatches(source, kept));
    // The translation is installed again on each row because cleanup removes it.
    QVERIFY(Translations::install(Language::Chinese));
    // This checks the translation compiled into the program, not just the one in the .ts file.
    QCOMPARE(QCoreApplication::translate(CtlTextContext, source.toUtf8().constData()), translation);
}

void CtlLanguageTest::languageIsChosen_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("uiLanguages"); // LANGUAGE; null: not set (LC_ALL=C.UTF-8 then)
    QTest::addColumn<Language>("language");
    QTest::addColumn<Said>("said");
    // A null string stands for LANGUAGE not being set at all. languageIsChosen tests isNull, so
    // this is distinct from an empty value.
    const QString none;
    const Language zh = Language::Chinese, en = Language::English;
    // --help and the refusals, as decided in the language
    QTest::newRow("C locale: Chinese") << QStringList{"--help"} << none << zh << Said::Decided;
    QTest::newRow("LANGUAGE=en") << QStringList{"--help"} << "en" << en << Said::Decided;
    QTest::newRow("LANGUAGE=en_GB") << QStringList{"--help"} << "en_GB" << en << Said::Decided;
    QTest::newRow("LANGUAGE=zh_TW") << QStringList{"--help"} << "zh_TW" << zh << Said::Decided;
    // LANGUAGE holds a colon-separated list; the first language ktv-ctl knows wins.
    QTest::newRow("LANGUAGE=de:en: the first known")
        << QStringList{"--help"} << "de:en" << en << Said::Decided;
    QTest::newRow("LANGUAGE=fr: none known") << QStringList{"--help"} << "fr" << zh << Said::Decided;
    QTest::newRow("--lang en before the command")
        << QStringList{"--lang", "en", "read", "--help"} << "zh_CN" << en << Said::Decided;
    QTest::newRow("--lang=zh after the command")
        << QStringList{"upload", "--help", "--lang=zh"} << "en" << zh << Said::Decided;
    QTest::newRow("--lang en, bare program") << QStringList{"--lang", "en"} << none << en << Said::Decided;
    QTest::newRow("unknown command") << QStringList{"fly", "--lang", "en"} << none << en << Said::Decided;
    QTest::newRow("wrong count, Chinese")
        << QStringList{"read", "--lang", "zh"} << "en" << zh << Said::Decided;
    // An unknown --lang value is refused in the language the system settings give.
    QTest::newRow("--lang fr: refused in the system's language")
        << QStringList{"--lang", "fr", "--help"} << "en" << en << Said::Decided;
    QTest::newRow("--lang fr, C locale") << QStringList{"preset", "--lang=fr"} << none << zh << Said::Decided;
    QTest::newRow("--lang without its value")
        << QStringList{"ports", "--lang"} << "en" << en << Said::Decided;
    // ktv-ctl's own message, the core's message and the scan's reason
    QTest::newRow("own message, zh") << QStringList{"--lang", "zh"} << "en" << zh << Said::PanelImports;
    QTest::newRow("own message, en") << QStringList{} << "en" << en << Said::PanelImports;
    QTest::newRow("core message, zh") << QStringList{} << none << zh << Said::FileMissing;
    QTest::newRow("core message, en") << QStringList{"--lang=en"} << none << en << Said::FileMissing;
    QTest::newRow("scan reason, zh") << QStringList{} << "zh_CN" << zh << Said::ScanReason;
    QTest::newRow("scan reason, en") << QStringList{"--lang", "en"} << "zh_CN" << en << Said::ScanReason;
}

void CtlLanguageTest::languageIsChosen() {
    QFETCH(QStringList, args);
    QFETCH(QString, uiLanguages);
    QFETCH(Language, language);
    QFETCH(Said, said);
    QTemporaryDir dir;
    const QString good = QDir::toNativeSeparators(dir.filePath("good.txt"));
    const QString missing = QDir::toNativeSeparators(dir.filePath("missing.txt"));
    // Every run gets this nonexistent port in KTV_PANEL_PORTS. The scan rows report it as missing,
    // and no run reaches a real device.
    const QString noDevice = "/dev/ktv-no-such-port";
    if (said == Said::PanelImports)
        QCOMPARE(ktvCtl({"preset", "defaults", good}).exitCode, 0);
    // The preset check rows put the language option after the file, while the scan rows put it
    // before "ports --probe". This exercises both positions of --lang.
    const QStringList line = said == Said::Decided        ? args
                             : said == Said::PanelImports ? QStringList{"preset", "check", good} + args
                             : said == Said::FileMissing  ? QStringList{"preset", "check", missing} + args
                                                          : args + QStringList{"ports", "--probe"};

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All four inherited locale variables are cleared and LC_ALL is pinned, so only the row's
    // LANGUAGE (or its absence) can choose the language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(name);
    env.insert("LC_ALL", "C.UTF-8");
    if (!uiLanguages.isNull())
        env.insert("LANGUAGE", uiLanguages);
    env.insert("KTV_PANEL_PORTS", noDevice);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KTV_CTL_PATH), line);
    const Run run = finishRun(process);

    // The test process installs the expected language, so decide() and translated() give the texts
    // ktv-ctl should have printed.
    QVERIFY(Translations::install(language));
    if (said == Said::Decided) {
        // The process and the in-process decide() must agree exactly on exit code, standard output
        // and standard error.
        const Decision decided = decide(line);
        QCOMPARE(run.exitCode, decided.line.exitCode);
        QCOMPARE(run.out, decided.line.output);
        QCOMPARE(run.err, decided.line.error);
    } else if (said == Said::PanelImports) {
        QCOMPARE(run.out, PanelImportsFile.translated().arg(good) + "\n");
    } else if (said == Said::FileMissing) {
        QVERIFY2(run.err.contains(FileMissingMessage.translated().arg(missing)), qPrintable(run.err));
    } else {
        // The scan prints a heading line, then each port indented by two spaces with its reason.
        QVERIFY2(run.out.contains(ScanHeading.translated() + "\n  " + noDevice + ": " +
                                  ScanNoSuchDevice.translated()),
                 qPrintable(run.out));
    }
    // Wholly in the one language.
    QCOMPARE(hasChineseCharacters(run.out + run.err), language == Language::Chinese);
}

QTEST_GUILESS_MAIN(CtlLanguageTest)
#include "tst_CtlLanguage.moc"
