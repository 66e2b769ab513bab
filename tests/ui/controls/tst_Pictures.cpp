// The window's pictures as the build draws them: at 96 DPI the very pixels of their SVG
// sources, at every other scale a picture of the same size in window pixels; and the
// choice of the scale a screen shows.
#include "ui/controls/ControlPictures.h"
#include "ui/controls/PictureScales.h"

#include <cmath>
#include <QDirIterator>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace ktv;

namespace {

// Draws an SVG at its own default size onto a transparent premultiplied ARGB image.
// everyPictureAtEveryScale converts the loaded pixmap to this same format, so QCOMPARE can compare
// the two pixel by pixel.
QImage renderSvg(const QString& path) {
    QSvgRenderer svg(path);
    QImage image(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the areas the SVG leaves
    // untouched would differ at random from the loaded picture.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the compiled resource collections named controls and main, so the ":/controls/..."
    // and ":/main/..." paths used by every test below resolve.
    void initTestCase() {
        Q_INIT_RESOURCE(controls);
        Q_INIT_RESOURCE(main);
    }

    // Each row gives a screen's device pixel ratio and the picture scale expected. Exact ratios
    // keep their value, and 1.1 lies between two scales and expects the larger, 1.25. A ratio of 3
    // is held to 2.0 and 0.5 is lifted to 1.0.
    void scaleForScreen_data() {
        QTest::addColumn<qreal>("devicePixelRatio");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("96 DPI") << 1.0 << 1.0;
        QTest::newRow("120 DPI") << 1.25 << 1.25;
        QTest::newRow("120 DPI, rounded down") << 1.2499999 << 1.25;
        QTest::newRow("144 DPI") << 1.5 << 1.5;
        QTest::newRow("between: the larger is shrunk") << 1.1 << 1.25;
        QTest::newRow("192 DPI") << 2.0 << 2.0;
        QTest::newRow("beyond the largest") << 3.0 << 2.0;
        QTest::newRow("below 1") << 0.5 << 1.0;
    }
    void scaleForScreen() {
        QFETCH(qreal, devicePixelRatio);
        QFETCH(qreal, scale);
        QCOMPARE(pictureScaleFor(devicePixelRatio), scale);
    }

    // Scale 1 expects the plain name plus ".png", and every other scale expects an "@<scale>x"
    // suffix before it, with 2.0 written as "2x" rather than "2.0x".
    void fileNames_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("file");
        QTest::newRow("1") << 1.0 << ":/controls/option-on.png";
        QTest::newRow("1.25") << 1.25 << ":/controls/option-on@1.25x.png";
        QTest::newRow("1.5") << 1.5 << ":/controls/option-on@1.5x.png";
        QTest::newRow("2") << 2.0 << ":/controls/option-on@2x.png";
    }
    void fileNames() {
        QFETCH(qreal, scale);
        QFETCH(QString, file);
        QCOMPARE(pictureFile(":/controls/option-on", scale), file);
    }

    // Every SVG source, as the panel loads it on a 96 DPI screen and at each other scale.
    void everyPictureAtEveryScale_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("resource");
        // Walks both asset folders with their subfolders. A row's name and its resource path are
        // the file's path below the folder without ".svg", so KTV_ASSETS_DIR
        // "/controls/option-on.svg" becomes row "controls/option-on" with resource
        // ":/controls/option-on".
        for (const QString& folder : {QStringLiteral("controls"), QStringLiteral("main")}) {
            const QString root = QStringLiteral(KTV_ASSETS_DIR "/") + folder;
            QDirIterator it(root, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // root.size() + 1 skips the folder and its slash; chopped(4) drops ".svg".
                const QString name = path.mid(root.size() + 1).chopped(4);
                QTest::newRow(qPrintable(folder + "/" + name)) << path << ":/" + folder + "/" + name;
            }
        }
    }
    void everyPictureAtEveryScale() {
        QFETCH(QString, source);
        QFETCH(QString, resource);
        const QImage drawn = renderSvg(source);
        const QPixmap loaded = ControlPictures::load(resource);
        // The 1x picture must carry ratio 1.0 and equal the fresh render exactly.
        QCOMPARE(loaded.devicePixelRatio(), 1.0);
        QCOMPARE(loaded.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
        // Each scale needs its own file, sized as the 96 DPI render times the scale and rounded
        // up. For example, a 17-pixel-wide picture at 1.25 must be ceil(21.25) = 22 pixels wide.
        for (qreal scale : PictureScales) {
            const QImage image(pictureFile(resource, scale));
            QVERIFY2(!image.isNull(), qPrintable(pictureFile(resource, scale)));
            QCOMPARE(image.width(), int(std::ceil(drawn.width() * scale)));
            QCOMPARE(image.height(), int(std::ceil(drawn.height() * scale)));
        }
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_Pictures.moc"
