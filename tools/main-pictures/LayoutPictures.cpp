/*
 * Draws one layout's pictures and checks them against the window. drawLayout gathers the controls
 * and strips, draws the background around the controls and draws each strip. checkBackground then
 * tests words, screw marks and control rectangles against the background's panels and against
 * everything that covers the picture. Each finding is reported to Problems; nothing is moved.
 */
#include "LayoutPictures.h"

#include <QSvgRenderer>

namespace pictures {

namespace {

// Every word lies inside a panel and under no control; every control lies inside a panel.
void checkBackground(const LayoutPictures& pictures, Problems& problems) {
    const QString& name = pictures.positions.name;
    const Background& bg = pictures.background;
    // A rectangle must lie wholly within a single panel; one spanning two adjacent panels fails.
    auto insideSomePanel = [&](const QRectF& r) {
        for (const QRectF& panel : bg.panels)
            if (panel.contains(r))
                return true;
        return false;
    };
    // Covers are every control plus every strip, sized from its drawn picture, so stripPictures
    // must already hold one entry per strip in the same order.
    std::vector<std::pair<QString, QRectF>> covers;
    for (const Control& c : pictures.controls)
        covers.push_back({c.name, c.rect});
    for (size_t i = 0; i < pictures.strips.size(); ++i)
        covers.push_back(
            {pictures.strips[i].name, QRectF(pictures.strips[i].pos, pictures.stripPictures[i].size)});

    for (const PlacedText& word : bg.words) {
        if (!insideSomePanel(word.box()))
            problems.report(QString("%1: \"%2\" is not inside a panel").arg(name, word.text));
        for (const auto& [coverName, rect] : covers)
            if (rect.intersects(word.box().adjusted(-1, -1, 1, 1)))
                problems.report(QString("%1: \"%2\" lies under %3").arg(name, word.text, coverName));
    }
    for (const QRectF& mark : bg.marks)
        for (const auto& [coverName, rect] : covers)
            if (rect.intersects(mark))
                problems.report(QString("%1: a screw at %2, %3 lies under %4")
                                    .arg(name)
                                    .arg(mark.center().x())
                                    .arg(mark.center().y())
                                    .arg(coverName));
    // The progress bar and the status line sit on the chassis below the panels.
    for (const auto& [coverName, rect] : covers) {
        // These two are exempt by name from the inside-a-panel test.
        if (coverName == "C_ProgressBar1" || coverName == "Label4")
            continue;
        if (!insideSomePanel(rect))
            problems.report(QString("%1: %2 (%3,%4 %5x%6) is not inside a panel")
                                .arg(name, coverName)
                                .arg(rect.x())
                                .arg(rect.y())
                                .arg(rect.width())
                                .arg(rect.height()));
    }
}

} // namespace

LayoutPictures drawLayout(Fonts& fonts, const Positions& p, Problems& problems) {
    // Order matters: the background needs the controls, and checkBackground needs every strip
    // picture.
    LayoutPictures pictures{p, controlsOf(p), stripsOf(p), {}, {}};
    pictures.background = drawBackground(fonts, p, pictures.controls);
    for (const Strip& strip : pictures.strips)
        pictures.stripPictures.push_back(drawStrip(fonts, p, strip, problems));
    checkBackground(pictures, problems);
    // Only the background and the first strip are passed to the SVG renderer as a validity test.
    for (const QString& svg : {pictures.background.svg, pictures.stripPictures[0].svg})
        if (!QSvgRenderer(svg.toUtf8()).isValid())
            problems.report(QString("%1: the SVG renderer rejects a picture").arg(p.name));
    return pictures;
}

} // namespace pictures
