#pragma once

#include "ui/controls/WindowSensitivity.h"

#include <QAccessibleWidget>

namespace ktv {

class C_Button;

// A push button as assistive technology sees it: named by the host's accessible name,
// else by its caption.
class AccessibleButton : public QAccessibleWidget, public WindowSensitivity {
public:
    explicit AccessibleButton(C_Button* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // Pressing the button clicks it.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

} // namespace ktv
