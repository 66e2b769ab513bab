#pragma once

#include "core/link/PanelSession.h"
#include "ui/main/HistoryKeys.h"
#include "ui/main/LayoutTables.h"
#include "ui/main/PanelControls.h"
#include "ui/main/PanelDialogs.h"
#include "ui/main/PresetFileActions.h"
#include "ui/main/UndoHistory.h"
#include "ui/main/WindowDrag.h"

#include <memory>
#include <QWidget>
#include <vector>

namespace ktv {

class CommIndicator;
class PanelContextMenu;

// The one window logic of the panel, in the large (1) or small (2) layout. It binds
// the skinned controls (by their array names, from PanelControls) to the panel state
// and forwards what the user does to the live edits, the transfers and the preset
// files; it holds no setting of its own.
class MainWindow : public QWidget, public PanelControls {
    Q_OBJECT
public:
    MainWindow(int layoutSize, PanelDialogs& dialogs, SessionOptions options = {},
               std::unique_ptr<SerialPort> port = nullptr);
    ~MainWindow() override;

    int layoutSize() const { return m_layout.layoutSize; }
    PanelSession& session() { return m_session; }
    PanelState& state() { return m_state; }
    DeviceLink& link() { return m_link; }
    ConnectionManager& connection() { return m_connection; }

    // Puts the current modes' values on the faders and switches.
    void RefreshFaders();
    void showCommIndicator();
    CommIndicator* commIndicator() const { return m_commIndicator.get(); }
    UndoHistory& history() { return m_history; }
    PanelContextMenu* contextMenu() const { return m_contextMenu; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectHandlers();
    void followState();
    void showSwitches();
    void setBusy(bool busy);
    void buttonClicked(int index);
    void showTransferResult(TransferResult result);
    void muteLockResetClicked(int index);
    void keepHistory();
    // Runs `read` and records it as one step when it replaced the settings.
    template <class Read> void recordRead(Read read);

    const LayoutGeometry& m_layout;
    PanelDialogs& m_dialogs;
    PanelSession m_session;
    // The session's parts, by the names the handlers use.
    PanelState& m_state = m_session.state();
    DeviceLink& m_link = m_session.link();
    ConnectionManager& m_connection = m_session.connection();
    BulkTransfers& m_transfers = m_session.transfers();
    LiveEdits& m_edits = m_session.edits();
    PresetFileActions m_presetFiles{m_state, m_dialogs, this};
    std::unique_ptr<CommIndicator> m_commIndicator;
    UndoHistory m_history{m_edits, m_state};
    PanelContextMenu* m_contextMenu = nullptr;
    int m_busyDepth = 0;
    std::vector<HistoryKey> m_keysWhileBusy;
    WindowDrag m_drag;
};

} // namespace ktv
