#include "core/texts/Language.h"
#include "core/texts/Translations.h"
#include "ui/main/PanelDialogs.h"

#include <cstdio>
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>

// dialog-demo [--lang zh|en] [--save FILE.png]: shows the panel's exit question, built
// and worded as the panel builds and words it, in the language the panel would choose.
// On a virtual display with a window manager, screen-grab then shows its title bar too;
// with --save it writes a picture of the box itself and exits (works on the offscreen
// platform).
int main(int argc, char** argv) {
    using namespace ktv;
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The exit question of ktv-panel, for screenshots."));
    parser.addHelpOption();
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("The language: zh or en."),
                                  QStringLiteral("CODE"));
    const QCommandLineOption save(QStringLiteral("save"), QStringLiteral("Save a PNG of the box and exit."),
                                  QStringLiteral("FILE.png"));
    parser.addOptions({lang, save});
    parser.process(app);
    if (parser.isSet(lang) && !languageOfCode(parser.value(lang))) {
        std::fprintf(stderr, "dialog-demo: --lang takes zh or en\n");
        return 2;
    }
    Translations::install(chooseLanguage(parser.value(lang), QLocale::system().uiLanguages()));

    QtPanelDialogs dialogs;
    const auto box = dialogs.exitQuestion(nullptr);
    if (!parser.isSet(save))
        return box->exec() == QMessageBox::Yes ? 0 : 1;
    box->show();
    int status = 1;
    QTimer::singleShot(50, box.get(), [&] {
        const QString file = parser.value(save);
        status = box->grab().save(file, "PNG") ? 0 : 1;
        if (status != 0)
            std::fprintf(stderr, "dialog-demo: cannot write %s\n", qPrintable(file));
        app.quit();
    });
    app.exec();
    return status;
}
