#pragma once

#include "core/link/PanelSession.h"

#include <functional>
#include <QObject>
#include <QString>
#include <vector>

class QWidget;

namespace ktv {

// The settings an upload's read-back names in its message; the count tells the rest.
constexpr int NotTakenNamed = 10;
// The message after an upload whose read-back found `notTaken`: how many, and the first
// NotTakenNamed of them by name (group, mode, setting), one a line, then "…".
QString notTakenMessage(const std::vector<SettingDifference>& notTaken);

class C_OptionEx;
class PanelDialogs;
class PresetFileActions;
class SnapshotStore;
class UndoHistory;

// What the push buttons and Reset do to the whole panel: 读取 and 上传 (the transfers,
// with their snapshot, their step of the history and their message), 导入 and 保存 (the
// preset files), Reset (factory settings in the panel). Each tells its notice.
class TransferButtons : public QObject {
    Q_OBJECT
public:
    using Tell = std::function<void(const QString& notice, bool lasting)>;

    TransferButtons(QWidget* window, PanelSession& session, SnapshotStore& snapshots,
                    PresetFileActions& presetFiles, UndoHistory& history, PanelDialogs& dialogs,
                    C_OptionEx* resetFace, Tell tell);

    void read();
    // The upload, every setting read back: the notice says it was checked, or a message
    // names the settings the processor did not take. The snapshot holds what it read back.
    void upload();
    // The processor read to compare it with the panel; the panel's settings stay.
    void readToCompare();
    void importFile();
    void save();
    void reset();
    // Connecting wrote over `processorValues`: what the processor held is kept as a
    // snapshot (the undo step that writes it back is LiveEdits').
    void connectOverwrote(const std::vector<HeldSlot>& processorValues);
    // The message of a transfer that did not complete, if it has one.
    void showTransferResult(TransferResult result);

private:
    QWidget* m_window;
    PanelSession& m_session;
    SnapshotStore& m_snapshots;
    PresetFileActions& m_presetFiles;
    UndoHistory& m_history;
    PanelDialogs& m_dialogs;
    C_OptionEx* m_resetFace;
    Tell m_tell;
};

} // namespace ktv
