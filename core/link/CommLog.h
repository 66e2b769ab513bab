#pragma once

#include "CommandFrame.h"

#include <cstdint>
#include <QObject>
#include <QString>

namespace ktv {

// The process-wide text of the serial traffic. Entries are appended only while
// logging is enabled (the log window is loaded); each entry begins with "\r\n", so
// the text never ends with a line break.
class CommLog : public QObject {
    Q_OBJECT
public:
    static CommLog& instance();

    static QString hint();                  // LogHint
    static constexpr int MaxLength = 60000; // longer than this, the refresh drops it all

    const QString& text() const { return m_text; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // "\r\n发送: CD,E2,00,00,00,6E"
    void appendFrame(const CommandFrame& frame);
    // "\r\n发送: FC 同步字"
    void appendSync();
    // "\r\n接收: 33"
    void appendReceived(std::uint8_t byte);

    // Double-click in the log window.
    void clear();
    // The text of a freshly loaded main window: the hint alone.
    void reset();
    // Refresh rule of the log window: a text past MaxLength is dropped whole.
    // True when it was dropped.
    bool dropIfTooLong();

    static QString frameEntry(const CommandFrame& frame);
    static QString receivedEntry(std::uint8_t byte);
    static QString syncEntry();

signals:
    // Every appended entry, as appended (with its leading "\r\n").
    void appended(const QString& entry);

private:
    CommLog();
    void append(const QString& entry);

    QString m_text;
    bool m_enabled = false;
};

} // namespace ktv
