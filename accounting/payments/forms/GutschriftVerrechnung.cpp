/*
 * Lets the user offset one credit against open items in a loop: show the items, allocate the
 * chosen one and look again at what is left. The dialog and ZahlungVerbuchung meet in the data
 * module's shared cursors, so the current records of TZahlungen and TOffenePosten decide what is
 * allocated. The view of the open items is saved before the loop and put back after it.
 */
#include "accounting/payments/forms/GutschriftVerrechnung.h"

#include "accounting/payments/ZahlungVerbuchen.h"
#include "accounting/payments/forms/TDlgOffenePosten.h"
#include "accounting/payments/forms/TDlgZahlungVerbuchen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::payments {

namespace {

// What is left of the credit, read anew after each allocation.
double frei(TDatenModul& dm, int zahlungId) {
    // A separate cursor leaves the current record of TZahlungen alone; a payment no longer found
    // counts as 0 and so ends the loop.
    const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm.TZahlungen);
    return z->locate(QStringLiteral("ID"), {zahlungId})
               ? z->fieldByName(QStringLiteral("BetragFrei")).asFloat()
               : 0;
}

}  // namespace

void GutschriftMitPostenVerrechnen(TDatenModul& dm, records::OPRegeln& regeln, int zahlungId,
                                   QChar art, QWidget* parent) {
    db::Table& op = *dm.TOffenePosten;
    db::Table& z = *dm.TZahlungen;
    if (!op.isOpen() || !z.isOpen())
        return;
    // A range left on the payments could hide the credit from locate.
    z.cancelRange();
    if (!z.locate(QStringLiteral("ID"), {zahlungId}))
        return;
    const QVariant adresse = z.fieldByName(QStringLiteral("AdresseID")).value();
    // The list's view comes back afterwards, whichever items the offer showed.
    const QString index = op.indexName();
    // Has to be read before cancelRange drops it.
    const std::optional<db::RangeSpec> bereich = op.range();
    op.cancelRange();
    op.setIndexName(QStringLiteral("AdresseIdx"));
    op.setRange({QString(art), QStringLiteral("O"), adresse},
                {QString(art), QStringLiteral("O"), adresse});
    op.first();
    if (op.eof()) {
        ui::showInformation(art == u'V'
                                ? QStringLiteral("Sie haben keine Verbindlichkeiten bei diesem "
                                                 "Lieferanten.")
                                : QStringLiteral("Der Kunde hat keine Offenen Posten."));
    } else {
        TDlgOffenePosten dlg(dm, parent);
        ZahlungVerbuchung v(dm, regeln, [&dlg](const VerrechnungsDaten& d) {
            return ZahlungVerbuchenDialog(d, &dlg);
        });
        bool weiter = true;
        // A cent left goes on, while a binary remainder such as 0.000001 ends the loop.
        while (weiter && !op.isEmpty() && frei(dm, zahlungId) > 0.009) {
            dlg.Anzeigen(zahlungId);
            if (ui::runModal(dlg) != ui::DialogResult::Ok)
                break;
            // The allocation reads the payment and the item the data module's cursors show.
            if (!z.locate(QStringLiteral("ID"), {zahlungId}))
                break;
            // No pending payment and no discount proposed beforehand: the stored credit itself is
            // allocated, and `rest` is not used afterwards.
            std::optional<OffeneZahlung> keine;
            double rest = 0;
            weiter = v.ZahlungVerbuchen(0, keine, rest);
        }
    }
    op.cancelRange();
    // Index before range, because the range's values belong to the columns of that index.
    op.setIndexName(index);
    if (bereich)
        op.setRange(bereich->start, bereich->end, bereich->startExclusive, bereich->endExclusive);
    op.first();
}

}  // namespace vx::accounting::payments
