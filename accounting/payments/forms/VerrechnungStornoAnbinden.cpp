/*
 * Undoes the current allocation on the item's page: it takes the keys from the allocation record,
 * checks whether the payment still exists, asks the questions that follow from that and hands
 * everything to VerrechnungStornieren.
 */
#include "accounting/payments/forms/VerrechnungStornoAnbinden.h"

#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/VerrechnungStornieren.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::payments {

namespace {

void verrechnungAufheben(TFormOffenePosten& f) {
    if (!f.SchreibZugriff())
        return;
    TDatenModul* dm = DatenModul();
    db::Table* b = dm ? dm->TOffenePostenZahlungen : nullptr;
    if (!b || !b->isOpen() || b->isEmpty() || b->fieldByName(QStringLiteral("ZahlungID")).isNull())
        return;
    VerrechnungSchluessel v;
    v.ZahlungID = b->fieldByName(QStringLiteral("ZahlungID")).asInteger();
    // Set only when the allocation names an item; otherwise the key keeps its initial value.
    if (const db::Field& op = b->fieldByName(QStringLiteral("OffenePostenID")); !op.isNull())
        v.OffenePostenID = op.asInteger();
    const int exportiert = b->fieldByName(QStringLiteral("FiBuExport")).asInteger();
    // The undo gives the amount back to its payment; only an administrator removes an
    // allocation whose payment is gone, and nobody else is asked anything.
    const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm->TZahlungen);
    // Searched on a cursor of its own, so the payments list does not move.
    const bool ohneZahlung = !z->locate(QStringLiteral("ID"), {v.ZahlungID});
    if (ohneZahlung && !VerrechnungOhneZahlungErlaubt())
        return;
    // The second question comes only after a Yes to the first, and only when the payment is gone.
    // One No ends the command with nothing changed.
    if (!VerrechnungStornoFragen(exportiert) || (ohneZahlung && !VerrechnungOhneZahlungFragen()))
        return;
    VerrechnungStornieren(*dm, v, exportiert, ohneZahlung);
}

}  // namespace

void verrechnungStornoAnbinden(TFormOffenePosten& f) {
    f.anbinden(QStringLiteral("ButtonDelete"), [&f] { verrechnungAufheben(f); });
}

}  // namespace vx::accounting::payments
