#pragma once

#include <QString>

namespace ktv {

// What decides the folder a preset file dialog opens in.
struct DialogFolderFacts {
    QString remembered; // the folder of the file last chosen, empty before the first
    bool rememberedExists = false;
    QString program; // the folder the program runs from
    bool programWritable = false;
    QString documents; // the user's documents folder
};

// The folder last used while it still exists; else the program's folder when the user
// may write there (a copy unpacked in a folder of its own keeps its presets beside
// it); else the documents folder (an installed program's folder is not writable).
QString chooseDialogFolder(const DialogFolderFacts& facts);

} // namespace ktv
