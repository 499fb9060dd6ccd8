#pragma once

#include "core/settings/IniValues.h"

#include <QString>

namespace vx::calendar {

// Which storage roots are there: set and existing; an empty dynamic or mobile root is the
// static one.
struct AblageVerfuegbarkeit {
    bool StatischOK = false;
    bool DynamischOK = false;
    bool MobilOK = false;
    bool ArchivOK = false;

    static AblageVerfuegbarkeit of(const core::DateiAblageIni& ini);
    // The flag of a storage kind: 2 dynamic, 3 mobile, 4 archive, any other static.
    bool verfuegbar(int ablage) const;
    // New entries need at least one of static, dynamic and mobile.
    bool neueEintraege() const { return StatischOK || DynamischOK || MobilOK; }
};

// Checks the storage roots after login: employee 1 is asked to create each missing one (until
// he cancels); whoever logs in is warned of those still missing. Answers the flags after it.
AblageVerfuegbarkeit CheckAblageVerzeichnisse(const core::DateiAblageIni& ini, int employee);

// What a folder given to the archive is for, in the refusal's wording.
enum class VerzeichnisRolle { Quelle = 0, Ziel = 1 };
// False, after the error, when `folder` lies inside the static, dynamic or mobile root;
// compared on canonical paths, so neither ".." nor a link gets around it.
bool CheckAblageVerzeichnis(const core::DateiAblageIni& ini, const QString& folder,
                            VerzeichnisRolle rolle);
// The same against the archive root as well, with the archive's text for it.
bool CheckAlleAblageVerzeichnisse(const core::DateiAblageIni& ini, const QString& folder,
                                  VerzeichnisRolle rolle);

// The first "%U" of `text` replaced by the employee's number.
QString ReplaceUserPlaceholder(const QString& text, int employee);

// The export folder of the run, prepared after login: the setting with the employee's number,
// refused inside a storage root, created when missing; empty when it cannot be used.
QString ExportVerzeichnis(const core::DateiAblageIni& ini, int employee);

}  // namespace vx::calendar
