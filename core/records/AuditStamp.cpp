#include "core/records/AuditStamp.h"

#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"

namespace vx::core {

namespace {

void stamp(db::Table& t, const char* prefix, bool withTime) {
    const QString p = QLatin1String(prefix);
    t.fieldByName(p + QStringLiteral("BenutzerID")).setValue(toolsGlobals().CurrentUserID);
    db::Field& date = t.fieldByName(p + QStringLiteral("Datum"));
    if (date.dataType() != db::FieldType::DateTime)
        date.setValue(Clock::today());
    else
        date.setValue(withTime ? Clock::now() : QDateTime(Clock::today(), QTime(0, 0)));
}

void setAudit(db::Table& t, bool isEdit, bool withTime) {
    if (!isEdit) {
        stamp(t, "Erfasst", withTime);
        return;
    }
    AuditSwitch& s = auditSwitch();
    s.EditStamped = s.StampEdits;
    s.StampEdits = true;
    if (s.EditStamped)
        stamp(t, "Geaendert", withTime);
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
