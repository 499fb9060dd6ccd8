#pragma once

#include <QString>
#include <optional>

namespace vx::core {

// The oldest database layout this program works on.
inline constexpr int kLowestDatabaseVersion = 20538;

// The program's own version number, set once at start by GetProgrammVersion (0 before).
extern int ProgrammVersion;

// "20538" -> "2.05.38": dots before the last two and the last four digits.
QString VersionToText(int version);

// The version title the build gives the program ("2.05.42").
QString programVersionTitle();

// "##0.00.00" -> the number without its dots; nullopt for any other form.
std::optional<int> parseProgrammVersion(const QString& title);

// Sets ProgrammVersion from the title. A title of the wrong form shows the format error and
// leaves ProgrammVersion as it was; the start must then stop (false).
bool GetProgrammVersion(const QString& title = programVersionTitle());

// What the version check finds wrong with a database version, as it is reported.
struct VersionConflict {
    QString context;  // "D" + database version + "/F" + program version
    QString message;
};

// nullopt when a program of `programVersion` may work on a database of `databaseVersion`.
std::optional<VersionConflict> databaseVersionConflict(int databaseVersion, int programVersion);

// The version check on the database version of employee 1 (nullopt: no such record). Reports a
// conflict or a missing administrator and answers false then; changes nothing.
bool checkDatabaseVersion(std::optional<int> versionInfo, int programVersion = ProgrammVersion);

}  // namespace vx::core
