/*
 * Tests the facts in a fixed order and returns the first folder that qualifies; documents needs no
 * check.
 */
#include "DialogFolder.h"

namespace ktv {

QString chooseDialogFolder(const DialogFolderFacts& facts) {
    if (!facts.remembered.isEmpty() && facts.rememberedExists)
        return facts.remembered;
    if (!facts.program.isEmpty() && facts.programIsUsers)
        return facts.program;
    return facts.documents;
}

} // namespace ktv
