#pragma once

#include "core/schema/Layout.h"
#include "core/settings/IniFile.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <optional>

namespace vx::updater {

class StepRun;

// The switches of Velmarix.ini that shape the rebuilt layouts; the edition counts as 4 only
// when [System] Modus is exactly 4. A file that cannot be read gives the defaults.
core::schema::SwitchSet builderSwitches(const QString& programFolder);
core::schema::SwitchSet builderSwitches(const core::IniFile& ini);

// Velmarix.ini for a step that must read it: when the file is there but cannot be read, the
// step's error is logged and nothing comes back (the step then answers false).
std::optional<core::IniFile> readStepSettings(StepRun& run);

// A table's final layout as the program creates it under these switches.
db::TableDef tableBuilder(const QString& table, core::schema::SwitchSet switches);

// Documents in the layout before the export status came.
db::TableDef CreateBNeu20526(core::schema::SwitchSet switches);
// Articles, without the shop export fields and the promotion quantity unless asked for.
db::TableDef CreateANeuArtikel(bool withShopExport, core::schema::SwitchSet switches);

// Rounds to `decimals` with halves to the even neighbour, as the program rounds amounts.
double RoundUpdaterValue(int decimals, double value);

}  // namespace vx::updater
