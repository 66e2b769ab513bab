#include "ui/controls/C_Button.h"

#include "core/texts/Texts.h"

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
const char* const Looks[3] = {"normal", "hover", "pressed"};

QString pictureName(int buttonIndex, int state) {
    return QStringLiteral("button-%1-%2")
        .arg(buttonIndex == 1 ? QStringLiteral("small") : QStringLiteral("large"),
             QLatin1String(Looks[state]));
}

qreal captionPointSize(int buttonIndex) {
    return buttonIndex == 1 ? 8 : 12;
}
} // namespace

C_Button::C_Button(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // a move over the button restores the hover look
    // Reached by Tab; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    m_caption = ButtonDefaultCaption.translated();
    m_captionColour = CaptionColour(0);
    m_captionTop = captionTop(0);
    sizeToPicture();
}

QColor C_Button::CaptionColour(int state) {
    return state == 2 ? Colours::ButtonCaptionPressed : Colours::ButtonCaption;
}

int C_Button::captionTop(int state) {
    // 80, 70 and 90 twips: the caption sinks a pixel when pressed.
    static const int twips[3] = {80, 70, 90};
    return twipsToPixelsRounded(twips[qBound(0, state, 2)]);
}

QSize C_Button::pictureSize(int buttonIndex) {
    return buttonIndex == 1 ? QSize(43, 23) : QSize(63, 26);
}

QSize C_Button::sizeHint() const {
    return pictureSize(m_buttonIndex);
}

void C_Button::SetState(int state) {
    if (state == m_state)
        return;
    m_state = state;
    redraw();
}

void C_Button::SetCaption(const QString& text) {
    m_caption = text;
    sizeToPicture();
    update(); // the caption shows its new text at once; the look stays as it is
    // The caption is the button's name for assistive technology.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void C_Button::SetButtonIndex(int index) {
    m_buttonIndex = index;
    sizeToPicture();
    redraw();
}

void C_Button::redraw() {
    // The caption takes the look of the state when the state changes, not at the next
    // paint: a state outside 0..2 keeps the look of the last valid one.
    if (m_state >= 0 && m_state <= 2) {
        m_captionColour = CaptionColour(m_state);
        m_captionTop = captionTop(m_state);
    }
    update();
}

void C_Button::sizeToPicture() {
    setFixedSize(pictureSize(m_buttonIndex));
}

void C_Button::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (size() != pictureSize(m_buttonIndex))
        sizeToPicture();
}

void C_Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colours::ButtonFace);
    if (m_state >= 0 && m_state <= 2)
        p.drawPixmap(0, 0, ControlPictures::picture(pictureName(m_buttonIndex, m_state)));
    const QFont font = ControlPictures::arialFont(captionPointSize(m_buttonIndex));
    p.setFont(font);
    p.setPen(m_captionColour);
    p.drawText(QRect(0, m_captionTop, width(), height() - m_captionTop), Qt::AlignHCenter | Qt::AlignTop,
               m_caption);
    if (hasFocus())
        drawKeyboardFocus(p, rect());
}

void C_Button::keyPressEvent(QKeyEvent* e) {
    if (!takePressKey(*e, [this] { activate(); }))
        QWidget::keyPressEvent(e);
}

void C_Button::mousePressEvent(QMouseEvent* e) {
    m_pressed = true;
    m_state = 2;
    redraw();
    e->accept();
}

void C_Button::mouseMoveEvent(QMouseEvent* e) {
    m_state = m_pressed ? 2 : 1;
    redraw();
    e->accept();
}

void C_Button::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // Qt reports each button's release; the click belongs to the last one up.
    if (!m_pressed || e->buttons() != Qt::NoButton)
        return;
    m_pressed = false;
    m_state = 1;
    emit Click();
    redraw();
}

void C_Button::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    if (m_hovering)
        return;
    m_hovering = true;
    m_state = 1;
    redraw();
    emit MouseEnter();
}

void C_Button::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    m_hovering = false;
    m_state = 0;
    redraw();
    emit MouseLeave();
}

void C_Button::activate() {
    if (isEnabled())
        emit Click();
}

} // namespace ktv
