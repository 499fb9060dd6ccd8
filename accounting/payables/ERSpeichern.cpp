/*
 * Provides the rights checks and the guarded save for payables. The checks show their refusal
 * themselves, so a caller simply returns on false.
 */
#include "accounting/payables/ERSpeichern.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting::payables {

namespace {

void keinZugriff() {
    ui::showError(QStringLiteral("Kein Zugriff!"));
}

// The right `feld` (1: granted) of the logged-in employee, read afresh from his record.
bool recht(TDatenModul& dm, const char* feld) {
    if (!dm.TBenutzer)
        return false;
    // Looks the employee up on a separate cursor, so TBenutzer does not move; a missing record
    // counts as no right.
    db::Table b(*dm.database());
    b.setFolder(dm.TBenutzer->folder());
    b.setTableName(dm.TBenutzer->tableName());
    b.open();
    return b.locate(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID}) &&
           b.fieldByName(QString::fromLatin1(feld)).asInteger() == 1;
}

}  // namespace

bool ERSchreibenErlaubt() {
    if (!core::NurLesen())
        return true;
    keinZugriff();
    return false;
}

bool ERFreigabeErlaubt(TDatenModul& dm, bool erledigen) {
    // The follow-up right is looked up only when the release right is missing and `erledigen` is
    // set.
    if (!core::NurLesen() &&
        (recht(dm, "ERFreigabe") || (erledigen && recht(dm, "ERWiedervorlage"))))
        return true;
    keinZugriff();
    return false;
}

bool ERAendern(db::Table& t, const std::function<void()>& aendern) {
    try {
        t.edit();
        aendern();
        t.post();
        return true;
    } catch (const db::Aborted&) {
        // A rule refused and said why.
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    // If edit() itself failed the table may still be browsing, and then there is nothing to
    // cancel.
    if (t.state() != db::State::Browse)
        t.cancel();
    return false;
}

}  // namespace vx::accounting::payables
