#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::printforms {

// Texts the job log shows from subsystems built later; an empty hook gives no text.
struct DruckJobHooks {
    // The display name of a record kind.
    std::function<QString(int recordKind)> datensatzArtName;
    // The text of a mail event and its second part.
    std::function<QString(int ereignis, int ereignis2)> kuvertixAktionText;
    // The employee's name; empty when there is none of that number.
    std::function<QString(int benutzerId)> benutzerName;
};

// The text of a job status 0..11; empty for the unused ones and outside.
QString DruckJobStatusText(int status);
// The status group a save stores: 2 while a job waits in the mail program's hands (1, 5), 3
// after a send error (8, 9), 1 otherwise.
int DruckJobStatusGruppe(int status);
// The channel's name: "undef." without one.
QString DruckJobArt(const QVariant& druckArt);
// The text of a job's error code; empty for codes without one.
QString DruckJobFehlerText(int code);

// The rules of the print and mail job log: a new job's client, employee and time, the status
// group and mail flag of every save, and the calculated columns.
class DruckJobRules {
public:
    // What it was given, for the program's check of empty ports.
    const DruckJobHooks& hooks() const { return hooks_; }
    explicit DruckJobRules(db::Table& jobs, DruckJobHooks hooks = {});
    ~DruckJobRules();
    DruckJobRules(const DruckJobRules&) = delete;
    DruckJobRules& operator=(const DruckJobRules&) = delete;

    void install();
    void calcFields(db::Table& t) const;

private:
    db::Table& table_;
    DruckJobHooks hooks_;
};

}  // namespace vx::printforms
