/*
 * Packs square images into a Windows icon: each is first encoded as PNG in memory, then a header,
 * one directory entry per image and the PNG data are written in that order, with every number
 * little-endian. An image that is null, not square or over 256 pixels, or that fails to encode,
 * makes the whole result empty.
 */
#include "IconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace ktv {
namespace {

// The value is cut to 16 bits before the byte order is set.
void appendLe16(QByteArray& out, int value) {
    const quint16 v = qToLittleEndian(quint16(value));
    out.append(reinterpret_cast<const char*>(&v), 2);
}

void appendLe32(QByteArray& out, qsizetype value) {
    const quint32 v = qToLittleEndian(quint32(value));
    out.append(reinterpret_cast<const char*>(&v), 4);
}

} // namespace

QByteArray iconFile(const QList<QImage>& images) {
    // Header (6 bytes), a 16-byte directory entry per image, then the images' data.
    constexpr int HeaderSize = 6;
    constexpr int EntrySize = 16;
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        if (image.isNull() || image.width() != image.height() || image.width() > 256)
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            return {};
        pngs << png;
    }

    QByteArray out;
    appendLe16(out, 0); // reserved
    appendLe16(out, 1); // an icon, not a cursor
    appendLe16(out, int(images.size()));
    // The first image's data starts just after header and directory: with three images, 6 + 16 × 3
    // = 54 bytes in. Each entry moves the offset on by its PNG's size.
    qsizetype offset = HeaderSize + EntrySize * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        out.append(char(side == 256 ? 0 : side)); // 0 stands for 256
        out.append(char(side == 256 ? 0 : side));
        out.append(char(0)); // no palette
        out.append(char(0));
        appendLe16(out, 1);  // colour planes
        appendLe16(out, 32); // bits per pixel
        appendLe32(out, pngs[i].size());
        appendLe32(out, offset);
        offset += pngs[i].size();
    }
    for (const QByteArray& png : pngs)
        out += png;
    return out;
}

} // namespace ktv
