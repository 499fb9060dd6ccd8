#include "documents/forms/BelegListeBefehleRegistrierung.h"

#include "addresses/AddressTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/commands/BelegListeBefehle.h"
#include "documents/commands/FibuExportBefehle.h"
#include "documents/commands/GruppenDruck.h"
#include "documents/commands/GutschriftAusRechnung.h"
#include "documents/commands/PositionenAbgleich.h"
#include "documents/forms/DruckDefinitionen.h"
#include "documents/forms/TDlgBelegeExport.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/forms/TDlgSpeichern.h"

#include <QCheckBox>
#include <QComboBox>
#include <optional>

namespace vx::documents {

namespace {

using Befehl = std::function<void(BelegListeBefehle&)>;

ListenBefehleDienste belegListeBefehleRegistrierungDienste(DocumentModule& module) {
    ListenBefehleDienste d;
    d.buchung = module.buchungsDienste();
    // The save-choice dialog lays out a change away from kind 4, 5 or 6 as its uses 3 to 5.
    d.belegArtWahl = [](int art) -> std::optional<int> {
        const int wahl = SpeichernWaehlen(art - 1, 1);
        if (wahl < 1 || wahl > 2)
            return std::nullopt;
        return wahl;
    };
    return d;
}

void addBefehl(ui::Catalogue& c, const char* name, std::function<DocumentModule*()> installed,
               Befehl befehl) {
    c.addCommand(QString::fromLatin1(name),
                 [installed = std::move(installed), befehl = std::move(befehl)](QWidget*) {
                     TDatenModul* dm = DatenModul();
                     DocumentModule* module = installed ? installed() : nullptr;
                     if (!dm || !module)
                         return;
                     BelegListeBefehle b(*dm, module->schalter(),
                                         belegListeBefehleRegistrierungDienste(*module));
                     befehl(b);
                 });
}

// The period dialog laid out for a group print of `gruppe`.
std::optional<BelegAusgabeWahl> gruppenDruckWahl(TDatenModul& dm, int gruppe) {
    TDlgBelegeExport& dlg = DlgBelegeExport();
    dlg.setDrucke(druckDefinitionen(*dm.TDruck));
    dlg.setAdresseText(
        [&dm](int id) { return addresses::adresseText(*dm.TAdressenLink, id, false); });
    dlg.setBelegAdresse([&dm] {
        db::Table& t = *dm.TBelege;
        return t.isOpen() && !t.isEmpty() ? t.fieldByName(QStringLiteral("AdresseID")).asInteger()
                                          : 0;
    });
    dlg.SetMode(2, gruppe);
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return std::nullopt;
    return BelegAusgabeWahl{dlg.DatumVon, dlg.DatumBis, dlg.StatusFilter(),
                            dlg.CheckBoxStatus->isChecked(), dlg.AlternativDruckIDa};
}

// The distribution list of the document the list stands on; a count that differs from the
// document's is written into it.
void belegVerteiler(QWidget* origin) {
    TDatenModul* dm = DatenModul();
    const QString picker = QStringLiteral("BelegVerteiler");
    if (!dm || !core::switches().System.Verteiler || !ui::catalogue().hasPicker(picker))
        return;
    db::Table& t = *dm->TBelege;
    if (!t.isOpen() || t.isEmpty())
        return;
    const int gruppe = t.fieldByName(QStringLiteral("GruppeID")).asInteger();
    const int id = t.fieldByName(QStringLiteral("ID")).asInteger();
    const std::optional<QString> n = ui::catalogue().pick(
        picker, {origin, true, {{QStringLiteral("gruppe"), gruppe}, {QStringLiteral("id"), id}}});
    bool zahl = false;
    const int anzahl = n ? n->toInt(&zahl) : 0;
    if (!zahl)
        return;
    t.refresh();
    if (!t.locate(QStringLiteral("GruppeID;ID"), {gruppe, id}) ||
        t.fieldByName(QStringLiteral("VerteilerAnzahl")).asInteger() == anzahl)
        return;
    try {
        t.edit();
        t.fieldByName(QStringLiteral("VerteilerAnzahl")).setValue(anzahl);
        t.post();
    } catch (...) {
        if (bearbeitet(t))
            t.cancel();
        throw;
    }
}

}  // namespace

void registerListCommands(ui::Catalogue& c, std::function<DocumentModule*()> installed) {
    addBefehl(c, "Statusaufgedrucktsetzen1", installed,
              [](BelegListeBefehle& b) { b.StatusGedrucktSetzen(); });
    for (const auto& [name, status] : {std::pair{"erfasst1", 1}, std::pair{"gedruckt1", 2},
                                       std::pair{"gebucht1", 4}, std::pair{"erledigt1", 19}})
        addBefehl(c, name, installed,
                  [status](BelegListeBefehle& b) { b.SetStatusManuell(status); });
    addBefehl(c, "Belegtypndern1", installed, [](BelegListeBefehle& b) { b.BelegArtAendern(); });
    addBefehl(c, "LieferscheineErledigt", installed,
              [](BelegListeBefehle& b) { b.LieferscheineErledigt(); });
    c.addCommand(QStringLiteral("ButtonGruppenDruck"), [installed](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        DocumentModule* module = installed ? installed() : nullptr;
        auto* liste = qobject_cast<TFormBelege*>(origin);
        if (!dm || !liste)
            return;
        const int gruppe = liste->GetCheckedGruppe();
        GruppeDrucken(
            *dm, gruppe, [dm, gruppe] { return gruppenDruckWahl(*dm, gruppe); },
            module ? module->buchungsDienste().druck : nullptr);
    });
    for (const auto& [name, folgende] :
         {std::pair{"aktuellenBeleg1", false}, std::pair{"aktuellerBelegundallefolgenden1", true}})
        c.addCommand(QString::fromLatin1(name), [folgende](QWidget* origin) {
            TDatenModul* dm = DatenModul();
            auto* liste = qobject_cast<TFormBelege*>(origin);
            if (dm && liste)
                FibuExportStornieren(*dm, folgende, liste->anzeige(),
                                     liste->ComboBoxIndex->currentIndex());
        });
    for (const char* name : {"ButtonVerteiler", "BelegVerteiler1"})
        c.addCommand(QString::fromLatin1(name), [](QWidget* origin) { belegVerteiler(origin); });
    addBefehl(c, "LieferscheinStatusAendern", installed,
              [](BelegListeBefehle& b) { b.LieferscheinStatusAendern(); });
    for (const auto& [name, lauf] : {std::pair{"AbgleichArtikeltyp", &AbgleichArtikeltyp},
                                     std::pair{"AbgleichLieferantenFremdartikelnummer",
                                               &AbgleichLieferantenFremdartikelnummer}})
        c.addCommand(QString::fromLatin1(name), [installed, lauf](QWidget*) {
            TDatenModul* dm = DatenModul();
            DocumentModule* module = installed ? installed() : nullptr;
            if (dm && module)
                lauf(*dm, module->schalter());
        });
}

}  // namespace vx::documents

namespace vx::documents {

void registerCreditNoteCommand(ui::Catalogue& c, std::function<DocumentModule*()> installed,
                               std::function<void(DocumentModule&, GutschriftDienste&)> editor) {
    c.addCommand(QStringLiteral("RechnungGutschreiben"), [installed, editor](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        DocumentModule* module = installed ? installed() : nullptr;
        if (!dm || !module || !editor)
            return;
        GutschriftDienste d;
        d.buchung = module->buchungsDienste();
        editor(*module, d);
        if (auto* liste = qobject_cast<TFormBelege*>(origin))
            d.gruppeWaehlen = [liste](int gruppe) { liste->SwitchToBelegGruppe(gruppe); };
        GutschriftAusRechnung(*dm, *module, std::move(d)).RechnungGutschreiben();
    });
}

}  // namespace vx::documents
