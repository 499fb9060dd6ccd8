#pragma once

#include <QString>

namespace vx::core {

// Run values of the tool unit that the whole process shares. The program block and the data
// module set them; the error reporter, the job logs and the text helpers read them.
struct ToolsGlobals {
    // Report folder; empty until the start has set it. While empty nothing is logged.
    QString ReportDir;
    // Logged-in employee (0 before the first login).
    int CurrentUserID = 0;
    // Active client (0 before a client is chosen).
    int CurrentMandantID = 0;
    // Login name of the process, taken at start; "Temp" when the system gives none.
    QString WindowsUser = QStringLiteral("Temp");
    // Result of the last file write (0 = success, else the system's error number).
    int LastIOResult = 0;
    // Match codes take four letters of the first name (copied from the client settings).
    bool VornameInMatchCode = false;
    // [System] ArtikelTextPlus of the settings file: extended marked article texts.
    bool ArtikelTextPlus = false;
};

ToolsGlobals& toolsGlobals();

// The login name of the process, or "Temp" when there is none.
QString windowsUserName();

}  // namespace vx::core
