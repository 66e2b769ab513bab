/*
 * Builds the caption strips that stand in for the faders' titles. stripsOf walks every bank's
 * slots, skips switches, and files each fader's caption and pixel left edge under the strip of its
 * page. It then names each strip and places it from the layout's twip positions. drawStrip centres
 * each label over its fader in strip-local pixels, reports crowded or misplaced labels, sizes the
 * picture and writes it as SVG on the panel colour.
 */
#include "CaptionStrips.h"

#include "SvgWriter.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// A fader's title (and so the strip's label) is centred this many pixels right of its left edge.
constexpr double kFaderTitleCentre = 51;
// Labels are centred vertically at half this height, 7 px.
constexpr double kStripHeight = 14;

} // namespace

std::vector<Strip> stripsOf(const Positions& p) {
    const ktv::LayoutGeometry& l = p.l();
    // Pre-sized to CaptionStripCount so that faders can be filed by captionStripOf in any order; a
    // strip that gets no fader keeps no labels.
    std::vector<Strip> strips(ktv::CaptionStripCount);
    for (ktv::Bank bank : ktv::AllBanks) {
        const QPointF origin = rowOrigin(l, bank);
        for (int slot = 0; slot < ktv::slotCount(bank); ++slot) {
            const ktv::SlotInfo& info = ktv::slotInfoOf(bank, slot);
            // Switches have no title on a strip, so they add neither a label nor a fader edge.
            if (info.isSwitch())
                continue;
            Strip& strip = strips[ktv::captionStripOf(bank, info.page)];
            strip.labels << info.caption;
            strip.faderLefts.push_back(px(origin.x() + ktv::faderLeft(bank, slot)));
            // Each fader filed on the strip overwrites shown, so the last one filed decides when
            // the strip is visible.
            strip.shown = shownOf(bank, info.page);
        }
    }
    for (int i = 0; i < ktv::CaptionStripCount; ++i) {
        strips[i].name = QString("Picture%1").arg(i + 1);
        strips[i].pos = QPointF(px(l.captionStrips[i].x()), px(l.captionStrips[i].y()));
    }
    return strips;
}

StripPicture drawStrip(Fonts& fonts, const Positions& p, const Strip& strip, Problems& problems) {
    const TextStyle style{Face::LatinBold, p.stripSize, 0, colour::caption, 0, false};
    StripPicture picture;
    double right = 0;
    for (int i = 0; i < strip.labels.size(); ++i) {
        // Converts to strip-local x: a fader left at 200 px on a strip at x 150 gives a label
        // centre of 200 + 51 - 150 = 101.
        const double centre = strip.faderLefts[i] + kFaderTitleCentre - strip.pos.x();
        picture.words.push_back(
            placeText(fonts, strip.labels[i], style, centre, kStripHeight / 2, Align::Centre));
        // Tracks the furthest right edge of any label, which sets the picture's width.
        right = std::max(right, picture.words.back().box().right());
    }
    // Neighbours are compared in filing order (bank, then slot); for example, a previous right
    // edge of 95 and a next left edge of 98 give a gap of 3, which is reported.
    for (size_t i = 1; i < picture.words.size(); ++i) {
        const double gap = picture.words[i].box().left() - picture.words[i - 1].box().right();
        if (gap < 4)
            problems.report(QString("%1 (%2): \"%3\" and \"%4\" only %5 px apart")
                                .arg(strip.name, p.name, picture.words[i - 1].text, picture.words[i].text)
                                .arg(gap));
    }
    if (picture.words.front().box().left() < 1)
        problems.report(QString("%1 (%2): first label starts left of the strip").arg(strip.name, p.name));
    // Width is at least 600 px, otherwise the rightmost edge plus 3 px rounded up; a right edge of
    // 640.2 gives 644.
    picture.size = QSizeF(std::max(600.0, std::ceil(right + 3)), kStripHeight);

    SvgWriter svg(picture.size.toSize(), QString("Caption strip %1, %2 layout").arg(strip.name, p.name));
    svg.rect(QRectF(QPointF(0, 0), picture.size), colour::panel);
    for (const PlacedText& word : picture.words)
        svg.text(word);
    picture.svg = svg.document();
    return picture;
}

} // namespace pictures
