#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

namespace vx::db {
class Table;
}

namespace vx::core {

// The kinds of number formats the client's decimals decide.
enum class FormatKind {
    Currency,                    // client currency decimals
    Price,                       // NachKommaPreis
    Quantity,                    // NachKommaMenge
    Discount,                    // NachKommaRabatt, trailing zeros shown
    DiscountGrid,                // NachKommaRabatt, trailing zeros left out
    WholeNumber,                 // "#,###,##0" whatever the decimals
    CopyOfArtikelMultiplikator,  // the format TArtikel.Multiplikator has at this point
};

// "#,###,##0." + n × "0" (with n = 0 the text ends in the point).
QString currencyFormat(int decimals);
QString priceFormat(int decimals);
// "#,###,##0" for n = 0, else like the price format.
QString quantityFormat(int decimals);
// "##0 %" for n = 0, else "##0." + n × "0" + " %".
QString discountFormat(int decimals);
// "##0 %" for n = 0, else "##0." + n × "#" + " %".
QString discountGridFormat(int decimals);
// The currency format followed by a blank and the currency key, for amounts in a document's own
// currency.
QString currencyFormat(int decimals, const QString& currencyKey);

// The decimals the formats are built from.
struct FormatDecimals {
    int waehrung = 2;
    int preis = 2;
    int menge = 2;
    int rabatt = 3;
};

// When a rule applies.
enum class FormatCondition { Always, EditionAuftrag, EditionSorvanta, MultiLieferant };

struct FormatConditions {
    bool editionAuftrag = false;
    bool editionSorvanta = false;
    bool multiLieferant = false;
    bool holds(FormatCondition c) const;
};

// One line of a format table: the fields (runs written "StaffelPreis1..5") of a table object and
// the kind they get. Calculated fields are added by the owners of the table objects at run time
// and are not part of the stored layout.
struct FormatRule {
    const char* tableObject;
    const char* tableName;
    FormatCondition condition;
    const char* fields;
    FormatKind kind;
    const char* calculatedFields = "";
};

// Set before the document and open-item currency formats.
std::span<const FormatRule> formatGroupA();
// Set after them, in this order (the multiplier copy depends on it).
std::span<const FormatRule> formatGroupB();

// "StaffelPreis1..3 Menge" → StaffelPreis1, StaffelPreis2, StaffelPreis3, Menge.
QStringList expandFieldList(const char* fields);

// The format text of a kind for the decimals; empty for the copying kind.
QString formatText(FormatKind kind, const FormatDecimals& decimals);

// Finds a table object by its name; nullptr when that module is not present.
using TableByObject = std::function<vx::db::Table*(const QString& objectName)>;

// Sets the display formats of one group. Rules whose condition does not hold and table objects
// that are not present are skipped, as are calculated fields their owner has not added; a stored
// field that is missing throws the engine's error.
void applyDisplayFormats(std::span<const FormatRule> group, const FormatDecimals& decimals,
                         const FormatConditions& conditions, const TableByObject& tables);

}  // namespace vx::core
