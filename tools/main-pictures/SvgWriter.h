#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include "PictureColours.h"
#include "PlacedText.h"

namespace pictures {

// Builds one SVG document from the few shapes the pictures are made of: flat and shaded
// rectangles, bevelled panels, grooves, screws and words as outlines.
class SvgWriter {
public:
    SvgWriter(QSize size, QString title);

    void beginGroup(const QString& id);
    void endGroup();

    void rect(const QRectF& r, Rgb fill);
    void verticalGradientRect(const QRectF& r, Rgb top, Rgb bottom);
    // A raised panel: dark outline, one pixel of light on the top and left, one of shadow on the
    // bottom and right, a flat face in the controls' own background colour.
    void raisedPanel(const QRectF& r);
    // A groove cut into a panel: one dark and one light line side by side.
    void verticalGroove(double x, double top, double bottom);
    void accentBar(const QRectF& r);
    // A countersunk screw head with its slot, lit from the top left like the bevels.
    void screw(QPointF centre, double radius);
    void text(const PlacedText& t);

    QString document() const;

private:
    void comment(const QString& text);
    void rectElement(const QRectF& r, const QString& fill);
    void pathElement(const QPainterPath& path, Rgb fill, double weight);

    QSize m_size;
    QString m_title;
    QString m_defs;
    QString m_body;
    int m_gradients = 0;
    bool m_screwDefined = false;
};

} // namespace pictures
