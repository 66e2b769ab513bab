/*
 * Implements the on/off slide switch as a fixed 56 x 23 widget that paints an on or off picture.
 * The shown state m_shownOn is kept apart from the inverted Value. A press, a press key and
 * toggle() each change the shown state, repaint, tell assistive technology when the state moved,
 * and raise Click. SetValue changes the state without Click.
 */
#include "ui/controls/C_FlagBar.h"

#include "ui/controls/ControlGeometry.h"
#include "ui/controls/ControlPictures.h"
#include "ui/controls/KeyboardUse.h"
#include "ui/controls/PanelColours.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ktv {

namespace {
constexpr QSize SwitchSize(56, 23);
} // namespace

C_FlagBar::C_FlagBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(ControlPictures::handCursor());
    // Reached by Tab; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(SwitchSize);
}

QSize C_FlagBar::sizeHint() const {
    return SwitchSize;
}

void C_FlagBar::SetButtonStyle(int style) {
    m_buttonStyle = style;
    setFixedSize(SwitchSize);
    update();
}

void C_FlagBar::SetValue(bool v) {
    const bool wasOn = m_shownOn;
    // The value is stored as shown: with ValueInvert true, SetValue(true) shows off, and Value()
    // reads false != true, which is true again.
    m_shownOn = v != m_valueInvert;
    update();
    if (m_shownOn != wasOn)
        announceChecked();
}

void C_FlagBar::SetValueInvert(bool on) {
    m_valueInvert = on;
    update();
}

void C_FlagBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Any layout that resizes the switch snaps it back to the fixed size.
    if (size() != SwitchSize)
        setFixedSize(SwitchSize);
}

void C_FlagBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colours::ButtonFace);
    // Other styles paint only the face colour.
    if (m_buttonStyle == 0)
        p.drawPixmap(0, 0,
                     ControlPictures::picture(m_shownOn ? QStringLiteral("flagbar-on")
                                                        : QStringLiteral("flagbar-off")));
    if (hasFocus())
        drawKeyboardFocus(p, rect());
}

void C_FlagBar::keyPressEvent(QKeyEvent* e) {
    if (!takePressKey(*e, [this] { toggle(); }))
        QWidget::keyPressEvent(e);
}

void C_FlagBar::mousePressEvent(QMouseEvent* e) {
    e->accept();
    const bool wasOn = m_shownOn;
    // The pointer's x against the switch width decides the new state, so a press on the half
    // already shown leaves it as it is.
    m_shownOn = FlagBar::shownOnAfterPress(e->position().x(), SwitchSize.width(), m_shownOn);
    update();
    if (m_shownOn != wasOn)
        announceChecked();
    // Click is raised even when the press changed nothing.
    emit Click();
}

void C_FlagBar::announceChecked() {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void C_FlagBar::toggle() {
    if (!isEnabled())
        return;
    m_shownOn = !m_shownOn;
    update();
    // The state always flips here, so the announcement is unconditional.
    announceChecked();
    emit Click();
}

} // namespace ktv
