// render-pictures SOURCE_QRC OUTPUT_QRC
//
// Draws every SVG picture the resource file SOURCE_QRC lists at each of the window's
// picture scales into PNG files beside OUTPUT_QRC (keeping their folders), and writes
// OUTPUT_QRC: the same prefix, listing the PNG files. The build runs it, so the
// programs carry finished pictures and need no SVG renderer.
//
// render-pictures --icon SVG OUTPUT_ICO
//
// Draws the program icon into a Windows icon file at the sizes Windows asks for.
#include "IconFile.h"
#include "ui/controls/PictureScales.h"

#include <cmath>
#include <cstdio>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

struct ResourceList {
    QString prefix;
    QStringList files;
};

ResourceList readResourceList(const QString& path) {
    ResourceList list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("qresource"))
            list.prefix = xml.attributes().value(QLatin1String("prefix")).toString();
        else if (xml.name() == QLatin1String("file"))
            list.files << xml.readElementText().trimmed();
    }
    return list;
}

// The picture drawn as the SVG declares its pixel size, times `scale`. At 1 it is the
// same image the SVG renderer draws at its own size, pixel for pixel.
QImage draw(QSvgRenderer& svg, qreal scale) {
    const QSizeF size = QSizeF(svg.defaultSize()) * scale;
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (scale == 1.0)
        svg.render(&painter); // exactly as an SVG is drawn at its own size
    else
        svg.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return image;
}

// Explorer, the taskbar and the Start menu at 100 to 250 % scaling, and the largest view.
constexpr int IconSides[] = {16, 20, 24, 32, 40, 48, 64, 256};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
           file.commit();
}

int renderIcon(const QString& svgPath, const QString& icoPath) {
    QSvgRenderer svg(svgPath);
    if (!svg.isValid()) {
        std::fprintf(stderr, "render-pictures: cannot read %s\n", qPrintable(svgPath));
        return 1;
    }
    QList<QImage> images;
    for (int side : IconSides)
        images << draw(svg, qreal(side) / svg.defaultSize().width());
    if (!writeFile(icoPath, ktv::iconFile(images))) {
        std::fprintf(stderr, "render-pictures: cannot write %s\n", qPrintable(icoPath));
        return 1;
    }
    return 0;
}

bool writeResourceList(const QString& path, const ResourceList& list) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeDTD(QStringLiteral("<!DOCTYPE RCC>"));
    xml.writeStartElement(QStringLiteral("RCC"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("qresource"));
    xml.writeAttribute(QStringLiteral("prefix"), list.prefix);
    for (const QString& f : list.files)
        xml.writeTextElement(QStringLiteral("file"), f);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return file.commit();
}

} // namespace

int main(int argc, char** argv) {
    // Text in a picture needs the font machinery, which needs an application; no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--icon"))
        return renderIcon(args[2], args[3]);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: render-pictures SOURCE_QRC OUTPUT_QRC\n"
                             "       render-pictures --icon SVG OUTPUT_ICO\n");
        return 2;
    }
    const QDir sourceDir = QFileInfo(args[1]).absoluteDir();
    const QDir outputDir = QFileInfo(args[2]).absoluteDir();
    const ResourceList sources = readResourceList(args[1]);
    if (sources.files.isEmpty()) {
        std::fprintf(stderr, "render-pictures: %s lists no pictures\n", qPrintable(args[1]));
        return 1;
    }

    ResourceList output{sources.prefix, {}};
    for (const QString& svgName : sources.files) {
        QSvgRenderer svg(sourceDir.filePath(svgName));
        if (!svg.isValid()) {
            std::fprintf(stderr, "render-pictures: cannot read %s\n", qPrintable(svgName));
            return 1;
        }
        const QString base = svgName.chopped(QStringLiteral(".svg").size());
        for (qreal scale : ktv::PictureScales) {
            const QString name = ktv::pictureFile(base, scale);
            const QString path = outputDir.filePath(name);
            if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !draw(svg, scale).save(path, "PNG")) {
                std::fprintf(stderr, "render-pictures: cannot write %s\n", qPrintable(path));
                return 1;
            }
            output.files << name;
        }
    }
    if (!writeResourceList(args[2], output)) {
        std::fprintf(stderr, "render-pictures: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
