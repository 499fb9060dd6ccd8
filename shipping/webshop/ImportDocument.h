#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shipping::webshop {

class TDatenModulImportAuftrag;

// The shop's article number without blanks and control characters.
QString CleanArticleNumber(const QString& text);

// The rate of a VAT key on `today`: the old one while its change date lies ahead.
double MwStSatzAm(double satzAlt, const QDate& abDatum, double satzNeu, const QDate& today);
// A gross shop price without the VAT of `rate` percent, rounded to the price decimals.
double NettoAusBrutto(double brutto, double rate, int decimals);

// The question when the shop's price `preis` differs from the article's: for a customer with
// gross prices without VAT the shop's gross price `brutto` is named too.
QString PreisFrageText(const QString& ida, const QString& bezeichnung, double preis,
                       std::optional<double> brutto, double artikelPreis);

// A lot not done of the ordered article: its `ID` and free quantity.
struct LosKandidat {
    int id = 0;
    double mengeFrei = 0;
};
// The lot a position of `menge` takes: walked from the last of `lose` (in `ID` order)
// backwards, the first whose free quantity covers the quantity (within a ten-thousandth).
std::optional<int> WaehleLos(const std::vector<LosKandidat>& lose, double menge);

// "2 von 5 Positionen konnten nicht angelegt werden!"; empty when none is missing.
QString FehlendePositionenText(int angelegt, int positionen);

// The lines a delivery address gives a document: the salutation's text, the joined name, the
// second name line, the street, an empty line, postcode and town; its country and, when it is
// not the client's country, the country's name.
struct LieferZeilen {
    QString zeilen[6];
    QString landIDa;
    QString landText;
    int zusatzadressId = 0;
};
LieferZeilen LieferZeilenAus(TDatenModul& dm, db::Table& zusatzadresse);

// The document an order was taken over into.
struct ImportedDocument {
    int gruppe = 0;
    int id = 0;
    int adresseId = 0;
};

// Where a taken-over order is announced to the mail rules: event 1 with the client's `ID` and
// its text. Absent: nothing is mailed.
struct WebShopMail {
    std::function<void(int mandantId, const QString& text)> auftragImportiert;
};

// Done: saved and marked; Kept: the user cancelled, nothing saved; Taken: another took the order
// meanwhile; Failed: the save or the mark failed, nothing saved.
enum class ImportDone { Done, Kept, Taken, Failed };

// Saves the document of the current order through `save` (which posts it, throwing as a post
// does, and tells which it is) and marks the order as taken over by it, in one transaction: the
// mark is set only on an order nobody has taken meanwhile ("Der Auftrag Order-DI n wurde
// bereits importiert!" otherwise, nothing saved). After the commit the mail rules hear of it.
ImportDone MarkImportDone(TDatenModulImportAuftrag& module,
                          const std::function<ImportedDocument()>& save, const WebShopMail& mail);

// The completion of a take-over: with `choose` (the save, print and booking choice) the user
// chooses first, and a cancelled choice leaves the order open and the document unsaved; then
// the document is saved and the order marked, and `print` runs with the choice.
ImportDone FinishImport(TDatenModulImportAuftrag& module,
                        const std::function<std::optional<int>()>& choose,
                        const std::function<ImportedDocument()>& save,
                        const std::function<void(int choice)>& print, const WebShopMail& mail);

}  // namespace vx::shipping::webshop
