// Saves a PNG of the screen of the current display (for demos on a virtual display
// without a desktop): screen-grab FILE.png [DELAY_MS]. The empty border around the
// windows (the colour of the top-left corner) is trimmed off.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

// The smallest rectangle holding every pixel that differs from the top-left one.
static QImage trimmed(const QImage& image) {
    const QRgb empty = image.pixel(0, 0);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != empty) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? image : image.copy(left, top, right - left + 1, bottom - top + 1);
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1] == "--help") {
        QTextStream(stdout) << "Usage: screen-grab FILE.png [DELAY_MS]\n"
                               "Saves a PNG of the primary screen after DELAY_MS (default 0), trimmed\n"
                               "to the windows on it.\n";
        return args.size() < 2 ? 2 : 0;
    }
    const int delay = args.size() > 2 ? args[2].toInt() : 0;
    int status = 1;
    QTimer::singleShot(delay, [&] {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        status = trimmed(shot).save(args[1]) ? 0 : 1;
        if (status != 0)
            QTextStream(stderr) << "screen-grab: cannot write " << args[1] << "\n";
        app.quit();
    });
    app.exec();
    return status;
}
