#pragma once

#include "ui/controls/WindowSensitivity.h"

#include <QAccessibleWidget>

namespace ktv {

// The on/off controls as assistive technology sees them: the slide switch C_FlagBar
// and the option buttons C_Option and C_OptionEx. Each is checkable, with its state as
// "checked" and as the value text (on / off): for a switch its Value, what the processor
// gets, also where the picture is inverted; its name is the host's accessible name,
// else its caption. The role follows what the control does: a check box for a switch
// and for the Mute and Lock faces, a radio button for an option of a group, a push
// button for the Reset face, which is only selected while it runs.
class AccessibleSwitch : public QAccessibleWidget, public WindowSensitivity {
public:
    explicit AccessibleSwitch(QWidget* control);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // A switch toggles, an option is pressed: each as the user's click.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    static QAccessible::Role roleOf(QWidget* control);

private:
    bool isOn() const;
};

} // namespace ktv
