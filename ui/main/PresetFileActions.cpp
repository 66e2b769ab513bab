#include "PresetFileActions.h"

#include "core/presets/PresetFile.h"
#include "core/presets/SnapshotStore.h"

#include <QFileInfo>

namespace ktv {

PresetFileActions::PresetFileActions(PanelState& state, PanelDialogs& dialogs, SnapshotStore& snapshots,
                                     QWidget* owner)
    : m_state(state), m_dialogs(dialogs), m_snapshots(snapshots), m_owner(owner) {}

QString PresetFileActions::ImportPresetFile() {
    const QString path = m_dialogs.openPresetPath(m_owner);
    // A name that is neither a file nor a folder ends the import silently.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    // A refused file changes nothing and leaves neither a step nor a snapshot.
    PanelState before;
    before.assign(m_state);
    EditStep step = EditStep::wholePanel(m_state, EditStep::Kind::Import);
    const PresetResult result = ktv::ImportPresetFile(m_state, path);
    if (result.ok()) {
        m_state.holdBankValuesInRange();
        m_snapshots.take(before, SnapshotCause::Import);
    }
    step.finish(m_state);
    if (m_recordStep && !step.changesNothing())
        m_recordStep(step);
    if (!result.ok() && result.status != PresetResult::FileMissing)
        m_dialogs.message(m_owner, PanelDialogs::Icon::Error, refusalText(result));
    return result.ok() ? path : QString();
}

QString PresetFileActions::SavePresetFile() {
    const QString chosen = m_dialogs.savePresetPath(m_owner);
    if (chosen.isEmpty())
        return {};
    const QString path = withPresetExtension(chosen);
    // The dialog asked about the name as typed; with ".txt" added it can name a file
    // that exists, which is not replaced without asking.
    if (path != chosen && QFileInfo::exists(path) && !m_dialogs.askReplace(m_owner, path))
        return {};
    const PresetResult result = ktv::SavePresetFile(m_state, path);
    if (!result.ok()) {
        m_dialogs.message(m_owner, PanelDialogs::Icon::Error, result.message);
        return {};
    }
    return path;
}

} // namespace ktv
