#pragma once

#include "FileRefusal.h"
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <vector>

namespace ktv::venue {

// What a token lets its holder do, each scope all the ones before it may.
enum class Scope {
    Read,    // GET only
    Operate, // besides: live edits, mute, volume and recall of the reference, on its rooms
    Admin,   // everything, on every room; the guest limits do not bind it
};

// A token of the tokens file. The secret itself is not kept: only its SHA-256.
struct Token {
    QString name; // the section's: what the audit log and the changes name
    QByteArray digest;
    Scope scope = Scope::Read;
    QStringList rooms; // Operate: the rooms it may act on (empty: every room)
    int line = 0;      // of the section's header
};

// The tokens of a venue (UTF-8, in the rooms file's INI style), one section per token:
//
//   [till]
//   token = 4f0c2a9e61d84b7a9e0c5d3b
//   scope = operate
//   rooms = 301, 302 大包
//
// `token` (at least MinSecretLength characters, no spaces) and `scope` (read, operate,
// admin) are required; `rooms` only for operate (optional: every room). A file with
// anything else, or one that its group or others may read or write, is refused whole.
class TokensFile {
public:
    static constexpr int MinSecretLength = 16;
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // Reads and checks the file `path`, its permissions first.
    static TokensFile read(const QString& path);
    static TokensFile parse(const QByteArray& bytes);
    // Why a file with these permissions is refused ("" when only its owner may use it).
    static QString permissionProblem(QFileDevice::Permissions permissions);

    bool ok() const { return !m_refusal.refused(); }
    const QString& error() const { return m_refusal.reason(); }
    int errorLine() const { return m_refusal.line(); }
    // "FILE:LINE: reason" (or "FILE: reason").
    QString errorText(const QString& path) const { return m_refusal.text(path); }

    const std::vector<Token>& tokens() const { return m_tokens; }
    // The token whose secret `secret` is, or nullptr. Every token is compared whole,
    // by its digest, in a time that does not tell how much of a secret was right.
    const Token* find(const QByteArray& secret) const;

private:
    void fail(int line, const QString& reason) { m_refusal.fail(line, reason); }
    // The section just ended: checks it is whole.
    void finishToken(const QStringList& given, int roomsLine);

    std::vector<Token> m_tokens;
    FileRefusal m_refusal;
};

} // namespace ktv::venue
