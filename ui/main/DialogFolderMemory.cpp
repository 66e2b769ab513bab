/*
 * Keeps one settings key with the folder of the last chosen preset file, and gathers it with the
 * program's and documents folders each time facts() is asked, so chooseDialogFolder decides on how
 * things stand now.
 */
#include "DialogFolderMemory.h"

#include "UserFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ktv {
namespace {
const QString FolderKey = QStringLiteral("dialogs/presetFolder");
} // namespace

DialogFolderMemory::DialogFolderMemory(QSettings& settings) : m_settings(settings) {}

DialogFolderFacts DialogFolderMemory::facts() const {
    DialogFolderFacts facts;
    facts.remembered = m_settings.value(FolderKey).toString();
    facts.rememberedExists = !facts.remembered.isEmpty() && QFileInfo(facts.remembered).isDir();
    facts.program = QCoreApplication::applicationDirPath();
    facts.programIsUsers = isUsersFolder(facts.program);
    facts.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return facts;
}

void DialogFolderMemory::remember(const QString& chosenPath) {
    if (chosenPath.isEmpty())
        return;
    // The file's containing folder is stored, not the file itself; sync writes it at once so a
    // later run finds it.
    m_settings.setValue(FolderKey, QFileInfo(chosenPath).absolutePath());
    m_settings.sync();
}

} // namespace ktv
