#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {
struct BelegDaten;
}

namespace vx::accounting {

// The records one accounting service works on, each on a cursor of its own so that the lists
// keep their places and every write joins the caller's transaction; open items, payments and
// allocations are written through the tables' save rules, which derive their state.
struct FibuDaten {
    explicit FibuDaten(TDatenModul& dm);
    ~FibuDaten();

    // The document of `b` on the document cursor; false when it is gone.
    bool beleg(const documents::BelegDaten& b);
    // The payment terms `key` on the terms cursor; false when not found.
    bool bedingung(const QString& key);
    // The active client's record on the client cursor; false when not found.
    bool mandant();

    // The gross amount less the down payments already settled.
    double endbetrag();
    double runden(double betrag) const;

    TDatenModul& dm;
    std::unique_ptr<db::Table> belege, offenePosten, zahlungen, zahlungBuchungen, bedingungen,
        mandanten;
};

// "Fehler beim Laden der Zahlungsbedingung "key"" as the Parts' messages start.
QString bedingungFehlt(const QString& key);
// A percentage in the general number format: no thousands separator, no trailing zeros.
QString prozentText(double prozent);
// The open amount of the open item on `op`.
double nochOffen(db::Table& op);

}  // namespace vx::accounting
