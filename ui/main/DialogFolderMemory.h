#pragma once

#include "ui/main/DialogFolder.h"

class QSettings;

namespace ktv {

// The folder of the preset file last chosen in a file dialog, kept in the settings so
// that the next run's dialogs open there too.
class DialogFolderMemory {
public:
    explicit DialogFolderMemory(QSettings& settings);

    // The remembered folder and the program's and documents folders as they are now.
    DialogFolderFacts facts() const;
    // Where the next dialog opens.
    QString startFolder() const { return chooseDialogFolder(facts()); }
    // `chosenPath` is the file a dialog returned; its folder is remembered.
    void remember(const QString& chosenPath);

private:
    QSettings& m_settings;
};

} // namespace ktv
