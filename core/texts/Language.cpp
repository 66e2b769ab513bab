/*
 * Chooses the panel's language: an exact --lang code wins, otherwise the first system UI language
 * that is Chinese or English, else Chinese. One argument walk serves both reading --lang and
 * removing it from the argument list, so the two agree on which arguments belong to the option.
 */
#include "Language.h"

#include <QLocale>

namespace ktv {

std::optional<Language> languageOfCode(const QString& code) {
    if (code == QLatin1String("zh"))
        return Language::Chinese;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

namespace {

// Calls `take(value)` for each --lang of `arguments` and `keep(argument)` for every other
// argument, in order; a --lang without its value gives an empty one.
template <typename Take, typename Keep>
void forEachArgument(const QStringList& arguments, Take take, Keep keep) {
    const QString option = QLatin1String(LanguageOption);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == option)
            take(i + 1 < arguments.size() ? arguments[++i] : QString(""));
        else if (argument.startsWith(option + '='))
            take(argument.mid(option.size() + 1));
        else
            keep(argument);
    }
}

} // namespace

QString languageArgument(const QStringList& arguments) {
    QString value;
    forEachArgument(
        arguments, [&value](const QString& v) { value = v; }, [](const QString&) {});
    return value;
}

QStringList withoutLanguageArgument(const QStringList& arguments) {
    QStringList others;
    forEachArgument(
        arguments, [](const QString&) {}, [&others](const QString& argument) { others << argument; });
    return others;
}

Language languageOfUiLanguages(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // QLocale maps a name such as "zh-TW" or "en-GB" to its language whatever the region;
        // entries of any other language are skipped.
        switch (QLocale(name).language()) {
        case QLocale::Chinese:
            return Language::Chinese;
        case QLocale::English:
            return Language::English;
        default:
            break;
        }
    }
    return Language::Chinese;
}

Language chooseLanguage(const QString& argument, const QStringList& uiLanguages) {
    if (const std::optional<Language> named = languageOfCode(argument))
        return *named;
    return languageOfUiLanguages(uiLanguages);
}

} // namespace ktv
