/*
 * Reads a venue's rooms file and checks it into one RoomConfig per section, loading each room's
 * reference preset as its section ends. parse walks IniLines in order, keeping per-section flags
 * for the keys already given; a section header first finishes the previous room and then opens a
 * new one. Once any refusal is recorded, no further line is looked at, and the result holds the
 * refusal together with whatever rooms had been gathered by then.
 */
#include "RoomsFile.h"

#include "core/link/PortMap.h"
#include "core/presets/BoundedFile.h"
#include "core/presets/PresetFile.h"
#include "IniLines.h"
#include "VenueTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ktv::venue {

namespace {

bool hasControlCharacter(const QString& text) {
    return PortMap::controlCharacter(text).has_value();
}

} // namespace

RoomsFile RoomsFile::read(const QString& path) {
    const BoundedFile::Result file = BoundedFile::read(path, MaxFileSize);
    if (!file.ok()) {
        RoomsFile refused;
        refused.fail(0, QString::fromLatin1(RoomsFileUnreadable).arg(file.error));
        return refused;
    }
    // Reference paths are resolved against the rooms file's own folder, not the working directory.
    return parse(file.bytes, QFileInfo(path).absolutePath());
}

RoomsFile RoomsFile::parse(const QByteArray& bytes, const QString& folder) {
    RoomsFile file;
    const IniLines ini(bytes);
    // These flags belong to the section being read and are cleared at each new header.
    bool portGiven = false, referenceGiven = false;
    QStringList guestGiven;
    for (const IniLines::Line& line : ini.lines()) {
        // Stopping at the first refusal keeps the reported line the earliest fault found.
        if (!file.ok())
            break;
        const int number = line.number;
        if (line.section) {
            // The previous room is finished before this header is checked, so its missing port or
            // bad reference is reported first.
            if (!file.m_rooms.empty())
                file.finishRoom(folder);
            if (!file.ok())
                break;
            const QString& name = line.name;
            if (name.isEmpty()) {
                file.fail(number, QString::fromLatin1(EmptyRoomName));
                break;
            }
            // A room is reached as /api/v1/rooms/NAME: a '/' would cut its name there.
            if (name.contains('/') || hasControlCharacter(name)) {
                file.fail(number, QString::fromLatin1(BadRoomName).arg(name));
                break;
            }
            // Names compare without regard to case: "302A" after "302a" is refused, naming the
            // earlier section's line.
            for (const RoomConfig& room : file.m_rooms)
                if (room.name.compare(name, Qt::CaseInsensitive) == 0)
                    file.fail(number, QString::fromLatin1(DuplicateRoom).arg(name).arg(room.line));
            // The room is added even after a duplicate refusal; the loop then stops at the next
            // line.
            file.m_rooms.push_back(RoomConfig{name, {}, {}, nullptr, number, 0, {}});
            portGiven = referenceGiven = false;
            guestGiven.clear();
            continue;
        }
        const QString& key = line.name;
        const QString& value = line.value;
        if (file.m_rooms.empty()) {
            file.fail(number, QString::fromLatin1(KeyOutsideRoom).arg(key));
            break;
        }
        RoomConfig& room = file.m_rooms.back();
        // Each guest key may appear once per section (compared as written); GuestLimits::take
        // checks the value and returns a refusal text, if any.
        if (key.startsWith(QLatin1String("guest."))) {
            if (guestGiven.contains(key))
                file.fail(number, QString::fromLatin1(DuplicateKey).arg(key, room.name));
            else if (const std::optional<QString> refused = room.guest.take(key, value))
                file.fail(number, *refused);
            guestGiven << key;
            continue;
        }
        // given points at this section's flag for the key, or is null for a key the file does not
        // know.
        bool* given = key == QLatin1String("port")        ? &portGiven
                      : key == QLatin1String("reference") ? &referenceGiven
                                                          : nullptr;
        if (!given) {
            file.fail(number, QString::fromLatin1(UnknownKey).arg(key));
        } else if (*given) {
            file.fail(number, QString::fromLatin1(DuplicateKey).arg(key, room.name));
        } else if (value.isEmpty() || hasControlCharacter(value)) {
            file.fail(number, QString::fromLatin1(EmptyValue).arg(key));
        } else {
            // Two links on one port would take each other's answers.
            if (given == &portGiven)
                for (const RoomConfig& other : file.m_rooms)
                    if (&other != &room && other.port == value)
                        file.fail(number, QString::fromLatin1(SharedPort).arg(value, other.name));
            *given = true;
            (given == &portGiven ? room.port : room.referencePath) = value;
            if (given == &referenceGiven)
                room.referenceLine = number;
        }
    }
    // A line IniLines itself could not read is reported with its own line number and reason.
    if (ini.badLine() > 0)
        file.fail(ini.badLine(), ini.badReason());
    // The last section has no header after it, so it is finished here.
    if (file.ok() && !file.m_rooms.empty())
        file.finishRoom(folder);
    // A file with no section at all is refused as a whole.
    if (file.ok() && file.m_rooms.empty())
        file.fail(0, QString::fromLatin1(NoRooms));
    return file;
}

// A room without a port is refused on its header's line; a room without a reference needs nothing
// loaded.
void RoomsFile::finishRoom(const QString& folder) {
    RoomConfig& room = m_rooms.back();
    if (room.port.isEmpty()) {
        fail(room.line, QString::fromLatin1(PortMissing).arg(room.name));
        return;
    }
    if (room.referencePath.isEmpty())
        return;
    const QString path = QDir(folder).absoluteFilePath(room.referencePath);
    auto reference = std::make_shared<PanelState>();
    const PresetResult loaded = ImportPresetFile(*reference, path);
    // A missing reference file gets its own text, while any other refusal's text is collapsed onto
    // one line; both are reported on the reference line.
    if (!loaded.ok()) {
        const QString why = loaded.status == PresetResult::FileMissing ? QString::fromLatin1(ReferenceMissing)
                                                                       : refusalText(loaded);
        fail(room.referenceLine,
             QString::fromLatin1(ReferenceRefused).arg(room.referencePath, why.simplified()));
        return;
    }
    room.reference = std::move(reference);
}

} // namespace ktv::venue
