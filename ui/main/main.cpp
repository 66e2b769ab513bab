#include "core/link/PortMap.h"
#include "core/presets/SnapshotStore.h"
#include "core/texts/Language.h"
#include "core/texts/Texts.h"
#include "core/texts/Translations.h"
#include "KtvVersion.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PanelDialogs.h"
#include "ui/main/StartupDecision.h"

#include <cstdio>
#include <cstring>
#include <QApplication>
#include <QLocale>
#include <QScreen>

using namespace ktv;

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("ktv-panel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version));
    // Answered before the application object exists, so it needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                        qPrintable(QCoreApplication::applicationVersion()));
            return 0;
        }
    }
    QApplication app(argc, argv);
    // The data folder (automatic snapshots) is named after it; ktv-ctl finds it by it.
    QCoreApplication::setApplicationName(PanelApplicationName);
    const QStringList arguments = app.arguments().mid(1);
    // --port PATH (repeatable) sets COM1, COM2, ... like KTV_PANEL_PORTS.
    PortMap::setOverride(PortMap::parseArguments(arguments));
    // --lang zh|en, else the system's language; Qt's own texts follow the same choice.
    const QString requested = languageArgument(arguments);
    if (!requested.isNull() && !languageOfCode(requested))
        std::fprintf(stderr, "ktv-panel: --lang takes zh or en, not \"%s\"; using the system's language\n",
                     qPrintable(requested));
    const Language language = chooseLanguage(requested, QLocale::system().uiLanguages());
    if (!Translations::install(language))
        std::fprintf(stderr, "ktv-panel: a translation is missing; some texts keep their source language\n");
    // The display check: 96 DPI is 15 twips to the pixel.
    QScreen* screen = QGuiApplication::primaryScreen();
    const double twipsX = 1440.0 / screen->logicalDotsPerInchX();
    const double twipsY = 1440.0 / screen->logicalDotsPerInchY();
    const QSize size = screen->size();
    const StartupDecision decision =
        decideStartup(twipsX, twipsY, size.width() * twipsX, size.height() * twipsY);
    QtPanelDialogs dialogs;
    if (decision.kind != StartupDecision::ShowLayout) {
        dialogs.message(nullptr, PanelDialogs::Icon::Exclamation, decision.message);
        return 0;
    }
    MainWindow window(decision.layoutSize, dialogs);
    window.show();
    return app.exec();
}
