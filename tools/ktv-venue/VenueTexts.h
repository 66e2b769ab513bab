#pragma once

namespace ktv::venue {

// Every text ktv-venue's own code writes, in one place: its messages on standard error and
// the error texts of its HTTP API. They are English: the API's readers are programs and
// the people who write them. What the core says (preset messages) comes from
// core/texts/Texts.h. "%1".. are filled in with QString::arg.

inline constexpr char ProgramPrefix[] = "ktv-venue: ";

inline constexpr char Usage[] =
    "usage: ktv-venue --rooms ROOMS-FILE [--listen HOST:PORT] [--audit AUDIT-FILE]\n"
    "Holds the processor of every room of ROOMS-FILE and serves their state and their\n"
    "settings over HTTP/JSON (/api/v1/rooms, /healthz), their changes as an event stream\n"
    "(/api/v1/events).\n"
    "\n"
    "  --rooms FILE        the rooms: one section per room, with its port and reference\n"
    "  --listen HOST:PORT  the address to serve on (default 127.0.0.1:8470; [::1]:PORT for\n"
    "                      IPv6; port 0: any free port); loopback only\n"
    "  --audit FILE        append a JSON line to FILE for each setting written and each\n"
    "                      room going offline or online\n"
    "  --version           print the program's name and version\n"
    "  --help              show this text\n"
    "\n"
    "Prints \"listening on http://HOST:PORT\" once it serves. Exit status: 0 stopped\n"
    "(SIGINT, SIGTERM), 1 the address could not be taken, 2 a wrong command line, rooms file or audit "
    "file.\n";

// --- the command line
inline constexpr char UnknownOption[] = "unknown option %1";
inline constexpr char OptionNeedsValue[] = "%1 needs a value";
inline constexpr char RoomsOptionMissing[] = "--rooms ROOMS-FILE is required";
inline constexpr char BadListenAddress[] =
    "--listen %1: not HOST:PORT (an IP address or localhost, a port 0..65535)";
inline constexpr char NotLoopback[] =
    "--listen %1: listening beyond loopback needs a tokens file, which this version cannot take yet; "
    "use 127.0.0.1, [::1] or localhost";
inline constexpr char CannotListen[] = "cannot listen on %1";
inline constexpr char ListeningOn[] = "listening on %1";
inline constexpr char AuditUnopenable[] = "cannot open the audit file %1: %2";

// --- the rooms file
inline constexpr char RoomsFileUnreadable[] = "cannot read the rooms file: %1";
inline constexpr char RoomsFileTooLarge[] = "the file is larger than %1 bytes: no rooms file";
inline constexpr char NotUtf8[] = "the line is not UTF-8 text";
inline constexpr char NoRooms[] = "the file names no room: each room is a section [NAME] with a port = line";
inline constexpr char EmptyRoomName[] = "a room needs a name between the brackets";
inline constexpr char BadRoomName[] = "the room name %1 holds a '/' or a control character";
inline constexpr char DuplicateRoom[] = "room %1 is named twice (first on line %2)";
inline constexpr char KeyOutsideRoom[] = "%1 stands before the first room's [NAME]";
inline constexpr char NotALine[] = "neither [ROOM], KEY = VALUE nor a comment";
inline constexpr char UnknownKey[] = "unknown key %1 (a room takes port and reference)";
inline constexpr char DuplicateKey[] = "%1 is given twice for room %2";
inline constexpr char EmptyValue[] = "%1 needs a value";
inline constexpr char SharedPort[] = "port %1 is room %2's already";
inline constexpr char PortMissing[] = "room %1 has no port = line";
inline constexpr char ReferenceRefused[] = "the reference preset %1 cannot be used: %2";
inline constexpr char ReferenceMissing[] = "no such file";

// --- how a write ended, in the API's answer to it
inline constexpr char OutcomeAcknowledged[] = "acknowledged";
inline constexpr char OutcomeRefused[] = "refused";
inline constexpr char OutcomeLinkLost[] = "link lost";
inline constexpr char OutcomeOffline[] = "offline";
inline constexpr char OutcomeUnchanged[] = "unchanged";

// --- the HTTP API's errors
inline constexpr char NoSuchRoute[] = "no such resource";
inline constexpr char MethodNotAllowed[] = "method not allowed here";
inline constexpr char NoSuchRoom[] = "no such room";
inline constexpr char BadJson[] = "the body is not JSON: %1";
inline constexpr char NotAnObject[] = "the body must be a JSON object of setting keys and values";
inline constexpr char NoSettings[] = "the body names no setting";
inline constexpr char UnknownSetting[] = "unknown setting key";
inline constexpr char ValueOutOfRange[] = "the value is not one the setting takes";
inline constexpr char TakesOneOf[] = "one of %1";
inline constexpr char TakesSwitch[] = "0 or 1 (false or true)";
inline constexpr char TakesNumber[] = "a whole number 0..%1";
inline constexpr char RoomOffline[] = "the room's processor is offline: nothing was written";
inline constexpr char BodyTooLarge[] = "the body is larger than %1 bytes";
inline constexpr char BadRequest[] = "bad request";
inline constexpr char ShuttingDown[] = "the service is stopping";
inline constexpr char TooManyStreams[] = "%1 event streams are open already: try again later";

} // namespace ktv::venue
