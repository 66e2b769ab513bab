#pragma once

#include "core/texts/Texts.h"

#include <QTranslator>

// Stands in for an installed translation: every text of the panel's context comes
// back marked, so a text that bypasses the translation shows unmarked.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        if (qstrcmp(context, ktv::TextContext) != 0)
            return {};
        return QStringLiteral("[en] ") + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }

    // What the translation makes of `text`.
    static QString marked(const ktv::Text& text) {
        return QStringLiteral("[en] ") + QString::fromUtf8(text.source);
    }
};
