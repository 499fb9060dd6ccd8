#pragma once

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <initializer_list>
#include <utility>

namespace vx::test {

// A turnover row of statistic `code` for `adresse` in `jahr`, past every rule: the amount of each
// month given (1-based) and their sum.
inline void addTurnover(TDatenModul& dm, int code, int adresse, int jahr,
                        std::initializer_list<std::pair<int, double>> monate) {
    db::Table t(*dm.database());
    t.setFolder(dm.TUmsatz->folder());
    t.setTableName(dm.TUmsatz->tableName());
    t.open();
    t.append();
    t.fieldByName("Code").setValue(code);
    t.fieldByName("AdresseID").setValue(adresse);
    t.fieldByName("Jahr").setValue(jahr);
    double summe = 0;
    for (auto [monat, betrag] : monate) {
        t.fieldByName(QStringLiteral("Monat%1").arg(monat)).setValue(betrag);
        summe += betrag;
    }
    t.fieldByName("Summe").setValue(summe);
    t.post();
}

}  // namespace vx::test
