#pragma once

namespace ktv::ctl {

// What differs between the systems about ktv-ctl's output: Terminal_unix.cpp,
// Terminal_win.cpp.
class Terminal {
public:
    // Whether standard error is a terminal (a console on Windows), where a line may be
    // redrawn in place; not a pipe or a file, where each redraw would stay.
    static bool standardErrorIsTerminal();
};

} // namespace ktv::ctl
