#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace ktv::venue {

// The lines of a file in the INI style of the rooms and tokens files: UTF-8 (a byte-order
// mark allowed), LF or CRLF line ends, blank lines and lines starting with ';' or '#'
// skipped. Every other line is a section's header, [NAME], or KEY = VALUE. The first line
// that is neither, or not UTF-8, ends the lines: it is the file's bad line.
class IniLines {
public:
    struct Line {
        int number = 0;       // counted from 1
        bool section = false; // [NAME]: `name`; else KEY = VALUE: `name` the key, in lower case
        QString name;
        QString value; // trimmed
    };

    explicit IniLines(const QByteArray& bytes);

    // The lines before the bad line, if there is one.
    const std::vector<Line>& lines() const { return m_lines; }
    // The bad line's number (0: none) and why it is bad.
    int badLine() const { return m_badLine; }
    const QString& badReason() const { return m_badReason; }

private:
    std::vector<Line> m_lines;
    int m_badLine = 0;
    QString m_badReason;
};

} // namespace ktv::venue
