/*
 * Holds an INI-style file as a list of lines, each keeping its own line ending plus the kind and
 * name span classify() found, so that bytes() reproduces untouched lines exactly. Reads and writes
 * go through a cached index of one section, rebuilt only when a different section is asked for.
 * write() patches that index in place rather than rebuilding it, which is why new lines are always
 * added after every line the index knows. load() reads through BoundedFile capped at MaxFileSize.
 */
#include "ProfileStore.h"

#include "BoundedFile.h"

namespace ktv {
namespace {

// Leading bytes kept in m_bom when a file starts with them and written back first by bytes().
const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Trims only the blanks of isBlank; line breaks have already been cut off by fromBytes.
QByteArray trimmed(const QByteArray& text) {
    int begin = 0, end = int(text.size());
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only A-Z are lowered, matching sameName's rule for bytes above 127.
QByteArray asciiLowered(QByteArray text) {
    for (char& c : text)
        c = asciiLower(c);
    return text;
}

// Names compare in ASCII only: the files are in a local code page we do not know,
// and bytes above 127 must match exactly.
bool sameName(const char* a, int size, const QByteArray& b) {
    // Sizes must match first, which also keeps the loop inside both names.
    if (size != b.size())
        return false;
    for (int i = 0; i < size; ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool hasAny(const QByteArray& text, const char* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (text.contains(bytes[i]))
            return true;
    return false;
}

} // namespace

void ProfileStore::classify(Line& line) {
    const QByteArray& text = line.text;
    const int size = int(text.size());
    // A line that is neither a section nor a key stays Other with no '=' position.
    line.kind = LineKind::Other;
    line.equals = -1;
    int i = 0;
    while (i < size && isBlank(text[i]))
        ++i;
    int nameBegin = 0, nameEnd = 0;
    if (i < size && text[i] == '[') {
        // The header runs to the last ']'; a '[' line without one is neither
        // a section nor a key.
        const int close = int(text.lastIndexOf(']'));
        if (close <= i)
            return;
        line.kind = LineKind::Section;
        nameBegin = i + 1;
        nameEnd = close;
    } else {
        // The name ends at the first '=', so "a=b=c" has the name "a" and the value "b=c".
        const int eq = int(text.indexOf('='));
        if (eq < 0)
            return;
        line.kind = LineKind::Key;
        line.equals = eq;
        nameBegin = i;
        nameEnd = eq;
    }
    // Blanks around the name are dropped: " VOL0.0 = 5" has the name "VOL0.0".
    while (nameBegin < nameEnd && isBlank(text[nameBegin]))
        ++nameBegin;
    while (nameEnd > nameBegin && isBlank(text[nameEnd - 1]))
        --nameEnd;
    line.nameBegin = nameBegin;
    line.nameEnd = nameEnd;
}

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
        classify(line);
        store.m_lines.push_back(std::move(line));
    }
    return store;
}

ProfileStore::LoadResult ProfileStore::load(const QString& path) {
    *this = ProfileStore();
    const BoundedFile::Result file = BoundedFile::read(path, MaxFileSize);
    switch (file.status) {
    case BoundedFile::Status::Ok:
        break;
    case BoundedFile::Status::NotFound:
        return {LoadStatus::NotFound, file.error};
    case BoundedFile::Status::Failed:
        return {LoadStatus::Failed, file.error};
    }
    *this = fromBytes(file.bytes);
    return {};
}

const ProfileStore::SectionIndex& ProfileStore::indexOf(const QByteArray& section) const {
    const QByteArray wanted = asciiLowered(trimmed(section));
    // Section names compare trimmed and ASCII case-insensitive; only the first section with that
    // name is indexed, and keys under a later repeat of it are not seen.
    if (m_index.valid && m_index.section == wanted)
        return m_index;
    m_index = SectionIndex();
    m_index.valid = true;
    m_index.section = wanted;
    Found& found = m_index.found;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const Line& line = m_lines[i];
        const char* name = line.text.constData() + line.nameBegin;
        const int nameSize = line.nameEnd - line.nameBegin;
        if (line.kind == LineKind::Section) {
            if (found.sectionLine >= 0)
                break; // the first section of that name ends here
            if (sameName(name, nameSize, wanted))
                found.sectionLine = i;
        } else if (line.kind == LineKind::Key && found.sectionLine >= 0) {
            // The last key line of the section, after which write() appends new keys.
            found.lastKeyLine = i;
            // The first of duplicate keys wins.
            const QByteArray lowered = asciiLowered(QByteArray(name, nameSize));
            if (!m_index.keys.contains(lowered))
                m_index.keys.insert(lowered, i);
        }
    }
    return m_index;
}

ProfileStore::Found ProfileStore::find(const QByteArray& section, const QByteArray& key) const {
    const SectionIndex& index = indexOf(section);
    Found found = index.found;
    // A key missing from the section gives -1.
    found.keyLine = index.keys.value(asciiLowered(trimmed(key)), -1);
    return found;
}

std::optional<QByteArray> ProfileStore::read(const QByteArray& section, const QByteArray& key) const {
    const Found found = find(section, key);
    if (found.keyLine < 0)
        return std::nullopt;
    const Line& line = m_lines[found.keyLine];
    QByteArray value = trimmed(line.text.mid(line.equals + 1));
    // One matching pair of quotes is stripped: '5' reads as 5, while "5 keeps its quote.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.mid(1, value.size() - 2);
    const int nul = int(value.indexOf('\0'));
    if (nul >= 0)
        value.truncate(nul);
    // The value is cut at its first NUL, then to MaxValueLength bytes.
    value.truncate(MaxValueLength);
    return value;
}

void ProfileStore::insertLine(int index, const QByteArray& text) {
    // A previous last line without an ending gets CrLf, so the new line is not joined onto it.
    if (index > 0 && m_lines[index - 1].end == LineEnd::None)
        m_lines[index - 1].end = LineEnd::CrLf;
    Line line;
    line.text = text;
    line.end = LineEnd::CrLf;
    classify(line);
    m_lines.insert(m_lines.begin() + index, std::move(line));
}

bool ProfileStore::write(const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    static const char lineBreaks[] = {'\r', '\n', '\0'};
    // A line break, NUL, '=' in the key or ']' in the section would make the written line classify
    // differently when it is read back.
    if (hasAny(section + key + value, lineBreaks, 3) || key.contains('=') || section.contains(']'))
        return false;
    // The index entry added below uses the key as given while lookups trim it, so an untrimmed or
    // empty name would be indexed under a name no lookup can reach.
    if (key.isEmpty() || section.isEmpty() || trimmed(key) != key || trimmed(section) != section)
        return false;

    const Found found = find(section, key);
    if (found.keyLine >= 0) {
        // Keep the key as spelt in the file and the blanks after '='.
        Line& line = m_lines[found.keyLine];
        // "VOL0.0 = 5" written with 7 becomes "VOL0.0 = 7"; everything after those blanks is
        // replaced.
        int valueStart = line.equals + 1;
        while (valueStart < line.text.size() && isBlank(line.text[valueStart]))
            ++valueStart;
        line.text = line.text.left(valueStart) + value;
        return true;
    }
    // New lines go after every line the index knows, so it stays right once told
    // about them.
    const QByteArray keyLine = key + '=' + value;
    int at = 0;
    if (found.sectionLine >= 0) {
        // Inserting here shifts only lines after the section's last key, none of which the index
        // holds.
        at = std::max(found.sectionLine, found.lastKeyLine) + 1;
        insertLine(at, keyLine);
    } else {
        // A blank line separates the new section from a non-blank last line.
        if (!m_lines.empty() && !trimmed(m_lines.back().text).isEmpty())
            insertLine(int(m_lines.size()), QByteArray());
        insertLine(int(m_lines.size()), '[' + section + ']');
        // find() has just indexed this section name, so the cached index now points at the new
        // header and grows with the key below.
        m_index.found.sectionLine = int(m_lines.size()) - 1;
        at = int(m_lines.size());
        insertLine(at, keyLine);
    }
    m_index.found.lastKeyLine = at;
    m_index.keys.insert(asciiLowered(key), at);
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
