/*
 * Carries out a key command that was stored earlier instead of at the key press.
 * VorgemerkteTasteAusfuehren empties the store and chooses the action, partly by whether TBelege
 * is being edited at that moment. Changing an existing document goes through bearbeiten, which
 * checks state and rights and sets the switches in Kontext before the record enters edit mode.
 */
#include "document_editor/VorgemerkteTaste.h"

#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/TakeOver.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <Qt>
#include <cstdlib>
#include <utility>

namespace vx::beleg {

namespace {

using documents::bearbeitet;

void bearbeiten(Kontext& k, const VorgemerkteTasteHooks& hooks) {
    db::Table& b = k.TBelege;
    if (b.state() != db::State::Browse || core::NurLesen() || b.isEmpty())
        return;
    // The document's own group decides, not the one the list shows.
    const int gruppe = std::abs(b.fieldByName(QStringLiteral("GruppeID")).asInteger());
    const auto& schreiben = core::BenutzerRechte().BelegSchreiben;
    // The group is the index into the rights, so its range is tested before the access. With seven
    // entries, groups 1 to 6 can pass; group 0 is refused.
    if (gruppe < 1 || gruppe >= int(schreiben.size()) || !schreiben[size_t(gruppe)])
        return;
    const int status = b.fieldByName(QStringLiteral("Status")).asInteger();
    if (status == 20) {
        ui::showError(QStringLiteral("Dieser Beleg wurde storniert.\nÄndern nicht möglich!"));
        return;
    }
    // Status 3 normally locks the article numbers and quantities but leaves the prices open, while
    // with EditionSorvanta all stay editable. From status 8 on prices are locked too. The user is
    // only told; the record still goes into edit mode.
    k.schalter.BelegEditierbar = status < (core::switches().EditionSorvanta ? 4 : 3);
    k.schalter.PreiseEditierbar = status < 8;
    if (!k.schalter.BelegEditierbar)
        ui::showInformation(QStringLiteral("Dieser Beleg wurde bereits gebucht.\nArtikelnummern") +
                            (k.schalter.PreiseEditierbar ? " und Mengen" : ", Mengen und Preise") +
                            " nicht änderbar.");
    // Gets the group with its sign, unlike the rights check above, and runs before the record is
    // in edit mode.
    if (hooks.einrichten)
        hooks.einrichten(b.fieldByName(QStringLiteral("GruppeID")).asInteger());
    b.edit();
}

}  // namespace

void VorgemerkteTasteAusfuehren(int& taste, Kontext& kontext, EditorView& view, TakeOver& takeOver,
                                const VorgemerkteTasteHooks& hooks) {
    db::Table& b = kontext.TBelege;
    // Cleared before the action starts, so a dialog opened by it cannot lead to the same command
    // running twice.
    switch (std::exchange(taste, 0)) {
        case Qt::Key_F2:
            if (bearbeitet(b)) {
                if (hooks.speichern)
                    hooks.speichern();
            } else {
                takeOver.TakeOverBeleg(false, false);
            }
            break;
        case Qt::Key_F4:
            // Both obstacles are explained to the user, because a take-over needs a saved current
            // document as its source.
            if (bearbeitet(b))
                ui::showInformation(
                    QStringLiteral("Bevor Sie einen Beleg übernehmen können, müssen "
                                   "Sie diesen zuerst speichern!"));
            else if (b.isEmpty())
                ui::showInformation(QStringLiteral("Kein Beleg zum kopieren vorhanden!"));
            else
                takeOver.TakeOverBeleg(true, false);
            break;
        case Qt::Key_F8:
            bearbeiten(kontext, hooks);
            break;
        case kTastePositionen:
            // The page has to be in front before its change handler runs and the article number
            // gets the focus.
            view.showPage(EditorView::Seite::Positionen);
            if (hooks.seitenwechsel)
                hooks.seitenwechsel();
            view.focusArticleNumber();
            break;
        // Also reached with 0, when no key was remembered.
        default:
            break;
    }
}

}  // namespace vx::beleg
