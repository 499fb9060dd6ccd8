#pragma once

#include "core/settings/IniValues.h"
#include "core/settings/Switches.h"

namespace vx::core {

class IniFile;

// Reads every key of the settings file in the fixed order of the program into `values` and
// `switches` and derives the edition and the forced switches. The messages about faulty values
// go through the dialog service in the order of their keys; reading goes on after each.
// Values the file leaves out keep what the caller passes in (the start values). Creates the mail
// program's exchange folder when it is named but missing.
void readIniSettings(const IniFile& ini, const QString& programDir, IniValues& values,
                     Switches& switches);

// The archiving form that remains when no archive folder is set.
int archivFormWithoutArchiv(int archivForm);

}  // namespace vx::core
