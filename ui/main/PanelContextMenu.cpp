/*
 * Builds the background menu from the PanelActions table and keeps its undo and redo entries named
 * after the steps they would take. The constructor adds undo and redo, a separator, then one entry
 * per table row that emits requested with that row's action. It puts the watch switch right after
 * the traffic log and separators where separatorAfter says. setSteps renames and enables the two
 * step entries whenever the window's history changes what they would do.
 */
#include "PanelContextMenu.h"

#include "core/presets/PresetFile.h"
#include "core/texts/Texts.h"
#include "HistoryKeys.h"

#include <QCoreApplication>

namespace ktv {

PanelContextMenu::PanelContextMenu(QWidget* parent) : QMenu(parent) {
    m_undo = addAction(undoText({}), this, &PanelContextMenu::undoRequested);
    m_redo = addAction(redoText({}), this, &PanelContextMenu::redoRequested);
    addSeparator();
    for (const PanelActionEntry& entry : PanelActions) {
        const PanelAction action = entry.action;
        QAction* item =
            addAction(entry.menuText->translated(), this, [this, action] { emit requested(action); });
        // An action with no key gets an empty sequence, which shows no key beside it.
        item->setShortcut(keyOf(action));
        m_actions[action] = item;
        // Beside the traffic log, whose quiet it gives.
        if (action == PanelAction::TrafficLog) {
            // The watch entry has no slot of its own; it is reached through watchAction.
            m_watch = addAction(MenuWatch.translated());
            m_watch->setCheckable(true);
        }
        if (separatorAfter(action))
            addSeparator();
    }
    // Starts with no steps, so both entries are plain and disabled.
    setSteps({}, {});
    // The keys beside the entries; here they act only while the menu is open (the window
    // has its own shortcuts for them).
    m_undo->setShortcuts(undoKeys());
    m_redo->setShortcuts(redoKeys());
    // Runs over every action of the menu, including the undo, redo and watch entries, so none of
    // their keys fires outside the open menu.
    for (QAction* entry : actions())
        entry->setShortcutContext(Qt::WidgetShortcut);
}

void PanelContextMenu::setSteps(const QString& undoName, const QString& redoName) {
    m_undo->setText(undoText(undoName));
    m_undo->setEnabled(!undoName.isEmpty());
    m_redo->setText(redoText(redoName));
    m_redo->setEnabled(!redoName.isEmpty());
}

QString PanelContextMenu::undoText(const QString& stepName) {
    // An empty step name gives the plain text; any other is put into the step text's marker.
    return stepName.isEmpty() ? MenuUndo.translated() : MenuUndoStep.translated().arg(stepName);
}

QString PanelContextMenu::redoText(const QString& stepName) {
    return stepName.isEmpty() ? MenuRedo.translated() : MenuRedoStep.translated().arg(stepName);
}

QString PanelContextMenu::aboutText() {
    return AboutMessage.translated().arg(QCoreApplication::applicationName(),
                                         QCoreApplication::applicationVersion(),
                                         QString::fromLatin1(qVersion()), QString::fromLatin1(PresetModelId));
}

QList<QKeySequence> PanelContextMenu::openKeys() {
    return {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)};
}

} // namespace ktv
