/*
 * Switches the kind of open item in the shared state and picks the wording that depends on it.
 */
#include "accounting/records/OPZustand.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::accounting::records {

void KontoNrCaption(OPZustand& z, db::Table* offenePosten, bool debitor) {
    z.AktuelleOPArt = debitor ? OPArt::Forderung : OPArt::Verbindlichkeit;
    // The kind is already switched here, so a missing table or column costs only the label, not
    // the change of state.
    if (!offenePosten)
        return;
    if (db::Field* f = offenePosten->findField(QStringLiteral("DebKredKonto")))
        f->setDisplayLabel(debitor ? QStringLiteral("DebKonto-Nr.")
                                   : QStringLiteral("KredKto-Nr."));
}

QString ZahlungsArtText(const OPZustand& z) {
    return z.AktuelleOPArt == OPArt::Forderung ? QStringLiteral("Lastschrift")
                                               : QStringLiteral("Überweisung");
}

}  // namespace vx::accounting::records
