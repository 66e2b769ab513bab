#pragma once

#include "core/texts/Console.h"

#include <QIODevice>
#include <QStringDecoder>

namespace ktv::ctl {

// Standard output or standard error as a device for a QTextStream: what the stream
// writes (UTF-8) reaches the console as text (Console).
class ConsoleDevice : public QIODevice {
public:
    explicit ConsoleDevice(Console::Stream stream);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    Console::Stream m_stream;
    // A character whose bytes arrive in two writes is kept whole.
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};

} // namespace ktv::ctl
