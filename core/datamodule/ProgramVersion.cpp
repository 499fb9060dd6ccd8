/*
 * Reads the program's version from the build's title and decides whether a database may be used
 * with it. GetProgrammVersion must run before checkDatabaseVersion, whose default argument is the
 * global ProgrammVersion it sets. Versions are compared as plain integers, with the dots taken
 * out.
 */
#include "core/datamodule/ProgramVersion.h"

#include "core/tools/ErrorReport.h"
#include "platform/ui/DialogService.h"

#ifndef VX_PROGRAM_VERSION_TITLE
#error "VX_PROGRAM_VERSION_TITLE must come from the build"
#endif

namespace vx::core {

int ProgrammVersion = 0;

// The second test counts the dot just added: "20538" becomes "205.38", which has six characters,
// and then "2.05.38". A short "538" ends as "5.38".
QString VersionToText(int version) {
    QString text = QString::number(version);
    if (text.size() > 2)
        text.insert(text.size() - 2, QLatin1Char('.'));
    if (text.size() > 5)
        text.insert(text.size() - 5, QLatin1Char('.'));
    return text;
}

QString programVersionTitle() {
    return QStringLiteral(VX_PROGRAM_VERSION_TITLE);
}

std::optional<int> parseProgrammVersion(const QString& title) {
    const qsizetype n = title.size();
    if (n < 7 || title.at(n - 3) != QLatin1Char('.') || title.at(n - 6) != QLatin1Char('.'))
        return std::nullopt;
    // The rear dot goes first, so that the position of the front one still holds. For "2.05.42" n
    // is 7: the dots at 4 and 1 are removed, which leaves "20542".
    QString digits = title;
    digits.remove(n - 3, 1);
    digits.remove(n - 6, 1);
    for (QChar c : digits) {
        if (!c.isDigit())
            return std::nullopt;
    }
    // Digits alone are not enough: a number too large for an int fails here and counts as a wrong
    // form.
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool GetProgrammVersion(const QString& title) {
    const std::optional<int> version = parseProgrammVersion(title);
    if (!version) {
        ui::showError(QStringLiteral("Ungültiger Versionsnummer!!\nErwartetes Format: ##0.00.00"));
        return false;
    }
    ProgrammVersion = *version;
    return true;
}

// Both limits belong to the allowed range. With a program of 20542, the databases 20538 to 20542
// pass; 20537 is told to update the database, 20543 to use a newer program.
std::optional<VersionConflict> databaseVersionConflict(int databaseVersion, int programVersion) {
    if (databaseVersion >= kLowestDatabaseVersion && databaseVersion <= programVersion)
        return std::nullopt;
    const QString lowest = VersionToText(kLowestDatabaseVersion);
    QString message = QStringLiteral("Versions-Konflikt|Datenbank-Version: ") +
                      VersionToText(databaseVersion) + QLatin1Char('|') +
                      QStringLiteral("Von dieser Velmarix.exe erwartete Version ") + lowest +
                      QLatin1Char('|');
    if (databaseVersion < kLowestDatabaseVersion)
        message += QStringLiteral(
                       "Verwenden Sie eine Velmarix-Version die zu Ihrer Datenbank "
                       "passt, oder aktualisieren Sie mittels VXConvert.exe auf "
                       "Version ") +
                   lowest + QLatin1Char('.');
    else
        message += QStringLiteral(
            "Verwenden Sie eine neuere Version der Velmarix.exe, welche zu Ihrer Datenbank passt.");
    return VersionConflict{QStringLiteral("D%1/F%2").arg(databaseVersion).arg(programVersion),
                           message};
}

// A missing record is kept apart from a conflict, as there is then no version to compare.
bool checkDatabaseVersion(std::optional<int> versionInfo, int programVersion) {
    if (!versionInfo) {
        ReportError(QStringLiteral("Update"), QStringLiteral("Locate ADM"),
                    QStringLiteral("Mitarbeiter Nr. 1 (Administrator) nicht gefunden!"));
        return false;
    }
    if (const auto conflict = databaseVersionConflict(*versionInfo, programVersion)) {
        ReportError(QStringLiteral("Update"), conflict->context, conflict->message);
        return false;
    }
    return true;
}

}  // namespace vx::core
