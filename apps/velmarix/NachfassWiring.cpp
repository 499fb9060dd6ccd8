/*
 * Owns an offer's follow-up dialog and the data object beneath it, which are made together on
 * demand. nachfassenErzeugen builds the pair, nachfassenZeigen loads a task into it and shows it,
 * and release() takes both down. Calls that need the dialog do nothing while there is none.
 */
#include "apps/velmarix/NachfassWiring.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/people/AngebotNachfassen.h"
#include "calendar/people/forms/TDlgAngebotNachfassen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "worktime/entries/forms/TDlgAufgabeZeit.h"

namespace vx::app {

NachfassKalender::NachfassKalender(TDatenModul& dm, calendar::tasks::TaskRules& rules)
    : dm_(dm), rules_(rules) {}

NachfassKalender::~NachfassKalender() {
    release();
}

// The dialog goes first because it was built on a reference to daten_. A second call finds both
// pointers empty and changes nothing.
void NachfassKalender::release() {
    if (dlg_ && dlg_->isVisible())
        dlg_->hide();
    dlg_.reset();
    if (daten_)
        daten_->CloseTables();
    daten_.reset();
}

bool NachfassKalender::nachfassenVorhanden() const {
    return bool(dlg_);
}

bool NachfassKalender::nachfassenSichtbar() const {
    return dlg_ && dlg_->isVisible();
}

void NachfassKalender::nachfassenNachVorn() {
    if (!dlg_)
        return;
    dlg_->raise();
    dlg_->activateWindow();
}

void NachfassKalender::nachfassenSchliessen() {
    if (dlg_ && dlg_->isVisible())
        dlg_->close();
}

void NachfassKalender::nachfassenErzeugen(std::optional<int> tage, const QString& terminArt) {
    if (!dlg_) {
        auto* modul =
            dynamic_cast<calendar::TDatenModulTermin*>(dm_.module(core::ClientModuleSlot::Termin));
        // Without an open appointment table the pair stays unmade, and a later call tries again.
        if (!modul || !modul->TTermineShow->isOpen())
            return;
        daten_ = std::make_unique<calendar::AngebotNachfassen>(*modul, rules_);
        daten_->stoppuhrBuchen = [](db::Table& aufgabe) {
            worktime::AufgabeZeitAnzeigen(aufgabe, true);
        };
        daten_->OpenTables();
        dlg_ = std::make_unique<calendar::TDlgAngebotNachfassen>(*daten_);
    }
    if (tage)
        dlg_->setTage(*tage);
    // Only the first three characters are kept, so "Angebot" becomes "Ang".
    daten_->terminArt = terminArt.left(3);
}

void NachfassKalender::nachfassenZeigen(const beleg::TerminBereich& bereich, int aufgabeId,
                                        bool editierbar) {
    if (!dlg_)
        return;
    // The task is loaded before the dialog shows, so a missing one brings only the message.
    if (!daten_->zeigen({bereich.mandantId, bereich.gruppeId, bereich.belegId}, aufgabeId,
                        editierbar)) {
        ui::showError(QStringLiteral("Aufgabe nicht gefunden!"));
        return;
    }
    dlg_->zeigen(editierbar);
}

void NachfassKalender::termineZeigen(const beleg::TerminBereich& bereich,
                                     const beleg::BelegTerminKontext& kontext) {
    if (termineUebersicht)
        termineUebersicht(bereich, kontext);
}

}  // namespace vx::app
