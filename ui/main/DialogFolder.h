#pragma once

#include <QString>

namespace ktv {

// What decides the folder a preset file dialog opens in.
struct DialogFolderFacts {
    QString remembered; // the folder of the file last chosen, empty before the first
    bool rememberedExists = false;
    QString program;             // the folder the program runs from
    bool programIsUsers = false; // isUsersFolder(program)
    QString documents;           // the user's documents folder
};

// The folder last used while it still exists; else the program's folder when it is the
// user's own (a copy unpacked in a folder of the user's keeps its presets beside it);
// else the documents folder (an installed program's folder is not the user's to save in).
QString chooseDialogFolder(const DialogFolderFacts& facts);

} // namespace ktv
