/*
 * Draws the transfer progress bar as a one-pixel frame, one coloured column per interior pixel,
 * and the percent text. SetValue repaints synchronously and tells assistive technology only when
 * the value differs.
 */
#include "ui/controls/C_ProgressBar.h"

#include "core/params/ValueScales.h"
#include "ui/controls/ControlGeometry.h"
#include "ui/controls/ControlPictures.h"
#include "ui/controls/PanelColours.h"

#include <QAccessible>
#include <QPainter>

namespace ktv {

C_ProgressBar::C_ProgressBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize C_ProgressBar::sizeHint() const {
    return QSize(738, 25);
}

void C_ProgressBar::SetValue(int percent) {
    const bool changed = percent != m_value;
    m_value = percent;
    repaint(); // the device link writes it between frames: show it before returning
    if (changed) {
        QAccessibleValueChangeEvent event(this, m_value);
        QAccessible::updateAccessibility(&event);
    }
}

void C_ProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), Colours::ProgressFace);
    p.fillRect(0, 0, w, 1, Colours::ProgressFrame);
    p.fillRect(0, h - 1, w, 1, Colours::ProgressFrame);
    p.fillRect(0, 0, 1, h, Colours::ProgressFrame);
    p.fillRect(w - 1, 0, 1, h, Colours::ProgressFrame);
    // With w = 738 there are 736 columns at x 1..736, each h - 2 high, filling between the frame
    // lines. Progress::columnColour picks each column's colour from its index, the width and the
    // value.
    for (int i = 0; i <= w - 3; ++i)
        p.fillRect(i + 1, 1, 1, h - 2, QColor::fromRgb(Progress::columnColour(i, w, m_value)));

    p.setFont(ControlPictures::simSunFont(14.25, true));
    p.setPen(Colours::ProgressText);
    // The text starts 10 pixels left of the middle and is left-aligned, so it is not truly
    // centred. The widget clips the overlong rectangle.
    p.drawText(QRect(w / 2 - 10, 3, w, h), Qt::AlignLeft | Qt::AlignTop, percentText(m_value));
}

} // namespace ktv
