#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ktv {

// The languages the panel speaks: Chinese, the language its texts are written in,
// and English, through the translation.
enum class Language { Chinese, English };

// The language of a code as --lang takes it ("zh" or "en"); nothing for any other.
std::optional<Language> languageOfCode(const QString& code);

// The option that chooses the language.
inline constexpr char LanguageOption[] = "--lang";

// The value of "--lang CODE" (or "--lang=CODE") in a program's arguments, the last one
// when it is given more than once; a null string when it is not given. Other arguments
// are not ours and are left alone.
QString languageArgument(const QStringList& arguments);

// `arguments` without every "--lang CODE" and "--lang=CODE" languageArgument reads, for a
// program that takes the option anywhere on its line.
QStringList withoutLanguageArgument(const QStringList& arguments);

// The language of the system's UI languages in their order of preference (as
// QLocale::uiLanguages() lists them, e.g. "de-DE", "en-GB"): the first of them we have
// texts for decides; Chinese when none does.
Language languageOfUiLanguages(const QStringList& uiLanguages);

// The panel's language: the one --lang names when it names one, else the system's.
Language chooseLanguage(const QString& argument, const QStringList& uiLanguages);

} // namespace ktv
