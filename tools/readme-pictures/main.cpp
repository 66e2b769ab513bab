// readme-pictures DIR [KTV-SIM]: the README's pictures of the comparison window (with a
// few settings of a fresh panel changed) and of the window's context menu, drawn without a
// display (offscreen platform). Given the simulated processor, also the panel after a read
// (in step with the processor) and the help window, in Chinese and in English.

#include "core/params/ModeNames.h"
#include "core/presets/PresetComparison.h"
#include "core/texts/Translations.h"
#include "ui/main/CompareDialog.h"
#include "ui/main/DemoProcessor.h"
#include "ui/main/HelpWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PanelContextMenu.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>

#include <functional>
#include <QTextStream>

using namespace ktv;

namespace {

bool save(QWidget& widget, const QString& path) {
    widget.show();
    if (widget.grab().save(path, "PNG"))
        return true;
    QTextStream(stderr) << "readme-pictures: cannot write " << path << "\n";
    return false;
}

bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The large layout against the simulated processor after 读取, and the help window.
bool panelPictures(const QDir& dir, const QString& sim, Language language) {
    Translations::install(language);
    const QString suffix = language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
    DemoProcessor processor;
    const QString port = processor.start(sim);
    if (port.isEmpty()) {
        QTextStream(stderr) << "readme-pictures: " << processor.error() << "\n";
        return false;
    }
    QtPanelDialogs dialogs;
    SessionOptions options;
    options.watch = false; // the pictures show the traffic of the action they illustrate
    options.ports = [port] { return QStringList{port}; };
    MainWindow window(1, dialogs, options);
    window.show();
    if (!waitFor([&] { return window.link().connected() && window.isEnabled(); }))
        return false;
    window.perform(PanelAction::Read);
    if (!waitFor([&] { return window.isEnabled() && window.stepSign->text() == StepInStep.translated(); }))
        return false;
    HelpWindow help(window.snapshots().folder());
    return save(window, dir.filePath(QStringLiteral("panel-in-step-%1.png").arg(suffix))) &&
           save(help, dir.filePath(QStringLiteral("help-%1.png").arg(suffix)));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3 || args[1] == "--help") {
        QTextStream(stdout) << "Usage: readme-pictures DIR [KTV-SIM]\n"
                               "Saves compare-dialog.png and context-menu.png in DIR; given ktv-sim,\n"
                               "also panel-in-step-zh.png, panel-in-step-en.png, help-zh.png, help-en.png.\n";
        return args.size() < 2 || args.size() > 3 ? 2 : 0;
    }
    const QDir dir(args[1]);

    const PanelState panel;
    PanelState file;
    file.setBankValue(Bank::Music, 2, 3, 13);
    file.setBankValue(Bank::Music, 2, 7, 4);
    file.setBankValue(Bank::Mic, 0, 8, 9);
    file.setBankValue(Bank::Eff, 1, 4, 38);
    file.setExciter(true);
    file.setPowerOnSpin(upperLimitField(1), 70);
    file.setPowerOnSpin(powerOnModeField(2), 5);
    CompareDialog dialog(QStringLiteral("C:/KTV/room 3.txt"), compareSettings(panel, file));

    // After a drag of the music 57Hz fader, nothing undone yet.
    PanelContextMenu menu;
    menu.setSteps(bankSlotName(Bank::Music, 0), {});

    bool saved =
        save(dialog, dir.filePath("compare-dialog.png")) && save(menu, dir.filePath("context-menu.png"));
    if (args.size() == 3)
        for (Language language : {Language::Chinese, Language::English})
            saved = saved && panelPictures(dir, args[2], language);
    return saved ? 0 : 1;
}
