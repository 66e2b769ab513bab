// The tokens file: what a good file gives, every refusal with its line, the permissions
// it is refused for, and finding a token by its secret.

#include "tools/ktv-venue/TokensFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ktv::venue;

// Registers the permission flags so they can serve as a QTest data column.
Q_DECLARE_METATYPE(QFileDevice::Permissions)

namespace {

const QByteArray Good = "\xEF\xBB\xBF; the venue's tokens\r\n"
                        "[viewer]\r\ntoken = view-0123456789ab\r\nscope = read\r\n\r\n"
                        "# the till in the hall\n[till]\nTOKEN=till-0123456789ab\nscope=operate\n"
                        "rooms = 301, 302 \xE5\xA4\xA7\xE5\x8C\x85\n"
                        "[boss]\nscope = admin\ntoken = boss-0123456789ab\n";

} // namespace

// Covers parsing of good and bad texts, lookup by secret, and the permission check that
// TokensFile::read applies before parsing.
class tst_TokensFile : public QObject {
    Q_OBJECT
private slots:
    void goodFile();
    void findsByWholeSecret_data();
    void findsByWholeSecret();
    void badFiles_data();
    void badFiles();
    void permissions_data();
    void permissions();
    void openFileIsRefused();
};

void tst_TokensFile::goodFile() {
    const TokensFile file = TokensFile::parse(Good);
    QVERIFY2(file.ok(), qPrintable(file.errorText("tokens")));
    QCOMPARE(file.tokens().size(), std::size_t(3));
    const Token& till = file.tokens()[1];
    QCOMPARE(till.name, QString("till"));
    QCOMPARE(till.scope, Scope::Operate);
    QCOMPARE(till.rooms, (QStringList{"301", QString::fromUtf8("302 大包")}));
    QCOMPARE(till.line, 7);
    QCOMPARE(file.tokens()[0].scope, Scope::Read);
    QCOMPARE(file.tokens()[2].scope, Scope::Admin);
    QVERIFY(file.tokens()[2].rooms.isEmpty());
    // The secret itself is not kept.
    for (const Token& token : file.tokens())
        QVERIFY(!token.digest.contains("0123456789ab"));
}

void tst_TokensFile::findsByWholeSecret_data() {
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<QString>("token"); // "" none
    QTest::newRow("viewer") << QByteArray("view-0123456789ab") << "viewer";
    QTest::newRow("admin") << QByteArray("boss-0123456789ab") << "boss";
    // find matches only the whole secret, with the same case: a prefix, a longer text or another
    // case finds nothing.
    QTest::newRow("one character short") << QByteArray("boss-0123456789a") << "";
    QTest::newRow("one character more") << QByteArray("boss-0123456789abc") << "";
    QTest::newRow("other case") << QByteArray("BOSS-0123456789AB") << "";
    QTest::newRow("empty") << QByteArray() << "";
    // A token's name is not its secret.
    QTest::newRow("a token's name") << QByteArray("boss") << "";
}

void tst_TokensFile::findsByWholeSecret() {
    QFETCH(QByteArray, secret);
    QFETCH(QString, token);
    const TokensFile file = TokensFile::parse(Good);
    const Token* found = file.find(secret);
    QCOMPARE(found ? found->name : QString(), token);
}

