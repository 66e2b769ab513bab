// Saves a PNG of the whole screen of the current display (for demos on a virtual
// display without a desktop): screen-grab FILE.png [DELAY_MS]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1] == "--help") {
        QTextStream(stdout) << "Usage: screen-grab FILE.png [DELAY_MS]\n"
                               "Saves a PNG of the whole primary screen after DELAY_MS (default 0).\n";
        return args.size() < 2 ? 2 : 0;
    }
    const int delay = args.size() > 2 ? args[2].toInt() : 0;
    int status = 1;
    QTimer::singleShot(delay, [&] {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        status = shot.save(args[1]) ? 0 : 1;
        if (status != 0)
            QTextStream(stderr) << "screen-grab: cannot write " << args[1] << "\n";
        app.quit();
    });
    app.exec();
    return status;
}
