#pragma once

#include "ui/main/DialogFolderMemory.h"

#include <QSettings>
#include <QString>

class QWidget;

namespace ktv {

// Every message box and file dialog of the panel, behind one seam so that tests can
// answer them without a person.
class PanelDialogs {
public:
    enum class Icon { None, Exclamation, Error };
    virtual ~PanelDialogs() = default;

    // A modal message with an OK button.
    virtual void message(QWidget* owner, Icon icon, const QString& text) = 0;
    // ExitQuestion with Yes and No; true for Yes.
    virtual bool askExit(QWidget* owner) = 0;
    // The preset file chosen, or empty when cancelled.
    virtual QString openPresetPath(QWidget* owner) = 0;
    virtual QString savePresetPath(QWidget* owner) = 0;
    // "Replace the existing file?" with Yes and No; true for Yes.
    virtual bool askReplace(QWidget* owner, const QString& path) = 0;
};

// The real dialogs: Qt message boxes and file dialogs. The file dialogs open in the
// folder the user's settings remember.
class QtPanelDialogs : public PanelDialogs {
public:
    QtPanelDialogs();

    void message(QWidget* owner, Icon icon, const QString& text) override;
    bool askExit(QWidget* owner) override;
    QString openPresetPath(QWidget* owner) override;
    QString savePresetPath(QWidget* owner) override;
    bool askReplace(QWidget* owner, const QString& path) override;

private:
    QSettings m_settings;
    DialogFolderMemory m_folder{m_settings};
};

} // namespace ktv
