/*
 * Looks up a form type number: its German name, and whether forms of that type run over a table
 * named in the form. Neither lookup keeps state, and a number outside the list gives an empty name
 * or false.
 */
#include "printforms/Formulartyp.h"

#include <array>

namespace vx::printforms {

namespace {

// The position carries the number, so inserting a name in the middle would rename every type after
// it.
constexpr std::array<const char*, FormulartypMax> kNames = {
    "Beleg",
    "Mahnung",
    "Liste",
    "Etikett",
    "Einzeltasche",
    "Vorkalkulation",
    "Nachkalkulation",
    "Ausdruck",
    "Schnell-Brief",
    "Auftrags-Status",
    "Rechnungs-Ausgangsbuch",
    "Objekt-Status",
    "Arbeitszeit-Abrechnung",
    "Leistungs-Abrechnung",
    "Gesamt-Verteiler",
    "Einzel-Verteiler",
    "Verteiler-Lieferschein",
    "Terminblatt",
    "Rechnungs-Eingangsbuch",
    "Report",
    "Import",
    "Zahlungseingang-Fibu-Storno",
    "Artikel-Umsatz",
    "WebShop-Artikel-Export",
    "Auflagen-Kalkulation",
    "Kunden-OPs",
    "Kunden-Zahlungseingänge",
    "Lieferanten-Verbindlichkeiten",
    "Lieferanten-Zahlungen",
    "Umsatz- & Erlösstatistik",
    "WebShop-Kategorien-Export",
};

}  // namespace

QString FormulartypName(int typId) {
    if (typId < 1 || typId > FormulartypMax)
        return {};
    // Type 1 reads entry 0, "Beleg", and type 31 reads entry 30, the last one.
    return QString::fromUtf8(kNames[std::size_t(typId - 1)]);
}

bool FormulartypMitTabelle(int typId) {
    switch (typId) {
        case 3:
        case 4:
        case 8:
        case 20:
        case 21:
            return true;
        default:
            return false;
    }
}

}  // namespace vx::printforms
