/*
 * Decodes what a QTextStream writes from UTF-8 and passes the text on to Console::write for the
 * chosen stream.
 */
#include "ConsoleDevice.h"

namespace ktv::ctl {

ConsoleDevice::ConsoleDevice(Console::Stream stream) : m_stream(stream) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ConsoleDevice::writeData(const char* data, qint64 size) {
    Console::write(m_stream, m_decoder.decode(QByteArrayView(data, size)));
    // The whole size is always reported as written.
    return size;
}

} // namespace ktv::ctl
