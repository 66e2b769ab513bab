#include "ui/controls/ControlPictures.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

// The resource lives in a static library: register it before the first look-up.
static void initControlsResource() {
    Q_INIT_RESOURCE(controls);
}

namespace ktv {

QPixmap ControlPictures::picture(const QString& name) {
    static QHash<QString, QPixmap> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    static const bool registered = (initControlsResource(), true);
    Q_UNUSED(registered);

    QSvgRenderer svg(QStringLiteral(":/controls/%1.svg").arg(name));
    QPixmap pixmap;
    if (svg.isValid()) {
        // Every source declares its pixel size; draw it 1:1.
        QImage image(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
        pixmap = QPixmap::fromImage(image);
    } else {
        qWarning("control picture %s is missing", qPrintable(name));
    }
    cache.insert(name, pixmap);
    return pixmap;
}

QCursor ControlPictures::handCursor() {
    return QCursor(picture(QStringLiteral("hand-cursor")), 5, 0);
}

static QFont fontOf(const QStringList& families, qreal pointSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont ControlPictures::arialFont(qreal pointSize, bool bold) {
    static const QStringList families = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                         QStringLiteral("Arimo"), QStringLiteral("WenQuanYi Micro Hei"),
                                         QStringLiteral("DejaVu Sans")};
    return fontOf(families, pointSize, bold);
}

QFont ControlPictures::simSunFont(qreal pointSize, bool bold) {
    static const QStringList families = {QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                                         QStringLiteral("WenQuanYi Micro Hei"),
                                         QStringLiteral("DejaVu Sans")};
    return fontOf(families, pointSize, bold);
}

} // namespace ktv
