#pragma once

#include "core/params/PanelState.h"
#include "FileRefusal.h"
#include "GuestLimits.h"

#include <memory>
#include <QByteArray>
#include <QString>
#include <vector>

namespace ktv::venue {

// One room of a rooms file: its name (the section's), its processor's port and the
// preset it is meant to hold, if any.
struct RoomConfig {
    QString name;
    QString port;                                // a device path, COMn or tcp://HOST:PORT
    QString referencePath;                       // the reference preset as given (empty: none)
    std::shared_ptr<const PanelState> reference; // its settings, loaded
    int line = 0;                                // of the section's header
    int referenceLine = 0;                       // of its reference = line
    GuestLimits guest;                           // what a token below admin may write
};

// The rooms of a venue, as the rooms file lists them (UTF-8, in the preset files' INI
// style):
//
//   [302 大包]
//   port = tcp://127.0.0.1:4001
//   reference = presets/302.txt
//   guest.keys = VOL0, VOL1, VOL2, MUTE, MusicMode
//   guest.VOL0 = 0..40
//
// One section per room, its name the room's; key `port` (required), `reference` (a
// preset file, relative to the rooms file's folder) and the guest limits (GuestLimits). Blank lines and lines
// starting with
// ';' or '#' are comments. A file with anything else is refused whole, naming the line.
class RoomsFile {
public:
    // A rooms file is a few kilobytes; anything this large is not one.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // Reads and checks the file `path`, with every reference preset it names.
    static RoomsFile read(const QString& path);
    // Checks `bytes`, reference presets taken relative to `folder`.
    static RoomsFile parse(const QByteArray& bytes, const QString& folder);

    bool ok() const { return !m_refusal.refused(); }
    // Why the file was refused, and on which line (0: the file as a whole).
    const QString& error() const { return m_refusal.reason(); }
    int errorLine() const { return m_refusal.line(); }
    // "FILE:LINE: reason" (or "FILE: reason").
    QString errorText(const QString& path) const { return m_refusal.text(path); }

    const std::vector<RoomConfig>& rooms() const { return m_rooms; }

private:
    void fail(int line, const QString& reason) { m_refusal.fail(line, reason); }
    // The section just ended: checks it is whole and loads its reference.
    void finishRoom(const QString& folder);

    std::vector<RoomConfig> m_rooms;
    FileRefusal m_refusal;
};

} // namespace ktv::venue
