#pragma once

#include <optional>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace ktv {

// A private-profile (INI) text file held in memory as raw bytes, read and written
// with the rules Windows' private-profile functions follow, so files written by
// other tools and by hand keep working and keep their look:
//  - section and key names match without regard to ASCII case and surrounding blanks;
//  - the first of duplicate sections, and within it the first of duplicate keys, wins;
//  - a line without '=' is no key; a line "[name]" starts a section;
//  - a value is read without surrounding blanks and without one pair of matching
//    surrounding quotes, cut at a NUL byte and at MaxValueLength bytes;
//  - a key present with an empty value is told apart from a missing key;
//  - a write replaces the value of an existing key where it stands, adds a new key
//    after the last key line of its section and a new section at the end; every
//    other line stays byte for byte and new text ends its lines with CRLF.
// Lines may end with CRLF, LF or CR alone. A UTF-8 byte order mark before the
// first line is skipped when reading and kept when writing.
class ProfileStore {
public:
    // The platform reader fills a 250-byte buffer, one byte of which is the NUL.
    static constexpr int MaxValueLength = 249;
    // A preset file is a few kilobytes; anything this large is not one.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    enum class LoadStatus { Ok, NotFound, Failed };
    struct LoadResult {
        LoadStatus status = LoadStatus::Ok;
        QString error; // why, in plain words, when not Ok
        bool ok() const { return status == LoadStatus::Ok; }
    };

    ProfileStore() = default; // an empty file
    static ProfileStore fromBytes(const QByteArray& bytes);

    // Reads the whole file at once. On failure the store is left empty.
    // NotFound: no such file; Failed: a folder, not a regular file, unreadable,
    // larger than MaxFileSize, or an error while reading.
    LoadResult load(const QString& path);

    // The value of `key` in `section`; nullopt when the section or key is missing.
    std::optional<QByteArray> read(const QByteArray& section, const QByteArray& key) const;

    // Sets `key` in `section` to `value`. False (nothing changed) for names or a
    // value that cannot be written as one line: a line break or NUL anywhere, an empty
    // name, '=' in the key, ']' in the section, surrounding blanks on a name.
    bool write(const QByteArray& section, const QByteArray& key, const QByteArray& value);

    // The whole file as it would be saved.
    QByteArray bytes() const;

private:
    enum class LineEnd : unsigned char { None, CrLf, Lf, Cr };
    enum class LineKind : unsigned char { Other, Section, Key };
    struct Line {
        QByteArray text; // without its line end
        LineEnd end = LineEnd::None;
        // What the line is, worked out once: the trimmed name lies in
        // text[nameBegin, nameEnd); `equals` is the position of '=' in a key line.
        LineKind kind = LineKind::Other;
        int nameBegin = 0, nameEnd = 0, equals = -1;
    };
    struct Found {
        int sectionLine = -1; // header of the first matching section
        int keyLine = -1;     // first matching key line in it
        int lastKeyLine = -1; // last key line of that section, when the key is missing
    };

    // Where the keys of one section are: a preset read or save asks for 212 keys of
    // the same section, which would otherwise scan the file 212 times.
    struct SectionIndex {
        bool valid = false;
        QByteArray section;          // lower-case name it was built for
        Found found;                 // sectionLine and lastKeyLine
        QHash<QByteArray, int> keys; // lower-case key name -> first key line
    };

    static void classify(Line& line);
    const SectionIndex& indexOf(const QByteArray& section) const;
    Found find(const QByteArray& section, const QByteArray& key) const;
    void insertLine(int index, const QByteArray& text);

    QByteArray m_bom; // kept as found at the start of the file
    std::vector<Line> m_lines;
    mutable SectionIndex m_index; // rebuilt when another section is asked for or lines move
};

} // namespace ktv
