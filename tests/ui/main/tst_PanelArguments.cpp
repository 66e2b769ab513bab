// The panel's command line: what it takes, what it refuses, and how the built program
// answers it, with and without a display.

#include "core/texts/Texts.h"
#include "core/texts/Translations.h"
#include "tests/support/ChineseText.h"
#include "ui/main/PanelArguments.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

using namespace ktv;

// Registering Action lets it be a data column in parse_data and be read back with QFETCH in parse.
Q_DECLARE_METATYPE(ktv::PanelArguments::Action)

class PanelArgumentsTest : public QObject {
    Q_OBJECT
private slots:
    // The cases read the program's words in English; the Chinese rows say so.
    void initTestCase() { QVERIFY(Translations::install(Language::English)); }
    void parse_data();
    void parse();
    void demo_data();
    void demo();
    void program_data();
    void program();
    void noDisplayMessageInTheChosenLanguage();
};

namespace {

// What `text` gives with `language` installed.
QString inLanguage(Language language, const std::function<QString()>& text) {
    // The language is installed only while `text` runs, and English is put back afterwards, so
    // later rows and cases still read English as initTestCase set it; the results of the install
    // calls are not checked here.
    Translations::install(language);
    const QString said = text();
    Translations::install(Language::English);
    return said;
}

} // namespace

// Each row passes only the arguments to parsePanelArguments, with no program name. The ports and
// language columns are compared only for Run rows, so the other rows leave them empty. The refusal
// is the whole message, starting with "ktv-panel: ".
void PanelArgumentsTest::parse_data() {
    using Action = PanelArguments::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("refusal");
    // An empty list runs with no ports and a null language, meaning no --lang was given; parse
    // tells null apart from empty.
    QTest::newRow("nothing") << QStringList{} << Action::Run << QStringList{} << QString() << QString();
    QTest::newRow("ports and a language")
        << QStringList{"--port", "/dev/ttyUSB0", "--port=tcp://127.0.0.1:4000", "--lang", "en"} << Action::Run
        << QStringList{"/dev/ttyUSB0", "tcp://127.0.0.1:4000"} << "en" << QString();
    // Told in main that the system's language is used instead, as before.
    QTest::newRow("a language it does not speak")
        << QStringList{"--lang=fr"} << Action::Run << QStringList{} << "fr" << QString();
    // --help and -h both ask for help.
    QTest::newRow("--help") << QStringList{"--help"} << Action::Help << QStringList{} << QString()
                            << QString();
    QTest::newRow("-h") << QStringList{"-h"} << Action::Help << QStringList{} << QString() << QString();
    // An unknown option before --help gives Help, not a refusal.
    QTest::newRow("help after an unknown option")
        << QStringList{"--bogus", "--help"} << Action::Help << QStringList{} << QString() << QString();
    // Only Run rows compare ports, so the port parsed before --version is not checked.
    QTest::newRow("version after a port") << QStringList{"--port", "/dev/null", "--version"}
                                          << Action::Version << QStringList{} << QString() << QString();
    // When both appear, the earlier one decides the action.
    QTest::newRow("the first of version and help")
        << QStringList{"--version", "--help"} << Action::Version << QStringList{} << QString() << QString();
    // The word after --port is taken as its path even when it looks like an option, so --help here
    // is a port and the action stays Run.
    QTest::newRow("a port's path is never an option")
        << QStringList{"--port", "--help"} << Action::Run << QStringList{"--help"} << QString() << QString();
    // The refusal names the unknown option exactly as it was written.
    QTest::newRow("misspelt option") << QStringList{"--prot", "/dev/ttyS0"} << Action::Refuse << QStringList{}
                                     << QString() << "ktv-panel: unknown option --prot";
    // A bare word is refused, and the word is quoted in the message.
    QTest::newRow("a path without --port") << QStringList{"/dev/ttyS0"} << Action::Refuse << QStringList{}
                                           << QString() << "ktv-panel: unexpected argument \"/dev/ttyS0\"";
    // What Qt leaves over is not an option of Qt's.
    QTest::newRow("single-dash option") << QStringList{"-lang", "en"} << Action::Refuse << QStringList{}
                                        << QString() << "ktv-panel: unknown option -lang";
    // --port as the last argument has no path to take.
    QTest::newRow("--port at the end")
        << QStringList{"--lang", "en", "--port"} << Action::Refuse << QStringList{} << QString()
        << "ktv-panel: --port needs a device path";
    // An empty value after = is refused the same way as a missing path.
    QTest::newRow("--port= without a path") << QStringList{"--port="} << Action::Refuse << QStringList{}
                                            << QString() << "ktv-panel: --port needs a device path";
    // --lang with nothing after it is refused.
    QTest::newRow("--lang at the end") << QStringList{"--lang"} << Action::Refuse << QStringList{}
                                       << QString() << "ktv-panel: --lang needs zh or en";
    // --demo takes no value: written with =, the whole argument is treated as an unknown option.
    QTest::newRow("--demo takes no value") << QStringList{"--demo=yes"} << Action::Refuse << QStringList{}
                                           << QString() << "ktv-panel: unknown option --demo=yes";
    // Only the first problem is reported, so --two is never named.
    QTest::newRow("the first problem is told")
        << QStringList{"--one", "--two"} << Action::Refuse << QStringList{} << QString()
        << "ktv-panel: unknown option --one";
}

