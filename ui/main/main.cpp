#include "core/link/PortMap.h"
#include "core/texts/Texts.h"
#include "KtvVersion.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PanelDialogs.h"
#include "ui/main/StartupDecision.h"

#include <cstdio>
#include <cstring>
#include <QApplication>
#include <QMessageBox>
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
    // --port PATH (repeatable) sets COM1, COM2, ... like KTV_PANEL_PORTS; the panel
    // takes no other argument of its own.
    PortMap::setOverride(PortMap::parseArguments(app.arguments().mid(1)));
    // The display check: 96 DPI is 15 twips to the pixel.
    QScreen* screen = QGuiApplication::primaryScreen();
    const double twipsX = 1440.0 / screen->logicalDotsPerInchX();
    const double twipsY = 1440.0 / screen->logicalDotsPerInchY();
    const QSize size = screen->size();
    const StartupDecision decision =
        decideStartup(twipsX, twipsY, size.width() * twipsX, size.height() * twipsY);
    if (decision.kind != StartupDecision::ShowLayout) {
        QMessageBox::warning(nullptr, PanelTitle.translated(), decision.message);
        return 0;
    }
    QtPanelDialogs dialogs;
    MainWindow window(decision.layoutSize, dialogs);
    window.show();
    return app.exec();
}
