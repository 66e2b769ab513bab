/*
 * Formats the serial traffic of one link as text entries and keeps them while logging is enabled.
 * Each entry is a line break, then a translated label holding bytes as two-digit uppercase hex.
 * Every append both grows the stored text and emits appended with the port the entry crossed.
 */
#include "CommLog.h"

#include "core/texts/Texts.h"

namespace ktv {

namespace {
// Pads to two digits and uppercases, so byte 0x0A gives "0A" and a frame reads
// "CD,E2,00,00,00,6E".
QString hex2(std::uint8_t byte) {
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}
const QString EntryStart = QStringLiteral("\r\n");
} // namespace

CommLog::CommLog(QString port, QObject* parent) : QObject(parent), m_port(std::move(port)) {}

QString CommLog::hint() {
    return LogHint.translated();
}

QString CommLog::frameEntry(const CommandFrame& frame) {
    QStringList bytes;
    for (std::uint8_t b : frame.bytes)
        bytes << hex2(b);
    return EntryStart + LogSentEntry.translated().arg(bytes.join(QLatin1Char(',')));
}

QString CommLog::receivedEntry(std::uint8_t byte) {
    return EntryStart + LogReceivedEntry.translated().arg(hex2(byte));
}

QString CommLog::syncEntry() {
    return EntryStart + LogSyncEntry.translated();
}

void CommLog::append(const QString& port, const QString& entry) {
    if (!m_enabled)
        return;
    m_text += entry;
    emit appended(port, entry);
}

void CommLog::appendFrame(const CommandFrame& frame) {
    // The check comes before the entry is built, so a disabled log formats nothing; append checks
    // again.
    if (m_enabled)
        append(m_port, frameEntry(frame));
}

void CommLog::appendSync() {
    // Builds its entry even when disabled; append still drops it then.
    append(m_port, syncEntry());
}

void CommLog::appendReceived(std::uint8_t byte) {
    if (m_enabled)
        append(m_port, receivedEntry(byte));
}

void CommLog::appendStream(const CommLog& other) {
    if (!m_enabled)
        return;
    // Every entry starts with the line break and holds none of its own.
    for (const QString& entry : other.text().split(EntryStart, Qt::SkipEmptyParts))
        append(other.port(), EntryStart + entry);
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
    // Clears to empty, not to the hint.
    m_text.clear();
    return true;
}

} // namespace ktv
