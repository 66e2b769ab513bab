#include "PlacedText.h"

#include <cmath>

namespace pictures {

namespace {

// One line of text laid out with its baseline at y = 0 and its left edge at x = 0.
struct Shape {
    QPainterPath path;
    double advance = 0;
    double midline = 0; // y of the visual middle of the line (negative: above the baseline)
};

Shape shapeText(Fonts& fonts, const QString& text, const TextStyle& style) {
    const QRawFont main = fonts.get(style.face, style.size);
    const QRawFont cjk = fonts.get(Face::Cjk, style.size);
    Shape shape;
    double x = 0;
    bool anyCjk = false;
    for (const QChar ch : text) {
        const bool useMain = main.supportsCharacter(ch);
        const QRawFont& font = useMain ? main : cjk;
        anyCjk = anyCjk || !useMain || style.face == Face::Cjk;
        const auto glyphs = font.glyphIndexesForString(QString(ch));
        if (glyphs.isEmpty())
            continue;
        const auto advances = font.advancesForGlyphIndexes(glyphs);
        QPainterPath glyph = font.pathForGlyph(glyphs.first());
        glyph.translate(x, 0);
        shape.path.addPath(glyph);
        x += advances.first().x() + style.tracking;
    }
    shape.advance = text.isEmpty() ? 0 : x - style.tracking;
    if (anyCjk) {
        // Centre Chinese lines on the box of a full square character.
        const auto glyphs = cjk.glyphIndexesForString(QStringLiteral("国"));
        const QRectF box = cjk.pathForGlyph(glyphs.first()).boundingRect();
        shape.midline = box.center().y();
    } else {
        shape.midline = -main.capHeight() / 2;
    }
    return shape;
}

} // namespace

PlacedText placeText(Fonts& fonts, const QString& text, const TextStyle& style, double anchorX,
                     double centreY, Align align) {
    Shape shape = shapeText(fonts, text, style);
    double left = anchorX;
    if (align == Align::Centre)
        left -= shape.advance / 2;
    else if (align == Align::Right)
        left -= shape.advance;
    // Whole-pixel baselines keep the horizontal strokes crisp.
    const double baseline = std::round(centreY - shape.midline);
    shape.path.translate(std::round(left * 2) / 2, baseline);
    return {text, style, shape.path};
}

} // namespace pictures