// Action and refusal are compared for every row; ports and language only for Run rows.
void PanelArgumentsTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(PanelArguments::Action, action);
    QFETCH(QStringList, ports);
    QFETCH(QString, language);
    QFETCH(QString, refusal);
    const PanelArguments parsed = parsePanelArguments(arguments);
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.refusal, refusal);
    if (action == PanelArguments::Action::Run) {
        QCOMPARE(parsed.ports, ports);
        QCOMPARE(parsed.language, language);
        // QCOMPARE treats a null and an empty QString as equal, so this line is what tells "no
        // --lang" apart from an empty language.
        QCOMPARE(parsed.language.isNull(), language.isNull());
    }
}

// --demo only sets a flag, and the action stays Run.
void PanelArgumentsTest::demo_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("demo");
    QTest::newRow("not asked") << QStringList{"--lang", "en"} << false;
    QTest::newRow("asked") << QStringList{"--demo"} << true;
    QTest::newRow("with other options")
        << QStringList{"--lang", "en", "--demo", "--port", "/dev/null"} << true;
    // As in parse_data, the word after --port is its path, so --demo here does not set the flag.
    QTest::newRow("a port's path") << QStringList{"--port", "--demo"} << false;
}

void PanelArgumentsTest::demo() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, demo);
    const PanelArguments parsed = parsePanelArguments(arguments);
    QCOMPARE(parsed.action, PanelArguments::Action::Run);
    QCOMPARE(parsed.demo, demo);
}

// These rows run the built program. platform goes into QT_QPA_PLATFORM and systemLanguage into
// LANGUAGE. out must match stdout exactly. err must end stderr, or, when err is empty, stderr must
// be empty.
void PanelArgumentsTest::program_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("systemLanguage");
    // xcb without DISPLAY is a machine without a display: the application object cannot
    // be made there.
    const QString en = QStringLiteral("en");
    // The Chinese usage is built once, with English put back afterwards, so rows can expect the
    // usage in either language.
    const QString chineseUsage = inLanguage(Language::Chinese, panelUsage);
    // --help answers on stdout with exit code 0 even on xcb with no display, so the help is
    // printed before the application object is made.
    QTest::newRow("--help without a display")
        << QStringList{"--help"} << "xcb" << 0 << panelUsage() << QString() << en;
    // The second argument is WAYLAND_DISPLAY's value, as ":1" shows in
    // noDisplayMessageInTheChosenLanguage. Both values are null here because program() removes
    // DISPLAY and WAYLAND_DISPLAY.
    const QString noDisplay = noDisplayMessage(QString(), QString(), Language::English);
    const QString noDisplayChinese = noDisplayMessage(QString(), QString(), Language::Chinese);
    // With no display, the program ends with ExitNoDisplay and prints nothing to stdout.
    QTest::newRow("no display") << QStringList{} << "xcb" << int(ExitNoDisplay) << QString() << noDisplay
                                << en;
    // An unknown platform fails the same way. Its message is English although LANGUAGE is zh_CN,
    // because --lang en wins over the system's language.
    QTest::newRow("no such platform")
        << QStringList{"--lang", "en"} << "no-such-platform" << int(ExitNoDisplay) << QString() << noDisplay
        << QStringLiteral("zh_CN");
    // --lang zh gives the Chinese message on an English system.
    QTest::newRow("no display in Chinese by --lang")
        << QStringList{"--lang", "zh"} << "xcb" << int(ExitNoDisplay) << QString() << noDisplayChinese << en;
    // With no --lang, the system's language picks Chinese.
    QTest::newRow("no display on a Chinese system")
        << QStringList{} << "xcb" << int(ExitNoDisplay) << QString() << noDisplayChinese
        << QStringLiteral("zh_CN");
    // offscreen has a display, so it is the argument check that ends the program: the refusal, a
    // blank line, then the usage, all on stderr.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "offscreen" << int(ExitBadArguments)
                                    << QString() << "ktv-panel: unknown option --bogus\n\n" + panelUsage()
                                    << en;
    // Qt takes its own option (here the platform that has a display) before the rest is checked.
    QTest::newRow("Qt's option taken, the panel's checked")
        << QStringList{"-platform", "offscreen", "--port"} << "xcb" << int(ExitBadArguments) << QString()
        << "ktv-panel: --port needs a device path\n\n" + panelUsage() << en;
    // The command line speaks the panel's language: the system's, or the one --lang names.
    QTest::newRow("--help on a Chinese system")
        << QStringList{"--help"} << "xcb" << 0 << chineseUsage << QString() << QStringLiteral("zh_CN");
    // --lang zh before --help gives the Chinese usage on an English system.
    QTest::newRow("--help in Chinese by --lang")
        << QStringList{"--lang", "zh", "--help"} << "xcb" << 0 << chineseUsage << QString() << en;
    // --lang=en gives the English usage on a Chinese system.
    QTest::newRow("--help in English by --lang") << QStringList{"--lang=en", "--help"} << "xcb" << 0
                                                 << panelUsage() << QString() << QStringLiteral("zh_CN");
    // Only the text after the "ktv-panel: " prefix, and the usage, are translated.
    QTest::newRow("refused in Chinese")
        << QStringList{"--lang", "zh", "--bogus"} << "offscreen" << int(ExitBadArguments) << QString()
        << "ktv-panel: " +
               inLanguage(Language::Chinese, [] { return UnknownOption.translated().arg("--bogus"); }) +
               "\n\n" + chineseUsage
        << en;
}

