/*
 * Derives a payment's dependent fields in place before it is stored and adds up monthly turnover;
 * both work on plain values, without a database.
 */
#include "accounting/records/ZahlungSpeichern.h"

#include "accounting/records/OPCodes.h"
#include "core/tools/NumberText.h"

namespace vx::accounting::records {

void ZahlungSpeichern(ZahlungWerte& z, int stellen) {
    if (z.Betrag)
        z.Betrag = core::RundeWert(stellen, *z.Betrag);
    // With Betrag 50 and BetragFrei 80, 50 stays free. An empty Betrag counts as 0 and empties a
    // positive BetragFrei, which then counts as settled.
    if (z.Betrag.value_or(0.0) < z.BetragFrei.value_or(0.0))
        z.BetragFrei = z.Betrag;
    if (z.BetragFrei)
        z.BetragFrei = core::RundeWert(stellen, *z.BetragFrei);
    const bool erledigt =
        z.BetragFrei.value_or(0.0) < 0.01 || z.FiBuExport.value_or(0) >= int(FibuExport::Storniert);
    z.Erledigt = code(erledigt ? ZahlungErledigt::Ja : ZahlungErledigt::Nein);
    if (z.Ueberweisen.value_or(0) > 0 && !z.UWBankverbindungID)
        z.Ueberweisen = 0;
}

double UmsatzSumme(const std::array<std::optional<double>, 12>& monate) {
    double summe = 0;
    for (const std::optional<double>& m : monate)
        summe += m.value_or(0.0);
    return summe;
}

}  // namespace vx::accounting::records
