#pragma once

#include <QString>

namespace ktv::venue {

// Why a file read at start was refused, and on which line: the first reason found holds.
class FileRefusal {
public:
    // `line` 0: the file as a whole.
    void fail(int line, const QString& reason) {
        if (!m_reason.isEmpty())
            return;
        m_reason = reason;
        m_line = line;
    }
    bool refused() const { return !m_reason.isEmpty(); }
    const QString& reason() const { return m_reason; }
    int line() const { return m_line; }
    // "FILE:LINE: reason" (or "FILE: reason").
    QString text(const QString& path) const {
        return m_line > 0 ? QStringLiteral("%1:%2: %3").arg(path).arg(m_line).arg(m_reason)
                          : QStringLiteral("%1: %2").arg(path, m_reason);
    }

private:
    QString m_reason;
    int m_line = 0;
};

} // namespace ktv::venue
