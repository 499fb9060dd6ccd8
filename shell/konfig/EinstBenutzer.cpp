/*
 * Turns an employee's reminder and output options into text entries and hands them to his ini file
 * in a single IniFile::update call, whose result is also the function's result. Flags become 1 or
 * 0 through b, numbers become decimal text through n.
 */
#include "shell/konfig/EinstBenutzer.h"

#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"

namespace vx::shell {

bool SaveEinstBenutzer(int employeeId, const core::UserOptionen& o) {
    const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto n = [](int v) { return QString::number(v); };
    const QString geb = QStringLiteral("Geburtstag"), inv = QStringLiteral("Inventar");
    QList<core::IniEdit> edits{{geb, QStringLiteral("Melden"), b(o.GeburtstagMelden)},
                               {geb, QStringLiteral("TageVorher"), n(o.GeburtstagTageVorher)},
                               {geb, QStringLiteral("TageNachher"), n(o.GeburtstagTageNachher)},
                               {geb, QStringLiteral("Mitarbeiter"), b(o.GeburtstagMitarbeiter)},
                               {inv, QStringLiteral("Melden"), b(o.InventarMelden)},
                               {inv, QStringLiteral("TageVorher"), n(o.InventarTageVorher)}};
    // g indexes BelegeAusgabe directly, so g = 3 writes element 3 as Ausgabe3; element 0 is not
    // written.
    for (int g = 1; g <= 10; ++g)
        edits.append({QStringLiteral("Belege"), QStringLiteral("Ausgabe") + n(g),
                      n(o.BelegeAusgabe[size_t(g)])});
    return core::IniFile::update(core::GetUserIniName(employeeId), edits);
}

}  // namespace vx::shell
