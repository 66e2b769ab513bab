#include "TokensFile.h"

#include "core/presets/BoundedFile.h"
#include "VenueTexts.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringDecoder>

namespace ktv::venue {

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

QByteArray digestOf(const QByteArray& secret) {
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
}

// Every byte compared whatever the ones before it were: the time taken does not tell
// how much of a guess was right.
bool sameDigest(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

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
constexpr ScopeName ScopeNames[] = {
    {"read", Scope::Read}, {"operate", Scope::Operate}, {"admin", Scope::Admin}};

} // namespace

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
    QByteArray text = bytes;
    if (text.startsWith(Utf8Bom))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    QStringList given; // the keys of the token being read
    int roomsLine = 0; // its rooms = line
    for (int i = 0; i < lines.size() && file.ok(); ++i) {
        const int number = i + 1;
        QByteArray raw = lines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = QString(utf8(raw)).trimmed();
        if (utf8.hasError()) {
            file.fail(number, QString::fromLatin1(NotUtf8));
            break;
        }
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            if (!file.m_tokens.empty())
                file.finishToken(given, roomsLine);
            const QString name = line.mid(1, line.size() - 2).trimmed();
            if (name.isEmpty())
                file.fail(number, QString::fromLatin1(EmptyTokenName));
            for (const Token& token : file.m_tokens)
                if (token.name == name)
                    file.fail(number, QString::fromLatin1(DuplicateToken).arg(name).arg(token.line));
            file.m_tokens.push_back(Token{name, {}, Scope::Read, {}, number});
            given.clear();
            roomsLine = 0;
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals <= 0) {
            file.fail(number, QString::fromLatin1(NotALine));
            break;
        }
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (file.m_tokens.empty()) {
            file.fail(number, QString::fromLatin1(KeyOutsideToken).arg(key));
            break;
        }
        Token& token = file.m_tokens.back();
        if (key != QLatin1String("token") && key != QLatin1String("scope") && key != QLatin1String("rooms")) {
            file.fail(number, QString::fromLatin1(UnknownTokenKey).arg(key));
        } else if (given.contains(key)) {
            file.fail(number, QString::fromLatin1(DuplicateTokenKey).arg(key, token.name));
        } else if (value.isEmpty()) {
            file.fail(number, QString::fromLatin1(EmptyValue).arg(key));
        } else if (key == QLatin1String("token")) {
            if (value.size() < MinSecretLength || !fitsSecret(value))
                file.fail(number, QString::fromLatin1(WeakSecret).arg(token.name).arg(MinSecretLength));
            token.digest = digestOf(value.toUtf8());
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
            for (const QString& room : value.split(',')) {
                if (room.trimmed().isEmpty())
                    file.fail(number, QString::fromLatin1(EmptyTokenRoom));
                token.rooms << room.trimmed();
            }
        }
        given << key;
        if (key == QLatin1String("rooms"))
            roomsLine = number;
    }
    if (file.ok() && !file.m_tokens.empty())
        file.finishToken(given, roomsLine);
    if (file.ok() && file.m_tokens.empty())
        file.fail(0, QString::fromLatin1(NoTokens));
    return file;
}

void TokensFile::finishToken(const QStringList& given, int roomsLine) {
    const Token& token = m_tokens.back();
    if (!given.contains(QLatin1String("token")))
        fail(token.line, QString::fromLatin1(TokenKeyMissing).arg(token.name, QStringLiteral("token")));
    // A scope is never guessed: a forgotten line must not hand out more than was meant.
    if (!given.contains(QLatin1String("scope")))
        fail(token.line, QString::fromLatin1(TokenKeyMissing).arg(token.name, QStringLiteral("scope")));
    if (roomsLine > 0 && token.scope != Scope::Operate)
        fail(roomsLine, QString::fromLatin1(RoomsNeedOperate).arg(token.name));
}

void TokensFile::fail(int line, const QString& reason) {
    if (!m_error.isEmpty())
        return;
    m_error = reason;
    m_errorLine = line;
}

QString TokensFile::errorText(const QString& path) const {
    return m_errorLine > 0 ? QStringLiteral("%1:%2: %3").arg(path).arg(m_errorLine).arg(m_error)
                           : QStringLiteral("%1: %2").arg(path, m_error);
}

const Token* TokensFile::find(const QByteArray& secret) const {
    const QByteArray digest = digestOf(secret);
    const Token* found = nullptr;
    for (const Token& token : m_tokens)
        if (sameDigest(token.digest, digest))
            found = &token;
    return found;
}

} // namespace ktv::venue
