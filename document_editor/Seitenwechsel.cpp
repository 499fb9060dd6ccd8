/*
 * Decides whether the editor may change its page, settling pending input on the way. The checks on
 * leaving the header run in a fixed order, and the first refusal stops the change. After them a
 * position in edit is posted, and a failed post keeps the page.
 */
#include "document_editor/Seitenwechsel.h"

#include "document_editor/Kontext.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using documents::bearbeitet;

bool Seitenwechsel::CheckAdresseZugewiesen() {
    db::Table& belege = k_.TBelege;
    // A document that is only browsed passes without an address.
    if (bearbeitet(belege) && belege.fieldByName(QStringLiteral("AdresseID")).isNull()) {
        ui::showError(QStringLiteral("Weisen Sie dem Beleg erst eine Adresse zu!"));
        return false;
    }
    return true;
}

bool Seitenwechsel::PageControlChanging(bool vonKopf) {
    if (!vonKopf) {
        // Runs before the post below, while the position can still take the number into the record
        // being saved.
        if (artikelNummerUebernehmen)
            artikelNummerUebernehmen();
    } else {
        if (checkBelegdatum && !checkBelegdatum())
            return false;
        if (assignBelegNummer && !assignBelegNummer())
            return false;
        if (!CheckAdresseZugewiesen())
            return false;
    }
    db::Table& pos = k_.TBelegPositionen;
    if (bearbeitet(pos)) {
        try {
            // An aborted post returns without a message; the other handlers show one.
            pos.post();
        } catch (const db::Aborted&) {
            return false;
        } catch (const db::DbError& e) {
            ui::showError(e.message() + QStringLiteral("\rFehler E132"));
            return false;
        } catch (const std::exception& e) {
            ui::showError(QString::fromUtf8(e.what()) + QStringLiteral("\rFehler E132"));
            return false;
        }
    }
    // Any state but browse keeps the page, even when nothing had to be posted.
    return pos.state() == db::State::Browse;
}

}  // namespace vx::beleg
