#pragma once

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

struct PositionZeile;
struct PositionRahmen;

// The calculated fields of the positions cursor TBelegPositionen (the amounts and display texts
// of each row, from the row and its document) and of the totals cursor TBelegPosSumme (its
// number, text, purchase price, total, group letter and order mark). The VAT rates are read once
// per key and date and read again after a client switch or a change of the rates. install() adds
// the fields and the handlers; the object must live as long as the tables keep them. The
// appointment cursor TBelegPosTermin names the address of each delivery date.
class PositionFelder {
public:
    explicit PositionFelder(TDatenModul& dm);
    ~PositionFelder();
    PositionFelder(const PositionFelder&) = delete;
    PositionFelder& operator=(const PositionFelder&) = delete;

    void install();
    void calcFields(db::Table& t);
    void summeCalcFields(db::Table& t);
    void terminCalcFields(db::Table& t);

    // The week calendar window exists; absent: it does not, and appointments show no address.
    std::function<bool()> kalenderVorhanden;

    // A position's fixed date changed: the week calendar builds its view anew.
    bool PositionTerminGeaendert = false;

    // The stored values of the current row; the print runs, the price unit and the fixed date
    // only `mitLaeufen` (they cost a read each and only the run prices use them).
    static PositionZeile zeile(db::Table& t, bool mitLaeufen = false);
    // Only what GesamtMenge() looks at, for the rules that need the quantity of each saved row.
    static PositionZeile mengenZeile(db::Table& t);
    PositionRahmen rahmen(db::Table& t);

private:
    std::optional<double> mwstSatz(int id, const QDate& datum);
    std::optional<std::pair<QString, int>> preiseinheit(const QString& idA);

    std::unique_ptr<db::Table> adressen_;

    TDatenModul& dm_;
    QHash<std::pair<int, qint64>, std::optional<double>> saetze_;
};

}  // namespace vx::documents
