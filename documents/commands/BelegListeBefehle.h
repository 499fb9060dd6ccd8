#pragma once

#include "documents/booking/BuchungsDienste.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::db {
class Table;
}

namespace vx::documents {

struct BelegSchalter;

// Saves the document `t` stands on with `status`; a refused save leaves it as it was.
void belegStatusSpeichern(db::Table& t, int status);

// The options of invoicing delivery notes: only the notes of the document's address,
// collective instead of single invoices, the invoices' date, and what becomes of each invoice.
struct LfrInRechWahl {
    enum Ausfuehrung { Bearbeiten, Speichern, SpeichernDrucken, SpeichernDruckenBuchen };
    bool nurAdresse = false;
    bool sammel = false;
    QDate datum;  // invalid: today
    int ausfuehrung = SpeichernDruckenBuchen;
};

// What the list commands reach beyond the document rules; an empty link counts as absent and
// the command that needs it refuses.
struct ListenBefehleDienste {
    // Booking, and its stock movements.
    BuchungsDienste buchung;
    // The save-choice dialog for a change away from invoice kind `art`: 1 or 2, nullopt cancelled.
    std::function<std::optional<int>(int art)> belegArtWahl;
    // The editor puts the address's markers for the document's kind into the current document;
    // empty: the marker is set from them without the editor.
    std::function<void(const QString& kennungen)> applyBelegKennung;
    // Where the marker character taken last is kept (the document state's); nullptr: nowhere.
    QChar* kennungZeichen = nullptr;
    // The options dialog of invoicing delivery notes for the document's address (0 none).
    std::function<std::optional<LfrInRechWahl>(int adresseId)> lfrInRechWahl;
    batch::BatchRunner* runner = nullptr;  // nullptr: the program's runner
    // The editor on the invoice the run left open (start key after a take-over).
    std::function<void()> editorAufNeuerRechnung;
    // The list shows the delivery notes.
    std::function<void()> zuLieferscheinen;
    // The editor delivers the current order.
    std::function<void()> deliverAuftrag;
};

// The runner job that makes invoices of the open delivery notes. Its parameters: ParamID the
// address filter (0 all), JobVariante 0 single, 1 collective invoices; it counts the delivery
// notes it found to invoice in Counter0 and the invoices it made in Counter1.
inline constexpr int kLieferscheineInRechnungenJob = 40;
// The booking lock's holder code while delivery notes are invoiced.
inline constexpr int kLieferscheineSperre = 9;

// The document list's commands on the status and kind of its current document (TBelege), or of
// all documents it lists: each writing command checks the read-only status and the group's
// write right itself.
class BelegListeBefehle {
public:
    BelegListeBefehle(TDatenModul& dm, BelegSchalter& schalter, ListenBefehleDienste dienste);

    void StatusGedrucktSetzen();
    void SetStatusManuell(int status);
    void BelegArtAendern();
    void LieferscheinStatusAendern();
    void LieferscheineErledigt();
    void LieferscheineInRechnungen();
    void AuftragVerarbeiten();

    // Whether invoicing delivery notes can run: its dialog is there and its job registered.
    bool lieferscheineInRechnungenMoeglich() const;

    // The new invoice kind for the dialog's choice (1 or 2) from kind `alt`.
    static int neueBelegArt(int alt, int wahl);
    // The stock movement mode for a kind change: 5 from an invoice into 5/6, 6 back, 0 none.
    static int lagerModus(int alt, int neu, bool reservierung);

private:
    bool schreibbar(int gruppe) const;
    void statusSetzen(int status);

    TDatenModul& dm_;
    BelegSchalter& schalter_;
    ListenBefehleDienste dienste_;
};

}  // namespace vx::documents
