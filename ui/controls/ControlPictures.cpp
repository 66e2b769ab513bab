/*
 * Loads the controls' pictures at the screen's scale and keeps each one by name for the rest of
 * the process. It also builds the hand cursor and the fonts, each from an ordered list of families
 * to fall back through.
 */
#include "ui/controls/ControlPictures.h"

#include "ui/controls/PictureScales.h"

#include <QGuiApplication>
#include <QHash>
#include <QStringList>

// The resource lives in a static library: register it before the first look-up.
static void initControlsResource() {
    Q_INIT_RESOURCE(controls);
}

namespace ktv {

// The cache is never emptied. A missing picture is cached as a null pixmap, so its warning is
// printed once.
QPixmap ControlPictures::picture(const QString& name) {
    static QHash<QString, QPixmap> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    // The comma expression registers the resource on the first cache miss only, before any file is
    // read from it.
    static const bool registered = (initControlsResource(), true);
    Q_UNUSED(registered);

    const QPixmap pixmap = load(QStringLiteral(":/controls/") + name);
    cache.insert(name, pixmap);
    return pixmap;
}

QPixmap ControlPictures::load(const QString& base) {
    // The scale is read when a picture first loads. Pictures already cached keep the scale they
    // were loaded at.
    const qreal scale = pictureScaleFor(qGuiApp->devicePixelRatio());
    QPixmap pixmap(pictureFile(base, scale));
    if (pixmap.isNull())
        qWarning("picture %s is missing", qPrintable(base));
    // Setting the ratio makes a scaled picture take its 1x size on screen. A 40-pixel picture at
    // 1.25 covers 32 logical pixels.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QCursor ControlPictures::handCursor() {
    // The picture comes through the cache, so each cursor made here reuses one loaded pixmap.
    return QCursor(picture(QStringLiteral("hand-cursor")), 5, 0);
}

// setFamilies tries the names in order. The SansSerif hint applies only when none of them is
// installed.
static QFont fontOf(const QStringList& families, qreal pointSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont ControlPictures::arialFont(qreal pointSize, bool bold) {
    // Static, so the list is built once and shared by every call.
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

QFont ControlPictures::textFont() {
    static const QStringList families = {QStringLiteral("Segoe UI"), QStringLiteral("Tahoma"),
                                         QStringLiteral("DejaVu Sans"),
                                         QStringLiteral("WenQuanYi Micro Hei")};
    return fontOf(families, 9, false);
}

} // namespace ktv
