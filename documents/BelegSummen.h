#pragma once

#include "platform/db/FieldsByName.h"

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
class SavedRecords;
}  // namespace vx::db

namespace vx::documents {

struct BelegSchalter;

// Whether a change of the gross-price and VAT-free switches calls for converting the position
// prices: only when the prices are in effect gross before and net after, or the other way round.
constexpr bool BruttoUmrechnungNoetig(bool bruttoAlt, bool mwstfreiAlt, bool bruttoNeu,
                                      bool mwstfreiNeu) {
    return (bruttoAlt && !mwstfreiAlt) != (bruttoNeu && !mwstfreiNeu);
}

// The totals of the current document of TBelege from its positions (walked through
// TBelegPosSumme): the VAT slots, discount, VAT, net and final amount, purchase value and
// proceeds, weight, volume, position count, delivery date and common revenue account. In the
// same walk sets get the sums of their elements, and on request the position prices are
// converted between net and gross or into the document's currency.
class BelegSummen {
public:
    BelegSummen(TDatenModul& dm, BelegSchalter& schalter);

    // Whether the document's order type carries fees, so that Preis1 joins the unit price;
    // absent: never.
    std::function<bool(db::Table& belege)> auftragsTypPreise;

    // `schreiben` writes the totals into the head, which must be in edit or insert state;
    // without it the stored totals are only compared and the differences collected in
    // SummenFehler. A conversion of the positions is all or nothing: when one row cannot be
    // converted, none is, the failure is reported, the totals are taken from the positions as
    // they stand and the answer is false.
    // `gespeichert`: the saves of a cursor of the positions that made all of the document's
    // positions: walked as saved instead of read again, unless the prices are converted,
    // something else changed the positions meanwhile, the rows are not in key order or a set
    // must be rewritten.
    bool KalkBelegSumme(bool umrechnenBrutto, bool umrechnenWaehrung, bool schreiben,
                        const db::SavedRecords* gespeichert = nullptr);
    // The fields of TBelegPosSumme the totals read (for NurFelder): a caller that puts the
    // cursor on the document just before may take them first, so that its read is that short.
    static const QString& SummenFelder();

    // Empties the total fields of the current document.
    void ClearBelegSummen();

    // The value of the current position of `positionen` for quantity factor `faktor`, valued
    // as the document prints it.
    double PositionsWertBerechnen(db::Table& positionen, double faktor);
    // Adds a sub-position's purchase and sale value (current row of TBelegPosSumme).
    void EKWertBerechnen(double& ekSumme, double& vkSumme, double faktor);

    // The messages of the last run, one per line.
    QString SummenFehler;
    // The currency the document had before its last currency change (for the conversion).
    QString VorherigeBelegWaehrung;

private:
    struct Lauf;
    void walk(Lauf& lauf);
    void writeHead(Lauf& lauf);
    void check(Lauf& lauf);

    TDatenModul& dm_;
    BelegSchalter& schalter_;
    // The fields the walk reads of every position, found once per field list.
    db::FieldsByName walkFelder_;
};

}  // namespace vx::documents
