#include "CommLog.h"

#include "core/texts/Texts.h"

namespace ktv {

namespace {
QString hex2(std::uint8_t byte) {
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace

CommLog& CommLog::instance() {
    static CommLog log;
    return log;
}

CommLog::CommLog() : m_text(hint()) {}

QString CommLog::hint() {
    return LogHint.translated();
}

QString CommLog::frameEntry(const CommandFrame& frame) {
    QStringList bytes;
    for (std::uint8_t b : frame.bytes)
        bytes << hex2(b);
    return QStringLiteral("\r\n") + LogSentEntry.translated().arg(bytes.join(QLatin1Char(',')));
}

QString CommLog::receivedEntry(std::uint8_t byte) {
    return QStringLiteral("\r\n") + LogReceivedEntry.translated().arg(hex2(byte));
}

QString CommLog::syncEntry() {
    return QStringLiteral("\r\n") + LogSyncEntry.translated();
}

void CommLog::append(const QString& entry) {
    if (!m_enabled)
        return;
    m_text += entry;
    emit appended(entry);
}

void CommLog::appendFrame(const CommandFrame& frame) {
    if (m_enabled)
        append(frameEntry(frame));
}

void CommLog::appendSync() {
    append(syncEntry());
}

void CommLog::appendReceived(std::uint8_t byte) {
    if (m_enabled)
        append(receivedEntry(byte));
}

void CommLog::clear() {
    m_text.clear();
}

void CommLog::reset() {
    m_text = hint();
}

bool CommLog::dropIfTooLong() {
    if (m_text.size() <= MaxLength)
        return false;
    m_text.clear();
    return true;
}

} // namespace ktv
