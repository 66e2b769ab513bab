#include "UndoHistory.h"

#include "EditCommand.h"

namespace ktv {

UndoHistory::UndoHistory(LiveEdits& edits, PanelState& state, QObject* parent)
    : QObject(parent), m_edits(edits), m_state(state) {
    m_stack.setUndoLimit(StepLimit);
}

void UndoHistory::record(const EditStep& step) {
    enqueue(Action::Record, step);
}

void UndoHistory::undo() {
    enqueue(Action::Undo);
}

void UndoHistory::redo() {
    enqueue(Action::Redo);
}

void UndoHistory::enqueue(Action action, std::optional<EditStep> step) {
    m_waiting.emplace_back(action, std::move(step));
    // Called again from inside the wait of an action being done: that call's loop
    // takes it in turn. The stack moves its index only once an undo or redo returns.
    if (m_busy)
        return;
    m_busy = true;
    while (!m_waiting.empty()) {
        auto [next, nextStep] = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (next == Action::Record) {
            m_stack.push(new EditCommand(*nextStep, m_run, m_edits, m_state));
            continue;
        }
        endRun();
        if (next == Action::Undo)
            m_stack.undo();
        else
            m_stack.redo();
    }
    m_busy = false;
}

QString UndoHistory::undoName() const {
    if (!canUndo())
        return {};
    return static_cast<const EditCommand*>(m_stack.command(m_stack.index() - 1))->step().name();
}

QString UndoHistory::redoName() const {
    if (!canRedo())
        return {};
    return static_cast<const EditCommand*>(m_stack.command(m_stack.index()))->step().name();
}

} // namespace ktv
