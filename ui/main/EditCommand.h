#pragma once

#include "core/link/EditStep.h"

#include <QUndoCommand>

namespace ktv {

class LiveEdits;

// One step of the panel's history on the undo stack. It is pushed after the user's
// edit has been made, so its first redo (the stack's push) does nothing; later ones
// make the edit again.
//
// Fader and master-volume steps of one run (see UndoHistory) merge into one: the
// first step's start and the last one's end. A run that ends where it began leaves
// no step.
class EditCommand : public QUndoCommand {
public:
    EditCommand(const EditStep& step, int run, LiveEdits& edits);

    const EditStep& step() const { return m_step; }

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    EditStep m_step;
    int m_run;
    LiveEdits& m_edits;
    bool m_made = true; // the edit has just been made: the push's redo skips it
};

} // namespace ktv
