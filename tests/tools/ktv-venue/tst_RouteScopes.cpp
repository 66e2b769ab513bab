// Which scope and room a request asks of its token, and whether a token has them.

#include "tools/ktv-venue/RouteScopes.h"

#include <QTest>

using namespace ktv::venue;

// Each row builds a token from a scope and a room list, lets permissionFor work out what the
// method, path and body need, and checks which refusal refusalFor returns.
class tst_RouteScopes : public QObject {
    Q_OBJECT
private slots:
    void refusal_data();
    void refusal();
};

void tst_RouteScopes::refusal_data() {
    QTest::addColumn<int>("scope"); // of the token
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("refusal");
    const int read = int(Scope::Read), operate = int(Scope::Operate), admin = int(Scope::Admin);
    // Scope marks a token whose scope is too low; Room marks one whose scope is high enough but
    // which is not allowed in that room.
    const int none = int(Refusal::None), scope = int(Refusal::Scope), room = int(Refusal::Room);
    // The room name appears in the path as it is, with its space and non-ASCII characters.
    const QString settings = "/api/v1/rooms/302 大包/settings";
    const QStringList own{"301", "302 大包"};
    QTest::newRow("read: rooms") << read << QStringList() << "GET"
                                 << "/api/v1/rooms" << QByteArray() << none;
    // HEAD needs only Read, as GET does.
    QTest::newRow("read: HEAD") << read << QStringList() << "HEAD"
                                << "/api/v1/rooms/301" << QByteArray() << none;
    QTest::newRow("read: events") << read << QStringList() << "GET"
                                  << "/api/v1/events" << QByteArray() << none;
    // A read token may not change anything in any room.
    QTest::newRow("read: live edit") << read << QStringList() << "PATCH" << settings << QByteArray("{}")
                                     << scope;
    QTest::newRow("read: mute") << read << QStringList() << "POST"
                                << "/api/v1/rooms/301/mute" << QByteArray() << scope;
    QTest::newRow("operate: live edit, own room")
        << operate << own << "PATCH" << settings << QByteArray() << none;
    QTest::newRow("operate: live edit, other room") << operate << own << "PATCH"
                                                    << "/api/v1/rooms/303/settings" << QByteArray() << room;
    // Room names must match exactly: 302 is not 302 大包.
    QTest::newRow("operate: room names are exact") << operate << own << "PATCH"
                                                   << "/api/v1/rooms/302/settings" << QByteArray() << room;
    // An operate token with an empty room list may act in every room.
    QTest::newRow("operate without rooms: every room")
        << operate << QStringList() << "PATCH"
        << "/api/v1/rooms/303/settings" << QByteArray() << none;
    QTest::newRow("operate: volume") << operate << own << "POST"
                                     << "/api/v1/rooms/301/volume" << QByteArray() << none;
    // A GET needs only Read, so the token's room list does not limit it.
    QTest::newRow("operate: read other room's state") << operate << own << "GET"
                                                      << "/api/v1/rooms/303" << QByteArray() << none;
    // An upload whose JSON body is exactly {"preset": "reference"} recalls the room's reference
    // and needs only Operate in one of the token's own rooms.
    QTest::newRow("operate: recall of the reference")
        << operate << own << "POST"
        << "/api/v1/rooms/301/upload" << QByteArray(R"({"preset": "reference"})") << none;
    QTest::newRow("operate: recall in another room")
        << operate << own << "POST"
        << "/api/v1/rooms/303/upload" << QByteArray(R"({"preset": "reference"})") << room;
    // Any other upload body, such as a preset file, is refused to Operate; only admin passes, as
    // the admin row shows.
    QTest::newRow("operate: upload of a preset")
        << operate << own << "POST"
        << "/api/v1/rooms/301/upload" << QByteArray("[Main]\r\nType=X\r\n") << scope;
    // A single extra member turns the recall into a full upload.
    QTest::newRow("operate: reference and more")
        << operate << own << "POST"
        << "/api/v1/rooms/301/upload" << QByteArray(R"({"preset": "reference", "x": 1})") << scope;
    QTest::newRow("operate: an unknown method") << operate << own << "DELETE"
                                                << "/api/v1/rooms/301" << QByteArray() << scope;
    // Methods and routes not in the table are refused by scope to Operate, while admin passes
    // them.
    QTest::newRow("operate: a route not in the table") << operate << own << "POST"
                                                       << "/api/v1/rooms/301/other" << QByteArray() << scope;
    QTest::newRow("admin: upload anywhere") << admin << QStringList() << "POST"
                                            << "/api/v1/rooms/303/upload" << QByteArray("x") << none;
    QTest::newRow("admin: anything") << admin << QStringList() << "DELETE"
                                     << "/api/v1/rooms" << QByteArray() << none;
}

void tst_RouteScopes::refusal() {
    QFETCH(int, scope);
    QFETCH(QStringList, rooms);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, refusal);
    const Token token{"t", {}, Scope(scope), rooms, 1};
    // permissionFor takes the method as a std::string and the path and body as Qt types.
    QCOMPARE(int(refusalFor(token, permissionFor(method.toStdString(), path, body))), refusal);
}

QTEST_GUILESS_MAIN(tst_RouteScopes)
#include "tst_RouteScopes.moc"
