/*
 * Loads the picture fonts from one directory by face and pixel size, and caches each loaded
 * QRawFont so later requests reuse it.
 */
#include "Fonts.h"

namespace pictures {

Fonts::Fonts(QString dir) : m_dir(std::move(dir)) {}

QRawFont Fonts::get(Face face, double pixelSize) {
    // The exact pixel size is part of the key, so 12 and 12.5 are cached separately.
    const auto key = std::make_pair(int(face), pixelSize);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        const QString file = m_dir + "/" + fileOf(face);
        QRawFont font(file, pixelSize, QFont::PreferNoHinting);
        if (!font.isValid())
            qFatal("cannot load font %s", qPrintable(file));
        it = m_cache.emplace(key, font).first;
    }
    return it->second;
}

QString Fonts::fileOf(Face face) {
    switch (face) {
    case Face::LatinBold:
        return "dejavu/DejaVuSansCondensed-Bold.ttf";
    case Face::Latin:
        return "dejavu/DejaVuSansCondensed.ttf";
    case Face::Cjk:
        return "wqy/wqy-microhei.ttc";
    }
    return {};
}

} // namespace pictures
