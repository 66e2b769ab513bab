/*
 * Wraps each recorded step in an EditCommand on a QUndoStack with the current run number, which
 * endRun advances before every undo and redo.
 */
#include "UndoHistory.h"

#include "EditCommand.h"

namespace ktv {

UndoHistory::UndoHistory(LiveEdits& edits, QObject* parent) : QObject(parent), m_edits(edits) {
    m_stack.setUndoLimit(StepLimit);
}

void UndoHistory::record(const EditStep& step) {
    m_stack.push(new EditCommand(step, m_run, m_edits));
}

void UndoHistory::undo() {
    endRun();
    m_stack.undo();
}

void UndoHistory::redo() {
    endRun();
    m_stack.redo();
}

QString UndoHistory::undoName() const {
    if (!canUndo())
        return {};
    // The step undo takes back sits just below the stack's index.
    return static_cast<const EditCommand*>(m_stack.command(m_stack.index() - 1))->step().name();
}

QString UndoHistory::redoName() const {
    if (!canRedo())
        return {};
    return static_cast<const EditCommand*>(m_stack.command(m_stack.index()))->step().name();
}

} // namespace ktv
