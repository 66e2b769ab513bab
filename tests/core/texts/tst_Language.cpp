/*
 * Tests how the program picks its language and how installing a translation affects Qt's own
 * formatting. The choice rows feed chooseLanguage a --lang value and a system UI-language list,
 * covering which side wins and the Chinese fallback. The argument rows check that languageArgument
 * and withoutLanguageArgument agree on which tokens make up --lang, whether it is given separately
 * or joined with '='. The last test installs Chinese, then English, and reads the default QLocale
 * after each, uninstalling at the end.
 */
#include "core/texts/Language.h"
#include "core/texts/Translations.h"

#include <QDate>
#include <QLocale>
#include <QTest>

using namespace ktv;

// Registering Language lets QTest::addColumn<Language> and QFETCH carry it through the data rows.
Q_DECLARE_METATYPE(ktv::Language)

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void argument_data();
    void argument();
    void defaultLocaleFollowsTheLanguage();
};

// The system's UI languages as QLocale::uiLanguages() lists them, and --lang.
void LanguageTest::choice_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<Language>("chosen");
    // A null string here means --lang was not given; the last row passes an empty string instead,
    // and both fall back to the system list.
    const QString none; // --lang not given
    QTest::newRow("zh") << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << none << Language::Chinese;
    QTest::newRow("zh_TW") << QStringList{"zh-TW", "zh-Hant-TW"} << none << Language::Chinese;
    QTest::newRow("en") << QStringList{"en-US", "en-Latn-US", "en"} << none << Language::English;
    QTest::newRow("en_GB") << QStringList{"en-GB", "en-Latn-GB"} << none << Language::English;
    // No texts exist for German, so the choice falls to Chinese, as it also does for the C locale
    // and for an empty list.
    QTest::newRow("de: no translation")
        << QStringList{"de-DE", "de-Latn-DE", "de"} << none << Language::Chinese;
    QTest::newRow("C locale") << QStringList{"C"} << none << Language::Chinese;
    QTest::newRow("none listed") << QStringList{} << none << Language::Chinese;
    // LANGUAGE=de:en: the first language we have texts for decides.
    QTest::newRow("de, then en") << QStringList{"de", "de-DE", "en", "en-US"} << none << Language::English;
    QTest::newRow("zh, then en") << QStringList{"zh-CN", "en-US"} << none << Language::Chinese;
    // Once --lang names a language with texts, it decides over whatever the system lists.
    QTest::newRow("--lang en over zh") << QStringList{"zh-CN"} << "en" << Language::English;
    QTest::newRow("--lang zh over en") << QStringList{"en-GB"} << "zh" << Language::Chinese;
    QTest::newRow("--lang zh over de") << QStringList{"de-DE"} << "zh" << Language::Chinese;
    QTest::newRow("--lang en over de") << QStringList{"de-DE"} << "en" << Language::English;
    // A code with no texts, or one carrying a region such as en_GB, is ignored, and the system
    // list decides as if --lang were absent.
    QTest::newRow("--lang of another language: the system's")
        << QStringList{"en-US"} << "fr" << Language::English;
    QTest::newRow("--lang with a region: the system's")
        << QStringList{"zh-CN"} << "en_GB" << Language::Chinese;
    QTest::newRow("--lang without a value: the system's") << QStringList{"en-US"} << "" << Language::English;
}

void LanguageTest::choice() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, argument);
    QFETCH(Language, chosen);
    QCOMPARE(chooseLanguage(argument, uiLanguages), chosen);
}

// --lang CODE as the panel and ktv-ctl take it, beside their other arguments.
void LanguageTest::argument_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QStringList>("others"); // what is left without --lang
    const QStringList ports{"--port", "/dev/pts/3", "-platform", "xcb"};
    // QString() stands for "not given"; the "value missing" row expects an empty but non-null
    // string, which the isNull check in argument() tells apart.
    QTest::newRow("none") << QStringList{} << QString() << false << QStringList{};
    QTest::newRow("others only") << ports << QString() << false << ports;
    QTest::newRow("separate value") << QStringList{"--lang", "en"} << "en" << true << QStringList{};
    QTest::newRow("joined value") << QStringList{"--lang=zh"} << "zh" << true << QStringList{};
    QTest::newRow("among --port") << QStringList{"--port", "/dev/pts/3", "--lang", "en", "--port=/dev/pts/4"}
                                  << "en" << true << QStringList{"--port", "/dev/pts/3", "--port=/dev/pts/4"};
    // Both occurrences are removed from the remaining arguments, but only the last value is
    // returned.
    QTest::newRow("the last one wins")
        << QStringList{"--lang", "zh", "--lang=en"} << "en" << true << QStringList{};
    QTest::newRow("value missing") << QStringList{"read", "--lang"} << "" << true << QStringList{"read"};
    QTest::newRow("unknown value kept for the warning")
        << QStringList{"--lang", "fr"} << "fr" << true << QStringList{};
    // The token after --lang is taken as its value even when it begins with dashes, so "--help" is
    // consumed and only "x" remains.
    QTest::newRow("value that looks like an option")
        << QStringList{"--lang", "--help", "x"} << "--help" << true << QStringList{"x"};
    // Only an exact --lang or a --lang= prefix matches, so --language and its value pass through
    // untouched.
    QTest::newRow("a longer option is another one")
        << QStringList{"--language", "en"} << QString() << false << QStringList{"--language", "en"};
}

void LanguageTest::argument() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, value);
    QFETCH(bool, given);
    const QString parsed = languageArgument(arguments);
    QCOMPARE(parsed, value);
    // A non-null result is how a caller learns that --lang appeared at all, even with no value
    // after it.
    QCOMPARE(!parsed.isNull(), given);
    QFETCH(QStringList, others);
    QCOMPARE(withoutLanguageArgument(arguments), others);
}

// Qt's dialogs (the file dialog's dates and sizes) follow the installed language too.
void LanguageTest::defaultLocaleFollowsTheLanguage() {
    const QDate date(2026, 12, 13);
    // Installing a language also changes the default QLocale, so a date's long format shows the
    // Chinese month "12月".
    QVERIFY(Translations::install(Language::Chinese));
    QVERIFY2(QLocale().toString(date, QLocale::LongFormat).contains(QString::fromUtf8("12月")),
             qPrintable(QLocale().toString(date, QLocale::LongFormat)));
    QVERIFY(Translations::install(Language::English));
    QVERIFY2(QLocale().toString(date, QLocale::LongFormat).contains("December"),
             qPrintable(QLocale().toString(date, QLocale::LongFormat)));
    // Leaves no translation installed after this test.
    Translations::uninstall();
}

QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_Language.moc"
