#pragma once

#include "core/texts/Language.h"
#include "core/texts/Texts.h"

#include <QString>

namespace ktv {

// Puts the program in one language: its own texts (English from the translation
// embedded at :/i18n/ktv_en.qm; Chinese as written, but for the scan's reasons, which
// are written in English and have their Chinese at :/i18n/ktv_zh.qm) and Qt's own texts, such as the
// buttons of message boxes and the file dialogs (Chinese from the system's Qt
// translations; English is Qt's own language).
class Translations {
public:
    // Installs `language` on the application, replacing what an earlier call installed.
    // False when a translation cannot be loaded; what it would have translated then
    // shows in its source language. Needs the application object.
    static bool install(Language language);
    // Removes what install() put in: every text shows as written (tests go back to
    // this between cases).
    static void uninstall();
    // The language installed last; Chinese before the first install.
    static Language current();
    // `text` in `language` without the application object: for what is said instead of
    // making one (the panel without a display). Its source when it cannot be translated.
    static QString translate(const Text& text, Language language);

    // The embedded translations: the panel's own, and Qt's (empty for the language Qt
    // is written in).
    static QString panelTranslationFile(Language language);
    static QString qtTranslationFile(Language language);
};

} // namespace ktv
