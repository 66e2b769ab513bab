// readme-pictures DIR: the README's pictures of the comparison window (with a few
// settings of a fresh panel changed) and of the window's context menu, drawn without a
// display (offscreen platform).

#include "core/presets/PresetComparison.h"
#include "ui/main/CompareDialog.h"
#include "ui/main/PanelContextMenu.h"

#include <QApplication>
#include <QDir>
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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1] == "--help") {
        QTextStream(stdout) << "Usage: readme-pictures DIR\n"
                               "Saves compare-dialog.png and context-menu.png in DIR.\n";
        return args.size() != 2 ? 2 : 0;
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
    menu.setSteps(QString::fromLatin1(slotInfoOf(Bank::Music, 0).caption), {});

    const bool saved = save(dialog, dir.filePath("compare-dialog.png"));
    return saved && save(menu, dir.filePath("context-menu.png")) ? 0 : 1;
}
