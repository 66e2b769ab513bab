// ktv-venue: every room's processor held by one program, their state and settings served
// over HTTP/JSON. Runs until stopped (SIGINT, SIGTERM).

#include "AuditLog.h"
#include "core/texts/Console.h"
#include "EventHub.h"
#include "EventStream.h"
#include "KtvVersion.h"
#include "ListenAddress.h"
#include "RequestGuard.h"
#include "RoomEvents.h"
#include "RoomsFile.h"
#include "TokensFile.h"
#include "ui/main/StopRequests.h"
#include "VenueApi.h"
#include "VenueRoom.h"
#include "VenueServer.h"
#include "VenueTexts.h"

#include <algorithm>
#include <memory>
#include <QCoreApplication>
#include <QStringList>
#include <vector>

using namespace ktv;

namespace {

// 1 only when the listen address cannot be bound; every refused option or file gives 2.
constexpr int ExitOk = 0;
constexpr int ExitCannotListen = 1;
constexpr int ExitUsage = 2;

// Not in the help: the tests shorten the watch's pace with it, so that a round of it
// takes a second or two instead of half a minute.
const QLatin1String WatchIntervalOption("--watch-interval");
// Not in the help, for tests only: a loopback client is limited as a remote one (failed
// authentications, connections per address), so that the limits can be tried on loopback.
const QLatin1String LoopbackIsRemoteOption("--loopback-is-remote");

// Writes the message behind the program prefix on standard error and hands back the usage status,
// so that a caller can return it directly.
int refuse(const QString& message) {
    Console::write(Console::Error, QString::fromLatin1(venue::ProgramPrefix) + message + '\n');
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ktv-venue"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version));

    // --listen falls back to DefaultListen when it is not given.
    QString roomsPath, tokensPath, auditPath, listen = QString::fromLatin1(venue::DefaultListen);
    LinkTimings timings;
    venue::GuardOptions guarding;
    const QStringList args = QCoreApplication::arguments();
    // Options are read in order, so --help or --version stops the parse only once it is reached.
    // An unknown option before it is refused first.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            Console::write(Console::Output, QString::fromLatin1(venue::Usage));
            return ExitOk;
        }
        if (arg == QLatin1String("--version")) {
            Console::write(Console::Output,
                           QStringLiteral("ktv-venue %1\n").arg(QString::fromLatin1(Version)));
            return ExitOk;
        }
        // A flag without a value, so it is checked before the value-taking options.
        if (arg == LoopbackIsRemoteOption) {
            guarding.loopbackIsRemote = true;
            continue;
        }
        // Anything else that is not one of the value-taking options is refused, including a bare
        // value.
        if (arg != QLatin1String("--rooms") && arg != QLatin1String("--listen") &&
            arg != QLatin1String("--tokens") && arg != QLatin1String("--audit") && arg != WatchIntervalOption)
            return refuse(QString::fromLatin1(venue::UnknownOption).arg(arg));
        // An option standing last, with no value after it, is refused rather than read past the
        // end.
        if (i + 1 >= args.size())
            return refuse(QString::fromLatin1(venue::OptionNeedsValue).arg(arg));
        // The value is consumed here, so it is never itself taken for an option. For the four file
        // and address options, the last occurrence wins.
        const QString value = args[++i];
        if (arg == WatchIntervalOption) {
            bool number = false;
            timings.watchInterval = value.toInt(&number);
            if (!number || timings.watchInterval < 1)
                return refuse(QString::fromLatin1(venue::OptionNeedsValue).arg(arg));
            continue;
        }
        (arg == QLatin1String("--rooms")    ? roomsPath
         : arg == QLatin1String("--tokens") ? tokensPath
         : arg == QLatin1String("--audit")  ? auditPath
                                            : listen) = value;
    }
    // Checks run in this order: rooms named, address well formed, beyond loopback only with
    // tokens, then the files are read. The first failure is reported alone.
    if (roomsPath.isEmpty())
        return refuse(QString::fromLatin1(venue::RoomsOptionMissing));
    const std::optional<venue::ListenAddress> address = venue::ListenAddress::parse(listen);
    if (!address)
        return refuse(QString::fromLatin1(venue::BadListenAddress).arg(listen));
    // Without a tokens file, the guard has no tokens, so only a loopback address is allowed.
    if (!address->isLoopback() && tokensPath.isEmpty())
        return refuse(QString::fromLatin1(venue::NotLoopback).arg(listen));
    const venue::RoomsFile rooms = venue::RoomsFile::read(roomsPath);
    if (!rooms.ok())
        return refuse(rooms.errorText(roomsPath));
    if (!tokensPath.isEmpty()) {
        // Shared because the guard options keep the tokens after this scope ends.
        auto tokens = std::make_shared<venue::TokensFile>(venue::TokensFile::read(tokensPath));
        if (!tokens->ok())
            return refuse(tokens->errorText(tokensPath));
        // Every room a token lists must be a room of the rooms file. The first unknown one refuses
        // start-up, naming the token's line.
        for (const venue::Token& token : tokens->tokens())
            for (const QString& name : token.rooms)
                if (std::none_of(rooms.rooms().begin(), rooms.rooms().end(),
                                 [&](const venue::RoomConfig& room) { return room.name == name; }))
                    return refuse(QStringLiteral("%1:%2: ").arg(tokensPath).arg(token.line) +
                                  QString::fromLatin1(venue::TokenUnknownRoom).arg(token.name, name));
        guarding.tokens = std::move(tokens);
    }

    // An audit log that is never opened stays closed. The rooms are then not followed, and the API
    // is given no audit.
    venue::AuditLog audit;
    if (!auditPath.isEmpty() && !audit.open(auditPath))
        return refuse(QString::fromLatin1(venue::AuditUnopenable).arg(auditPath, audit.errorString()));

    venue::VenueApi api;
    // `held` owns the rooms for all of main. The API and the events get the raw pointers, which
    // stay valid until main returns.
    std::vector<std::unique_ptr<venue::VenueRoom>> held;
    std::vector<venue::VenueRoom*> listed;
    for (const venue::RoomConfig& config : rooms.rooms()) {
        held.push_back(std::make_unique<venue::VenueRoom>(config, timings));
        listed.push_back(held.back().get());
    }
    api.setRooms(listed);
    venue::EventHub hub;
    venue::RoomEvents events(hub, listed);
    venue::EventStream stream(events);
    if (audit.isOpen()) {
        for (venue::VenueRoom* room : listed)
            audit.follow(*room);
        api.setAudit(&audit);
        // Audit health changes are published on the event stream under the name "audit".
        QObject::connect(
            &audit, &venue::AuditLog::healthChanged, &events,
            [&events](const QJsonObject& health) { events.publish(QStringLiteral("audit"), health); });
    }

    venue::RequestGuard guard(guarding);
    venue::VenueServer server(api, guard);
    server.setEvents(&stream);
    // Bound before any room starts, so a taken address exits before any processor is contacted.
    const int port = server.bind(*address);
    if (port < 0) {
        Console::write(Console::Error, QString::fromLatin1(venue::ProgramPrefix) +
                                           QString::fromLatin1(venue::CannotListen).arg(listen) + '\n');
        return ExitCannotListen;
    }
    // Rooms start their scans only once the address is held; the server's accepting thread starts
    // after them.
    for (venue::VenueRoom* room : listed)
        room->start();
    server.start();
    Console::write(Console::Output, QString::fromLatin1(venue::ListeningOn).arg(address->url(port)) + '\n');

    // SIGINT or SIGTERM quits the event loop; the server is stopped after exec returns, while the
    // rooms still exist.
    watchStopRequests([] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    // The rooms stay until every worker is done with the API.
    server.stop();
    return ExitOk;
}
