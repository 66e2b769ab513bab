#include "Previews.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "StandIns.h"

namespace pictures {

namespace {

QImage renderSvg(const QString& svg, QSize size) {
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent so that anything the SVG leaves undrawn stays clear when composited.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The window as it would look: first view with music page 0 and a KTV preset, second view with
// music page 1 and an EFF preset. With outlines, every control's rectangle and name on top.
QImage mockUp(const LayoutPictures& pictures, bool firstView, bool outlines) {
    const Positions& p = pictures.positions;
    const std::vector<Control>& controls = pictures.controls;
    const std::vector<Strip>& strips = pictures.strips;
    const std::vector<StripPicture>& stripPictures = pictures.stripPictures;
    // The window image takes the client size from the layout, while the background is rendered at
    // the canvas size from Positions and drawn at the origin.
    QImage window(p.client(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&window);
    painter.drawImage(0, 0, renderSvg(pictures.background.svg, p.canvas));
    painter.setRenderHint(QPainter::Antialiasing);
    // Counts only the controls drawn, and drawStandIn uses the count to vary each fader's knob
    // height.
    int index = 0;
    for (const Control& c : controls)
        if (shownIn(c.shown, firstView))
            drawStandIn(painter, c, p.tall(), index++);
    // Strips are drawn after the controls so that they lie on top of them.
    for (size_t i = 0; i < strips.size(); ++i)
        if (shownIn(strips[i].shown, firstView))
            painter.drawImage(strips[i].pos, renderSvg(stripPictures[i].svg, stripPictures[i].size.toSize()));
    if (outlines) {
        QFont font("DejaVu Sans");
        font.setPixelSize(7);
        painter.setFont(font);
        painter.setBrush(Qt::NoBrush);
        for (const Control& c : controls) {
            if (!shownIn(c.shown, firstView))
                continue;
            // Containers are outlined in cyan and all other kinds in magenta.
            painter.setPen(QPen(c.kind == Kind::Container ? QColor(0, 200, 255) : QColor(255, 0, 255), 1));
            painter.drawRect(c.rect);
            painter.drawText(c.rect.topLeft() + QPointF(1, 7), c.name);
        }
        painter.setPen(QPen(QColor(0, 255, 0), 1));
        for (size_t i = 0; i < strips.size(); ++i)
            if (shownIn(strips[i].shown, firstView))
                painter.drawRect(QRectF(strips[i].pos, stripPictures[i].size));
    }
    return window;
}

} // namespace

void saveBackgroundRender(const LayoutPictures& pictures, const QDir& dir) {
    const Positions& p = pictures.positions;
    renderSvg(pictures.background.svg, p.canvas).save(dir.filePath(QString("background-%1.png").arg(p.name)));
}

void savePreviews(const LayoutPictures& pictures, const QDir& dir) {
    const Positions& p = pictures.positions;
    for (int view = 0; view < 2; ++view) {
        // View 0 is the first view, saved with suffix a; view 1 is saved with suffix b.
        const char* suffix = view == 0 ? "a" : "b";
        // The plain mock-up is kept because the close-ups are cut from it.
        const QImage mock = mockUp(pictures, view == 0, false);
        mock.save(dir.filePath(QString("mock-%1-%2.png").arg(p.name, suffix)));
        mockUp(pictures, view == 0, true)
            .save(dir.filePath(QString("outlines-%1-%2.png").arg(p.name, suffix)));
        // Close-ups at three times the size, to judge the small text.
        const QRect closeUps[3] = {QRect(0, 0, 310, 130), QRect(0, int(p.bands[3].first) - 4, 310, 110),
                                   QRect(p.client().width() - 310, int(p.bands[3].first) - 4, 310, 110)};
        // Crops the top-left 310x130 region, and 310x110 regions at the left and right edges
        // starting 4 px above the bottom band; each is scaled threefold, so 310x110 becomes
        // 930x330.
        for (int z = 0; z < 3; ++z)
            mock.copy(closeUps[z])
                .scaled(closeUps[z].size() * 3)
                .save(dir.filePath(QString("closeup-%1-%2-%3.png").arg(p.name, suffix).arg(z)));
    }
}

} // namespace pictures
