#pragma once

#include "core/link/PanelSession.h"
#include "core/presets/SnapshotStore.h"
#include "ui/main/HistoryKeys.h"
#include "ui/main/LayoutTables.h"
#include "ui/main/PanelActions.h"
#include "ui/main/PanelControls.h"
#include "ui/main/PanelDialogs.h"
#include "ui/main/PresetFileActions.h"
#include "ui/main/UndoHistory.h"
#include "ui/main/WindowDrag.h"

#include <memory>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace ktv {

class CommIndicator;
class CompareDialog;
class ControlBindings;
class HelpWindow;
class PanelContextMenu;
class TitleStrip;
class TransferButtons;

// The one window logic of the panel, in the large (1) or small (2) layout. Its controls
// (by their array names, from PanelControls) are bound to the panel's settings by
// ControlBindings; the window runs what they and the keys ask for (the transfers' buttons,
// the other windows, undo and redo), keeps its title strip and is busy while the processor
// is; it holds no setting of its own.
class MainWindow : public QWidget, public PanelControls {
    Q_OBJECT
public:
    MainWindow(int layoutSize, PanelDialogs& dialogs, SessionOptions options = {});
    ~MainWindow() override;

    int layoutSize() const { return m_layout.layoutSize; }
    PanelSession& session() { return m_session; }
    PanelState& state() { return m_state; }
    DeviceLink& link() { return m_link; }
    ConnectionManager& connection() { return m_connection; }

    // Closes without asking whether to exit: the system has asked the panel to end.
    void closeWithoutAsking();
    // Puts the current modes' values on the faders and switches.
    void RefreshFaders();
    void showCommIndicator();
    CommIndicator* commIndicator() const { return m_commIndicator.get(); }
    UndoHistory& history() { return m_history; }
    PanelContextMenu* contextMenu() const { return m_contextMenu; }

    // The automatic snapshots: after every read and upload that completes, before
    // every import and Reset.
    SnapshotStore& snapshots() { return m_snapshots; }
    CompareDialog* compareDialog() const { return m_compareDialog.get(); }
    // The settings only in the panel, with 上传 at hand; kept up to date while open.
    CompareDialog* processorComparison() const { return m_processorComparison.get(); }
    HelpWindow* helpWindow() const { return m_helpWindow.get(); }

public slots:
    // What a key, the context menu or the sign asks for; nothing while the window is busy.
    void perform(ktv::PanelAction action);
    void undo();
    void redo();
    // A preset file chosen in the open dialog, then the settings where the panel and
    // the file differ in their own window. A file the import refuses gets the
    // import's message instead.
    void compareWithFile();
    // The snapshot folder in the system's file manager (made first if need be), else its
    // path in a message box.
    void openSnapshotFolder();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followState();
    void setBusy(bool busy);
    void keepHistory();
    // The status label's tooltip: what each port did in the last scan, and a snapshot
    // that could not be written, if any.
    void showStatusTip();
    void showProcessorComparison();
    void showHelp();
    void tell(const QString& notice, bool lasting = false);

    const LayoutGeometry& m_layout;
    PanelDialogs& m_dialogs;
    PanelSession m_session;
    // The session's parts, by the names the handlers use.
    PanelState& m_state = m_session.state();
    DeviceLink& m_link = m_session.link();
    ConnectionManager& m_connection = m_session.connection();
    BulkTransfers& m_transfers = m_session.transfers();
    LiveEdits& m_edits = m_session.edits();
    SnapshotStore m_snapshots;
    QString m_snapshotProblem; // the last failure, until a snapshot is written again
    PresetFileActions m_presetFiles{m_state, m_dialogs, m_snapshots, this};
    ControlBindings* m_bindings = nullptr;
    TitleStrip* m_titleStrip = nullptr;
    TransferButtons* m_buttons = nullptr;
    std::unique_ptr<CommIndicator> m_commIndicator;
    UndoHistory m_history{m_edits};
    PanelContextMenu* m_contextMenu = nullptr;
    std::unique_ptr<CompareDialog> m_compareDialog;
    std::unique_ptr<CompareDialog> m_processorComparison;
    std::unique_ptr<HelpWindow> m_helpWindow;
    int m_busyDepth = 0;
    bool m_exitDecided = false; // closeWithoutAsking
    QPointer<QWidget> m_focusBeforeBusy;
    std::vector<HistoryKey> m_keysWhileBusy;
    WindowDrag m_drag;
};

} // namespace ktv
