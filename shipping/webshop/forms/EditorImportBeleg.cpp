/*
 * Carries out the steps of importing an order by passing them to the program's document editor and
 * its parts for takeover, numbering, address, articles and totals. The editor is fetched afresh in
 * each call and may be missing: steps then do nothing or answer false, and the two table getters
 * fall back to the data module's own tables. The remaining methods ask the user, through pick
 * lists for articles and lots and a dialog for saving, and turn a cancelled or unusable answer
 * into an empty optional. The dialog that drives the import calls the print step after the
 * document has been saved.
 */
#include "shipping/webshop/forms/EditorImportBeleg.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/AdresseInBeleg.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/AusgabeBeleg.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/TakeOver.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/surcharges/TDatenModulBelegZusatz.h"
#include "documents/BelegSummen.h"
#include "documents/BelegTexte.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/forms/TDlgSpeichern.h"

namespace vx::shipping::webshop {

bool EditorImportBeleg::verfuegbar() {
    TFormBeleg* ed = beleg::formBeleg();
    return ed && ui::mayOpenForm(ed, false);
}

void EditorImportBeleg::TakeOverBeleg(int art) {
    if (TFormBeleg* ed = beleg::formBeleg()) {
        // The call below carries no document kind, so the kind has to be set beforehand.
        ed->takeOver().GewaehlteArt = art;
        ed->takeOver().TakeOverBeleg(false, true);
    }
}

bool EditorImportBeleg::AssignBelegNummer() {
    TFormBeleg* ed = beleg::formBeleg();
    // No editor gives the same false as a number that could not be assigned, so the caller needs
    // one test for both.
    return ed && ed->nummerierung().AssignBelegNummer();
}

void EditorImportBeleg::SetBelegAdresse() {
    if (TFormBeleg* ed = beleg::formBeleg())
        ed->adresse().SetBelegAdresse(*dm_.TBelege, false, false);
}

bool EditorImportBeleg::CheckErsatzArtikel() {
    TFormBeleg* ed = beleg::formBeleg();
    return ed && ed->artikel().CheckErsatzArtikel();
}

void EditorImportBeleg::AddLosText() {
    if (TFormBeleg* ed = beleg::formBeleg())
        ed->adresse().AddLosText();
}

void EditorImportBeleg::KalkBelegSumme() {
    // Uses the switches of the module the editor is working with, so the totals follow the
    // document that is open there.
    if (TFormBeleg* ed = beleg::formBeleg())
        documents::BelegSummen(dm_, ed->kontext().module().schalter())
            .KalkBelegSumme(false, false, true);
}

void EditorImportBeleg::zusatzPositionen(bool melden) {
    TFormBeleg* ed = beleg::formBeleg();
    if (!ed)
        return;
    core::OptionalModules modules(dm_);
    // The surcharge module is created on demand and can fail to open; no lines are added in that
    // case.
    if (beleg::TDatenModulBelegZusatz* zusatz = beleg::CheckDMBelegZusatz(modules))
        zusatz->InsertZusatzPositionen(melden, *dm_.TBelege, ed->kontext().TBelegPositionen,
                                       ed->artikel());
}

db::Table& EditorImportBeleg::positionen() {
    TFormBeleg* ed = beleg::formBeleg();
    // The fallback keeps the returned reference valid without an editor. Since the answer depends
    // on the editor being there, ask again rather than keep the reference.
    return ed ? ed->kontext().TBelegPositionen : *dm_.TBelegPositionen;
}

db::Table& EditorImportBeleg::belegAdressen() {
    TFormBeleg* ed = beleg::formBeleg();
    return ed ? ed->kontext().TBelegAdressen : *dm_.TBelegAdressen;
}

std::optional<QString> EditorImportBeleg::artikelWaehlen(const QString& nummer) {
    return ui::catalogue().pick(
        QStringLiteral("ArtikelWaehlen"),
        {nullptr, true, {{QStringLiteral("index"), 0}, {QStringLiteral("suchtext"), nummer}}});
}

std::optional<int> EditorImportBeleg::losWaehlen() {
    const std::optional<QString> id =
        ui::catalogue().pick(QStringLiteral("ArtikelLosWaehlen"), {nullptr, true, {}});
    // Stays false when nothing was picked, so a cancelled list and a text that is not a number
    // both give nullopt.
    bool ok = false;
    const int n = id ? id->toInt(&ok) : 0;
    return ok ? std::optional<int>(n) : std::nullopt;
}

void EditorImportBeleg::adressGruppeFragen(bool on) {
    // The import dialog switches this off when it is shown and on again when it closes; the two
    // calls have to stay paired.
    if (TFormBeleg* ed = beleg::formBeleg())
        ed->kontext().schalter.DialogBetrieb = on;
}

std::optional<int> EditorImportBeleg::speichernWahl() {
    const int gruppe = dm_.TBelege->fieldByName("GruppeID").asInteger();
    // Output 1 holds when there are no settings or the document has no group yet; otherwise the
    // user's option for that group decides.
    int ausgabe = 1;
    if (const TDatenModulIni* ini = DatenModulIni(); ini && gruppe > 0)
        ausgabe = documents::GetBelegArtOption(
            gruppe, core::LoadFormOptionen(core::toolsGlobals().CurrentUserID, false), ini->Belege);
    TDlgSpeichern& dlg = DlgSpeichern();
    dlg.PrepareChoice(1, ausgabe);
    const int wahl = ui::runModal(dlg) == ui::DialogResult::Ok ? dlg.Wahl() : 0;
    // A confirmed dialog without a choice (0) counts as cancelled too.
    return wahl > 0 ? std::optional<int>(wahl) : std::nullopt;
}

void EditorImportBeleg::PrintAfterSave(int wahl) {
    TFormBeleg* ed = beleg::formBeleg();
    if (!ed)
        return;
    // The output is worked out again by the rule of speichernWahl, because this step also runs on
    // its own, with just the choice passed in.
    const int gruppe = dm_.TBelege->fieldByName("GruppeID").asInteger();
    int ausgabe = 1;
    if (const TDatenModulIni* ini = DatenModulIni(); ini && gruppe > 0)
        ausgabe = documents::GetBelegArtOption(
            gruppe, core::LoadFormOptionen(core::toolsGlobals().CurrentUserID, false), ini->Belege);
    // Through the editor, which hands its output the program's print engine first.
    ed->PrintAfterSave(wahl, ausgabe);
}

}  // namespace vx::shipping::webshop
