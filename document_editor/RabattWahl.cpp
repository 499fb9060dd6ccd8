/*
 * Picks the discount of a position by comparing the customer's rate, raised by the association's
 * extra where its code allows, with the association's own rate, and words the question about it.
 */
#include "document_editor/RabattWahl.h"

#include "core/tools/NumberText.h"

namespace vx::beleg {

double RabattSaetze::kombiniert() const {
    // An article record shuts out the group record even when its discount is 0.
    if (artikel)
        return *artikel + (1 - *artikel / 100) * artikel2;
    if (gruppe)
        return *gruppe + (1 - *gruppe / 100) * gruppe2;
    return 0;
}

RabattErgebnis RabattErmitteln(const RabattSaetze& kunde,
                               const std::optional<VerbandRabatt>& verband) {
    RabattErgebnis r;
    double k = kunde.kombiniert();
    const double e = verband ? verband->saetze.kombiniert() : 0;
    if (verband && verband->extra) {
        // The extra applies to what the customer discount leaves: 10 with an extra of 5 gives x =
        // 4.5. Under code 3 an association rate of 12 is 2 ahead, less than 4.5, so k becomes
        // 14.5.
        const double x = *verband->extra * (1 - k / 100);
        const bool gewaehrt = (verband->code == 1 && k > e) || (verband->code == 2 && k >= e) ||
                              (verband->code == 3 && e - k < x);
        if (gewaehrt)
            k += x;
    }
    r.rabatt = k;
    r.warengruppe = kunde.gruppenSatz();
    // The comparison uses the raised k, and a tie stays with the customer.
    if (verband && e > k) {
        r.rabatt = e;
        r.vomVerband = true;
        r.warengruppe = verband->saetze.gruppenSatz();
    }
    // Records count here, not rates: a customer record of 0 still clears the flag.
    r.keiner = !kunde.artikelSatz() && !r.vomVerband && !kunde.gruppenSatz() &&
               !(verband && verband->saetze.gruppenSatz());
    return r;
}

QString RabattFrage(const RabattErgebnis& r, int nachKommaRabatt) {
    return QStringLiteral("Beim ") +
           (r.vomVerband ? QStringLiteral("Einkaufsverband") : QStringLiteral("Kunden")) +
           QStringLiteral(" ist für ") +
           (r.warengruppe ? QStringLiteral("diese Warengruppe")
                          : QStringLiteral("diesen Artikel")) +
           QStringLiteral(" ein Rabatt von ") + core::FormatAmount(r.rabatt, nachKommaRabatt) +
           QStringLiteral("% hinterlegt!\nWie soll der Rabatt übernommen werden?");
}

}  // namespace vx::beleg
