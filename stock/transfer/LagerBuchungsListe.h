#pragma once

#include "stock/transfer/LagerScan.h"

#include <QDate>
#include <QString>
#include <memory>

namespace vx::db {
class Table;
}

namespace vx::stock {

class TDatenModulLager;

// The list of transfers scanned together (the rows of LagerBuchung with one date and number) as
// the barcode-card window keeps it: its opening, new entries with their automatic source place,
// deleting and discarding, and the check before its delivery notes are made. TLagerBuchung is
// kept on the current list. Messages are the window's boxes.
class LagerBuchungsListe {
public:
    explicit LagerBuchungsListe(TDatenModulLager& m);

    // Opens on the last list: an unfinished one is resumed (with a warning when it is of
    // another day), after a finished one a new list starts. False when the table failed.
    bool oeffnen(const QDate& heute);

    QDate datum() const { return datum_; }
    int nummer() const { return nummer_; }
    // The entries the list holds, as "Anzahl" shows them.
    int anzahl() const { return zaehler_ - geloescht_; }
    // Whether the current entry already went into a delivery note.
    bool mitLieferschein() const;

    // A complete scan's text: the card's entry, or its message.
    bool scanBuchen(const ScanZeichen& z, const QString& text);
    // A new entry bound for the place row `lagerArtikelId`, from its refill quantity, with the
    // article's source place when it keeps stock at exactly one place. Its number and, for a new
    // list, the list's number are drawn in the save's transaction.
    bool eintragAnlegen(int lagerArtikelId);
    // "F7 - Löschen": the current entry after the user's yes.
    bool eintragLoeschen(bool aenderungsModus);
    // "Verwerfen": every entry of the list after a yes and then a no.
    bool verwerfen();
    // The check before the delivery notes, over the entries not in a note yet: each with source
    // and target; the summed quantities of each article against its source stock.
    bool pruefen();
    // "F2 - Abschließen": once every note of the list is booked and the user confirms, each
    // entry is marked booked.
    bool abschliessen();
    // Change mode: the list of the typed date and number; "Ungültige Werte!" for others.
    bool laden(const QString& datum, const QString& nummer);

private:
    std::unique_ptr<db::Table> cursor(const db::Table& like) const;
    void aufListe();

    TDatenModulLager& m_;
    QDate datum_;
    int nummer_ = 1, zaehler_ = 0, geloescht_ = 0;
    bool gebucht_ = false;
    // No entry has been saved into the list yet: its number is drawn with the first.
    bool neu_ = true;
};

}  // namespace vx::stock
