#include "FolderOpener.h"

namespace ktv {

// The shell's answer (ShellExecute, behind QDesktopServices) tells whether it worked.
FolderOpener::Program FolderOpener::systemProgram() {
    return {};
}

} // namespace ktv
