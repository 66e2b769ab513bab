#pragma once

#include "ui/main/PanelActions.h"

#include <map>
#include <QMenu>
#include <QString>

class QAction;

namespace ktv {

// The menu of the window's background (right click; from the keyboard the Menu key and
// Shift+F10, at the control with the focus): undo and redo named after their steps, then
// the panel's actions with their keys beside them (read, upload, import, save, the
// comparisons, the snapshot folder, the traffic log, help, about). It only asks for things
// through its signals; the window decides what they do.
class PanelContextMenu : public QMenu {
    Q_OBJECT
public:
    explicit PanelContextMenu(QWidget* parent = nullptr);

    // Names the undo and redo entries after the steps they would take; an empty name
    // leaves the entry plain and disabled.
    void setSteps(const QString& undoName, const QString& redoName);

    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    QAction* action(PanelAction action) const { return m_actions.at(action); }
    // The switch of the background reads of the processor (checkable).
    QAction* watchAction() const { return m_watch; }

    // The undo and redo entries' texts for a step name (empty: no step).
    static QString undoText(const QString& stepName);
    static QString redoText(const QString& stepName);
    // What the about entry shows: the program, its version, the Qt it runs on, the model.
    static QString aboutText();
    // The keys that open a context menu where the keyboard focus is: the Menu key, Shift+F10.
    static QList<QKeySequence> openKeys();

signals:
    void undoRequested();
    void redoRequested();
    void requested(ktv::PanelAction action);

private:
    QAction* m_undo;
    QAction* m_redo;
    QAction* m_watch = nullptr;
    std::map<PanelAction, QAction*> m_actions;
};

} // namespace ktv
