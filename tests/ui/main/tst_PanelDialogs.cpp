// The real file dialogs open where the folder memory says, and remember the folder of
// the file chosen for the next run. The user's settings stay untouched: QStandardPaths'
// test mode moves them (QSettings included) to a test location.

#include "ui/main/PanelDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace ktv;

namespace {

// Answers the next file dialog: notes the folder it opened in, then chooses `path`
// (or cancels when `path` is empty).
class DialogAnswer : public QObject {
public:
    explicit DialogAnswer(QString path) : m_path(std::move(path)) {
        QTimer::singleShot(0, this, &DialogAnswer::answer);
    }
    QString openedIn;

private:
    void answer() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, this, &DialogAnswer::answer);
            return;
        }
        openedIn = dialog->directory().absolutePath();
        if (m_path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(m_path);
        static_cast<QDialog*>(dialog)->accept(); // public there, protected in QFileDialog
    }
    QString m_path;
};

} // namespace

class TestPanelDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Never the real settings: main() turned the test mode on before anything read them.
        QSettings settings(QSettings::UserScope, "ktv-panel", "ktv-panel");
        QVERIFY2(settings.fileName().contains("/.qttest/"), qPrintable(settings.fileName()));
        settings.clear();
    }
    void cleanupTestCase() { QSettings(QSettings::UserScope, "ktv-panel", "ktv-panel").clear(); }

    void folderOfTheChosenFileIsUsedNextRun() {
        QTemporaryDir dir;
        const QString presets = QDir(dir.path()).absoluteFilePath("presets");
        QVERIFY(QDir().mkpath(presets));
        const QString chosen = presets + "/hall.txt";
        {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        {
            QtPanelDialogs dialogs;
            DialogAnswer answer(chosen);
            QCOMPARE(dialogs.openPresetPath(nullptr), chosen);
            // The first dialog of all opens where nothing is remembered yet.
            QVERIFY(answer.openedIn != presets);
        }
        QtPanelDialogs nextRun;
        for (bool save : {false, true}) {
            DialogAnswer cancelled{QString()};
            const QString path = save ? nextRun.savePresetPath(nullptr) : nextRun.openPresetPath(nullptr);
            QCOMPARE(path, QString());
            QCOMPARE(cancelled.openedIn, presets);
        }
    }
};

int main(int argc, char** argv) {
    // Before the application object, which may read settings of its own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestPanelDialogs test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_PanelDialogs.moc"
