#pragma once

// The real window, in one of its two layouts, with the simulated processor behind it:
// what every window test shares. Each test file runs its cases in both layouts.

#include "core/link/BulkTransfers.h"
#include "core/texts/Texts.h"
#include "tests/support/LinkWaits.h"
#include "tests/support/SimHelper.h"
#include "tests/ui/main/RecordingDialogs.h"
#include "ui/controls/C_ProgressBar.h"
#include "ui/controls/C_ScrollBar.h"
#include "ui/controls/ControlGeometry.h"
#include "ui/main/MainWindow.h"

#include <memory>
#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace ktv {

// The panel's session on the given ports, at the real intervals except the MUTE-off
// pause, which every upload takes.
inline SessionOptions testOptions(const QStringList& ports) {
    SessionOptions options;
    options.watch = false; // the frames a test counts are its own; a test of the watch turns it on
    options.ports = [ports] { return ports; };
    options.timings.mutePause = 50;
    return options;
}

// Waits until what the user's last action asked of the link has ended: its frames
// answered, a transfer over, the window enabled again.
inline void settleWindow(QWidget* any) {
    auto* window = qobject_cast<MainWindow*>(any->window());
    // Not QTest::qWaitFor: it sleeps 10 ms between rounds, a long time for each of a
    // transfer's 211 commands.
    if (window && !waitUntil([window] { return window->isEnabled() && window->link().lineFree(); }, 20000))
        qWarning("the panel's link did not come to rest");
}

// A click, and what it writes answered.
inline void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    settleWindow(w);
}

// A user drag of `fader` from its knob to `value`.
inline void dragFader(C_ScrollBar* fader, int value) {
    const bool tall = fader->ShowSize();
    const int from = Fader::KnobY(tall, fader->MaxValue(), fader->Value());
    const int to = Fader::KnobY(tall, fader->MaxValue(), value);
    QTest::mouseMove(fader, QPoint(50, from));
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(50, from));
    QTest::mouseMove(fader, QPoint(50, to));
    QTest::mouseMove(fader, QPoint(51, to));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(51, to));
    QTest::mouseMove(fader->window(), QPoint(2, 2));
    settleWindow(fader);
}

class MainWindowFixture : public QObject {
    Q_OBJECT
public:
    explicit MainWindowFixture(int layoutSize) : layout(layoutSize) {}

private slots:
    void init() {
        sim = std::make_unique<SimProcess>();
        dialogs = std::make_unique<RecordingDialogs>();
        snapshotDir = std::make_unique<QTemporaryDir>();
    }

    void cleanup() {
        window.reset();
        sim.reset();
        snapshotDir.reset();
    }

protected:
    // A window with the simulated processor behind it, connected and synchronised;
    // `watching`: with the watch on, reading as fast as the line lets it.
    void startConnected(const QStringList& simArgs = {}, bool watching = false) {
        QVERIFY(sim->start(simArgs));
        SessionOptions options = testOptions({sim->device});
        options.watch = watching;
        options.timings.watchInterval = 1;
        window = std::make_unique<MainWindow>(layout, *dialogs, options);
        useTestSnapshotFolder();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Identify, then the frames of the connect-time synchronisation.
        const int connectFrames = 1 + syncFrames(window->state().echoSelector());
        QTRY_VERIFY_WITH_TIMEOUT(
            window->link().connected() && window->isEnabled() &&
                (watching ? sim->frames().size() >= connectFrames : sim->frames().size() == connectFrames),
            5000);
        QCOMPARE(window->C_ProgressBar1->Value(), 100);
    }

    void startWithoutPorts() {
        window = std::make_unique<MainWindow>(layout, *dialogs, testOptions({}));
        useTestSnapshotFolder();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QStringList framesSince(int count) const { return sim->frames().mid(count); }
    // The sign's words in step, with the time every setting was last read when it was.
    QString inStep() const {
        const QDateTime checked = window->session().mirror().checkedAt();
        return checked.isValid() ? StepInStepChecked.translated().arg(checked.toString("HH:mm"))
                                 : StepInStep.translated();
    }
    // Each test's snapshots go to a folder of its own, never the user's.
    void useTestSnapshotFolder() { window->snapshots().setFolder(snapshotDir->path()); }

    const int layout;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<RecordingDialogs> dialogs;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> snapshotDir;
};

// Runs the cases of `Test` in the large layout, then in the small one.
template <class Test> int runInBothLayouts(int argc, char** argv) {
    QApplication app(argc, argv);
    // A window a test builds by itself keeps its snapshots out of the user's folder too.
    QStandardPaths::setTestModeEnabled(true);
    int status = 0;
    for (int layoutSize : {1, 2}) {
        Test test(layoutSize);
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

} // namespace ktv
