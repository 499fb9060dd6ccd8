#pragma once

namespace vx::db {
class Table;
}

namespace vx::core {

// The one-shot switch of the audit stamp. A caller whose save must not count as a user's edit
// (drawing a number, say) clears StampEdits just before it; the next edit stamp skips and sets it
// back. EditStamped tells the change protocol whether the last edit save was stamped.
struct AuditSwitch {
    bool StampEdits = true;
    bool EditStamped = true;
};
AuditSwitch& auditSwitch();

// Writes the audit fields of a new record (IsEdit false: ErfasstBenutzerID, ErfasstDatum) or of
// an edit (GeaendertBenutzerID, GeaendertDatum, unless the one-shot switch says to skip) with
// today's date. A table without the fields raises the table layer's unknown-field error.
void SetAuditFields(db::Table& dataSet, bool isEdit);
// The same with the current date and time where the field holds a time.
void SetAuditFieldsNow(db::Table& dataSet, bool isEdit);
// Whether the table's layout keeps the stamps with their time.
bool hasTimeStamps(const db::Table& dataSet);

// The shared new-record and before-post handlers; dates, or date and time where the layout
// keeps the time.
void SetNewUser(db::Table& dataSet);
void SetEditUser(db::Table& dataSet);  // stamps edits only; inserted records keep their stamp

// Skips the stamp of the next edit save for the guard's scope. Whatever happens in between (a
// failed save, an exception), the switch is on again when the scope ends, so the next unrelated
// edit is stamped.
class SkipNextEditStamp {
public:
    SkipNextEditStamp() { auditSwitch().StampEdits = false; }
    ~SkipNextEditStamp() { auditSwitch().StampEdits = true; }
    SkipNextEditStamp(const SkipNextEditStamp&) = delete;
    SkipNextEditStamp& operator=(const SkipNextEditStamp&) = delete;
};

}  // namespace vx::core
