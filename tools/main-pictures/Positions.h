#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include "core/params/AddressTable.h"
#include "ui/controls/Twips.h"
#include "ui/main/LayoutTables.h"

#include <array>
#include <utility>

namespace pictures {

// Exact fractions of a pixel: the pictures centre their words on the controls' true positions.
constexpr double px(double twips) {
    return twips / ktv::TwipsPerPixel;
}

QRectF twipRect(QPointF topLeftTwips, QSizeF sizePx);
QRectF twipRect(const QRect& twips);

// Everything that differs between the two layouts. Where the window places a control, the
// position comes from the window's own layout table (twips); what only the picture decides, and
// the controls' pixel sizes that the table does not hold, are kept here in pixels.
struct Positions {
    QString name;
    const ktv::LayoutGeometry* layout;
    QSize canvas;
    double comboHeightPx;
    QSizeF buttonSizePx;
    // the picture's own panels, in pixels
    double headerBottom;
    std::array<std::pair<double, double>, 4> bands; // music, mic, echo/effect, bottom: top, bottom
    std::pair<double, double> leftPanelX, rightPanelX;
    // text sizes, in pixels
    double headingSize, labelSize, stripSize;

    const ktv::LayoutGeometry& l() const { return *layout; }
    QSize client() const { return layout->clientPx; }
    bool tall() const { return layout->tallFaders; }
};

// The large and the small layout.
std::array<Positions, 2> allPositions();

// Where a bank row's positions are counted from, in window twips.
QPointF rowOrigin(const ktv::LayoutGeometry& l, ktv::Bank bank);

} // namespace pictures