void tst_TokensFile::badFiles_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason"); // a part of the message
    // A 16-character secret, the shortest length accepted.
    const QByteArray secret = "token = abcdefghijklmnop\n";
    QTest::newRow("empty") << QByteArray("; nothing\n") << 0 << "names no token";
    QTest::newRow("key before a token") << QByteArray("scope = read\n") << 1 << "before the first token";
    QTest::newRow("not a line") << QByteArray("[a]\n" + secret + "scope read\n") << 3 << "neither";
    QTest::newRow("unknown key") << QByteArray("[a]\n" + secret + "scope = read\nroom = 1\n") << 4
                                 << "unknown key room";
    // Fifteen characters, one short of the minimum.
    QTest::newRow("short secret") << QByteArray("[a]\ntoken = abcdefghijklmno\nscope = read\n") << 2
                                  << "at least 16";
    // A space inside the secret is refused with the same message as a short secret.
    QTest::newRow("secret with a space")
        << QByteArray("[a]\ntoken = abcdefgh ijklmnop\nscope = read\n") << 2 << "at least 16";
    QTest::newRow("unknown scope") << QByteArray("[a]\n" + secret + "scope = root\n") << 3 << "scope root";
    // Scope values must be in lower case, although keys may be written in capitals.
    QTest::newRow("scope in capitals")
        << QByteArray("[a]\n" + secret + "scope = Admin\n") << 3 << "scope Admin";
    QTest::newRow("no scope") << QByteArray("[a]\n" + secret + "\n[b]\n") << 1 << "token a has no scope";
    QTest::newRow("no secret") << QByteArray("[a]\nscope = admin\n") << 1 << "token a has no token";
    QTest::newRow("rooms for a read token")
        << QByteArray("[a]\n" + secret + "scope = read\nrooms = 1\n") << 4 << "operate token only";
    // The rooms line is reported wherever it stands, even before the scope that makes it wrong.
    QTest::newRow("rooms for an admin token")
        << QByteArray("[a]\nrooms = 1\n" + secret + "scope = admin\n") << 2 << "operate token only";
    QTest::newRow("empty room in the list")
        << QByteArray("[a]\n" + secret + "scope = operate\nrooms = 1,,2\n") << 4 << "no name";
    QTest::newRow("key twice") << QByteArray("[a]\n" + secret + "scope = read\nscope = admin\n") << 4
                               << "scope is given twice";
    QTest::newRow("empty value") << QByteArray("[a]\n" + secret + "scope =\n") << 3 << "scope needs a value";
    // The message also gives the line where the name first appears.
    QTest::newRow("token named twice")
        << QByteArray("[a]\n" + secret + "scope = read\n[a]\ntoken = 0123456789abcdef\nscope = read\n") << 4
        << "named twice (first on line 1)";
    QTest::newRow("one secret for two tokens")
        << QByteArray("[a]\n" + secret + "scope = read\n[b]\nscope = admin\n" + secret) << 6
        << "token b has the secret of token a";
    QTest::newRow("not UTF-8") << QByteArray("[a]\n" + secret + "scope = read\n; \xFF\n") << 4 << "not UTF-8";
}

void tst_TokensFile::badFiles() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const TokensFile file = TokensFile::parse(text);
    QVERIFY(!file.ok());
    QVERIFY2(file.error().contains(reason), qPrintable(file.error()));
    QCOMPARE(file.errorLine(), line);
    // No message may repeat the secret from the file.
    QVERIFY(!file.error().contains("abcdefghijklmnop"));
}

void tst_TokensFile::permissions_data() {
    using P = QFileDevice;
    QTest::addColumn<QFileDevice::Permissions>("permissions");
    QTest::addColumn<QString>("problem"); // "" none
    // 0600: read and write for the owner, given both as Owner and User flags.
    const QFileDevice::Permissions owner = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    QTest::newRow("0600") << owner << "";
    QTest::newRow("0400") << QFileDevice::Permissions(P::ReadOwner | P::ReadUser) << "";
    QTest::newRow("0640") << (owner | P::ReadGroup) << "but its group may read it:";
    QTest::newRow("0620") << (owner | P::WriteGroup) << "but its group may write it:";
    QTest::newRow("0604") << (owner | P::ReadOther) << "but others may read it:";
    QTest::newRow("0602") << (owner | P::WriteOther) << "but others may write it:";
    // Several problems are joined into one message.
    QTest::newRow("0644") << (owner | P::ReadGroup | P::ReadOther)
                          << "its group may read it, others may read it";
}

void tst_TokensFile::permissions() {
    QFETCH(QFileDevice::Permissions, permissions);
    QFETCH(QString, problem);
    const QString got = TokensFile::permissionProblem(permissions);
    // An empty expected problem means the permissions must give no text at all; otherwise the text
    // must contain the expected phrase.
    QVERIFY2(problem.isEmpty() ? got.isEmpty() : got.contains(problem), qPrintable(got));
}

void tst_TokensFile::openFileIsRefused() {
    QTemporaryDir dir;
    QFile file(dir.filePath("tokens.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Good);
    file.close();
    // 0644 makes read refuse the file before taking any of its tokens.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                QFileDevice::ReadOther));
    const TokensFile refused = TokensFile::read(file.fileName());
    QVERIFY(!refused.ok());
    QVERIFY2(refused.errorText(file.fileName()).contains("others may read it"), qPrintable(refused.error()));
    QVERIFY(refused.tokens().empty());
    // Narrowed to 0600, the same file is accepted.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const TokensFile taken = TokensFile::read(file.fileName());
    QVERIFY2(taken.ok(), qPrintable(taken.error()));
}

QTEST_GUILESS_MAIN(tst_TokensFile)
#include "tst_TokensFile.moc"
