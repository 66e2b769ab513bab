/*
 * Writes text as UTF-8 through the C stdio streams, flushing at once, and tells a terminal by
 * isatty on the matching descriptor.
 */
#include "Console.h"

#include <cstdio>
#include <unistd.h>

namespace ktv {

void Console::write(Stream stream, const QString& text) {
    std::FILE* file = stream == Output ? stdout : stderr;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    std::fflush(file);
}

bool Console::isTerminal(Stream stream) {
    return ::isatty(stream == Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

} // namespace ktv
