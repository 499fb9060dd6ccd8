/*
 * Runs the document wizard on the editor's own tables and registers it as a command. A run first
 * checks that the editor is free, asks for the kind and perhaps an order type, and only then
 * appends the record that the wizard fills. The wizard's answer decides what follows: Ok prints,
 * Yes opens the full editor on the same record, and another answer ends the run.
 */
#include "document_editor/forms/WizardRegistration.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/Textbausteine.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/TFormBelegWizard.h"
#include "documents/BelegRegeln.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/forms/TDlgBelegArt.h"

namespace vx::beleg {

using documents::feld;

void BelegWizardAusfuehren(TFormBeleg& editor, QWidget* origin) {
    Kontext& k = editor.kontext();
    db::Table& b = k.TBelege;
    // The wizard shares the editor's cursor, so an open window or an unsaved record must stop the
    // run before anything is changed.
    if (editor.isVisible() || documents::bearbeitet(b) || !core::SetLastMandant(k.dm(), false))
        return;
    const int art = BelegArtWaehlen(1);
    if (art < 1)
        return;
    const int gruppe = documents::BelegArtGruppe(art);
    // An order is given its order type first; no choice, no order.
    std::optional<std::pair<QString, QString>> typ;
    const AuftragPorts& ports = editor.auftragSeite().ports;
    if (core::switches().System.AufTypen && (gruppe == 2 || gruppe == 10) &&
        ports.auftragsTypWaehlen) {
        typ = ports.auftragsTypWaehlen();
        // Leaving here costs nothing, as no record has been appended yet.
        if (!typ)
            return;
    }
    // A take-over state left from an earlier document must not carry over to the new one.
    k.uebernahme.UebernahmeAktiv = false;
    k.uebernahme.UebernahmeStatusAlt = 0;
    b.append();
    if (typ)
        feld(b, "AuftragsTypIDa").setValue(typ->first);
    feld(b, "GruppeID").setValue(gruppe);
    feld(b, "ArtID").setValue(art);
    Textbausteine(k).ApplyMitarbeiterTextbausteine(QString::number(art), false, false);
    feld(b, "Belegdatum").setValue(core::Clock::today());

    TFormBelegWizard wizard(editor, origin);
    wizard.setWindowTitle(BelegWizardTitel(art, typ ? typ->second : QString()));
    const ui::DialogResult r = ui::runModal(wizard);
    if (r == ui::DialogResult::Ok) {
        // Saved by the wizard: printed and booked as "Speichern & Drucken & Buchen" does.
        constexpr int kDruckenUndBuchen = 4;
        // Printing works on the current record, so there has to be one.
        if (b.isOpen() && !b.eof())
            editor.PrintAfterSave(kDruckenUndBuchen, 1);
    } else if (r == ui::DialogResult::Yes) {
        editor.SetupForBelegArt(gruppe);
        // The editor opens where the wizard was left: on the positions if that was its last step,
        // else on the head.
        editor.showPage(wizard.letzterSchritt() == TFormBelegWizard::TabSheetPositionen
                            ? EditorView::Seite::Positionen
                            : EditorView::Seite::Kopf);
        editor.setVonAufrufer(true);
        ui::runModal(editor);
    }
}

void registerBelegWizard(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("BelegWizard1"), [](QWidget* origin) {
        if (TFormBeleg* editor = formBeleg())
            BelegWizardAusfuehren(*editor, origin);
    });
}

}  // namespace vx::beleg
