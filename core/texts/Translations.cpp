#include "Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace ktv {
namespace {

struct Installed {
    QTranslator panel;
    QTranslator qt;
    Language language = Language::Chinese;
};

Installed& installed() {
    static Installed translators;
    return translators;
}

// Removes the translator and loads `file` into it; an empty name leaves it removed.
bool reload(QTranslator& translator, const QString& file) {
    QCoreApplication::removeTranslator(&translator);
    if (file.isEmpty())
        return true;
    return translator.load(file) && QCoreApplication::installTranslator(&translator);
}

} // namespace

QString Translations::panelTranslationFile(Language language) {
    // Chinese is the language the texts are written in, all but the scan's reasons:
    // those are English, as ktv-ctl prints them, and have their Chinese here.
    return language == Language::English ? QStringLiteral(":/i18n/ktv_en.qm")
                                         : QStringLiteral(":/i18n/ktv_zh.qm");
}

QString Translations::qtTranslationFile(Language language) {
    if (language == Language::English)
        return {};
    // The panel's texts are simplified Chinese, whatever variant the system asks for.
    return QStringLiteral(":/i18n/qtbase_zh_CN.qm");
}

bool Translations::install(Language language) {
    Installed& t = installed();
    t.language = language;
    // Qt's dialogs write dates, sizes and numbers in the default locale's way.
    QLocale::setDefault(language == Language::Chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                                      : QLocale(QLocale::English, QLocale::UnitedStates));
    const bool panel = reload(t.panel, panelTranslationFile(language));
    const bool qt = reload(t.qt, qtTranslationFile(language));
    return panel && qt;
}

void Translations::uninstall() {
    Installed& t = installed();
    t.language = Language::Chinese;
    QLocale::setDefault(QLocale::system());
    reload(t.panel, {});
    reload(t.qt, {});
}

Language Translations::current() {
    return installed().language;
}

QString Translations::translate(const Text& text, Language language) {
    QTranslator translator;
    if (translator.load(panelTranslationFile(language))) {
        const QString translated = translator.translate(TextContext, text.source);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(text.source);
}

} // namespace ktv
