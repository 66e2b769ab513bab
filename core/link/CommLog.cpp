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

CommLog::CommLog() : m_text(Hint()) {}

QString CommLog::Hint() {
    return LogHint.translated();
}

QString CommLog::FrameEntry(const CommandFrame& frame) {
    QStringList bytes;
    for (std::uint8_t b : frame.bytes)
        bytes << hex2(b);
    return QStringLiteral("\r\n") + LogSentEntry.translated().arg(bytes.join(QLatin1Char(',')));
}

QString CommLog::ReceivedEntry(std::uint8_t byte) {
    return QStringLiteral("\r\n") + LogReceivedEntry.translated().arg(hex2(byte));
}

QString CommLog::SyncEntry() {
    return QStringLiteral("\r\n") + LogSyncEntry.translated();
}

void CommLog::append(const QString& entry) {
    if (!m_enabled)
        return;
    m_text += entry;
    emit appended(entry);
}

void CommLog::AppendFrame(const CommandFrame& frame) {
    if (m_enabled)
        append(FrameEntry(frame));
}

void CommLog::AppendSync() {
    append(SyncEntry());
}

void CommLog::AppendReceived(std::uint8_t byte) {
    if (m_enabled)
        append(ReceivedEntry(byte));
}

void CommLog::Clear() {
    m_text.clear();
}

void CommLog::Reset() {
    m_text = Hint();
}

bool CommLog::DropIfTooLong() {
    if (m_text.size() <= MaxLength)
        return false;
    m_text.clear();
    return true;
}

} // namespace ktv
