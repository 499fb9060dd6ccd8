#pragma once

#include <QString>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

class TDatenModulMark;

// What a mark shows beyond its stored copies: the town alone while the list is browsed, the
// salutation, the "for the attention of" line and the ways to reach it for printing and the
// control file.
struct MarkDetail {
    bool adresse = false;               // the marked address exists
    bool ansprechpartnerFehlt = false;  // a contact person is marked that was not found
    QString ort, land, anrede, zuHaenden, briefanrede, telefon, fax, mobil, email;
};

// The details of the mark `mark` stands on. In the short form the town comes from the lookup
// table of the addresses; in the full form (DetailBerechnung, see DetailBerechnungScope) the
// address and contact-person table objects are positioned on the mark's records.
MarkDetail markDetailOf(TDatenModul& dm, db::Table& mark, bool full);

// The calculated fields of the mark table, filled while an object of this class lives (the mark
// list window holds one).
class MarkCalcFields {
public:
    // Adds the fields to the table object once.
    static void addFields(db::Table& mark);

    MarkCalcFields(TDatenModul& dm, TDatenModulMark& marks);
    ~MarkCalcFields();
    MarkCalcFields(const MarkCalcFields&) = delete;
    MarkCalcFields& operator=(const MarkCalcFields&) = delete;

private:
    db::Table& mark_;
};

}  // namespace vx::addresses
