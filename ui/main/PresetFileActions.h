#pragma once

#include "ui/main/PanelDialogs.h"

class QWidget;

namespace ktv {

class PanelState;
class SnapshotStore;

// The 导入 and 保存 buttons: the file dialog, the preset file and the error message.
// An import that changes the panel leaves a snapshot of what the panel held before.
class PresetFileActions {
public:
    PresetFileActions(PanelState& state, PanelDialogs& dialogs, SnapshotStore& snapshots, QWidget* owner);

    void ImportPresetFile();
    void SavePresetFile();

private:
    PanelState& m_state;
    PanelDialogs& m_dialogs;
    SnapshotStore& m_snapshots;
    QWidget* m_owner;
};

} // namespace ktv
