// The Windows icon file the build writes for the programs, read back by Qt's own icon
// reader: every size present with its pixels, and images an icon cannot hold refused.
#include "tools/render-pictures/IconFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

using namespace ktv;

namespace {

// Makes a width × height image of one flat colour in a format with alpha, so a half-transparent
// colour can reach the icon intact.
QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class IconFileTest : public QObject {
    Q_OBJECT
private slots:
    void everySizeReadsBack() {
        const QList<int> sides{16, 48, 256};
        // The half-transparent green checks that alpha survives the round trip as well as the
        // colour channels.
        const QList<QColor> colours{Qt::red, QColor(0, 128, 0, 128), Qt::blue};
        QList<QImage> images;
        for (int i = 0; i < sides.size(); ++i)
            images << filled(sides[i], sides[i], colours[i]);
        QByteArray bytes = iconFile(images);
        QBuffer buffer(&bytes);
        // The bytes are read by Qt's own "ico" reader, so the check does not depend on how
        // iconFile itself sees the format.
        QImageReader reader(&buffer, "ico");
        QCOMPARE(reader.imageCount(), int(sides.size()));
        for (int i = 0; i < sides.size(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage read = reader.read();
            QCOMPARE(read.size(), QSize(sides[i], sides[i]));
            // The centre pixel must hold the exact colour given, alpha included.
            QCOMPARE(read.pixelColor(sides[i] / 2, sides[i] / 2), colours[i]);
        }
    }

    void imagesAnIconCannotHold_data() {
        QTest::addColumn<QImage>("image");
        QTest::newRow("not square") << filled(32, 16, Qt::red);
        QTest::newRow("over 256 pixels") << filled(512, 512, Qt::red);
        QTest::newRow("no image") << QImage();
    }
    void imagesAnIconCannotHold() {
        QFETCH(QImage, image);
        // Each bad image comes after a valid 16 × 16 one: one image the icon cannot hold empties
        // the whole output, not just its own entry.
        QVERIFY(iconFile({filled(16, 16, Qt::red), image}).isEmpty());
    }
};

QTEST_MAIN(IconFileTest)
#include "tst_IconFile.moc"
