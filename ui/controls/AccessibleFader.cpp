/*
 * Gives a C_ScrollBar its accessible side as a slider. The value interface reads and writes the
 * raw step, and the text interface exposes the tip text read only. interface_cast hands both out.
 * Both text paths reread ValueTip on each call, so they always match what the fader shows.
 */
#include "ui/controls/AccessibleFader.h"

#include "ui/controls/C_ScrollBar.h"

namespace ktv {

AccessibleFader::AccessibleFader(C_ScrollBar* fader) : QAccessibleWidget(fader, QAccessible::Slider) {}

C_ScrollBar* AccessibleFader::fader() const {
    return static_cast<C_ScrollBar*>(widget());
}

QAccessible::State AccessibleFader::state() const {
    return withOwnSensitivity(widget(), QAccessibleWidget::state());
}

QString AccessibleFader::text(QAccessible::Text t) const {
    // Only when the host gives no accessible name is the fader's title used.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return fader()->Title();
    if (t == QAccessible::Value)
        return fader()->ValueTip();
    return QAccessibleWidget::text(t);
}

void* AccessibleFader::interface_cast(QAccessible::InterfaceType t) {
    // Without these casts, Qt would not see the value and text interfaces.
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant AccessibleFader::currentValue() const {
    return fader()->Value();
}

void AccessibleFader::setCurrentValue(const QVariant& value) {
    // Fractional values are rounded before the move. For example, 2.6 moves to 3.
    fader()->moveTo(qRound(value.toDouble()));
}

QVariant AccessibleFader::maximumValue() const {
    return fader()->MaxValue();
}

QVariant AccessibleFader::minimumValue() const {
    // The range is 0..MaxValue in whole steps.
    return 0;
}

QVariant AccessibleFader::minimumStepSize() const {
    return 1;
}

QString AccessibleFader::text(int startOffset, int endOffset) const {
    const QString tip = fader()->ValueTip();
    // A negative or too large end means the whole tip, and the start is clamped into 0..end. For
    // example, with "+3dB", text(1, -1) gives "3dB".
    if (endOffset < 0 || endOffset > tip.size())
        endOffset = int(tip.size());
    startOffset = qBound(0, startOffset, endOffset);
    return tip.mid(startOffset, endOffset - startOffset);
}

int AccessibleFader::characterCount() const {
    return int(fader()->ValueTip().size());
}

QString AccessibleFader::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace ktv
