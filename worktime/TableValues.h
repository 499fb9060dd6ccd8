#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "worktime/SettleData.h"

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::worktime::detail {

// The rule names of the module's handlers. A rule name holds one handler per event: the audit
// stamps and the required fields have their own.
inline const QString kRegel = QStringLiteral("Arbeitszeit");
inline const QString kStempel = QStringLiteral("ArbeitszeitStempel");
inline const QString kPflicht = QStringLiteral("ArbeitszeitPflichtfelder");

// An integer field, empty as nullopt.
inline Opt opt(db::Table& t, const QString& name) {
    db::Field& f = t.fieldByName(name);
    return f.isNull() ? Opt() : Opt(f.asInteger());
}
inline Opt opt(db::Table& t, const char* name) {
    return opt(t, QString::fromLatin1(name));
}
inline void setOpt(db::Table& t, const char* name, const Opt& v) {
    db::Field& f = t.fieldByName(name);
    if (v)
        f.setAsInteger(*v);
    else
        f.clear();
}
inline QString str(db::Table& t, const char* name) {
    return t.fieldByName(name).asString();
}
// A rule's refusal: the message, then the operation ends silently.
[[noreturn]] inline void refuse(const QString& text) {
    ui::showError(text);
    throw db::Aborted();
}
// "Montag" for 1 … "Sonntag" for 7.
QString weekdayName(int isoDay);
// A cursor of the run's own on a table of the module, on the primary index.
std::unique_ptr<db::Table> ownCursor(TDatenModul& dm, const db::Table& like);

}  // namespace vx::worktime::detail
