#include "StandIns.h"

#include "PictureColours.h"

#include <cmath>

namespace pictures {

namespace Colours = ktv::Colours;

namespace {

void drawFaderStandIn(QPainter& painter, const QRectF& r, bool tall, double fraction, const QString& tip) {
    // L and T are the left and top of the scale, 35 and 28 px inside the rectangle; c is the tick
    // spacing and travel is the knob's range, both larger for tall faders.
    const double L = r.left() + 35, T = r.top() + 28;
    const int c = tall ? 7 : 6;
    const double travel = tall ? 69 : 58;
    const QColor dark = Colours::FaderTick;
    painter.fillRect(r, qColour(colour::panel));
    // Draws 11 ticks. Ticks 0, 5 and 10 are 3 px wide across the full 33 px; the others are 1 px
    // and inset by 1 px. With c = 7 they run from T+7 (i = 10) down to T+77 (i = 0).
    for (int i = 0; i <= 10; ++i) {
        const bool longTick = i % 5 == 0;
        const double s = longTick ? 0 : 1;
        painter.setPen(QPen(dark, longTick ? 3 : 1));
        const double y = T + (11 - i) * c;
        painter.drawLine(QPointF(L + s, y), QPointF(L + 33 - s, y));
    }
    painter.setPen(QPen(dark, 3));
    // The 3 px slot runs down the middle of the scale, at L+17.
    painter.drawLine(QPointF(L + 17, T + 5), QPointF(L + 17, T + (tall ? 79 : 68)));
    // Fraction 1 puts the knob at the top of its travel and 0 puts it travel pixels lower;
    // rounding relative to r.top keeps whole-pixel offsets. For a tall fader at 0.5: 34.5 + 28 + 8
    // = 70.5, which rounds to 71 px below the top.
    const double knobY = std::round(travel * (1 - fraction) + T + 8 - r.top()) + r.top();
    const QColor rows[10] = {Colours::FaderKnobEdge, QColor(155, 157, 158), QColor(143, 145, 149),
                             Colours::FaderKnobEdge, QColor(206, 154, 56),  QColor(195, 147, 57),
                             Colours::FaderKnobEdge, QColor(155, 157, 158), QColor(143, 145, 149),
                             Colours::FaderKnobEdge};
    // The knob is ten 1 px lines from knobY-5 to knobY+4, shifted by 0.5 to land on pixel rows,
    // with the two amber rows in the middle.
    for (int row = 0; row < 10; ++row) {
        painter.setPen(QPen(rows[row], 1));
        painter.drawLine(QPointF(L, knobY + row - 5 + 0.5), QPointF(L + 33, knobY + row - 5 + 0.5));
    }
    // Tip box between r.top+14 and +27, shadowed on the left and top and lit on the right and
    // bottom, so it looks sunken.
    painter.setPen(QPen(Colours::FaderBoxShadow, 2));
    painter.drawLine(QPointF(L, r.top() + 14), QPointF(L, r.top() + 27));
    painter.drawLine(QPointF(L - 1, r.top() + 14), QPointF(L + 33, r.top() + 14));
    painter.setPen(QPen(Colours::FaderBoxLight, 2));
    painter.drawLine(QPointF(L + 33, r.top() + 14), QPointF(L + 33, r.top() + 27));
    painter.drawLine(QPointF(L - 1, r.top() + 27), QPointF(L + 33, r.top() + 27));
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(Colours::FaderTip);
    painter.drawText(QRectF(L + 2, r.top() + 15, 30, 12), Qt::AlignCenter, tip);
    painter.setPen(Colours::FaderScaleText);
    // The scale numbers are right-aligned in a 32 px column left of the scale; the 0 and -12 rows
    // sit lower for tall faders.
    painter.drawText(QRectF(r.left(), T, 32, 12), Qt::AlignRight | Qt::AlignTop, "+12");
    painter.drawText(QRectF(r.left(), r.top() + (tall ? 63 : 58), 32, 12), Qt::AlignRight | Qt::AlignTop,
                     "0");
    painter.drawText(QRectF(r.left(), r.top() + (tall ? 97 : 87), 32, 12), Qt::AlignRight | Qt::AlignTop,
                     "-12");
}

} // namespace

void drawStandIn(QPainter& painter, const Control& c, bool tall, int index) {
    // One font object serves every case; each case sets its own size, and OptionEx also sets its
    // family.
    QFont font("WenQuanYi Micro Hei");
    const QRectF r = c.rect;
    switch (c.kind) {
    case Kind::Container:
        painter.fillRect(r, qColour(colour::panel));
        break;
    case Kind::Fader:
        // (index*37) % 11 gives 0..10, mapped into 0.25..0.75; for example, index 1 gives 37 % 11
        // = 4, so 0.25 + 0.5 * 0.4 = 0.45.
        drawFaderStandIn(painter, r, tall, 0.25 + 0.5 * ((index * 37) % 11) / 10.0, "0dB");
        break;
    case Kind::Combo:
        painter.fillRect(r, Colours::ComboFace);
        // A light 14 px strip inset at the right edge stands in for the drop-down button.
        painter.fillRect(QRectF(r.right() - 15, r.top() + 1, 14, r.height() - 2), QColor(235, 235, 235));
        font.setPixelSize(tall ? 13 : 11);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Colours::ComboText);
        painter.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, c.text);
        break;
    case Kind::Option:
        painter.fillRect(r, Colours::OptionFace);
        // Only C_Option1(0) is drawn as the selected option, in both its dot and its text.
        painter.setBrush(c.name == "C_Option1(0)" ? Colours::OptionSelectedText : QColor(60, 60, 60));
        painter.setPen(QPen(QColor(40, 60, 200), 2));
        painter.drawEllipse(QRectF(r.left() + 2, r.top() + 2, 13, 13));
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(c.name == "C_Option1(0)" ? Colours::OptionSelectedText : Colours::OptionText);
        painter.drawText(r.adjusted(19, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, c.text);
        break;
    case Kind::OptionEx: {
        // Selection and the dark face are chosen from the caption text alone.
        const bool selected = c.text == "♮" || c.text == "AUTO";
        const bool darkFace = c.text == "Mute" || c.text == "Lock" || c.text == "Reset";
        painter.setPen(QColor(30, 30, 30));
        painter.setBrush(selected   ? QColor(250, 220, 40)
                         : darkFace ? QColor(50, 52, 52)
                                    : QColor(240, 240, 240));
        painter.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        font.setFamily("DejaVu Sans");
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(selected   ? QColor(200, 0, 0)
                       : darkFace ? QColor(255, 255, 255)
                                  : QColor(120, 120, 120));
        painter.drawText(r, Qt::AlignCenter, c.text);
        break;
    }
    case Kind::FlagBar:
        painter.fillRect(r, QColor(240, 240, 240));
        // "on" fills the right half blue; any other text fills the left half grey.
        painter.fillRect(c.text == "on" ? QRectF(r.center().x(), r.top(), r.width() / 2, r.height())
                                        : QRectF(r.left(), r.top(), r.width() / 2, r.height()),
                         c.text == "on" ? QColor(40, 80, 200) : QColor(150, 150, 150));
        break;
    case Kind::Button:
        painter.fillRect(r, Colours::ButtonFace);
        painter.setPen(QPen(QColor(20, 20, 20), 2));
        painter.setBrush(QColor(45, 46, 46));
        // A corner radius of half the height less 1 makes the button pill-shaped.
        painter.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
        font.setPixelSize(tall ? 16 : 11);
        painter.setFont(font);
        painter.setPen(Colours::ButtonCaption);
        painter.drawText(r, Qt::AlignCenter, c.text);
        break;
    case Kind::Field:
        painter.fillRect(r, Colours::PowerOnFieldFace);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(Colours::PowerOnText);
        painter.drawText(r, Qt::AlignCenter, c.text);
        break;
    case Kind::Spin:
        painter.fillRect(r, QColor(220, 220, 220));
        painter.setPen(QColor(90, 90, 90));
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case Kind::Label:
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The text box is widened 40 px to the right, giving captions more room than the control's
        // rectangle.
        painter.drawText(r.adjusted(0, 0, 40, 0), Qt::AlignLeft | Qt::AlignTop, c.text);
        break;
    case Kind::Progress:
        painter.fillRect(r, QColor(192, 192, 192));
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        font.setPixelSize(18);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Colours::ProgressText);
        // "0%" is placed at a fixed point with its baseline 20 px below the bar's top.
        painter.drawText(QPointF(r.width() / 2 - 10, r.top() + 20), "0%");
        break;
    }
}

} // namespace pictures
