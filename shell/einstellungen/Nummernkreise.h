#pragma once

#include <QString>
#include <array>

namespace vx::db {
class Table;
}

namespace vx::shell {

// How the number-range dialog shows a record of MandantNummern: code 2 holds the start numbers
// of the ten document groups, every other code the year and running number of liabilities.
struct NummernkreisLayout {
    QString caption;
    std::array<QString, 10> labels;  // empty: the row is hidden
    QString notizErsteZeile;         // beside row 1
    bool gemeinsamSichtbar = false;  // the shared invoice and credit-note range
    int hilfeCode = 2210;
    bool belegNummern() const { return gemeinsamSichtbar; }
};
NummernkreisLayout nummernkreisLayout(int code);

// The note standing in place of the credit-note number while it shares the invoice range.
inline QString wieRechnungText() {
    return QStringLiteral("(wie Rechnung)");
}

// The delete question of a range on the settings pages (code 2 documents, 3 liabilities).
QString nummernkreisLoeschFrage(int code);

// Saves the record the number-range dialog edits: refuses a missing date (after its message),
// clears a credit-note number while the credit notes share the invoice range, then posts. A
// refused post (a second range of the same client, code and date) is shown and leaves the record
// in editing. True when the record was saved.
bool speichereNummernkreis(db::Table& mandantNummern);
QString ohneDatumText();

}  // namespace vx::shell
