/*
 * Reads, checks, migrates and sets the password of an employee record. passwordState() decides
 * from the two fields PasswortHash and Passwort which form applies, and the other checks branch on
 * it. A login is expected to call passwordMatches() first and migrateLegacyPassword() with the
 * same entry afterwards, since the migration does not check the entry itself. Writers change both
 * fields in one post, so that a record does not keep an old form beside a new hash.
 */
#include "core/employees/EmployeePassword.h"

#include "core/employees/LegacyPassword.h"
#include "core/employees/PasswordHash.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::core {
namespace {

constexpr int kLegacyLength = 30;
// Both limits are also written out in the messages of newPasswordError() and have to be changed
// there too.
constexpr int kMinLength = 3;
constexpr int kMaxLength = 25;

// A missing column reads like an empty one, so a table without PasswortHash is still judged by
// Passwort.
QString text(const vx::db::Table& t, const char* field) {
    const vx::db::Field* f = t.findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}

int id(const vx::db::Table& t) {
    const vx::db::Field* f = t.findField(QStringLiteral("ID"));
    return f ? f->asInteger() : 0;
}

}  // namespace

PasswordState passwordState(const vx::db::Table& t) {
    // The hash is looked at first: once it is set, anything left in Passwort is ignored.
    if (!text(t, "PasswortHash").isEmpty())
        return PasswordState::Hashed;
    if (!text(t, "Passwort").isEmpty())
        return PasswordState::Legacy;
    return PasswordState::None;
}

bool hasNoPassword(const vx::db::Table& t) {
    switch (passwordState(t)) {
        case PasswordState::None:
            return true;
        case PasswordState::Hashed:
            return false;
        case PasswordState::Legacy: {
            const QString stored = text(t, "Passwort");
            // The record's ID is needed to unscramble, so the same stored text can give another
            // result under another ID. A text of a different length is not unscrambled and counts
            // as a password.
            return stored.size() == kLegacyLength &&
                   UnscramblePassword(stored, id(t)) == NoPasswordMarker;
        }
    }
    return false;
}

bool passwordMatches(const vx::db::Table& t, const QString& entry) {
    switch (passwordState(t)) {
        case PasswordState::None:
            return true;
        case PasswordState::Hashed:
            return verifyPasswordHash(text(t, "PasswortHash"), entry);
        case PasswordState::Legacy: {
            const QString stored = text(t, "Passwort");
            if (stored.size() != kLegacyLength)
                return false;
            const QString plain = UnscramblePassword(stored, id(t));
            // The old marker behaves like the None state and lets any entry pass.
            return plain == entry || plain == NoPasswordMarker;
        }
    }
    return false;
}

bool migrateLegacyPassword(vx::db::Table& benutzer, const QString& entry) {
    // Nothing to move counts as success, so the call can follow every login.
    if (passwordState(benutzer) != PasswordState::Legacy)
        return true;
    const bool none = hasNoPassword(benutzer);
    // For the marker the hash stays empty on purpose, and the record ends with both fields null.
    // In the other case an empty hash means that hashing failed, and the old password is left in
    // place.
    const QString hash = none ? QString() : hashPassword(entry);
    if (!none && hash.isEmpty())
        return false;
    try {
        // A cursor of its own: the change is the system's, not an edit of the employee.
        vx::db::Table own(benutzer.database());
        own.setFolder(benutzer.folder());
        own.setTableName(benutzer.tableName());
        own.open();
        if (!own.locate(QStringLiteral("ID"), {id(benutzer)}))
            return false;
        own.edit();
        own.fieldByName(QStringLiteral("Passwort")).clear();
        own.fieldByName(QStringLiteral("PasswortHash"))
            .setValue(hash.isEmpty() ? QVariant() : QVariant(hash));
        own.post();
        own.close();
        // The caller's cursor still shows the old values. It is reloaded only while browsing, not
        // in the middle of an edit.
        if (benutzer.state() == vx::db::State::Browse)
            benutzer.refreshRecord();
        return true;
    } catch (const vx::db::DbError& e) {
        // The message names the table and the reason, never a password.
        ReportError(QStringLiteral("migrateLegacyPassword"), QString::number(id(benutzer)),
                    e.message(), true);
        return false;
    }
}

std::optional<QString> newPasswordError(const QString& first, const QString& second) {
    if (first != second)
        return QStringLiteral("Fehler: Paßwörter nicht gleich!");
    // Trimming serves the length and marker checks only: " ab " has two characters here and is too
    // short, while the comparison above still counts the blanks.
    const QString trimmed = first.trimmed();
    if (trimmed.size() < kMinLength)
        return QStringLiteral("Fehler: Passwort zu kurz!\nGeben Sie mindestens drei Zeichen ein.");
    if (trimmed.size() > kMaxLength)
        return QStringLiteral("Fehler: Passwort zu lang!\nEs darf höchstens 25 Zeichen lang sein.");
    // The marker stood for "no password" in older databases; it stays unusable as a password.
    if (trimmed == NoPasswordMarker)
        return QStringLiteral("Fehler: Dieses Passwort ist nicht erlaubt!");
    return std::nullopt;
}

bool PasswortAendern(vx::db::Table& benutzer, PasswordPrompt& prompt) {
    QString first, second;
    if (!prompt.askFirst(first))
        return false;
    if (!prompt.askSecond(first, second))
        return false;
    if (std::optional<QString> error = newPasswordError(first, second)) {
        vx::ui::showError(*error);
        return false;
    }
    // The entry is hashed untrimmed, so " abc " must later be typed with its blanks.
    const QString hash = hashPassword(first);
    if (hash.isEmpty())
        return false;
    try {
        benutzer.edit();
        benutzer.fieldByName(QStringLiteral("PasswortHash")).setValue(hash);
        benutzer.fieldByName(QStringLiteral("Passwort")).clear();
        benutzer.post();
    } catch (const vx::db::Aborted&) {
        // Leaves the edit state again without a message from here; the database error below shows
        // its text as well.
        benutzer.cancel();
        return false;
    } catch (const vx::db::DbError& e) {
        benutzer.cancel();
        vx::ui::showError(e.message());
        return false;
    }
    vx::ui::showInformation(QStringLiteral("Paßwort geändert."));
    return true;
}

void PasswortZuruecksetzen(vx::db::Table& benutzer) {
    benutzer.edit();
    // Both fields must go: with the hash left, the record would still count as Hashed.
    benutzer.fieldByName(QStringLiteral("PasswortHash")).clear();
    benutzer.fieldByName(QStringLiteral("Passwort")).clear();
    benutzer.post();
}

}  // namespace vx::core
