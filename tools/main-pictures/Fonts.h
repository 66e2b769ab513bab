#pragma once

#include <QRawFont>
#include <QString>

#include <map>
#include <utility>

namespace pictures {

enum class Face { LatinBold, Latin, Cjk };

// The font files the pictures' words are outlined from, loaded once per face and size.
class Fonts {
public:
    explicit Fonts(QString dir);

    QRawFont get(Face face, double pixelSize);

private:
    static QString fileOf(Face face);

    QString m_dir;
    std::map<std::pair<int, double>, QRawFont> m_cache;
};

} // namespace pictures
