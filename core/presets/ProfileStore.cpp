#include "ProfileStore.h"

#include <QFile>
#include <QFileInfo>

namespace ktv {
namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

QByteArray trimmed(const QByteArray& text) {
    int begin = 0, end = int(text.size());
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Names compare in ASCII only: the files are in a local code page we do not know,
// and bytes above 127 must match exactly.
bool sameName(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// What one line of the file is.
struct LineKind {
    enum { Other, Section, Key } kind = Other;
    QByteArray name; // trimmed section or key name
    int equals = -1; // position of '=' in a key line
};

LineKind classify(const QByteArray& text) {
    LineKind k;
    int i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && text[i] == '[') {
        // The header runs to the last ']'; a '[' line without one is neither
        // a section nor a key.
        const int close = int(text.lastIndexOf(']'));
        if (close > i) {
            k.kind = LineKind::Section;
            k.name = trimmed(text.mid(i + 1, close - i - 1));
        }
        return k;
    }
    const int eq = int(text.indexOf('='));
    if (eq < 0)
        return k;
    k.kind = LineKind::Key;
    k.name = trimmed(text.left(eq));
    k.equals = eq;
    return k;
}

bool hasAny(const QByteArray& text, const char* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (text.contains(bytes[i]))
            return true;
    return false;
}

} // namespace

ProfileStore ProfileStore::fromBytes(const QByteArray& bytes) {
    ProfileStore store;
    int pos = 0;
    if (bytes.startsWith(Utf8Bom)) {
        store.m_bom = Utf8Bom;
        pos = int(Utf8Bom.size());
    }
    const int size = int(bytes.size());
    while (pos < size) {
        int end = pos;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        Line line;
        line.text = bytes.mid(pos, end - pos);
        if (end == size) {
            line.end = LineEnd::None;
            pos = end;
        } else if (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n') {
            line.end = LineEnd::CrLf;
            pos = end + 2;
        } else {
            line.end = bytes[end] == '\r' ? LineEnd::Cr : LineEnd::Lf;
            pos = end + 1;
        }
        store.m_lines.push_back(std::move(line));
    }
    return store;
}

ProfileStore::LoadResult ProfileStore::load(const QString& path) {
    *this = ProfileStore();
    const QFileInfo info(path);
    if (!info.exists())
        return {LoadStatus::NotFound, QStringLiteral("no such file")};
    if (info.isDir())
        return {LoadStatus::Failed, QStringLiteral("it is a folder")};
    // A pipe or device would block or never end.
    if (!info.isFile())
        return {LoadStatus::Failed, QStringLiteral("not a regular file")};
    if (info.size() > MaxFileSize)
        return {LoadStatus::Failed, QStringLiteral("larger than %1 bytes").arg(MaxFileSize)};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Gone between the look and the open.
        if (!QFileInfo::exists(path))
            return {LoadStatus::NotFound, QStringLiteral("no such file")};
        return {LoadStatus::Failed, file.errorString()};
    }
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {LoadStatus::Failed, file.errorString()};
    if (bytes.size() > MaxFileSize)
        return {LoadStatus::Failed, QStringLiteral("larger than %1 bytes").arg(MaxFileSize)};
    *this = fromBytes(bytes);
    return {};
}

ProfileStore::Found ProfileStore::find(const QByteArray& section, const QByteArray& key) const {
    const QByteArray wantedSection = trimmed(section);
    const QByteArray wantedKey = trimmed(key);
    Found found;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const LineKind k = classify(m_lines[i].text);
        if (k.kind == LineKind::Section) {
            if (found.sectionLine >= 0)
                break; // the first section of that name ends here
            if (sameName(k.name, wantedSection))
                found.sectionLine = i;
        } else if (k.kind == LineKind::Key && found.sectionLine >= 0) {
            found.lastKeyLine = i;
            if (found.keyLine < 0 && sameName(k.name, wantedKey))
                found.keyLine = i;
        }
    }
    return found;
}

std::optional<QByteArray> ProfileStore::read(const QByteArray& section, const QByteArray& key) const {
    const Found found = find(section, key);
    if (found.keyLine < 0)
        return std::nullopt;
    const QByteArray& text = m_lines[found.keyLine].text;
    QByteArray value = trimmed(text.mid(text.indexOf('=') + 1));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.mid(1, value.size() - 2);
    const int nul = int(value.indexOf('\0'));
    if (nul >= 0)
        value.truncate(nul);
    value.truncate(MaxValueLength);
    return value;
}

void ProfileStore::insertLine(int index, const QByteArray& text) {
    if (index > 0 && m_lines[index - 1].end == LineEnd::None)
        m_lines[index - 1].end = LineEnd::CrLf;
    m_lines.insert(m_lines.begin() + index, Line{text, LineEnd::CrLf});
}

bool ProfileStore::write(const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    static const char lineBreaks[] = {'\r', '\n', '\0'};
    if (hasAny(section + key + value, lineBreaks, 3) || key.contains('=') || section.contains(']'))
        return false;
    if (key.isEmpty() || section.isEmpty() || trimmed(key) != key || trimmed(section) != section)
        return false;

    const Found found = find(section, key);
    if (found.keyLine >= 0) {
        // Keep the key as spelt in the file and the blanks after '='.
        QByteArray& text = m_lines[found.keyLine].text;
        int valueStart = int(text.indexOf('=')) + 1;
        while (valueStart < text.size() && isBlank(text[valueStart]))
            ++valueStart;
        text = text.left(valueStart) + value;
        return true;
    }
    const QByteArray keyLine = key + '=' + value;
    if (found.sectionLine >= 0) {
        insertLine(std::max(found.sectionLine, found.lastKeyLine) + 1, keyLine);
        return true;
    }
    if (!m_lines.empty() && !trimmed(m_lines.back().text).isEmpty())
        insertLine(int(m_lines.size()), QByteArray());
    insertLine(int(m_lines.size()), '[' + section + ']');
    insertLine(int(m_lines.size()), keyLine);
    return true;
}

QByteArray ProfileStore::bytes() const {
    QByteArray out = m_bom;
    for (const Line& line : m_lines) {
        out += line.text;
        switch (line.end) {
        case LineEnd::CrLf:
            out += "\r\n";
            break;
        case LineEnd::Lf:
            out += '\n';
            break;
        case LineEnd::Cr:
            out += '\r';
            break;
        case LineEnd::None:
            break;
        }
    }
    return out;
}

} // namespace ktv
