// compare-picture FILE.png: the panel's comparison window for the README, with a few
// settings of a fresh panel changed, drawn without a display (offscreen platform).

#include "core/presets/PresetComparison.h"
#include "ui/main/CompareDialog.h"

#include <QApplication>
#include <QTextStream>

using namespace ktv;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1] == "--help") {
        QTextStream(stdout) << "Usage: compare-picture FILE.png\n"
                               "Saves a PNG of the comparison window with an example file.\n";
        return args.size() != 2 ? 2 : 0;
    }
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
    dialog.show();
    if (!dialog.grab().save(args[1], "PNG")) {
        QTextStream(stderr) << "compare-picture: cannot write " << args[1] << "\n";
        return 1;
    }
    return 0;
}
