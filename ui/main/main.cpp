#include "core/link/PortMap.h"
#include "core/presets/SnapshotStore.h"
#include "core/texts/Texts.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PanelDialogs.h"
#include "ui/main/StartupDecision.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

using namespace ktv;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The data folder (automatic snapshots) is named after it; ktv-ctl finds it by it.
    QCoreApplication::setApplicationName(PanelApplicationName);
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
