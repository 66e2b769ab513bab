/*
 * Implements the option mark with a caption beside it. It paints the on or off picture and the
 * caption in a colour that follows Value. Any press, a press key or activate() raises Click, but
 * Value changes only through SetValue, which repaints and announces a change to assistive
 * technology. The height is held fixed while the width may grow above a minimum.
 */
#include "ui/controls/C_Option.h"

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
constexpr int MarkWidth = 16;
} // namespace

C_Option::C_Option(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(ControlPictures::handCursor());
    // Reached by Tab; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setMinimumWidth(MinWidth);
    setFixedHeight(FixedHeight);
}

QSize C_Option::sizeHint() const {
    // The width is the caption's 1455 twips plus 280 twips, converted to pixels with rounding.
    return QSize(twipsToPixelsRounded(1455 + 280), FixedHeight);
}

void C_Option::SetCaption(const QString& text) {
    m_caption = text;
    update();
}

void C_Option::SetValue(bool v) {
    const bool changed = v != m_value;
    m_value = v;
    update();
    if (changed)
        announceChecked();
}

void C_Option::announceChecked() {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void C_Option::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Clamps instead of fixing the size, so wider layouts are kept: a resize to 20 x 30 becomes 33
    // x 17.
    if (width() < MinWidth || height() != FixedHeight)
        resize(qMax(width(), MinWidth), FixedHeight);
}

void C_Option::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colours::OptionFace);
    p.drawPixmap(
        0, 0, ControlPictures::picture(m_value ? QStringLiteral("option-on") : QStringLiteral("option-off")));
    // Caption box of 1455 x 255 twips, 40 twips right of the mark.
    const QRect box(twipsToPixelsRounded(MarkWidth * TwipsPerPixel + 40), 0, twipsToPixelsRounded(1455),
                    twipsToPixelsRounded(255));
    p.setFont(ControlPictures::arialFont(10.5));
    p.setPen(m_value ? Colours::OptionSelectedText : Colours::OptionText);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    if (hasFocus())
        drawKeyboardFocus(p, rect());
}

void C_Option::keyPressEvent(QKeyEvent* e) {
    if (!takePressKey(*e, [this] { activate(); }))
        QWidget::keyPressEvent(e);
}

void C_Option::mousePressEvent(QMouseEvent* e) {
    e->accept();
    // Raised even when already selected; the container decides what a click means.
    emit Click();
}

void C_Option::activate() {
    // The keyboard and assistive path checks the window state itself.
    if (isEnabled())
        emit Click();
}

} // namespace ktv
