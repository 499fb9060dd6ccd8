/*
 * Registers the dialog that sets a customer's credit beside the open receivables, and supplies the
 * rows it needs. The sample rows are added at the first opening only. Every opening then narrows
 * the shared table of open items to this customer before the dialog is built on the data module
 * and told which credit to show.
 */
#include "apps/screens/GutschriftOffenePostenShot.h"

#include "accounting/payments/forms/TDlgOffenePosten.h"
#include "apps/screens/SampleDatabase.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"

#include <QDate>

namespace vx::screens {

namespace {

// The receivables, the credit and the range below all use this address; with a different one in
// the range, the sample receivables would not be in it.
constexpr int kShotKunde = 1001;
constexpr int kShotGuthaben = 9301;

// The customer's two open receivables and the credit of a credit note, once.
void guthabenUndPosten(TDatenModul& dm) {
    // Kept for the whole run of the program, so a second opening does not add rows with the same
    // IDs again.
    static bool added = false;
    if (added)
        return;
    added = true;
    // The first receivable is unpaid with 119.00 open; the second has 60.00 of 238.00 paid, which
    // leaves 178.00.
    const struct {
        int id, beleg;
        double betrag, bezahlt;
    } posten[] = {{9311, 4711, 119.0, 0.0}, {9312, 4712, 238.0, 60.0}};
    for (const auto& p : posten)
        addSampleRow(*dm.TOffenePosten, {{"ID", p.id},
                                         {"OPArt", QStringLiteral("O")},
                                         {"Status", QStringLiteral("O")},
                                         {"MahnStatus", QStringLiteral("O")},
                                         {"AdresseID", kShotKunde},
                                         {"BelegID", p.beleg},
                                         {"BelegDatum", QDate(2025, 3, 1)},
                                         {"Valuta", QDate(2025, 3, 1)},
                                         {"NettoTage", 30},
                                         {"WaehrungIDa", QStringLiteral("EUR")},
                                         {"Betrag", p.betrag},
                                         {"BisherBezahlt", p.bezahlt}});
    // Of the 100.00 in this payment BetragFrei is 40.00, less than either open amount, 119.00 or
    // 178.00, so it cannot cover one of them in full.
    addSampleRow(*dm.TZahlungen, {{"ID", kShotGuthaben},
                                  {"OPArt", QStringLiteral("O")},
                                  {"AdresseID", kShotKunde},
                                  {"BelegID", 301},
                                  {"Datum", QDate(2025, 3, 10)},
                                  {"ZahlungsArtIDa", QStringLiteral("GS")},
                                  {"Bemerkung", QStringLiteral("GS 301 08.03.2025")},
                                  {"WaehrungIDa", QStringLiteral("EUR")},
                                  {"Betrag", 100.0},
                                  {"BetragFrei", 40.0},
                                  {"FiBuExport", 1}});
}

}  // namespace

void addGutschriftOffenePostenShot(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgOffenePosten"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     guthabenUndPosten(dm);
                     // The offer shows the open receivables of the credit's address.
                     db::Table& op = *dm.TOffenePosten;
                     op.refresh();
                     // The index is chosen before the range because the three bounds are compared
                     // with the fields of the current index. Equal lower and upper bounds keep
                     // just the rows that match all three values, here "O", "O" and 1001.
                     op.setIndexName(QStringLiteral("AdresseIdx"));
                     op.setRange({QStringLiteral("O"), QStringLiteral("O"), kShotKunde},
                                 {QStringLiteral("O"), QStringLiteral("O"), kShotKunde});
                     // Puts the cursor on the first row inside the new range, so the dialog does
                     // not start from an earlier position.
                     op.first();
                     dm.TZahlungen->refresh();
                     auto dlg = std::make_unique<TDlgOffenePosten>(dm);
                     // The number is the ID of the payment row, 9301, not that of a receivable.
                     dlg->Anzeigen(kShotGuthaben);
                     return dlg;
                 }});
}

}  // namespace vx::screens
