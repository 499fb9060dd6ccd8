#pragma once

#include <QString>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::core {

// How an employee record keeps its password: none (any entry logs in once, then a password
// must be set), a hash, or the scrambled form of an older database (moved to a hash at the
// next successful login).
enum class PasswordState { None, Hashed, Legacy };

PasswordState passwordState(const vx::db::Table& benutzer);
// No password: nothing stored, or an old scrambled form of the no-password marker.
bool hasNoPassword(const vx::db::Table& benutzer);
// Whether `entry` is the password of the record; the no-password state accepts every entry.
// An old scrambled password must be exactly 30 characters long.
bool passwordMatches(const vx::db::Table& benutzer, const QString& entry);

// Replaces an old scrambled password (or the old no-password form) of the record `benutzer`
// stands on by its hash (or by nothing), written straight to the table without the record
// rules, as the system's own change. The caller has just checked `entry`.
bool migrateLegacyPassword(vx::db::Table& benutzer, const QString& entry);

// The refusal message for two entries of a new password, nullopt when they may be stored.
std::optional<QString> newPasswordError(const QString& first, const QString& second);

// Where PasswortAendern gets the two entries from (the password dialog, or a test).
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    // The first entry; false when cancelled.
    virtual bool askFirst(QString& entry) = 0;
    // The control entry, the first one shown greyed; false when cancelled.
    virtual bool askSecond(const QString& first, QString& entry) = 0;
};

// The logged-in employee sets a new password; `benutzer` stands on his record. True when a new
// password was saved (its hash; the blanks of the entry count as part of it).
bool PasswortAendern(vx::db::Table& benutzer, PasswordPrompt& prompt);

// Resets the password of the record `benutzer` stands on to the no-password state and saves it.
void PasswortZuruecksetzen(vx::db::Table& benutzer);

}  // namespace vx::core
