#pragma once

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QVariant>

namespace vx::test {

// A field of the active client's record, read or saved after the record was located.
inline QVariant mandantFeld(TDatenModul& dm, const char* feld) {
    core::SetLastMandant(dm, true);
    return dm.TMandanten->fieldByName(QString::fromLatin1(feld)).value();
}
inline void setMandantFeld(TDatenModul& dm, const char* feld, const QVariant& wert) {
    core::SetLastMandant(dm, true);
    dm.TMandanten->edit();
    dm.TMandanten->fieldByName(QString::fromLatin1(feld)).setValue(wert);
    dm.TMandanten->post();
}

}  // namespace vx::test
