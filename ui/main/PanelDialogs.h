#pragma once

#include "ui/main/DialogFolderMemory.h"
#include "ui/main/FolderOpener.h"

#include <functional>
#include <memory>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QString>

class QFont;
class QWidget;

namespace ktv {

// The width a window manager's title bar needs to show `title` whole, in pixels: the
// title in the bold title-bar font of the desktop (`titleFont`), with room for the
// buttons on either side, since the bar centres the title between them.
int titleBarWidth(const QString& title, const QFont& titleFont);
// The font title bars are measured in: the system's title font, bold, and no smaller
// than the desktops' usual 11 points.
QFont titleBarFont();

// A message box as the panel shows it: titled with the panel's name, and wide enough
// that the title bar shows the title whole. Qt sizes a box for its text and buttons and
// for the title only in the normal font plus 50 pixels, so the bar of a short question
// (the exit question) cut the title in the middle. `informative`, when not empty, is a
// line beneath the text (QMessageBox's informative text).
std::unique_ptr<QMessageBox> panelMessageBox(QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QWidget* owner, const QString& informative = {});

// Every message box and file dialog of the panel, behind one seam so that tests can
// answer them without a person.
class PanelDialogs {
public:
    enum class Icon { None, Exclamation, Error };
    virtual ~PanelDialogs() = default;

    // A message with an OK button, modal to `owner` but not waited for: it returns at
    // once (no event loop of its own runs beneath the caller, who may be the link's
    // handler); `closed`, when given, runs once the user has pressed OK.
    virtual void message(QWidget* owner, Icon icon, const QString& text,
                         std::function<void()> closed = {}) = 0;
    // The message that the link was given up (exclamation icon, OK), shown like
    // message(); closed by closeLinkLost() when the link is found again behind it: a
    // message that says the link is down under a status that says it is up misleads a
    // room left alone. One at a time: a second one while it is up takes its place.
    virtual void linkLost(QWidget* owner, const QString& text) = 0;
    virtual void closeLinkLost() = 0;
    // ExitQuestion with Yes and No, `unsent` (when not empty) a line beneath it; true
    // for Yes.
    virtual bool askExit(QWidget* owner, const QString& unsent) = 0;
    // The preset file chosen, or empty when cancelled.
    virtual QString openPresetPath(QWidget* owner) = 0;
    virtual QString savePresetPath(QWidget* owner) = 0;
    // "Replace the existing file?" with Yes and No; true for Yes.
    virtual bool askReplace(QWidget* owner, const QString& path) = 0;
    // The folder in the system's file manager; whenever that is not known to have worked,
    // its path instead (selectable, with a button that copies it), maybe a moment later:
    // the call never waits.
    virtual void openFolder(QWidget* owner, const QString& path) = 0;
};

// The real dialogs: Qt message boxes and file dialogs. The file dialogs open in the
// folder the user's settings remember.
class QtPanelDialogs : public PanelDialogs {
public:
    explicit QtPanelDialogs(FolderOpener folderOpener = FolderOpener());

    void message(QWidget* owner, Icon icon, const QString& text, std::function<void()> closed = {}) override;
    void linkLost(QWidget* owner, const QString& text) override;
    void closeLinkLost() override;
    bool askExit(QWidget* owner, const QString& unsent) override;
    QString openPresetPath(QWidget* owner) override;
    QString savePresetPath(QWidget* owner) override;
    bool askReplace(QWidget* owner, const QString& path) override;
    void openFolder(QWidget* owner, const QString& path) override;

    // The box askExit runs.
    static std::unique_ptr<QMessageBox> exitQuestion(QWidget* owner, const QString& unsent = {});
    // The box that shows a folder's path where the file manager did not.
    static std::unique_ptr<QMessageBox> folderPathBox(QWidget* owner, const QString& path);
    // What the dialogs remember (their folder): on Windows in %APPDATA%\ktv-panel\ktv-panel.ini,
    // beside the snapshots, as a registry key would outlive an uninstall; elsewhere in the
    // system's own place (~/.config/ktv-panel/ktv-panel.conf).
    static QSettings::Format settingsFormat();

private:
    QPointer<QMessageBox> m_linkLostBox; // while it is up
    FolderOpener m_folderOpener;
    QSettings m_settings;
    DialogFolderMemory m_folder{m_settings};
};

} // namespace ktv