// The program answers before it scans or shows anything: a panel that opened its window
// would not end by itself.
void PanelArgumentsTest::program() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, systemLanguage);
    // The panel runs as its own process, so its exit code and output can be checked.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing both variables leaves xcb with no display, whatever the test machine has.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", platform);
    env.insert("LANGUAGE", systemLanguage);
    // No port to scan, whatever the machine has.
    env.insert("KTV_PANEL_PORTS", QStringLiteral("/nonexistent/ktv-port"));
    process.setProcessEnvironment(env);
    // KTV_PANEL_PATH names the program to run.
    process.start(KTV_PANEL_PATH, arguments);
    // Waits at most 10 s. On a timeout the panel is killed and waited for before the test fails,
    // so no process is left running.
    const bool finished = process.waitForFinished(10000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(finished, "the panel went on running");
    // A crash fails here even if its exit code happened to match.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), out);
    // Qt's own warnings (which plugin failed, and why) may come first.
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    // Qt's own warnings may come first, so only the end of stderr is compared; said is printed
    // when the check fails.
    QVERIFY2(err.isEmpty() ? said.isEmpty() : said.endsWith(err), qPrintable(said));
}

// Said before the application object exists, in the language chosen for the panel, whatever
// is installed: the names of the variables and their values as they are.
void PanelArgumentsTest::noDisplayMessageInTheChosenLanguage() {
    // The message is checked with each language installed, to show its language comes from the
    // argument and not from what is installed.
    for (Language installed : {Language::English, Language::Chinese}) {
        QVERIFY(Translations::install(installed));
        const QString chinese = noDisplayMessage(QString(), ":1", Language::Chinese);
        QVERIFY2(hasChineseCharacters(chinese), qPrintable(chinese));
        QVERIFY(chinese.startsWith("ktv-panel: ") && chinese.endsWith('\n'));
        // The variable names stay untranslated, and the value is shown as given.
        QVERIFY(chinese.contains("DISPLAY") && chinese.contains("WAYLAND_DISPLAY=:1"));
        const QString english = noDisplayMessage(QString(), ":1", Language::English);
        QVERIFY2(!hasChineseCharacters(english), qPrintable(english));
        // The English text must equal the message built from the translated strings: the prefix,
        // the not-set text for DISPLAY, the WAYLAND_DISPLAY pair, then a newline.
        QCOMPARE(english, inLanguage(Language::English, [] {
                     return "ktv-panel: " +
                            NoDisplayMessage.translated().arg(
                                DisplayVariableNotSet.translated().arg("DISPLAY"), "WAYLAND_DISPLAY=:1") +
                            '\n';
                 }));
    }
    // The loop ends with Chinese installed, so English is put back for the cases after it.
    QVERIFY(Translations::install(Language::English));
}

// QTEST_GUILESS_MAIN makes a QCoreApplication: these cases open no windows.
QTEST_GUILESS_MAIN(PanelArgumentsTest)
#include "tst_PanelArguments.moc"
