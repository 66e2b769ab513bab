/*
 * Plain char arrays rather than QStrings, so each caller wraps one in QString::fromLatin1 before
 * filling its placeholders. The command-line and file messages go to standard error behind
 * ProgramPrefix, through main's refuse, and exit with status 2. The API texts end up as the text
 * of a JSON error body or as a field of an answer.
 */
#pragma once

namespace ktv::venue {

// Every text ktv-venue's own code writes, in one place: its messages on standard error and
// the error texts of its HTTP API. They are English: the API's readers are programs and
// the people who write them. What the core says (preset messages) comes from
// core/texts/Texts.h. "%1".. are filled in with QString::arg.

inline constexpr char ProgramPrefix[] = "ktv-venue: ";

// Printed to standard output, with exit status 0, on --help or -h, wherever that flag stands on
// the command line. The options after it are then ignored. The exit statuses it lists are main's
// ExitOk, ExitCannotListen and ExitUsage.
inline constexpr char Usage[] =
    "usage: ktv-venue --rooms ROOMS-FILE [--listen HOST:PORT] [--tokens TOKENS-FILE]\n"
    "                 [--audit AUDIT-FILE]\n"
    "Holds the processor of every room of ROOMS-FILE and serves their state and their\n"
    "settings over HTTP/JSON (/api/v1/rooms, /healthz), their changes as an event stream\n"
    "(/api/v1/events).\n"
    "\n"
    "  --rooms FILE        the rooms: one section per room, with its port and reference\n"
    "  --listen HOST:PORT  the address to serve on (default 127.0.0.1:8470; [::1]:PORT for\n"
    "                      IPv6; port 0: any free port); beyond loopback only with --tokens\n"
    "  --tokens FILE       the bearer tokens every /api/v1 request must carry, with their\n"
    "                      scopes (read, operate, admin); readable by its owner only\n"
    "  --audit FILE        append a JSON line to FILE for each setting written and each\n"
    "                      room going offline or online\n"
    "  --version           print the program's name and version\n"
    "  --help              show this text\n"
    "\n"
    "Prints \"listening on http://HOST:PORT\" once it serves. Exit status: 0 stopped\n"
    "(SIGINT, SIGTERM), 1 the address could not be taken, 2 a wrong command line, or a\n"
    "rooms, tokens or audit file refused.\n";

// --- the command line
inline constexpr char UnknownOption[] = "unknown option %1";
// Also given when the value of --watch-interval is not a whole number of at least 1.
inline constexpr char OptionNeedsValue[] = "%1 needs a value";
inline constexpr char RoomsOptionMissing[] = "--rooms ROOMS-FILE is required";
// %1 is the --listen text as typed; it is refused when ListenAddress::parse yields nothing.
inline constexpr char BadListenAddress[] =
    "--listen %1: not HOST:PORT (an IP address or localhost, a port 0..65535)";
// Given only after the address has parsed, and only when no --tokens file was named.
inline constexpr char NotLoopback[] =
    "--listen %1: listening beyond loopback needs --tokens TOKENS-FILE; or use 127.0.0.1, [::1] or localhost";
// The one message that exits with 1 rather than 2: bind returned a negative port.
inline constexpr char CannotListen[] = "cannot listen on %1";
inline constexpr char ListeningOn[] = "listening on %1";
// %1 is the audit file's path, %2 the reason the audit log reports for the failed open.
inline constexpr char AuditUnopenable[] = "cannot open the audit file %1: %2";

// --- the rooms file
inline constexpr char RoomsFileUnreadable[] = "cannot read the rooms file: %1";
// %1 is a byte count; the file is refused before its lines are looked at.
inline constexpr char RoomsFileTooLarge[] = "the file is larger than %1 bytes: no rooms file";
inline constexpr char NotUtf8[] = "the line is not UTF-8 text";
inline constexpr char NoRooms[] = "the file names no room: each room is a section [NAME] with a port = line";
inline constexpr char EmptyRoomName[] = "a room needs a name between the brackets";
inline constexpr char BadRoomName[] = "the room name %1 holds a '/' or a control character";
// %2 is the line number of the room's first section, so both places can be found.
inline constexpr char DuplicateRoom[] = "room %1 is named twice (first on line %2)";
inline constexpr char KeyOutsideRoom[] = "%1 stands before the first room's [NAME]";
inline constexpr char NotALine[] = "neither [ROOM], KEY = VALUE nor a comment";
inline constexpr char UnknownKey[] =
    "unknown key %1 (a room takes port, reference, guest.keys and guest.KEY)";
inline constexpr char DuplicateKey[] = "%1 is given twice for room %2";
inline constexpr char EmptyValue[] = "%1 needs a value";
// Each room needs a port of its own; %2 names the room that took it first.
inline constexpr char SharedPort[] = "port %1 is room %2's already";
inline constexpr char PortMissing[] = "room %1 has no port = line";
// ReferenceMissing is one of the texts that can fill %2.
inline constexpr char ReferenceRefused[] = "the reference preset %1 cannot be used: %2";
inline constexpr char ReferenceMissing[] = "no such file";

// --- the guest limits of a room (rooms file)
inline constexpr char GuestNoSuchSetting[] = "%1: no setting is named %2";
// %1 is the guest key, %2 its value as written, %3 the range the setting itself takes.
inline constexpr char GuestBadBounds[] = "%1 = %2: not LOW..HIGH, whole numbers with LOW <= HIGH within %3";
inline constexpr char GuestModeBounds[] =
    "%1: a mode takes no bounds (list it in guest.keys, or leave it out)";
inline constexpr char GuestKeyTwice[] = "%1 is named twice in guest.keys";

// --- the tokens file
inline constexpr char TokensFileUnreadable[] = "cannot read the tokens file: %1";
// The four texts after it describe one permission the file grants beyond its owner, each phrased
// to follow the "but".
inline constexpr char TokensFileOpen[] = "the tokens file must be its owner's alone, but %1: chmod 600 it";
inline constexpr char TokensGroupReads[] = "its group may read it";
inline constexpr char TokensGroupWrites[] = "its group may write it";
inline constexpr char TokensOthersRead[] = "others may read it";
inline constexpr char TokensOthersWrite[] = "others may write it";
inline constexpr char NoTokens[] =
    "the file names no token: each token is a section [NAME] with token = and scope = lines";
inline constexpr char EmptyTokenName[] = "a token needs a name between the brackets";
inline constexpr char DuplicateToken[] = "token %1 is named twice (first on line %2)";
inline constexpr char KeyOutsideToken[] = "%1 stands before the first token's [NAME]";
inline constexpr char UnknownTokenKey[] = "unknown key %1 (a token takes token, scope and rooms)";
inline constexpr char DuplicateTokenKey[] = "%1 is given twice for token %2";
inline constexpr char TokenKeyMissing[] = "token %1 has no %2 = line";
inline constexpr char WeakSecret[] = "token %1: a secret needs at least %2 characters, none of them a space";
inline constexpr char SharedSecret[] = "token %1 has the secret of token %2";
inline constexpr char UnknownScope[] = "scope %1 is none of read, operate, admin";
inline constexpr char EmptyTokenRoom[] = "a room of the list has no name";
inline constexpr char RoomsNeedOperate[] = "token %1: rooms = applies to an operate token only";
// main fills %1 with the token's name and %2 with the room. It puts "PATH:LINE: " of the token's
// section before the text.
inline constexpr char TokenUnknownRoom[] = "token %1 names room %2, which the rooms file does not list";

// --- how a write ended, in the API's answer to it
inline constexpr char OutcomeAcknowledged[] = "acknowledged";
// These words name how a write ended, in the API's answer to that write, not an HTTP error text.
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
// The verbs' refusals pair a field name with what it takes; TakesOneOf, TakesSwitch and
// TakesNumber below are phrases in that same form.
inline constexpr char BadVerbField[] = "a field of the request is missing or wrong";
inline constexpr char UnknownSetting[] = "unknown setting key";
inline constexpr char ValueOutOfRange[] = "the value is not one the setting takes";
inline constexpr char TakesOneOf[] = "one of %1";
inline constexpr char TakesSwitch[] = "0 or 1 (false or true)";
inline constexpr char TakesNumber[] = "a whole number 0..%1";
inline constexpr char RoomOffline[] = "the room's processor is offline: nothing was written";
// The server's error handler fills %1 with VenueServer::MaxBodySize (1048576) when the status is
// 413.
inline constexpr char BodyTooLarge[] = "the body is larger than %1 bytes";
// Used for every other refusal of the server itself that left the response body empty.
inline constexpr char BadRequest[] = "bad request";
// Sent with 503 by a worker still waiting for the API's answer once stop() has begun.
inline constexpr char ShuttingDown[] = "the service is stopping";
inline constexpr char TokenNeeded[] = "a valid token is needed: Authorization: Bearer TOKEN";
inline constexpr char TooManyFailures[] =
    "too many failed authentications from this address; try again later";
// %1 is the per-address connection limit.
inline constexpr char TooManyConnections[] = "more than %1 open connections from this address";
inline constexpr char ForeignOrigin[] = "a request from another origin is refused";
inline constexpr char ScopeTooNarrow[] = "the token's scope does not allow this request";
inline constexpr char RoomNotAllowed[] = "the token may not act on this room";
inline constexpr char NestedTooDeep[] = "the body's JSON is nested deeper than %1 levels";
inline constexpr char GuestKeyRefused[] = "the room's guest limits do not allow this setting";
inline constexpr char GuestValueRefused[] = "the value is outside the room's guest limits";
// %1 is the number of streams already open.
inline constexpr char TooManyStreams[] = "%1 event streams are open already: try again later";

} // namespace ktv::venue
