#include "Positions.h"

namespace pictures {

QRectF twipRect(QPointF topLeftTwips, QSizeF sizePx) {
    return QRectF(QPointF(px(topLeftTwips.x()), px(topLeftTwips.y())), sizePx);
}

QRectF twipRect(const QRect& twips) {
    return QRectF(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

std::array<Positions, 2> allPositions() {
    // name, window layout, canvas, combo height, button size, header bottom,
    // bands (music, mic, echo/effect, bottom), left and right panel, heading, label and strip text
    // clang-format off
    return {{
        {"large", &ktv::layoutFor(1), {934, 682}, 19, {63, 26}, 44,
         {{{48, 206}, {210, 362}, {367, 525}, {530, 642}}}, {8, 718}, {724, 924}, 13, 14, 10},
        {"small", &ktv::layoutFor(2), {927, 563}, 16, {43, 23}, 38,
         {{{42, 171}, {175, 307}, {311, 440}, {444, 534}}}, {8, 716}, {722, 920}, 12, 13, 10},
    }};
    // clang-format on
}

QPointF rowOrigin(const ktv::LayoutGeometry& l, ktv::Bank bank) {
    switch (ktv::rowHolderOf(bank)) {
    case ktv::RowHolder::Frame1:
        return l.frame1.topLeft();
    case ktv::RowHolder::Frame2:
        return l.frame2.topLeft();
    case ktv::RowHolder::Window:
        break;
    }
    return {0, 0};
}

} // namespace pictures
