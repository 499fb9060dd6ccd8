/*
 * Decides who may log in, either from a typed login name and password or from the account name of
 * the process. LoginCheck searches the employee table, tests the active flag before the password
 * and counts only wrong passwords. automaticLogin needs no password and returns the employee's ID.
 * Success leaves the table on the employee, where callers can read his record.
 */
#include "core/employees/LoginCheck.h"

#include "core/employees/EmployeePassword.h"
#include "platform/db/Table.h"
#include "platform/os/LoginName.h"

namespace vx::core {

LoginCheck::Result LoginCheck::check(QString& kennung, const QString& passwort) {
    kennung = kennung.trimmed().toUpper();
    if (kennung.isEmpty())
        return Result::Ignored;
    if (!benutzer_.locate(QStringLiteral("Kennung"), {kennung}))
        return Result::Unknown;
    if (!benutzer_.fieldByName(QStringLiteral("Aktiv")).asBoolean())
        return Result::Inactive;
    if (passwordMatches(benutzer_, passwort)) {
        // Has to happen here, where the typed password is at hand and known to match.
        migrateLegacyPassword(benutzer_, passwort);
        return Result::Accepted;
    }
    ++failed_;
    // Tries one and two give WrongPassword, the third gives Refused. The count lasts as long as
    // the object.
    return failed_ >= kMaxTries ? Result::Refused : Result::WrongPassword;
}

QString LoginCheck::message(Result result) {
    switch (result) {
        case Result::Unknown:
            return QStringLiteral("Die eingegebene Kennung ist unbekannt!");
        case Result::Inactive:
            return QStringLiteral("Der Benutzer dieser Kennung ist nicht aktiv!");
        case Result::WrongPassword:
        case Result::Refused:
            return QStringLiteral("Das eingegebene Passwort ist falsch!");
        default:
            return {};
    }
}

int automaticLogin(vx::db::Table& benutzer, const QString& loginName) {
    if (benutzer.recordCount() == 1) {
        benutzer.first();
        if (benutzer.fieldByName(QStringLiteral("Kennung")).asString() == QLatin1String("ADM") &&
            hasNoPassword(benutzer))
            return benutzer.fieldByName(QStringLiteral("ID")).asInteger();
    }
    const QString name = loginName.trimmed().toUpper();
    if (name.isEmpty())
        return 0;
    vx::db::Table::View view = benutzer.saveView();
    // A hit returns without restoring the view, so the cursor stays on the employee. EDVName is
    // compared exactly with the upper-case name.
    for (benutzer.first(); !benutzer.eof(); benutzer.next()) {
        const int id = benutzer.fieldByName(QStringLiteral("ID")).asInteger();
        if (id != 1 && benutzer.fieldByName(QStringLiteral("Aktiv")).asBoolean() &&
            benutzer.fieldByName(QStringLiteral("AutoLogin")).asBoolean() &&
            benutzer.fieldByName(QStringLiteral("EDVName")).asString() == name)
            return id;
    }
    benutzer.restoreView(view);
    return 0;
}

int automaticLogin(vx::db::Table& benutzer) {
    return automaticLogin(benutzer, vx::os::loginName());
}

}  // namespace vx::core
