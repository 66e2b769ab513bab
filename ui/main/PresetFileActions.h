#pragma once

#include "ui/main/PanelDialogs.h"

class QWidget;

namespace ktv {

class PanelState;

// The 导入 and 保存 buttons: the file dialog, the preset file and the error message.
class PresetFileActions {
public:
    PresetFileActions(PanelState& state, PanelDialogs& dialogs, QWidget* owner);

    void ImportPresetFile();
    void SavePresetFile();

private:
    PanelState& m_state;
    PanelDialogs& m_dialogs;
    QWidget* m_owner;
};

} // namespace ktv
