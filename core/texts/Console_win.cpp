/*
 * Writes to the Windows standard handles: a console takes the UTF-16 text directly in chunks,
 * while a pipe or file takes UTF-8 bytes with LF turned into CRLF, each looping until all is
 * written or a write fails.
 */
#include "Console.h"

#include <cstdio>
#include <windows.h>

namespace ktv {

namespace {

// Older consoles refuse a long write in one piece.
constexpr int ConsoleChunk = 8192;

void writeConsole(HANDLE console, const QString& text) {
    for (int at = 0; at < text.size();) {
        int length = qMin(ConsoleChunk, int(text.size() - at));
        // A character beyond U+FFFF stays whole.
        if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate())
            --length;
        DWORD written = 0;
        if (!WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.utf16()) + at, DWORD(length),
                           &written, nullptr) ||
            written == 0)
            return;
        // WriteConsoleW counts UTF-16 units written, so a partial write moves on by that many and
        // the rest goes in the next round.
        at += int(written);
    }
}

void writeFile(HANDLE file, const QString& text) {
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray bytes = lines.toUtf8();
    for (qsizetype at = 0; at < bytes.size();) {
        DWORD written = 0;
        // A failed or empty write ends the loop, which could otherwise spin forever on a handle
        // that takes nothing.
        if (!WriteFile(file, bytes.constData() + at, DWORD(bytes.size() - at), &written, nullptr) ||
            written == 0)
            return;
        at += written;
    }
}

} // namespace

bool Console::isTerminal(Stream stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream == Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), &mode) != 0;
}

void Console::write(Stream stream, const QString& text) {
    // Whatever the C library holds for the same stream goes first.
    std::fflush(stream == Output ? stdout : stderr);
    const HANDLE handle = GetStdHandle(stream == Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    // Success here marks a console, the same test isTerminal makes; any other handle is written as
    // a pipe or file.
    if (GetConsoleMode(handle, &mode))
        writeConsole(handle, text);
    else
        writeFile(handle, text);
}

} // namespace ktv
