#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::core {

// The check behind the login dialog, without the dialog: one object per dialog, counting the
// wrong passwords. Unknown and inactive login names do not count.
class LoginCheck {
public:
    enum class Result {
        Ignored,        // no login name entered: nothing happens
        Unknown,        // no employee carries the login name
        Inactive,       // the employee may not log in
        WrongPassword,  // a try failed; the dialog stays open
        Refused,        // the third failed try: the dialog closes without login
        Accepted        // `benutzer` stands on the employee
    };

    static constexpr int kMaxTries = 3;

    explicit LoginCheck(vx::db::Table& benutzer) : benutzer_(benutzer) {}

    // `kennung` comes back trimmed and in upper case, as the edit shows it. An old scrambled
    // password that matches is replaced by its hash at once.
    Result check(QString& kennung, const QString& passwort);
    int failedTries() const { return failed_; }

    // The error text of a result; empty for Ignored and Accepted.
    static QString message(Result result);

private:
    vx::db::Table& benutzer_;
    int failed_ = 0;
};

// The employee who logs in without the dialog, or 0: the only record is "ADM" without a
// password, or an active employee other than 1 with AutoLogin whose EDVName is the process's
// login name (upper case). An empty login name never logs anyone in. Positions `benutzer` on
// the employee found.
int automaticLogin(vx::db::Table& benutzer, const QString& loginName);
// The same with the account name of the process (never the stand-in name used when there is
// none).
int automaticLogin(vx::db::Table& benutzer);

}  // namespace vx::core
