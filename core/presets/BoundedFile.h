#pragma once

#include <QByteArray>
#include <QString>

namespace ktv {

// A small text file that a user names (a preset, a ports file), read whole at once,
// and only when it is what it claims to be: a pipe or a device (/dev/zero, a FIFO
// nobody writes to) would never end or block for ever, and a huge file would take
// all memory.
class BoundedFile {
public:
    enum class Status { Ok, NotFound, Failed };
    struct Result {
        Status status = Status::Ok;
        QString error; // why, in plain words, when not Ok
        QByteArray bytes;
        bool ok() const { return status == Status::Ok; }
    };

    // NotFound: no such file; Failed: a folder, not a regular file, a name that leads
    // round in symbolic links, unreadable, larger than `maxSize` bytes, or an error
    // while reading.
    static Result read(const QString& path, qint64 maxSize);
};

} // namespace ktv
