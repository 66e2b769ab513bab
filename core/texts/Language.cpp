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

QString languageArgument(const QStringList& arguments) {
    const QString option = QLatin1String(LanguageOption);
    QString value;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == option)
            value = i + 1 < arguments.size() ? arguments[++i] : QString("");
        else if (argument.startsWith(option + '='))
            value = argument.mid(option.size() + 1);
    }
    return value;
}

Language languageOfUiLanguages(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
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
