// The panel's message boxes and file dialogs in each language: Qt's own texts (the
// buttons, the dialog's labels) in the panel's language, and room for the whole title.
// The file dialogs open where the folder memory says and remember the folder of the file
// chosen for the next run; the user's settings stay untouched: QStandardPaths' test mode
// moves them (QSettings included) to a test location.

#include "core/texts/Texts.h"
#include "core/texts/Translations.h"
#include "tests/support/ChineseText.h"
#include "ui/main/PanelDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <QUrl>

using namespace ktv;

Q_DECLARE_METATYPE(ktv::Language)

namespace {

enum class Box { ExitQuestion, ExitQuestionUnsent, ShortMessage, ReplaceQuestion, FolderPath };

const QString SnapshotFolder = QStringLiteral("/home/u/.local/share/ktv-panel/snapshots");

std::unique_ptr<QMessageBox> makeBox(Box box) {
    switch (box) {
    case Box::ExitQuestion:
        return QtPanelDialogs::exitQuestion(nullptr);
    case Box::ExitQuestionUnsent:
        return QtPanelDialogs::exitQuestion(nullptr, UnsentSettingsNote.translated().arg(3));
    case Box::FolderPath:
        return QtPanelDialogs::folderPathBox(nullptr, SnapshotFolder);
    case Box::ShortMessage:
        return panelMessageBox(QMessageBox::Warning, PanelTitle.translated(),
                               NotAvailableMessage.translated(), QMessageBox::Ok, nullptr);
    case Box::ReplaceQuestion:
        break;
    }
    return panelMessageBox(QMessageBox::Warning, SavePresetTitle.translated(),
                           ReplaceQuestion.translated().arg("a.txt"), QMessageBox::Yes | QMessageBox::No,
                           nullptr);
}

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

// Takes the place of the file manager: remembers the folders it was asked to show.
class FileManagerStandIn : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

} // namespace

Q_DECLARE_METATYPE(Box)

class PanelDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void messageBoxes_data();
    void messageBoxes();
    void fileDialogLabels_data();
    void fileDialogLabels();
    void folderOfTheChosenFileIsUsedNextRun();
    void messagesDoNotWait();
    void folderShownOrItsPath_data();
    void folderShownOrItsPath();
    void folderPathIsSelectableAndCopied();
    void cleanup() { Translations::uninstall(); }
};

void PanelDialogsTest::initTestCase() {
    // Never the real settings: main() turned the test mode on before anything read them,
    // which moves the system's own settings; an INI file (Windows) is moved here.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QSettings settings(QtPanelDialogs::settingsFormat(), QSettings::UserScope, "ktv-panel", "ktv-panel");
    QVERIFY2(settings.fileName().contains("qttest"), qPrintable(settings.fileName()));
    settings.clear();
}
void PanelDialogsTest::cleanupTestCase() {
    QSettings(QtPanelDialogs::settingsFormat(), QSettings::UserScope, "ktv-panel", "ktv-panel").clear();
}

void PanelDialogsTest::messageBoxes_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<Box>("box");
    for (const auto& [name, language] :
         {std::pair("zh", Language::Chinese), std::pair("en", Language::English)}) {
        QTest::addRow("%s: exit question", name) << language << Box::ExitQuestion;
        QTest::addRow("%s: exit question, settings unsent", name) << language << Box::ExitQuestionUnsent;
        QTest::addRow("%s: short message", name) << language << Box::ShortMessage;
        QTest::addRow("%s: replace question", name) << language << Box::ReplaceQuestion;
        QTest::addRow("%s: snapshot folder's path", name) << language << Box::FolderPath;
    }
}

void PanelDialogsTest::messageBoxes() {
    QFETCH(Language, language);
    QFETCH(Box, box);
    QVERIFY(Translations::install(language));
    const auto shown = makeBox(box);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    // A title bar shows the whole title: the box is as wide as the bar needs. Qt alone
    // made the exit question 190 pixels wide, and the bar cut its title in the middle.
    QVERIFY2(shown->width() >= titleBarWidth(shown->windowTitle(), titleBarFont()),
             qPrintable(QString("%1 px for the title \"%2\"").arg(shown->width()).arg(shown->windowTitle())));
    // The room for the title costs no height (on Windows, where Qt wraps a box's text
    // narrower, the wider box even takes fewer lines).
    QMessageBox plain(shown->icon(), shown->windowTitle(), shown->text(), shown->standardButtons());
    plain.setInformativeText(shown->informativeText());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY2(shown->height() <= plain.height(),
             qPrintable(QString("%1 px, plain %2 px").arg(shown->height()).arg(plain.height())));

    // Qt's buttons speak the panel's language: 是 and 否 beside a Chinese question.
    const QList<QAbstractButton*> buttons = shown->buttons();
    QVERIFY(!buttons.isEmpty());
    for (const QAbstractButton* button : buttons)
        QVERIFY2(hasChineseCharacters(button->text()) == (language == Language::Chinese),
                 qPrintable(button->text()));
    QCOMPARE(hasChineseCharacters(shown->text()), language == Language::Chinese);
    // The question stays as it is; what is not uploaded goes beneath it.
    if (box == Box::ExitQuestionUnsent) {
        QCOMPARE(shown->text(), ExitQuestion.translated());
        QCOMPARE(shown->informativeText(), UnsentSettingsNote.translated().arg(3));
    }
}

void PanelDialogsTest::fileDialogLabels_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("zh") << Language::Chinese;
    QTest::newRow("en") << Language::English;
}

