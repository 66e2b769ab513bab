/*
 * Holds the undo and redo key lists in one place, for the shortcuts and the help, and maps a key
 * press onto them.
 */
#include "HistoryKeys.h"

#include <QKeyEvent>

namespace ktv {

QList<QKeySequence> undoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> redoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

HistoryKey historyKeyOf(const QKeyEvent& event) {
    // The whole combination counts, so Ctrl+Shift+Z never matches the undo key Ctrl+Z.
    const QKeySequence pressed(event.keyCombination());
    if (undoKeys().contains(pressed))
        return HistoryKey::Undo;
    if (redoKeys().contains(pressed))
        return HistoryKey::Redo;
    return HistoryKey::None;
}

} // namespace ktv
