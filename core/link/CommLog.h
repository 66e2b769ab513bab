#pragma once

#include "CommandFrame.h"

#include <cstdint>
#include <QObject>
#include <QString>

namespace ktv {

// The text of the serial traffic of one link, or of one port a scan greets, and the
// port it crosses. Entries are appended only while logging is enabled (the log window
// is loaded, ktv-ctl monitors); each entry begins with "\r\n", so the text never ends
// with a line break. Every link has its own: the links of many rooms and the ports of
// one scan never mix their lines.
class CommLog : public QObject {
    Q_OBJECT
public:
    explicit CommLog(QString port = {}, QObject* parent = nullptr);

    static QString hint();                  // LogHint
    static constexpr int MaxLength = 60000; // longer than this, the refresh drops it all

    // The port whose traffic this is (empty until the link has one).
    const QString& port() const { return m_port; }
    void setPort(const QString& port) { m_port = port; }

    const QString& text() const { return m_text; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // "\r\n发送: CD,E2,00,00,00,6E"
    void appendFrame(const CommandFrame& frame);
    // "\r\n发送: FC 同步字"
    void appendSync();
    // "\r\n接收: 33"
    void appendReceived(std::uint8_t byte);
    // The entries of `other` (a port the link's scan greeted), in the order they were
    // logged there, each told as crossing other's port.
    void appendStream(const CommLog& other);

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
    // Every appended entry, as appended (with its leading "\r\n"), and the port it crossed.
    void appended(const QString& port, const QString& entry);

private:
    void append(const QString& port, const QString& entry);

    QString m_port;
    QString m_text;
    bool m_enabled = false;
};

} // namespace ktv