// The file dialogs' own words ("Look in:", "File name:") follow the panel's language.
void PanelDialogsTest::fileDialogLabels() {
    QFETCH(Language, language);
    QVERIFY(Translations::install(language));
    QFileDialog dialog(nullptr, OpenPresetTitle.translated(), QString(), PresetFilter.translated());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        const QLabel* label = dialog.findChild<QLabel*>(name);
        QVERIFY2(label, name);
        QVERIFY2(hasChineseCharacters(label->text()) == (language == Language::Chinese),
                 qPrintable(label->text()));
    }
    // The list's type column: a folder's type is a word Qt's own Chinese lacks.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("presets"));
    const QFileInfo folder(dir.filePath("presets"));
    const QString type = QFileIconProvider().type(folder);
    QVERIFY2(hasChineseCharacters(type) == (language == Language::Chinese), qPrintable(type));
}

void PanelDialogsTest::folderOfTheChosenFileIsUsedNextRun() {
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
        // The first dialog of all: the program's folder where the user may write (this
        // test's build folder), else the documents folder.
        const QString program = QCoreApplication::applicationDirPath();
        QCOMPARE(answer.openedIn, QFileInfo(program).isWritable()
                                      ? program
                                      : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    QtPanelDialogs nextRun;
    for (bool save : {false, true}) {
        DialogAnswer cancelled{QString()};
        const QString path = save ? nextRun.savePresetPath(nullptr) : nextRun.openPresetPath(nullptr);
        QCOMPARE(path, QString());
        QCOMPARE(cancelled.openedIn, presets);
    }
}

// No message waits for its answer: each returns with its box up, modal to its owner (the
// caller may be the link's handler). The loss message closes when the link is back, and
// a second one takes the place of the first.
void PanelDialogsTest::messagesDoNotWait() {
    QWidget owner;
    owner.show();
    QtPanelDialogs dialogs;
    dialogs.closeLinkLost(); // none up: nothing happens
    const auto upNow = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };

    bool answered = false;
    dialogs.message(&owner, PanelDialogs::Icon::Error, ReadErrorMessage.translated(),
                    [&] { answered = true; });
    QPointer<QMessageBox> box = upNow();
    QVERIFY(box);
    QCOMPARE(box->text(), ReadErrorMessage.translated());
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QVERIFY(!answered);
    box->button(QMessageBox::Ok)->click();
    QVERIFY(answered);
    QTRY_VERIFY(!box);

    dialogs.linkLost(&owner, LinkTimeoutMessage.translated());
    QPointer<QMessageBox> first = upNow();
    QVERIFY(first);
    QCOMPARE(first->icon(), QMessageBox::Warning);
    dialogs.linkLost(&owner, LinkTimeoutMessage.translated() + "\n2");
    QTRY_VERIFY(!first);
    QPointer<QMessageBox> second = upNow();
    QVERIFY(second);
    QCOMPARE(second->text(), LinkTimeoutMessage.translated() + "\n2");
    dialogs.closeLinkLost();
    QTRY_VERIFY(!second);
    QVERIFY(!upNow());
}

void PanelDialogsTest::folderShownOrItsPath_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("pathShown");
    // No opener program: the system's own call answers, as on Windows.
    QTest::newRow("the file manager shows it") << QString() << false;
    // As where xdg-open is missing (the opener's exit code: tst_FolderOpener).
    QTest::newRow("no opener to start: its path") << QStringLiteral("/nonexistent/ktv-open-folder") << true;
}

// The folder goes to the file manager; where that is not known to have worked, its path
// shows in a box that waits for nobody.
void PanelDialogsTest::folderShownOrItsPath() {
    QFETCH(QString, opener);
    QFETCH(bool, pathShown);
    FileManagerStandIn fileManager;
    QDesktopServices::setUrlHandler("file", &fileManager, "open");
    QWidget owner;
    QtPanelDialogs(FolderOpener({opener, {}})).openFolder(&owner, SnapshotFolder);
    const auto pathBox = [&owner] { return owner.findChild<QMessageBox*>(); };
    if (pathShown) {
        // Reached while the box is up: it runs no event loop of its own.
        QTRY_VERIFY(pathBox() && pathBox()->isVisible());
        QVERIFY(pathBox()->text().endsWith('\n' + QDir::toNativeSeparators(SnapshotFolder)));
    } else {
        QTRY_COMPARE(fileManager.opened, QList<QUrl>{QUrl::fromLocalFile(SnapshotFolder)});
        QTest::qWait(50); // the answer comes queued
        QVERIFY(!pathBox());
    }
    QDesktopServices::unsetUrlHandler("file");
}

// Where no file manager shows the folder, the user can select its path or copy it whole.
void PanelDialogsTest::folderPathIsSelectableAndCopied() {
    const auto box = QtPanelDialogs::folderPathBox(nullptr, SnapshotFolder);
    QVERIFY(box->text().endsWith('\n' + QDir::toNativeSeparators(SnapshotFolder)));
    QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QAbstractButton* copy = nullptr;
    const QList<QAbstractButton*> buttons = box->buttons();
    for (QAbstractButton* button : buttons)
        if (button->text() == CopyPathButton.translated())
            copy = button;
    QVERIFY(copy);
    QGuiApplication::clipboard()->clear();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(SnapshotFolder));
}

int main(int argc, char** argv) {
    // Before the application object, which may read settings of its own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    PanelDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_PanelDialogs.moc"
