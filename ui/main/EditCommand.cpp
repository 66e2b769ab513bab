#include "EditCommand.h"

#include "core/link/LiveEdits.h"

namespace ktv {
namespace {
// Any fixed id: only steps that coalesce carry it, and mergeWith tells them apart.
constexpr int CoalescingId = 1;
} // namespace

EditCommand::EditCommand(const EditStep& step, int run, LiveEdits& edits)
    : m_step(step), m_run(run), m_edits(edits) {
    setText(step.name());
}

void EditCommand::undo() {
    m_edits.undo(m_step);
}

void EditCommand::redo() {
    if (m_made) {
        m_made = false;
        return;
    }
    m_edits.redo(m_step);
}

int EditCommand::id() const {
    return m_step.coalesces() ? CoalescingId : -1;
}

bool EditCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = static_cast<const EditCommand*>(other);
    if (later->m_run != m_run || !m_step.sameControl(later->m_step))
        return false;
    m_step.absorb(later->m_step);
    setObsolete(m_step.changesNothing());
    return true;
}

} // namespace ktv
