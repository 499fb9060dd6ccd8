#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shell {

// Invoices a month the new client expects; it decides the length of the document numbers.
enum class RechnungsMenge { Unter500, Ueber500, Ueber5000 };

// One row of MandantNummern the quick set-up appends.
struct NummernkreisZeile {
    int code = 2;  // 2 documents, 3 liabilities
    QDate abDatum;
    int nummer1 = 0;
    int nummer2 = 0;         // code 3 only
    bool gemeinsam = false;  // code 2: credit notes share the invoices' numbers
    bool operator==(const NummernkreisZeile&) const = default;
};

// The document and liability ranges of `years` years from `firstYear` on.
std::vector<NummernkreisZeile> quickSetupRanges(int firstYear, int years, RechnungsMenge menge,
                                                bool gemeinsam);

// The first address number as typed: -1 empty, -10 not a number.
int ReadNumberText(const QString& text);

// Whether the client already has a document range starting on or after 1 January 2000.
bool hasDocumentRangeSince2000(db::Table& mandantNummern, int mandantId);

// The choices of the dialog besides the fields typed into the records.
struct QuickSetupChoices {
    int ersteAdressnummer = 100000;
    bool blanko = true;
    bool brutto = true;
    RechnungsMenge menge = RechnungsMenge::Unter500;
    int years = 5;
    bool gemeinsam = false;
    int umsatzsteuerSystem = 0;
    QString drucker1;
    QString drucker2;   // letterhead printing only
    int firstYear = 0;  // 0: this year
};

// The checks of the save in their order; the first failing one's message, nullopt when the
// records may be written. The bank warning is asked separately (bankIncomplete).
std::optional<QString> quickSetupCheck(db::Table& mandanten, const QuickSetupChoices& c);
// True when blank-paper printing is chosen and bank, IBAN or BIC is empty.
bool bankIncomplete(db::Table& banken, const QuickSetupChoices& c);
// Finds which check failed: 1 address number, 2 name and town, 3 currency.
int quickSetupFailedCheck(db::Table& mandanten, const QuickSetupChoices& c);

// A counter stayed locked by another workstation: the set-up was rolled back and may be tried
// again as a whole.
class ZaehlerGesperrt : public std::runtime_error {
public:
    ZaehlerGesperrt();
};

// Writes the bank record (in insert or edit state), the number ranges, the counters and the
// first employee's printers in one transaction, then the client record (in edit state), whose
// first save as a new client creates its folders. The active client is -1 afterwards: the next
// switch opens it anew. Engine errors and ZaehlerGesperrt pass to the caller; no box is shown
// while the transaction is open.
void saveQuickSetup(TDatenModul& dm, const QuickSetupChoices& c);

// After a quick set-up, once the client's tables are open: every address and article takes the
// active client's currency, and with the currency "€" the countries keyed "EUR" take "€". Each
// record is saved through its rules, all in one transaction.
void WaehrungNachSchnellstart(TDatenModul& dm);

}  // namespace vx::shell
