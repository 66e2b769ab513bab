#pragma once

#include <QString>

namespace ktv {

// A program's standard output and standard error as its user reads them. Text written to
// a console goes as UTF-16 (Windows' WriteConsoleW), so that every character shows
// whatever code page the console has; to a pipe or a file it goes as UTF-8, with Windows'
// line ends on Windows. Console_unix.cpp, Console_win.cpp.
class Console {
public:
    enum Stream { Output, Error };
    // Writes `text` at once.
    static void write(Stream stream, const QString& text);
    // Whether the stream is a terminal (a console on Windows), where a line may be redrawn
    // in place; not a pipe or a file, where each redraw would stay.
    static bool isTerminal(Stream stream);
};

} // namespace ktv
