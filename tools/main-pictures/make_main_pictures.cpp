// Draws the main window's pictures as SVG: the two backgrounds (large and small layout) and the
// five caption strips of each layout. Every word is written as outlines taken from the font files,
// so the pictures look the same on a machine without these fonts. The backgrounds' words come from
// the text home (core/texts): a set in Chinese in the output folder, and a set in English, through
// the English translation, in its folder en/ (also in --docs and --preview).
//
//   make-main-pictures --out assets/main [--docs docs] [--preview dir] [--font-dir dir]
//
// --docs writes plain renders of both backgrounds; --preview writes mock-ups of the whole window
// (backgrounds, strips and stand-ins for every control at its position) with and without outlines.
// The program also checks that no word of a picture lies under a control and that every control
// lies inside one of the drawn panels; it prints each problem and exits with 1 when it finds any.
//
// All control positions are in twips as the window lays them out, 15 twips to the pixel, and come
// from the window's own layout tables (ui/main/LayoutTables); the faders, switches and strip
// captions come from the address table (core/params/AddressTable), so pictures and window cannot
// drift.

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "core/texts/Translations.h"
#include "Fonts.h"
#include "LayoutPictures.h"
#include "Positions.h"
#include "Previews.h"
#include "Problems.h"
#include "ui/main/LayoutTables.h"

#include <cstdio>

namespace {

bool writeFile(const QString& fileName, const QString& content) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        return false;
    }
    file.write(content.toUtf8());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace pictures;
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the main window's background pictures and caption strips.");
    parser.addHelpOption();
    const QCommandLineOption outOption("out", "Folder for the SVG pictures.", "dir");
    const QCommandLineOption docsOption("docs", "Folder for plain PNG renders of the backgrounds.", "dir");
    const QCommandLineOption previewOption("preview", "Folder for mock-ups of the whole window.", "dir");
    const QCommandLineOption fontOption("font-dir", "Folder holding dejavu/ and wqy/.", "dir",
                                        "/usr/share/fonts/truetype");
    parser.addOptions({outOption, docsOption, previewOption, fontOption});
    parser.process(app);
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "--out is required\n");
        return 2;
    }

    Fonts fonts(parser.value(fontOption));
    Problems problems;
    // A set of backgrounds for each language, its words from the text home through that
    // language's translation. The caption strips hold device words only: one set serves all.
    for (const ktv::Language language : {ktv::Language::Chinese, ktv::Language::English}) {
        ktv::Translations::install(language);
        const QString folder = ktv::pictureFolder(language);
        auto folderOf = [&](const QCommandLineOption& option) {
            const QDir dir(QDir(parser.value(option)).filePath(folder));
            if (parser.isSet(option))
                dir.mkpath(".");
            return dir;
        };
        const QDir out = folderOf(outOption), docs = folderOf(docsOption), preview = folderOf(previewOption);
        for (const Positions& p : allPositions()) {
            const LayoutPictures pictures = drawLayout(fonts, p, problems);
            if (!writeFile(out.filePath(QString("background-%1.svg").arg(p.name)), pictures.background.svg))
                return 1;
            for (size_t i = 0; i < pictures.strips.size() && language == ktv::Language::Chinese; ++i) {
                const Strip& strip = pictures.strips[i];
                const StripPicture& picture = pictures.stripPictures[i];
                const QString file = QString("%1-%2.svg").arg(strip.name.toLower(), p.name);
                if (!writeFile(out.filePath(file), picture.svg))
                    return 1;
                std::printf("%s: %g x %g at %g, %g\n", qPrintable(file), picture.size.width(),
                            picture.size.height(), strip.pos.x(), strip.pos.y());
            }
            if (parser.isSet(docsOption))
                saveBackgroundRender(pictures, docs);
            if (parser.isSet(previewOption))
                savePreviews(pictures, preview);
        }
    }
    if (problems.count > 0) {
        std::fprintf(stderr, "%d problem(s)\n", problems.count);
        return 1;
    }
    return 0;
}
