#pragma once

#include <QString>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::documents {

// What the calculated fields of a document read beside its own row.
struct BelegRechenKontext {
    int waehrungNachkomma = 2;  // the client currency's decimals
    QString preisCode;          // the client's code word for revenue figures
    bool editionSorvanta = false;
    bool terminalModus = false;
    db::Table* projekte = nullptr;           // the project cursor; used while open on its key
    db::Table* positionen = nullptr;         // a second positions cursor for the first position
    db::Table* produktionsStufen = nullptr;  // the stage colours; absent: no colour
};

// "3/2024"; empty without a month.
QString VertragMonatText(std::optional<int> monat, std::optional<int> jahr);
// A contract is active until its last planned run lies before its last executed one.
bool VertragAktiv(std::optional<int> letzterMonat, std::optional<int> letzterJahr,
                  std::optional<int> monat, std::optional<int> jahr);
// The final amount as the document grids show it: thousands, the currency's decimals, code.
QString BetragGridText(double betrag, int nachkomma, const QString& waehrung);

// Adds the display fields of the current-document cursor and of the documents of one address.
void TBelegeFelderAnlegen(db::Table& belege);
void TAdresseBelegeFelderAnlegen(db::Table& adresseBelege);

// Fills them for the record the cursor stands on.
void TBelegeCalcFields(db::Table& belege, const BelegRechenKontext& k);
void TAdresseBelegeCalcFields(db::Table& adresseBelege, int waehrungNachkomma);

}  // namespace vx::documents
