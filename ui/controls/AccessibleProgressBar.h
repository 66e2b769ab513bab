#pragma once

#include "ui/controls/WindowSensitivity.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace ktv {

class C_ProgressBar;

// The transfer progress as assistive technology sees it: a progress bar whose value
// is the percentage (read only) and whose value text is what it draws, "N%".
class AccessibleProgressBar : public QAccessibleWidget,
                              public QAccessibleValueInterface,
                              public WindowSensitivity {
public:
    explicit AccessibleProgressBar(C_ProgressBar* bar);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {} // only the transfer moves it
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    C_ProgressBar* bar() const;
};

} // namespace ktv
