/*
 * Splits the bytes into lines once, in the constructor, keeping each header or key line with its
 * number. The first bad line stops the reading and records its number and reason, so lines() then
 * holds only the lines before it.
 */
#include "IniLines.h"

#include "VenueTexts.h"

#include <QList>
#include <QStringDecoder>

namespace ktv::venue {

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

} // namespace

IniLines::IniLines(const QByteArray& bytes) {
    QByteArray text = bytes;
    // Only a mark at the very start is dropped, all three of its bytes.
    if (text.startsWith(Utf8Bom))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray raw = lines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        // A fresh stateless decoder per line, so hasError() tells of this line alone.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = QString(utf8(raw)).trimmed();
        const int number = i + 1;
        // This check comes before blank and comment lines are skipped, so bad UTF-8 in a comment
        // line also ends the reading.
        if (utf8.hasError()) {
            m_badLine = number;
            m_badReason = QString::fromLatin1(NotUtf8);
            return;
        }
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            m_lines.push_back({number, true, line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const int equals = int(line.indexOf('='));
        // 0 is a line that starts with '=', so it has no key; -1 is a line with no '=' at all,
        // such as "[name" without its closing bracket.
        if (equals <= 0) {
            m_badLine = number;
            m_badReason = QString::fromLatin1(NotALine);
            return;
        }
        m_lines.push_back(
            {number, false, line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed()});
    }
}

} // namespace ktv::venue
