#pragma once

#include "documents/booking/BuchungsDienste.h"

#include <QDate>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::documents {

class DocumentModule;

// What the options dialog of a credit note from an invoice hands back on OK.
struct GutschriftOptionen {
    int Art = 0;  // 7 invoice correction, 8 credit note
    bool Drucken = false, DruckenOhneDialog = false, Buchen = false, ZurRechnung = false;
};

// The credit note's links to the editor and the list; an empty link counts as absent.
struct GutschriftDienste {
    // Printing, stock return and credit booking.
    BuchungsDienste buchung;
    std::function<std::optional<GutschriftOptionen>()> wahl;
    // Numbers the new head TBelege is inserting; false when it got none (the insert has been
    // cancelled).
    std::function<bool()> nummerVergeben;
    // The employee's header and footer texts for kind `art` into the new head.
    std::function<void(int art)> textbausteine;
    // The list shows group `gruppe`.
    std::function<void(int gruppe)> gruppeWaehlen;
    std::function<QDate()> heute;  // empty: the system date
};

// Turns the current invoice into a new document of group 5 with the same header and positions,
// then prints, books and returns to the invoice as asked.
class GutschriftAusRechnung {
public:
    GutschriftAusRechnung(TDatenModul& dm, DocumentModule& module, GutschriftDienste dienste);

    bool moeglich() const { return dienste_.wahl && dienste_.nummerVergeben; }
    void RechnungGutschreiben();

private:
    struct Quelle {
        int gruppe = 0, id = 0, art = 0;
        QDate datum;
    };
    // The number of the new head, 0 when none was given.
    int kopfAnlegen(const Quelle& q, int art);
    void positionenKopieren(const Quelle& q, int id, int art);
    bool aufBeleg(int gruppe, int id);
    bool druckenUndBuchen(const GutschriftOptionen& o);

    TDatenModul& dm_;
    DocumentModule& module_;
    GutschriftDienste dienste_;
};

}  // namespace vx::documents
