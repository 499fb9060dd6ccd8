/*
 * Checks the entered settings before saving and stops at the first problem, handing back its text
 * together with the page and edit to lead the user to.
 */
#include "shell/einstellungen/EinstellungenPruefung.h"

namespace vx::shell {

std::optional<OkFehler> pruefeOk(const std::array<int, 4>& nummern, int exportFormat,
                                 const QString& landIDa) {
    for (NaechsteNummer n : kNaechsteNummern) {
        // An emptied edit reads as -1 and passes, while kNummerUngueltig (-10) lies below the
        // bound and is refused.
        if (nummern[size_t(n)] < -2) {
            return OkFehler{ungueltigText(n),
                            n == NaechsteNummer::Benutzer ? EinstellungenSeite::Allgemein
                                                          : EinstellungenSeite::Adressen,
                            n};
        }
    }
    // A country code of blanks counts as missing; without an export format it is not needed.
    if (exportFormat > 0 && landIDa.trimmed().isEmpty()) {
        return OkFehler{QStringLiteral("Zum Exportieren von Buchungen an eine Fibu, muß der "
                                       "Adresse des Mandanten eine Länderkennung zugewiesen sein!"),
                        EinstellungenSeite::Mandant, std::nullopt};
    }
    return std::nullopt;
}

}  // namespace vx::shell
