#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::production {

// The stock bookings of order material: an article line moves the article's stock figure (for
// the stock-keeping types 2 to 4), a lot line the lot's free quantity. Stock and line are written
// in one transaction, a savepoint inside a caller's, such as the document booking's step; the
// articles and lots are written through cursors of their own, so that lists keep their places.
class MaterialBuchung {
public:
    // `material`: a cursor on the order material of the client, whose folder the lines of
    // whole positions are read from.
    MaterialBuchung(TDatenModul& dm, const db::Table& material);
    ~MaterialBuchung();
    MaterialBuchung(const MaterialBuchung&) = delete;
    MaterialBuchung& operator=(const MaterialBuchung&) = delete;

    // Books `menge` of the current line of `material` (being edited, or in browse state) out of
    // stock, or back with `zurueck`; with `zurueck` and `entfernen` the line is deleted after it,
    // else saved. False with the message in `fehler`: nothing was written, a line the writes
    // failed on has its changes dropped.
    bool buchen(db::Table& material, bool zurueck, bool entfernen, double menge, QString& fehler);

    // Every line of one position, each once with its quantity; stops at the first that fails.
    bool alleBuchen(int gruppe, int belegId, int barcode, bool zurueck, QString& fehler);

    // The status of the document the current line belongs to; nullopt when there is none.
    std::optional<int> belegStatus(db::Table& material);

private:
    db::Table& cursor(const QString& folder, const QString& table);
    bool artikelBuchen(db::Table& material, bool zurueck, double menge, QString& fehler);
    bool losBuchen(db::Table& material, bool zurueck, double menge, QString& fehler);

    TDatenModul& dm_;
    QString materialFolder_, materialTable_;
    std::vector<std::unique_ptr<db::Table>> cursor_;
};

// Document states whose material has left stock.
inline bool BelegBuchtMaterial(int status) {
    return status >= 3 && status <= 19;
}

// The quantity a line takes: with its factor when the factor applies and is above 0.0009, never
// in the screen-printing edition; rounded to the client's quantity decimals.
double MaterialGesamtMenge(double menge, double faktor, bool faktorGilt, bool sorvanta,
                           int nachkomma);

// The failure text of a booking whose writes failed.
QString MaterialBuchungsFehler();

}  // namespace vx::production
