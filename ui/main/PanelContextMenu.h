#pragma once

#include <QMenu>
#include <QString>

class QAction;

namespace ktv {

// The menu of the window's background (right click): undo and redo named after their
// steps, compare with a file, the snapshot folder, the traffic log, about. It only
// asks for things through its signals; the window decides what they do.
class PanelContextMenu : public QMenu {
    Q_OBJECT
public:
    explicit PanelContextMenu(QWidget* parent = nullptr);

    // Names the undo and redo entries after the steps they would take; an empty name
    // leaves the entry plain and disabled.
    void setSteps(const QString& undoName, const QString& redoName);

    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    QAction* compareAction() const { return m_compare; }
    QAction* snapshotsAction() const { return m_snapshots; }
    QAction* trafficLogAction() const { return m_trafficLog; }
    QAction* aboutAction() const { return m_about; }

    // The undo and redo entries' texts for a step name (empty: no step).
    static QString undoText(const QString& stepName);
    static QString redoText(const QString& stepName);
    // What the about entry shows: the program, its version, the Qt it runs on, the model.
    static QString aboutText();

signals:
    void undoRequested();
    void redoRequested();
    void compareRequested();
    void openSnapshotsRequested();
    void trafficLogRequested();
    void aboutRequested();

private:
    QAction* m_undo;
    QAction* m_redo;
    QAction* m_compare;
    QAction* m_snapshots;
    QAction* m_trafficLog;
    QAction* m_about;
};

} // namespace ktv
