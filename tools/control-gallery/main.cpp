/*
 * Parses an optional --save FILE.png, shows the gallery and then opens its demonstration list.
 * With --save it writes a snapshot and exits 0, or exits 1 when the file cannot be written.
 */
#include "GalleryWindow.h"

#include <cstdio>
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

// control-gallery [--save FILE.png]: shows every skinned control; with --save, writes a
// picture of the window and exits (works on the offscreen platform).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Every skinned control of ktv-panel in every state."));
    parser.addHelpOption();
    QCommandLineOption save(QStringLiteral("save"), QStringLiteral("Save a PNG of the gallery and exit."),
                            QStringLiteral("FILE.png"));
    parser.addOption(save);
    parser.process(app);

    ktv::GalleryWindow window;
    window.move(40, 40);
    window.show();
    // A zero-delay timer runs only once the event loop has started and the window is shown, which
    // openDemoList requires.
    QTimer::singleShot(0, &window, [&] {
        window.openDemoList();
        if (!parser.isSet(save))
            return;
        // The extra 50 ms gives the opened list time to appear before the snapshot is taken.
        QTimer::singleShot(50, &window, [&] {
            const QString file = parser.value(save);
            if (!window.snapshot().save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                QCoreApplication::exit(1);
                return;
            }
            QCoreApplication::exit(0);
        });
    });
    return app.exec();
}
