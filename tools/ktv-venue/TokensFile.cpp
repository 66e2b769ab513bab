/*
 * Loads the venue's tokens file and refuses it whole on the first problem. read first does a
 * size-bounded read, then refuses the file if its group or others may read or write it, and only
 * then hands the bytes to parse. parse walks the INI lines: each section header opens a Token, and
 * the token, scope and rooms keys fill in the last Token opened. finishToken checks a section is
 * complete when the next header arrives or the lines end. Each failure is recorded through fail,
 * and the loop stops at the next line. Secrets are kept only as SHA-256 digests, which find and
 * the duplicate check compare with sameDigest.
 */
#include "TokensFile.h"

#include "core/presets/BoundedFile.h"
#include "IniLines.h"
#include "VenueTexts.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QFileInfo>

namespace ktv::venue {

namespace {

QByteArray digestOf(const QByteArray& secret) {
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
}

// Every byte compared whatever the ones before it were: the time taken does not tell
// how much of a guess was right.
bool sameDigest(const QByteArray& a, const QByteArray& b) {
    // Only the lengths decide an early return, and a SHA-256 digest is always 32 bytes.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // ORing the XOR of every byte pair leaves a nonzero value if any byte differs. For example,
    // 0x0F against 0x0E leaves 0x01.
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Any whitespace or control character refuses the secret. An empty or short secret is refused in
// parse instead.
bool fitsSecret(const QString& secret) {
    for (const QChar c : secret)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    return true;
}

struct ScopeName {
    const char* name;
    Scope scope;
};
// These are the only spellings a scope line takes, matched exactly and case-sensitively.
constexpr ScopeName ScopeNames[] = {
    {"read", Scope::Read}, {"operate", Scope::Operate}, {"admin", Scope::Admin}};

} // namespace

// Each group or other bit that is set adds its text. For example, mode 0640 sets only ReadGroup,
// so one text appears in the message. Owner bits are never looked at.
QString TokensFile::permissionProblem(QFileDevice::Permissions permissions) {
    const struct {
        QFileDevice::Permission bit;
        const char* text;
    } bits[] = {{QFileDevice::ReadGroup, TokensGroupReads},
                {QFileDevice::WriteGroup, TokensGroupWrites},
                {QFileDevice::ReadOther, TokensOthersRead},
                {QFileDevice::WriteOther, TokensOthersWrite}};
    QStringList who;
    for (const auto& b : bits)
        if (permissions & b.bit)
            who << QString::fromLatin1(b.text);
    return who.isEmpty() ? QString()
                         : QString::fromLatin1(TokensFileOpen).arg(who.join(QStringLiteral(", ")));
}

TokensFile TokensFile::read(const QString& path) {
    TokensFile refused;
    const BoundedFile::Result file = BoundedFile::read(path, MaxFileSize);
    if (!file.ok()) {
        refused.fail(0, QString::fromLatin1(TokensFileUnreadable).arg(file.error));
        return refused;
    }
    const QString problem = permissionProblem(QFileInfo(path).permissions());
    if (!problem.isEmpty()) {
        refused.fail(0, problem);
        return refused;
    }
    return parse(file.bytes);
}

TokensFile TokensFile::parse(const QByteArray& bytes) {
    TokensFile file;
    const IniLines ini(bytes);
    QStringList given; // the keys of the token being read
    int roomsLine = 0; // its rooms = line
    for (const IniLines::Line& line : ini.lines()) {
        // Once any failure is recorded, no further line is read.
        if (!file.ok())
            break;
        const int number = line.number;
        if (line.section) {
            // A non-empty list means a section is still open; it is checked before the next one
            // begins.
            if (!file.m_tokens.empty())
                file.finishToken(given, roomsLine);
            const QString& name = line.name;
            if (name.isEmpty())
                file.fail(number, QString::fromLatin1(EmptyTokenName));
            // A repeated name is reported together with the line of the earlier section that used
            // it.
            for (const Token& token : file.m_tokens)
                if (token.name == name)
                    file.fail(number, QString::fromLatin1(DuplicateToken).arg(name).arg(token.line));
            // The Read default never goes unchecked, because finishToken fails any section without
            // a scope line.
            file.m_tokens.push_back(Token{name, {}, Scope::Read, {}, number});
            given.clear();
            roomsLine = 0;
            continue;
        }
        const QString& key = line.name;
        const QString& value = line.value;
        // A key before any section header fails the file at once.
        if (file.m_tokens.empty()) {
            file.fail(number, QString::fromLatin1(KeyOutsideToken).arg(key));
            break;
        }
        Token& token = file.m_tokens.back();
        // The checks run in order: unknown key, repeated key, empty value, then what the key
        // itself requires.
        if (key != QLatin1String("token") && key != QLatin1String("scope") && key != QLatin1String("rooms")) {
            file.fail(number, QString::fromLatin1(UnknownTokenKey).arg(key));
        } else if (given.contains(key)) {
            file.fail(number, QString::fromLatin1(DuplicateTokenKey).arg(key, token.name));
        } else if (value.isEmpty()) {
            file.fail(number, QString::fromLatin1(EmptyValue).arg(key));
        } else if (key == QLatin1String("token")) {
            // Length counts UTF-16 units, so a secret needs at least 16 of them.
            if (value.size() < MinSecretLength || !fitsSecret(value))
                file.fail(number, QString::fromLatin1(WeakSecret).arg(token.name).arg(MinSecretLength));
            token.digest = digestOf(value.toUtf8());
            // The same secret under two names is refused, and the message names both sections.
            for (const Token& other : file.m_tokens)
                if (&other != &token && sameDigest(other.digest, token.digest))
                    file.fail(number, QString::fromLatin1(SharedSecret).arg(token.name, other.name));
        } else if (key == QLatin1String("scope")) {
            const auto named =
                std::find_if(std::begin(ScopeNames), std::end(ScopeNames),
                             [&](const ScopeName& s) { return value == QLatin1String(s.name); });
            if (named == std::end(ScopeNames))
                file.fail(number, QString::fromLatin1(UnknownScope).arg(value));
            else
                token.scope = named->scope;
        } else {
            // Each comma-separated room is trimmed, so "301, 302 大包" gives "301" and "302 大包". A
            // trailing comma leaves an empty element, which fails.
            for (const QString& room : value.split(',')) {
                if (room.trimmed().isEmpty())
                    file.fail(number, QString::fromLatin1(EmptyTokenRoom));
                token.rooms << room.trimmed();
            }
        }
        given << key;
        // Kept so that finishToken can point at the rooms line, wherever in the section it
        // appeared.
        if (key == QLatin1String("rooms"))
            roomsLine = number;
    }
    // A line IniLines itself could not read is reported after the loop, at that line's number.
    if (ini.badLine() > 0)
        file.fail(ini.badLine(), ini.badReason());
    // The last section is checked here only if nothing has failed yet.
    if (file.ok() && !file.m_tokens.empty())
        file.finishToken(given, roomsLine);
    if (file.ok() && file.m_tokens.empty())
        file.fail(0, QString::fromLatin1(NoTokens));
    return file;
}

void TokensFile::finishToken(const QStringList& given, int roomsLine) {
    const Token& token = m_tokens.back();
    // Missing token and scope lines are reported at the section's header line.
    if (!given.contains(QLatin1String("token")))
        fail(token.line, QString::fromLatin1(TokenKeyMissing).arg(token.name, QStringLiteral("token")));
    // A scope is never guessed: a forgotten line must not hand out more than was meant.
    if (!given.contains(QLatin1String("scope")))
        fail(token.line, QString::fromLatin1(TokenKeyMissing).arg(token.name, QStringLiteral("scope")));
    // Checked at the section's end, so a scope line after the rooms line still counts. Rooms are
    // refused with the read or admin scope.
    if (roomsLine > 0 && token.scope != Scope::Operate)
        fail(roomsLine, QString::fromLatin1(RoomsNeedOperate).arg(token.name));
}

const Token* TokensFile::find(const QByteArray& secret) const {
    const QByteArray digest = digestOf(secret);
    // Every token is compared, with no early exit. The last match wins, but parse already refuses
    // two tokens with the same digest.
    const Token* found = nullptr;
    for (const Token& token : m_tokens)
        if (sameDigest(token.digest, digest))
            found = &token;
    return found;
}

} // namespace ktv::venue
