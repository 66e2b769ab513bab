#pragma once

#include <QKeySequence>
#include <QList>

class QKeyEvent;

namespace ktv {

// The keys of the panel's history: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo.
enum class HistoryKey { None, Undo, Redo };

QList<QKeySequence> undoKeys();
QList<QKeySequence> redoKeys();
HistoryKey historyKeyOf(const QKeyEvent& event);

} // namespace ktv
