#pragma once

#include "core/link/EditStep.h"

#include <deque>
#include <optional>
#include <QObject>
#include <QUndoStack>

namespace ktv {

class LiveEdits;
class PanelState;

// The panel's history: every step the user's edits make, on an undo stack of at most
// StepLimit steps (the oldest go first).
//
// One drag of a fader, or one run of arrow keys on it, is one step. A run ends with
// endRun(), which the window calls at every mouse press and release (a drag ends with
// its release) and whenever the keyboard focus moves (the arrow keys act on the fader
// under the pointer, which takes the focus); an undo, a redo and a step of any other
// control end it as well.
//
// An undo or redo writes to the processor and waits for its answers, and the user may
// act meanwhile. What comes in during that wait (another undo or redo, a new step)
// waits its turn and is done in the order it came: never lost, never reordered.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int StepLimit = 1000;

    UndoHistory(LiveEdits& edits, PanelState& state, QObject* parent = nullptr);

    // A step the user has just made.
    void record(const EditStep& step);
    void undo();
    void redo();
    void endRun() { ++m_run; }

    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // The name of the step undo would take back, or redo make again; empty when none.
    QString undoName() const;
    QString redoName() const;
    // Steps held, done and undone.
    int count() const { return m_stack.count(); }

private:
    enum class Action { Record, Undo, Redo };
    void enqueue(Action action, std::optional<EditStep> step = std::nullopt);

    LiveEdits& m_edits;
    PanelState& m_state;
    QUndoStack m_stack;
    int m_run = 0;
    bool m_busy = false; // an action is being done
    std::deque<std::pair<Action, std::optional<EditStep>>> m_waiting;
};

} // namespace ktv
