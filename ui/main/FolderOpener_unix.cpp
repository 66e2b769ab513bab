/*
 * Names xdg-open with no arguments before the folder, which open appends.
 */
#include "FolderOpener.h"

namespace ktv {

FolderOpener::Program FolderOpener::systemProgram() {
    return {QStringLiteral("xdg-open"), {}};
}

} // namespace ktv
