#pragma once

#include "core/link/EditStep.h"
#include "ui/main/PanelDialogs.h"

#include <functional>

class QWidget;

namespace ktv {

class PanelState;
class SnapshotStore;

// The 导入 and 保存 buttons: the file dialog, the preset file and the error message.
// An import that changes the panel leaves a snapshot of what the panel held before; a
// value beyond a fader's range is taken at its end, as the fader shows it.
class PresetFileActions {
public:
    PresetFileActions(PanelState& state, PanelDialogs& dialogs, SnapshotStore& snapshots, QWidget* owner);

    // Each returns the file it imported or saved; empty when it did not (cancelled, refused,
    // failed: the user has been told why).
    QString ImportPresetFile();
    QString SavePresetFile();
    // Where an import that changed the settings goes as one step of the history.
    void setStepRecorder(std::function<void(const EditStep&)> record) { m_recordStep = std::move(record); }

private:
    PanelState& m_state;
    PanelDialogs& m_dialogs;
    SnapshotStore& m_snapshots;
    QWidget* m_owner;
    std::function<void(const EditStep&)> m_recordStep;
};

} // namespace ktv
