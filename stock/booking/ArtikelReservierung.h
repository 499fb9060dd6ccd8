#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <map>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {
struct BelPosStand;
class PositionRegeln;
}  // namespace vx::documents

namespace vx::stock {

class SchrittCursor;

// The quantities the positions of unbooked delivery documents hold back for their customers in
// the articles' `Reserviert`: the change of one saved or deleted position, of a set's elements
// with it, and the whole share of one document for a rebuild. Its writes join the transaction
// of the position's save or deletion; a write that fails reports and throws db::Aborted, so that
// the save is rolled back with it.
class ArtikelReservierung {
public:
    ArtikelReservierung(TDatenModul& dm, documents::PositionRegeln& regeln);
    ~ArtikelReservierung();
    ArtikelReservierung(const ArtikelReservierung&) = delete;
    ArtikelReservierung& operator=(const ArtikelReservierung&) = delete;

    // Fills the reservation hooks of the position rules; the destructor empties them again.
    void installieren();

    // Adds `aenderung` to the article's reservation; what would fall to zero or below empties
    // it (more than a rounding below zero is reported). False when there is no such article.
    bool ReservierungPositionBuchen(const QString& artikel, double aenderung);
    // The factor a position's quantity reserves with: 1 for a main position, the quantity of
    // its set for an element.
    double SetArtikelReservierungMenge(const documents::BelPosStand& position);
    // The change of the position just saved, from `alt` to `neu`.
    void SetArtikelPositionenReservieren(const documents::BelPosStand& alt,
                                         const documents::BelPosStand& neu);

    // Per article what the positions of one document reserve (the positions cursor holds that
    // document's range); the total is the sum of the values. A rebuild takes it without writing.
    // A position counts by its article's type in `typen` (every article by number), a set by its
    // elements.
    using Mengen = std::map<QString, double>;
    using ArtikelTypen = QHash<QString, int>;
    double BelPosArtikelReservieren(db::Table& positionen, const ArtikelTypen& typen,
                                    Mengen& mengen);

    // Whether the positions of documents dated `belegdatum` reserve now (the setting is on, the
    // date lies after the last stock-taking, no conversion of an order runs).
    bool aktiv(const QDate& belegdatum) const;

private:
    enum class Ergebnis { Gebucht, NichtGefunden };
    Ergebnis buchen(const QString& artikel, double aenderung);
    double mengeMitMultiplikator(db::Table& position) const;

    TDatenModul& dm_;
    documents::PositionRegeln& regeln_;
    std::unique_ptr<SchrittCursor> cursor_;
    bool installiert_ = false;
};

// Whether a position of an article of `typ` holds a reservation (stock keeping, serial numbers).
bool reserviertTyp(int typ);

}  // namespace vx::stock
