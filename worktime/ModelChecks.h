#pragma once

#include <QStringList>

namespace vx::db {
class Table;
}

namespace vx::worktime {

// The warnings a time model's save gives, one per failing weekday (empty: it may be saved).
QStringList CheckTimeModel(db::Table& azZeiten);
// The warnings a surcharge model's save gives (empty: it may be saved).
QStringList CheckSurchargeModel(db::Table& azZuschlag);

}  // namespace vx::worktime
