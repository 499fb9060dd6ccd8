#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::documents {

// The runner jobs of the outgoing-invoice journal: preparing the accounts (interface kind 3),
// printing and booking.
inline constexpr int kAusgangsbuchVorbereiten = 41;
inline constexpr int kAusgangsbuchDrucken = 42;
inline constexpr int kAusgangsbuchBuchen = 43;
// The booking lock's holder code while the journal is printed and booked.
inline constexpr int kAusgangsbuchSperre = 20;
// The print dialog's form type of the journal.
inline constexpr int kAusgangsbuchFormularTyp = 11;

// What the journal's date dialog hands back on OK.
struct AusgangsbuchWahl {
    QDate bis;
    bool offeneAnzeigen = true;  // look for documents still open up to the date
};

// The journal's links to the dialogs of accounting and the print engine; an empty link counts
// as absent.
struct AusgangsbuchDienste {
    // The date dialog in its journal mode, preset with the last journal date.
    std::function<std::optional<AusgangsbuchWahl>(const QDate& bis)> datum;
    // The print dialog for `typ` preset with `vorgabe`: the chosen form's name when the choice
    // was confirmed for printing.
    std::function<std::optional<QString>(int typ, const QString& vorgabe)> formularWahl;
    std::function<bool(const QString& name)> formularVorhanden;
    // The list shows the document of `gruppe` and `id`.
    std::function<void(int gruppe, int id)> zuBeleg;
    std::function<void()> listeAktualisieren;
    batch::BatchRunner* runner = nullptr;  // nullptr: the program's runner
};

// Prepares, prints and books the journal of the invoices and credit notes up to a date, which
// `bis` keeps from one run to the next. TBelegeLink is back on its primary index without a range
// afterwards, and the booking lock is released on every path after it was taken.
class RechnungsAusgangsbuch {
public:
    RechnungsAusgangsbuch(TDatenModul& dm, AusgangsbuchDienste dienste, QDate& bis);

    bool moeglich() const;
    void ausfuehren();

private:
    bool offeneBelegeErlaubt();
    bool vorbereiten();
    void druckenUndBuchen();
    // Runs `job`; `param` goes to its ParamID (the preparation and the booking read the journal
    // date there).
    bool laufen(int job, const QString& titel, qint32 param = 0);

    TDatenModul& dm_;
    AusgangsbuchDienste dienste_;
    QDate& bis_;
};

}  // namespace vx::documents
