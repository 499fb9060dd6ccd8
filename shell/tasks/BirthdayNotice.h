#pragma once

#include "shell/ModuleGoto.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace vx::shell::tasks {

// The own birthday greeting: shown once a year on the employee's birthday (a birthday on 29
// February only in leap years). `jahr` is the year of the last greeting; true when it was
// greeted now and `jahr` moved to this year.
bool CheckBenutzerGeburtstag(const QDate& geburtstag, const QString& name, int& jahr,
                             const QDate& today);

// The person chosen in the birthday list.
struct BirthdayChoice {
    int code = 0;  // 0, 1 address, 2 contact person, 3 employee
    int masterId = 0;
    int mandantId = 0;
};

// How the birthday list went: no acute birthday (no window), the window might not be opened,
// or it was shown; `erinnern`: "heute erneut erinnern" was ticked.
struct BirthdayListResult {
    enum Status { Empty, Refused, Shown };
    Status status = Empty;
    bool erinnern = false;
    BirthdayChoice chosen;
};

// The birthday list of the calendar module (acute or all, employees only).
using BirthdayList = std::function<BirthdayListResult(bool akut, bool nurMitarbeiter)>;
// The address of a contact person; nothing when he is not found.
using ContactAddress = std::function<std::optional<int>(int contactId)>;

// Shows the birthday list and turns the chosen person into a jump; false when the employee is
// to be reminded again today, or the list could not be shown.
bool ShowGeburtstage(bool akut, bool featureOn, bool nurMitarbeiter, int addressClient,
                     const BirthdayList& list, const ContactAddress& contact, GotoZiel& ziel);

// The day guard around the acute list: nothing while switched off or done today; `meldung`
// becomes today's day number when the list was dealt with. True when it changed.
bool MeldeGeburtstage(bool melden, int& meldung, const QDate& today,
                      const std::function<bool()>& show);

}  // namespace vx::shell::tasks
