#pragma once

namespace ktv {

// The panel is a window program on Windows: started from a console, its standard output
// and error lead nowhere unless redirected. Before it prints and ends (--help, --version,
// a refused command line), this joins the console it was started from, so the text shows
// there. A redirected output is kept as it is. Nothing to do on Linux.
void useParentConsole();

} // namespace ktv
