/*
 * Checks the client's currency, the document's state and its debtor account ahead of booking.
 * Failures of the currency settings are shown to the user, while a missing document or a changed
 * status only returns false. The debtor-account check is handed on together with the pool slots
 * held by this object.
 */
#include "accounting/FibuDienste.h"

#include "accounting/DebitorenKonto.h"
#include "accounting/records/KasseBuchen.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting {

using documents::BelegDaten;
using documents::feld;

FibuDienste::FibuDienste(TDatenModul& dm) : dm_(dm), ziffer_(records::zufallsZiffer()) {}

bool FibuDienste::CheckMandantWaehrung(const BelegDaten& b) {
    const QString waehrung = dm_.Mandant.WaehrungIDa;
    if (waehrung.isEmpty()) {
        ui::showError(
            QStringLiteral("In den Einstellungen unter \"Adressen\" ist keine "
                           "Mandanten-Währung hinterlegt!"));
        return false;
    }
    const std::unique_ptr<db::Table> waehrungen = printforms::ownCursor(*dm_.TWaehrungen);
    if (!waehrungen->locate(QStringLiteral("IDa"), {waehrung})) {
        ui::showError(QStringLiteral("Die in den Einstellungen hinterlegte Mandanten-Währung \"") +
                      waehrung + QStringLiteral("\" ist unbekannt!"));
        return false;
    }
    // The edit re-reads the record and meets another workstation's lock; that reaches the
    // caller.
    const std::unique_ptr<db::Table> belege = printforms::ownCursor(*dm_.TBelege);
    if (!belege->locate(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID}))
        return false;
    belege->edit();
    // Compared after edit() has re-read the record, so a status changed elsewhere since `b` was
    // filled is noticed.
    const bool unveraendert = feld(*belege, "Status").asInteger() == b.Status;
    // The edit served only to re-read and to test the lock; cancelling ends it without writing
    // anything.
    belege->cancel();
    return unveraendert;
}

bool FibuDienste::CheckDebitorenKonto(const BelegDaten& b) {
    return DebitorenKontoPruefen(dm_, b, debKtoPool_);
}

}  // namespace vx::accounting
