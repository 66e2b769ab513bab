#include "ParentConsole.h"

namespace ktv {

void useParentConsole() {}

} // namespace ktv
