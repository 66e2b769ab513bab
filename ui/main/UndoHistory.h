#pragma once

#include "core/link/EditStep.h"

#include <QObject>
#include <QUndoStack>

namespace ktv {

class LiveEdits;

// The panel's history: every step the user's edits make, on an undo stack of at most
// StepLimit steps (the oldest go first).
//
// One drag of a fader, or one run of arrow keys on it, is one step. A run ends with
// endRun(), which the window calls at every mouse press and release (a drag ends with
// its release) and whenever the keyboard focus moves (the arrow keys act on the fader
// under the pointer, which takes the focus); an undo, a redo and a step of any other
// control end it as well.
//
// An undo or redo puts the settings back at once and queues their writes on the link
// behind whatever is on its way, so the processor gets them in the order they were made.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int StepLimit = 1000;

    explicit UndoHistory(LiveEdits& edits, QObject* parent = nullptr);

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
    LiveEdits& m_edits;
    QUndoStack m_stack;
    int m_run = 0;
};

} // namespace ktv
