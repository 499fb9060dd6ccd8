/*
 * Fills the audit fields of a record with the current user and day. The stamping functions differ
 * in whether they ask for the time and all end in setAudit, which consults the shared one-shot
 * switch for edits only.
 */
#include "core/records/AuditStamp.h"

#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"

namespace vx::core {

namespace {

void stamp(db::Table& t, const char* user, const char* day, bool withTime) {
    t.fieldByName(user).setValue(toolsGlobals().CurrentUserID);
    db::Field& date = t.fieldByName(day);
    // A field of another type gets the bare date even when withTime is set.
    if (date.dataType() != db::FieldType::DateTime)
        date.setValue(Clock::today());
    else
        date.setValue(withTime ? Clock::now() : QDateTime(Clock::today(), QTime(0, 0)));
}

void setAudit(db::Table& t, bool isEdit, bool withTime) {
    if (!isEdit) {
        stamp(t, "ErfasstBenutzerID", "ErfasstDatum", withTime);
        return;
    }
    AuditSwitch& s = auditSwitch();
    // The old value is read before the switch is set back, so clearing it skips exactly one edit:
    // false gives EditStamped false and no stamp, and the next call stamps again.
    s.EditStamped = s.StampEdits;
    s.StampEdits = true;
    if (s.EditStamped)
        stamp(t, "GeaendertBenutzerID", "GeaendertDatum", withTime);
}

}  // namespace

AuditSwitch& auditSwitch() {
    static AuditSwitch instance;
    return instance;
}

void SetAuditFields(db::Table& dataSet, bool isEdit) {
    setAudit(dataSet, isEdit, false);
}

void SetAuditFieldsNow(db::Table& dataSet, bool isEdit) {
    setAudit(dataSet, isEdit, true);
}

bool hasTimeStamps(const db::Table& dataSet) {
    const db::Field* f = dataSet.findField(QStringLiteral("ErfasstDatum"));
    return f && f->dataType() == db::FieldType::DateTime;
}

void SetNewUser(db::Table& dataSet) {
    setAudit(dataSet, false, hasTimeStamps(dataSet));
}

void SetEditUser(db::Table& dataSet) {
    if (dataSet.state() == db::State::Edit)
        setAudit(dataSet, true, hasTimeStamps(dataSet));
}

}  // namespace vx::core
