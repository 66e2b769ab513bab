#pragma once

#include "ui/controls/WindowSensitivity.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace ktv {

class C_ScrollBar;

// A fader as assistive technology sees it: a slider named by its purpose (the host's
// accessible name, else the fader's title), whose value is the raw step 0..MaxValue
// and whose value text is the tip in units ("+3dB"), also its read-only text: AT-SPI
// carries no value text, so the text is where a screen reader finds it there. Setting
// the value moves the knob as the user does, so the panel writes it like a drag.
class AccessibleFader : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public QAccessibleTextInterface,
                        public WindowSensitivity {
public:
    explicit AccessibleFader(C_ScrollBar* fader);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The value text, read only, without a caret or a selection.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;

private:
    C_ScrollBar* fader() const;
};

} // namespace ktv
