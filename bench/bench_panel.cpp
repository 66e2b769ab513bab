// Panel benchmark (not a test): time from process start to the first painted main
// window, resident memory after start and after a full read and upload, the time and
// CPU of each (from the click to the transfer's end), and CPU use while idle and
// connected, with nothing else running. Runs the real window against ktv-sim.
//
//   bench_panel [--layout 1|2] [--idle SECONDS] [--no-watch]   (QT_QPA_PLATFORM=offscreen works)
//
// Goals: first paint under 400 ms, under 80 MB resident, idle CPU under 0.1 % with
// a few wake-ups a second (keep-alive and its echo, and the watch's reads unless
// --no-watch turns the watch off).

#include "bench/ProcessUsage.h"
#include "tests/support/LinkWaits.h"
#include "tests/support/SimHelper.h"
#include "ui/controls/C_Button.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PanelDialogs.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

using namespace ktv;

namespace {

// Seconds since this process was started, from the kernel's own start time.
double secondsSinceProcessStart() {
    QFile stat("/proc/self/stat"), uptime("/proc/uptime");
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = stat.readAll();
    // Field 22 (starttime, in clock ticks) counts from after the command name's ")".
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    const double started = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    return uptime.readAll().split(' ').value(0).toDouble() - started;
}

double residentMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Counts the timer events the main thread delivers: each QTimer timeout is one, so
// this names the wake-ups our own timers cause.
class TimerEventCounter : public QObject {
public:
    long count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

// Messages answered at once, so nothing waits for a person.
class SilentDialogs : public PanelDialogs {
public:
    void message(QWidget*, Icon, const QString& text, std::function<void()> closed = {}) override {
        std::printf("message: %s\n", qPrintable(text));
        if (closed)
            closed();
    }
    void linkLost(QWidget* owner, const QString& text) override { message(owner, Icon::Exclamation, text); }
    void closeLinkLost() override {}
    bool askExit(QWidget*, const QString&) override { return true; }
    QString openPresetPath(QWidget*) override { return {}; }
    QString savePresetPath(QWidget*) override { return {}; }
    bool askReplace(QWidget*, const QString&) override { return false; }
    void openFolder(QWidget*, const QString&) override {}
};

class FirstPaint : public QObject {
public:
    bool painted = false;
    double atSeconds = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            atSeconds = secondsSinceProcessStart();
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int layout = args.contains("--layout") ? args.value(args.indexOf("--layout") + 1).toInt() : 1;
    const int idleSeconds = args.contains("--idle") ? args.value(args.indexOf("--idle") + 1).toInt() : 60;

    SimProcess sim;
    if (!sim.start({}, false)) {
        std::fprintf(stderr, "bench_panel: ktv-sim did not start\n");
        return 1;
    }
    SessionOptions options; // the watch on, as the panel runs: idle includes its reads
    options.watch = !args.contains("--no-watch");
    options.ports = [&sim] { return QStringList{sim.device}; };

    SilentDialogs dialogs;
    FirstPaint firstPaint;
    // The read and the upload leave snapshots: not in the user's folder. The folder
    // outlives the window, which writes what is pending as it closes.
    QTemporaryDir snapshots;
    MainWindow window(layout, dialogs, options);
    window.snapshots().setFolder(snapshots.path());
    window.installEventFilter(&firstPaint);
    window.show();
    QElapsedTimer wait;
    wait.start();
    while (!firstPaint.painted && wait.elapsed() < 10000)
        QTest::qWait(1);
    std::printf("first paint:            %7.1f ms after process start (goal < 400 ms)\n",
                firstPaint.atSeconds * 1000);
    std::printf("resident after start:   %7.1f MB (goal < 80 MB)\n", residentMegabytes());

    if (!QTest::qWaitFor([&] { return window.link().connected() && window.isEnabled(); }, 10000)) {
        std::fprintf(stderr, "bench_panel: the panel did not connect to ktv-sim\n");
        return 1;
    }
    // Each transfer from the button's click to its end (the transfers' busy signal going
    // false; the upload's read-back included), with the CPU this process spent on it; the
    // next starts once the last has ended, as a user's second click would be refused while
    // the window waits.
    BulkTransfers& transfers = window.session().transfers();
    bool busy = false;
    QObject::connect(&transfers, &BulkTransfers::busyChanged, [&busy](bool b) { busy = b; });
    const char* names[] = {"read all", "upload all"};
    for (int button : {0, 1}) {
        const double cpuStart = cpuSeconds();
        QElapsedTimer transfer;
        transfer.start();
        emit window.C_Button1[button]->Click();
        if (!busy || !waitUntil([&busy] { return !busy; })) {
            std::fprintf(stderr, "bench_panel: %s did not run to its end\n", names[button]);
            return 1;
        }
        const double ms = transfer.nsecsElapsed() / 1e6;
        std::printf("%-10s              %7.1f ms (%d frames), CPU %.1f ms\n", names[button], ms,
                    button == 0 ? ReadAllFrames : VerifiedUploadFrames, (cpuSeconds() - cpuStart) * 1000);
    }
    std::printf("resident after both:    %7.1f MB (goal < 80 MB)\n", residentMegabytes());

    // Nothing left running before the idle figure: no command queued or waiting, and
    // what the transfers posted (their snapshots) handled.
    if (!settled(window.link())) {
        std::fprintf(stderr, "bench_panel: the link did not settle\n");
        return 1;
    }

    // Idle: no event loop of QTest::qWait's own (it wakes every 10 ms), only the
    // application's, ended by one single-shot timer.
    TimerEventCounter timerEvents;
    app.installEventFilter(&timerEvents);
    const double cpuBefore = cpuSeconds();
    const long switchesBefore = voluntarySwitches();
    QElapsedTimer idle;
    idle.start();
    QTimer::singleShot(idleSeconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double seconds = idle.elapsed() / 1000.0;
    const double share = 100.0 * (cpuSeconds() - cpuBefore) / seconds;
    app.removeEventFilter(&timerEvents);
    std::printf("idle CPU, connected:    %7.3f %% over %d s (goal < 0.1 %%)%s\n", share, idleSeconds,
                window.link().connected() ? "" : "  [link lost!]");
    std::printf("idle wake-ups:          %7.1f timer events/s, %.1f voluntary context switches/s "
                "(main thread; goal: a few)\n",
                timerEvents.count / seconds, (voluntarySwitches() - switchesBefore) / seconds);
    return 0;
}
