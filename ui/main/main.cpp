#include "core/link/PortMap.h"
#include "core/presets/SnapshotStore.h"
#include "core/texts/Console.h"
#include "core/texts/Language.h"
#include "core/texts/Texts.h"
#include "core/texts/Translations.h"
#include "KtvVersion.h"
#include "ui/controls/ControlAccessibility.h"
#include "ui/controls/ControlPictures.h"
#include "ui/main/DemoProcessor.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PanelArguments.h"
#include "ui/main/PanelDialogs.h"
#include "ui/main/ParentConsole.h"
#include "ui/main/StartupDecision.h"
#include "ui/main/StopRequests.h"

#include <cstdlib>
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>

using namespace ktv;

namespace {

// Set while the application object opens the display: Qt ends a failure there with a
// fatal error and an abort.
bool openingDisplay = false;
QtMessageHandler qtHandler = nullptr;
// The panel's language, for what is said then.
Language panelLanguage = Language::Chinese;

void sayWhenNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!(openingDisplay && type == QtFatalMsg)) {
        qtHandler(type, context, text);
        return;
    }
    const QString message = noDisplayMessage(qEnvironmentVariable("DISPLAY"),
                                             qEnvironmentVariable("WAYLAND_DISPLAY"), panelLanguage);
    Console::write(Console::Error, message);
    // Nothing else is open yet; the half-made application object is not to be unwound.
    std::_Exit(ExitNoDisplay);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("ktv-panel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version));
    // --help and --version are answered before the application object exists, so they
    // need no display.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    panelLanguage = chooseLanguage(languageArgument(given), QLocale::system().uiLanguages());
    switch (parsePanelArguments(given).action) {
    case PanelArguments::Action::Help: {
        // In the panel's language, which a core application object is enough to install.
        QCoreApplication core(argc, argv);
        Translations::install(panelLanguage);
        useParentConsole();
        Console::write(Console::Output, panelUsage());
        return 0;
    }
    case PanelArguments::Action::Version:
        useParentConsole();
        Console::write(Console::Output, QCoreApplication::applicationName() + QLatin1Char(' ') +
                                            QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    default:
        break;
    }
    qtHandler = qInstallMessageHandler(sayWhenNoDisplay);
    openingDisplay = true;
    QApplication app(argc, argv);
    openingDisplay = false;
    qInstallMessageHandler(qtHandler);
    QApplication::setFont(ControlPictures::textFont());
    // Before the window: its frames and itself list only what they show.
    installControlAccessibility();
    // --lang zh|en, else the system's language; Qt's own texts follow the same choice, and
    // so does what the command line is told.
    const QString requested = languageArgument(app.arguments().mid(1));
    const bool translated = Translations::install(chooseLanguage(requested, QLocale::system().uiLanguages()));
    // Qt has taken its own options out; what is left must be the panel's.
    const PanelArguments arguments = parsePanelArguments(app.arguments().mid(1));
    if (arguments.action == PanelArguments::Action::Refuse) {
        useParentConsole();
        Console::write(Console::Error, arguments.refusal + QLatin1String("\n\n") + panelUsage());
        return ExitBadArguments;
    }
    // The data folder (automatic snapshots) is named after it; ktv-ctl finds it by it.
    QCoreApplication::setApplicationName(PanelApplicationName);
    const QString prefix = QStringLiteral("ktv-panel: ");
    if (!requested.isNull() && !languageOfCode(requested))
        Console::write(Console::Error,
                       prefix + UnknownLanguage.translated().arg(requested) + QLatin1Char('\n'));
    if (!translated)
        Console::write(Console::Error, prefix + TranslationMissing.translated() + QLatin1Char('\n'));
    // --port PATH (repeatable) sets COM1, COM2, ... like KTV_PANEL_PORTS; --demo puts the
    // simulated processor first.
    DemoProcessor demo;
    QString demoFailure;
    QStringList ports = arguments.ports;
    if (arguments.demo) {
        const QString port = demo.start(DemoProcessor::programFor(QCoreApplication::applicationDirPath()));
        if (port.isEmpty()) {
            // A demo never touches a real port: without its simulator the panel connects
            // nowhere, rather than to the processor the system's ports lead to.
            demoFailure = DemoFailedMessage.translated().arg(demo.error());
            ports.clear();
        } else {
            ports.prepend(port);
        }
    }
    if (arguments.demo || !ports.isEmpty())
        PortMap::setOverride(ports);
    // The display check: 96 DPI is 15 twips to the pixel.
    QScreen* screen = QGuiApplication::primaryScreen();
    const double twipsX = 1440.0 / screen->logicalDotsPerInchX();
    const double twipsY = 1440.0 / screen->logicalDotsPerInchY();
    const QSize size = screen->size();
    const StartupDecision decision =
        decideStartup(twipsX, twipsY, size.width() * twipsX, size.height() * twipsY);
    QtPanelDialogs dialogs;
    if (decision.kind != StartupDecision::ShowLayout) {
        // The program ends once the message is answered.
        dialogs.message(nullptr, PanelDialogs::Icon::Exclamation, decision.message, &QCoreApplication::quit);
        app.exec();
        return 0;
    }
    MainWindow window(decision.layoutSize, dialogs);
    window.show();
    // SIGTERM ends the panel as a quit does, without the question: whoever sent it has
    // decided. What is still open (a message, a dialog) closes with it.
    watchStopRequests([&window] {
        window.closeWithoutAsking();
        QApplication::closeAllWindows();
    });
    // From the event loop, so that a stop request while it is up ends the run too.
    if (!demoFailure.isEmpty())
        QTimer::singleShot(0, &window,
                           [&] { dialogs.message(&window, PanelDialogs::Icon::Exclamation, demoFailure); });
    return app.exec();
}
