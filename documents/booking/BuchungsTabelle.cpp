/*
 * Decides from a document's kind and status what a booking or a cancel command does, using two
 * constant tables and a lookup for each. A lookup reads its table top down and returns the first
 * row whose kind is equal and whose inclusive status range holds the status, so the row order is
 * part of the logic: narrow ranges must stand above the 0 to 99 row of their kind. The tables are
 * never written, and the spans and pointers handed out stay valid for the whole run. A pair
 * without a row gives a null pointer, except that cancelling has a fallback for foreign kinds.
 */
#include "documents/booking/BuchungsTabelle.h"

namespace vx::documents {

namespace {

// Upper end of the catch-all ranges, which start at 0. A negative status or one above 99 therefore
// fits no row, not even a catch-all.
constexpr int kAlle = 99;
using B = Buchung;
using S = Storno;

// Kinds 1-13 by status; rows of a kind read top down.
constexpr BuchungsRegel kBuchen[] = {
    {1, 0, 2, B::Speichern, nullptr, nullptr, 3},
    {1, 3, 12, B::Erledigt, nullptr, "Angebot erledigt?", 19},
    {1, 13, kAlle, B::Nichts},
    {2, 13, 13, B::Fehler, "Der Auftrag wurde bereits übernommen!"},
    {2, 19, 19, B::Fehler, "Der Auftrag wurde als erledigt gebucht!"},
    {2, 0, 2, B::AuftragAktivieren},
    {2, 3, 12, B::AuftragErledigen},
    {3, 13, 13, B::Fehler, "Der Lieferschein wurde bereits übernommen!"},
    {3, 19, 19, B::LieferscheinGebucht, "Der Lieferschein wurde als erledigt gebucht!"},
    {3, 4, 6, B::LieferscheinGebucht},
    {3, 0, kAlle, B::LieferscheinAusgang, nullptr, nullptr, 0, 2},
    {4, 2, 2, B::OffenerPosten, nullptr, "Rechnung buchen?", 8},
    {4, 7, 9, B::Info, "Diese Rechnung ist bereits gebucht!"},
    {4, 15, 15, B::Abgeschlossen, "Rechnung bereits abgeschlossen!"},
    {4, 17, 17, B::Abgeschlossen, "Rechnung bereits abgeschlossen!"},
    {4, 0, kAlle, B::Unbekannt},
    {5, 2, 2, B::Warenausgang, nullptr, "Warenausgang buchen?", 7, 2},
    {6, 2, 2, B::Warenausgang, nullptr, "Warenausgang buchen?", 7, 2},
    {5, 7, 7, B::OffenerPosten, nullptr, "Offenen Posten anlegen?", 9},
    {6, 7, 7, B::Barzahlung, nullptr, nullptr, 10},
    {5, 9, 10, B::Info, "Diese Rechnung ist bereits gebucht!"},
    {6, 9, 10, B::Info, "Diese Rechnung ist bereits gebucht!"},
    {5, 15, 15, B::Abgeschlossen, "Rechnung bereits abgeschlossen!"},
    {5, 17, 17, B::Abgeschlossen, "Rechnung bereits abgeschlossen!"},
    {6, 15, 15, B::Abgeschlossen, "Rechnung bereits abgeschlossen!"},
    {6, 17, 17, B::Abgeschlossen, "Rechnung bereits abgeschlossen!"},
    {5, 0, kAlle, B::Unbekannt},
    {6, 0, kAlle, B::Unbekannt},
    {7, 2, 2, B::Gutschrift, nullptr, "Gutschrift buchen?", 8},
    {8, 2, 2, B::Gutschrift, nullptr, "Gutschrift buchen?", 8},
    {7, 7, 7, B::Gutschrift, nullptr, "Gutschrift buchen?", 9},
    {8, 7, 7, B::Gutschrift, nullptr, "Gutschrift buchen?", 9},
    {7, 8, 8, B::Gutschrift, nullptr, "Gutschrift buchen?", 8},
    {8, 8, 8, B::Gutschrift, nullptr, "Gutschrift buchen?", 8},
    {7, 9, 9, B::Info, "Diese Gutschrift ist bereits gebucht!"},
    {8, 9, 9, B::Info, "Diese Gutschrift ist bereits gebucht!"},
    {7, 15, 15, B::Abgeschlossen, "Gutschrift bereits abgeschlossen!"},
    {7, 17, 17, B::Abgeschlossen, "Gutschrift bereits abgeschlossen!"},
    {8, 15, 15, B::Abgeschlossen, "Gutschrift bereits abgeschlossen!"},
    {8, 17, 17, B::Abgeschlossen, "Gutschrift bereits abgeschlossen!"},
    {7, 0, kAlle, B::Unbekannt},
    {8, 0, kAlle, B::Unbekannt},
    {10, 19, 19, B::Info, "Bestellung bereits erledigt!"},
    {10, 3, 3, B::BestellungErledigt, nullptr, "Bestellung erledigt?", 19, 8, true},
    {10, 0, 2, B::Lagerbuchung, nullptr, "Bestellung aktivieren?", 3, 7},
    {12, 7, 7, B::Info, "Beleg bereits gebucht!"},
    {12, 0, kAlle, B::Lagerbuchung, nullptr, "Eingangslieferschein im Warenbestand buchen?", 7, 3},
    {13, 19, 19, B::Fehler, "Der Schnell-Brief wurde bereits als erledigt gebucht!"},
    {13, 0, 2, B::Speichern, nullptr, nullptr, 3},
    {13, 3, 12, B::Erledigt, nullptr, "Schnell-Brief erledigt?", 19},
};

// The last row must stay a row that cancels outright with status 20, because the lookup hands it
// out for kinds outside 1-13. Values left off a row take the defaults of the struct: kind 5 at 8
// needs no accounting lock, while the same kind at 9 does.
constexpr StornoRegel kStornieren[] = {
    {1, 3, kAlle, S::Zuruecksetzen, nullptr, 1},
    {2, 3, 4, S::AuftragZurueck, "Auftrag auf \"erfasst\" zurücksetzen?", 1, 12, false, true},
    {2, 12, 13, S::AuftragZurueck, "Auftrag auf \"erfasst\" zurücksetzen?", 1, 0, false, true},
    {2, 19, 19, S::AuftragZurueck, "Auftrag auf \"erfasst\" zurücksetzen?", 1, 0, false, true},
    {3, 4, 6, S::Lagerbuchung, "Lagerbuchung", 2, 1},
    {3, 13, 13, S::Lagerbuchung, "Lagerbuchung", 2, 1},
    {3, 19, 19, S::Lagerbuchung, "Lagerbuchung", 2, 1},
    {4, 7, 9, S::OPStorno, "OP-Buchung", 1, 0, true},
    {4, 15, 15, S::OPStorno, "OP-Buchung", 1, 0, true},
    {4, 17, 17, S::OPStorno, "OP-Buchung", 1, 0, true},
    {5, 7, 7, S::Lagerbuchung, "Lagerbuchung", 2, 1},
    {5, 8, 8, S::OPStorno, "OP-Buchung", 1},
    {5, 9, 9, S::OPStorno, "OP-Buchung", 7, 0, true},
    {5, 15, 15, S::OPStorno, "OP-Buchung", 7, 0, true},
    {5, 17, 17, S::OPStorno, "OP-Buchung", 7, 0, true},
    {6, 7, 7, S::Lagerbuchung, "Lagerbuchung", 2, 1},
    {6, 8, 8, S::KasseStorno, "Kassenbuchung umkehren?", 1, 0, true, true},
    {6, 10, 10, S::KasseStorno, "Kassenbuchung umkehren?", 7, 0, true, true},
    {6, 15, 15, S::KasseStorno, "Kassenbuchung umkehren?", 7, 0, true, true},
    {6, 17, 17, S::KasseStorno, "Kassenbuchung umkehren?", 7, 0, true, true},
    {7, 7, 9, S::GutschriftStorno, "Gutschrift-Buchung", 1, 10, true},
    {7, 15, 15, S::GutschriftStorno, "Gutschrift-Buchung", 1, 10, true},
    {7, 17, 17, S::GutschriftStorno, "Gutschrift-Buchung", 1, 10, true},
    {8, 7, 9, S::GutschriftStorno, "Gutschrift-Buchung", 1, 0, true},
    {8, 15, 15, S::GutschriftStorno, "Gutschrift-Buchung", 1, 0, true},
    {8, 17, 17, S::GutschriftStorno, "Gutschrift-Buchung", 1, 0, true},
    {10, 19, 19, S::Lagerbuchung, "Erledigte Bestellung auf \"aktiv\" zurücksetzen?", 3, 7, false,
     true},
    {10, 3, 3, S::Lagerbuchung, "Aktive Bestellung auf \"erfasst\" zurücksetzen?", 1, 8, false,
     true},
    {10, 0, kAlle, S::Nichts},
    {12, 7, 7, S::Lagerbuchung, "Buchung des Wareneingangs", 1, 4},
    {13, 3, 3, S::Markieren, "Produktion", 20},
    {13, 19, 19, S::Lagerbuchung, "Umbuchung der Waren", 1, 4},
    {9, 0, kAlle, S::Markieren, nullptr, 20},
    {11, 0, kAlle, S::Markieren, nullptr, 20},
};

}  // namespace

// Gives the rows in table order, so a caller that walks them sees the same precedence as the
// lookup.
std::span<const BuchungsRegel> buchungsRegeln() {
    return kBuchen;
}

// Kind 3 at status 5 meets the 4 to 6 row before the catch-all and counts as already booked; at
// status 1 only the 0 to 99 row is left, which is the goods issue.
const BuchungsRegel* buchungsRegel(int art, int status) {
    for (const BuchungsRegel& r : kBuchen)
        if (r.art == art && status >= r.von && status <= r.bis)
            return &r;
    // Reached for kinds 9 and 11, which have no booking rows, and for gaps in a kind without a
    // catch-all, such as kind 2 at status 14. Callers must test for null before they read the row.
    return nullptr;
}

// The fallback for kinds outside 1-13 is not visible in these rows; a caller that searches them
// itself has to handle such kinds on its own.
std::span<const StornoRegel> stornoRegeln() {
    return kStornieren;
}

// Kind 5 at status 9 gives the open-item reversal with target 7, at 7 the stock reversal with
// target 2. Cancelling thus walks back through the table one row per command.
const StornoRegel* stornoRegel(int art, int status) {
    for (const StornoRegel& r : kStornieren)
        if (r.art == art && status >= r.von && status <= r.bis)
            return &r;
    // Kinds outside 1-13 are cancelled as price requests are.
    if (art < 1 || art > 13)
        return &kStornieren[std::size(kStornieren) - 1];
    // A known kind at a status without a row, such as kind 4 at 5. That differs from kind 10 at 5,
    // whose catch-all row says explicitly that nothing is done.
    return nullptr;
}

}  // namespace vx::documents
