#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::records {

// How a payment is cancelled besides taking its allocations back.
struct ZahlungStorno {
    bool ClearBankeinzug = false;  // the items' `Bankeinzug` to 0 (a returned direct debit)
    bool ClearSkonto = false;      // the items' `SkontoProzent` emptied
    double Gebuehren = -1;         // added to the first item touched; 0 or less: none
    // The payment's `FiBuExport` the caller's questions were about (StornoVorbereiten).
    int GefragterExport = 0;
    // The subject of the refusal when the payment changed meanwhile.
    QString Text = QStringLiteral("Dieser Zahlungseingang");
};

// Cancels payment `zahlungId` as one step: checks its file-archive links first, then in one
// transaction gives every allocation not yet reversed back to its open item (the fees to the
// first), keeps exported allocations as reversed and deletes the others, and deletes the payment
// or, when it was exported by itself, keeps it as reversed with all its amount free. Questions
// come before: this asks none. A failed write leaves everything as it was and is logged; true
// when the payment was cancelled.
bool ZahlungStornieren(TDatenModul& dm, int zahlungId, const ZahlungStorno& storno);

// The writes of ZahlungStornieren inside the caller's transaction; boxes that only tell are the
// caller's to defer. False with the refusal in `fehler` when the payment is gone or its export
// state changed since the questions; a failed write throws.
bool ZahlungStornierenSchritt(TDatenModul& dm, int zahlungId, const ZahlungStorno& storno,
                              QString& fehler);

// The cursors of the cancelling steps, through the record rules; a run cancelling many payments
// makes them once.
struct StornoCursor {
    explicit StornoCursor(TDatenModul& dm);
    ~StornoCursor();
    std::unique_ptr<db::Table> zahlungen, buchungen, posten;
};
bool ZahlungStornierenSchritt(StornoCursor& cursor, int zahlungId, const ZahlungStorno& storno,
                              QString& fehler);

}  // namespace vx::accounting::records
