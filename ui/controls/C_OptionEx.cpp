/*
 * Implements the picture option button. ButtonIndex chooses both a face picture and a fixed size,
 * and faceSize groups the indices into three sizes. Any press, a press key or activate() raises
 * Click, while Value changes only through SetValue, which repaints and announces a change. Paint
 * builds the picture name from the index and the selected state.
 */
#include "ui/controls/C_OptionEx.h"

#include "ui/controls/ControlPictures.h"
#include "ui/controls/KeyboardUse.h"
#include "ui/controls/PanelColours.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ktv {

C_OptionEx::C_OptionEx(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(ControlPictures::handCursor());
    // Reached by Tab; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(faceSize(m_buttonIndex));
}

QSize C_OptionEx::faceSize(int buttonIndex) {
    // The checks run from the highest range down: 14..16 give 42 x 24, 11..13 give 44 x 22, and
    // the key faces 0..10 give 36 x 22. For example, index 13 fails the first check and takes 44 x
    // 22.
    if (buttonIndex >= MuteFace)
        return QSize(42, 24);
    if (buttonIndex >= AutoFace)
        return QSize(44, 22);
    return QSize(36, 22);
}

QSize C_OptionEx::sizeHint() const {
    return faceSize(m_buttonIndex);
}

void C_OptionEx::SetButtonIndex(int index) {
    // Out-of-range indices are clamped: 20 becomes 16, and -3 becomes 0.
    m_buttonIndex = qBound(0, index, FaceCount - 1);
    setFixedSize(faceSize(m_buttonIndex));
    update();
}

void C_OptionEx::SetValue(bool v) {
    const bool changed = v != m_value;
    m_value = v;
    update();
    if (changed)
        announceChecked();
}

void C_OptionEx::announceChecked() {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void C_OptionEx::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (size() != faceSize(m_buttonIndex))
        setFixedSize(faceSize(m_buttonIndex));
}

void C_OptionEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colours::ButtonFace);
    p.drawPixmap(0, 0,
                 ControlPictures::picture(QStringLiteral("optionex-%1-%2")
                                              .arg(m_buttonIndex)
                                              .arg(m_value ? QStringLiteral("on") : QStringLiteral("off"))));
    if (hasFocus())
        drawKeyboardFocus(p, rect());
}

void C_OptionEx::keyPressEvent(QKeyEvent* e) {
    if (!takePressKey(*e, [this] { activate(); }))
        QWidget::keyPressEvent(e);
}

void C_OptionEx::mousePressEvent(QMouseEvent* e) {
    e->accept();
    emit Click();
}

void C_OptionEx::activate() {
    if (isEnabled())
        emit Click();
}

} // namespace ktv
