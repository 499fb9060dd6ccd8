#pragma once

#include "core/settings/IniValues.h"

class TDatenModul;

namespace vx::core {

struct Switches;

// The table code the field change log reads from the lot table while lots are switched on.
inline constexpr int kArtikelLoseTag = -24;

// The labels the settings file and the edition give the module's fields. Data fields are made
// anew whenever a table opens, so the labels are a rule of the tables' afterOpen event; the
// couple salutation of the addresses is a calculated field that reads empty while couples are
// switched off.
void installFieldAdjustments(TDatenModul& dm, const Switches& sw, const IniValues* ini);

}  // namespace vx::core
