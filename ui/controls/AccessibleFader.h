#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace ktv {

class C_ScrollBar;

// A fader as assistive technology sees it: a slider named by its purpose (the host's
// accessible name, else the fader's title), whose value is the raw step 0..MaxValue
// and whose value text is the tip in units ("+3dB"). Setting the value moves the
// knob as the user does, so the panel writes it like a drag.
class AccessibleFader : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleFader(C_ScrollBar* fader);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    C_ScrollBar* fader() const;
};

} // namespace ktv
