#pragma once

#include "core/tools/TextHook.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vx::db {
class Table;
class Field;
}  // namespace vx::db

namespace vx::core {

class FieldProtocol;

// What the employee rules need from the rest of the program. A hook left empty behaves as
// "module not present".
struct EmployeeRuleHooks {
    // Second cursor on the employee table for the uniqueness checks and the protocol, so that
    // the checks never move the employee table itself (TBenutzerLink). Required.
    vx::db::Table* link = nullptr;
    // The field change protocol (kind 1); none: no history.
    const FieldProtocol* protocol = nullptr;
    // The next employee number of the number ranges; nullopt when there is none.
    std::function<std::optional<int>()> nextEmployeeNumber;
    // Decimals of the active client's currency (2 when not given).
    std::function<int()> currencyDecimals;
    // Stamps a save as an edit (GeaendertBenutzerID/-Datum) and says whether it did; not given:
    // every edit is stamped.
    std::function<bool(vx::db::Table&)> stampEdit;
    // The birthday list: add, update or remove the employee's row.
    std::function<void(int id, bool melden, const QDate& geburtstag, const QString& name)>
        birthdayList;
    // The phone numbers of the record as one text, and the phone index update.
    TextHook<vx::db::Table&> phoneSnapshot;
    std::function<void(int id, const QString& snapshot, bool added)> updatePhoneIndex;
    // Opens the help wiki page of the current window.
    std::function<void()> openWiki;
};

// The state the rules keep between the edit and the save of an employee record.
struct EmployeeRuleState {
    bool geburtstagMeldenBefore = false;
    QString phoneBefore;
    QString phoneAfter;
    int phoneChangedId = 0;
};

// Installs the record rules on the employee table `benutzer` (TBenutzer): defaults of a new
// record, the checks before insert, edit, post and delete, the uniqueness of login and system
// names, the rights only the administrator may change, the phone index after the save and the
// field change protocol in the save's transaction. Set the table's onPostError before.
// The returned state lives as long as the table keeps the events.
std::shared_ptr<EmployeeRuleState> installEmployeeRules(vx::db::Table& benutzer,
                                                        EmployeeRuleHooks hooks);

// The defaults and creation stamp of a new employee record; also what the table creation gives
// the first employee.
void TBenutzerNewRecord(vx::db::Table& benutzer);

// Uniqueness of the employee number (when inserting), the login name and the system name of
// the record being saved, against all other records of `link`. Empty names are never in
// conflict. An inactive holder may give his name up after a question. True: the save may go on.
bool PruefeBenutzerEindeutig(vx::db::Table& benutzer, vx::db::Table& link);

// The fields only an administrator changes (rights, Aktiv, Kennung, EDVName, AutoLogin).
bool isGuardedEmployeeField(const QString& fieldName);

// Date entry of the birthday fields: an empty text clears the date, any other is parsed.
void TBenutzerGeburtstagSetText(vx::db::Field& field, const QString& text);

}  // namespace vx::core
