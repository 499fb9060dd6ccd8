/*
 * Registers the document list's commands in the catalogue as closures, each under a check of the
 * service links it needs. The services move into one shared object that the closures hold, so they
 * outlive the registering call. The data module, and where needed the document module and the list
 * printer, are fetched anew at each run, and the command does nothing when one of them is null.
 * Two further shared objects carry state between runs: the delivery-note dialog with its last
 * confirmed choices, and the journal date. The function handed back reads those choices, so it has
 * to be asked after the dialog was confirmed.
 */
#include "documents/commands/forms/ListenJobsRegistrierung.h"

#include "addresses/AddressTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "documents/BelegEditorSeam.h"
#include "documents/DocumentModule.h"
#include "documents/commands/BelegAusgabe.h"
#include "documents/commands/FibuExportBefehle.h"
#include "documents/commands/forms/TDlgLfrInRech.h"
#include "documents/forms/TDlgBelegeExport.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <memory>

namespace vx::documents {

namespace {

// The list's dialog of invoicing delivery notes, kept while the list lives.
struct LfrInRechStand {
    // The dialog is a child of the window that started the command and goes with it; the pointer
    // then reads null and the next run builds a new dialog.
    QPointer<TDlgLfrInRech> dialog;
    // Written only after OK, so a cancelled run leaves the choices of the last confirmed one. It
    // stays readable after the dialog is gone.
    LfrInRechWahl wahl;
};

// The journal date, kept from one run to the next.
struct AusgangsbuchStand {
    // Starts with the date on which the commands were registered, not that of the first run.
    QDate bis = QDate::currentDate();
};

// Gives 0 when the command comes from no window or from one that is not a document list.
int listenGruppe(QWidget* origin) {
    auto* liste = qobject_cast<TFormBelege*>(origin);
    return liste ? liste->GetCheckedGruppe() : 0;
}

// Gives nullopt on cancel. The dialog comes from the same accessor as in zeitraumWahl, so mode and
// headline are set at each call and not taken as left over.
std::optional<BelegAusgabeWahl> nachStatusWahl(int gruppe, bool export_) {
    TDlgBelegeExport& dlg = DlgBelegeExport();
    dlg.SetMode(1, gruppe);
    dlg.PanelHeadline->setText(QStringLiteral("Beleg-") +
                               (export_ ? QStringLiteral("Export") : QStringLiteral("Liste")) +
                               QStringLiteral(" nach Status"));
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return std::nullopt;
    return BelegAusgabeWahl{dlg.DatumVon, dlg.DatumBis, dlg.StatusFilter(), false};
}

// Mode 4 takes no group, and only the two dates are read back; nullopt means cancelled.
std::optional<Zeitraum> zeitraumWahl() {
    TDlgBelegeExport& dlg = DlgBelegeExport();
    dlg.SetMode(4);
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return std::nullopt;
    return Zeitraum{dlg.DatumVon, dlg.DatumBis};
}

// Builds the services for a single run and gives them to a temporary command object. `stand` may
// be taken by reference because the registered closure shares its ownership while the command
// runs.
void lieferscheineInRechnungen(const ListenJobDienste& d, LfrInRechStand& stand, QWidget* origin) {
    TDatenModul* dm = DatenModul();
    DocumentModule* module = d.module ? d.module() : nullptr;
    if (!dm || !module)
        return;
    ListenBefehleDienste l;
    l.buchung = module->buchungsDienste();
    l.lfrInRechWahl = [&stand, dm, origin](int adresse) -> std::optional<LfrInRechWahl> {
        // Today comes from the program's clock here; without this function the dialog would use
        // the system date.
        if (!stand.dialog)
            stand.dialog = new TDlgLfrInRech(origin, [] { return core::Clock::today(); });
        // An address number of 0 or less gives an empty text, which setAdresse takes as no
        // customer and so locks the restriction.
        const QString text =
            adresse > 0 ? addresses::adresseText(*dm->TAdressenLink, adresse, false) : QString();
        // Needed before each showing, as the kept dialog still has the customer of the run before.
        stand.dialog->setAdresse(adresse, text);
        if (ui::runModal(*stand.dialog) != ui::DialogResult::Ok)
            return std::nullopt;
        stand.wahl = stand.dialog->wahl();
        return stand.wahl;
    };
    // From another kind of window the two links below stay empty, and the job runs without list
    // navigation.
    auto* liste = qobject_cast<TFormBelege*>(origin);
    if (liste) {
        // The list may be closed while the closures still exist, so they check a guarded pointer
        // instead of holding the raw one.
        QPointer<TFormBelege> p(liste);
        l.zuLieferscheinen = [p] {
            // Group 3 holds the delivery notes; a list already on it is left as it is.
            if (p && p->GetCheckedGruppe() != 3)
                p->SwitchToBelegGruppe(3);
        };
        l.editorAufNeuerRechnung = [p] {
            if (p)
                p->OpenEditorWithKey(BelegEditorSeam::NachUebernahme);
        };
    }
    BelegListeBefehle(*dm, module->schalter(), std::move(l)).LieferscheineInRechnungen();
}

}  // namespace

// Which commands exist is settled here once, by the links set at this moment. After the move `d`
// must not be read any more; everything below asks `dienste`.
std::function<LfrInRechWahl()> registerListJobCommands(ui::Catalogue& c, ListenJobDienste d) {
    auto stand = std::make_shared<LfrInRechStand>();
    auto journal = std::make_shared<AusgangsbuchStand>();
    const auto dienste = std::make_shared<ListenJobDienste>(std::move(d));
    // Registered whatever links are set, unlike the commands.
    c.addWindow(ui::plainWindow<TDlgLfrInRech>());

    if (dienste->lieferscheineInRechnungen)
        c.addCommand(QStringLiteral("LieferscheineInRechnungen"),
                     [dienste, stand](QWidget* origin) {
                         lieferscheineInRechnungen(*dienste, *stand, origin);
                     });
    // Both links are required, since the journal asks for its date and its form within one run.
    if (dienste->ausgangsbuchDatum && dienste->ausgangsbuchFormular)
        c.addCommand(QStringLiteral("RechnungsAusgangsbuch1"), [dienste, journal](QWidget* o) {
            TDatenModul* dm = DatenModul();
            if (!dm)
                return;
            AusgangsbuchDienste a;
            a.datum = dienste->ausgangsbuchDatum;
            a.formularWahl = dienste->ausgangsbuchFormular;
            // Found, the form table stands on it for the print job.
            a.formularVorhanden = [dm](const QString& name) {
                return dm->TFormulare && dm->TFormulare->isOpen() &&
                       dm->TFormulare->locate(QStringLiteral("IDa"), {name});
            };
            QPointer<TFormBelege> liste(qobject_cast<TFormBelege*>(o));
            // From a window that is not a document list, or after the list was closed, the jump to
            // a document does nothing.
            a.zuBeleg = [liste, dm](int gruppe, int id) {
                if (!liste)
                    return;
                // The switch comes before the locate, so that the document is looked for with the
                // list already on its group.
                liste->SwitchToBelegGruppe(gruppe);
                dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, id});
            };
            a.listeAktualisieren = [dm] { dm->TBelege->refresh(); };
            // Release follows the run whatever came of it, because the form choice keeps its print
            // dialog open until then.
            RechnungsAusgangsbuch(*dm, std::move(a), journal->bis).ausfuehren();
            if (dienste->ausgangsbuchFreigeben)
                dienste->ausgangsbuchFreigeben();
        });
    if (dienste->wirtschaftsjahr) {
        // Both names lead to the same export and differ only in the flag, which each closure
        // copies.
        for (const auto& [name, alt] :
             {std::pair{"FibuExport1", false}, std::pair{"FibuExportvom090720091", true}})
            c.addCommand(QString::fromLatin1(name), [dienste, alt](QWidget*) {
                if (TDatenModul* dm = DatenModul())
                    FibuExport(*dm, {dienste->wirtschaftsjahr, {}, nullptr}, alt);
            });
    }
    if (dienste->fibuOrdner)
        c.addCommand(QStringLiteral("FibudateiaufDiskette1"), [dienste](QWidget*) {
            TDatenModul* dm = DatenModul();
            if (dm)
                FibuDateiAufDiskette(dienste->fibuOrdner(), FibuDisketteZiel(), dm->Mandant.ID,
                                     dienste->ordnerAnlegen);
        });
    if (dienste->kontoPoolWahl) {
        c.addCommand(QStringLiteral("DebitorenSammelkontozuweisen1"), [dienste](QWidget*) {
            // The switch is read at each run, so the command can be registered and still do
            // nothing while the pool is off.
            if (TDatenModul* dm = DatenModul(); dm && core::switches().System.KontoPool)
                DebitorenKontoZuweisen(*dm, dienste->kontoPoolWahl);
        });
    }
    if (dienste->kontoPoolZeigen)
        c.addCommand(QStringLiteral("DebitorenkontoSammelnummern1"), [dienste](QWidget*) {
            if (core::switches().System.KontoPool)
                dienste->kontoPoolZeigen();
        });
    if (dienste->druck) {
        // Wraps a command body so that it runs only with a data module and a printer at hand. A
        // link that returns null still registers the commands; they just end without effect.
        const auto mitDruck = [dienste](auto&& f) {
            return [dienste, f](QWidget* origin) {
                TDatenModul* dm = DatenModul();
                ListenDruck* druck = dienste->druck();
                if (dm && druck)
                    f(*dm, *druck, origin);
            };
        };
        for (const auto& [name, export_] :
             {std::pair{"Liste1", false}, std::pair{"ExportnachStatus1", true}})
            c.addCommand(QString::fromLatin1(name),
                         mitDruck([export_](TDatenModul& dm, ListenDruck& druck, QWidget* o) {
                             // Read once, so that the dialog and the output work on the same
                             // group.
                             const int gruppe = listenGruppe(o);
                             BelegeNachStatus(dm, druck, gruppe, export_, [gruppe, export_] {
                                 return nachStatusWahl(gruppe, export_);
                             });
                         }));
        c.addCommand(
            QStringLiteral("Liste2"),
            mitDruck([](TDatenModul&, ListenDruck& druck, QWidget*) { BelegListeDrucken(druck); }));
        c.addCommand(
            QStringLiteral("Belegeexportieren1"),
            mitDruck([](TDatenModul&, ListenDruck& druck, QWidget*) { BelegeExportieren(druck); }));
        c.addCommand(QStringLiteral("BelegPositionenexportieren1"),
                     mitDruck([](TDatenModul&, ListenDruck& druck, QWidget*) {
                         BelegPositionenExportieren(druck);
                     }));
        // Not "UmsatzStatistik": that is the main window's customer and supplier statistics.
        c.addCommand(QStringLiteral("UmsatzUndErloes"),
                     mitDruck([](TDatenModul& dm, ListenDruck& druck, QWidget*) {
                         // The function itself is passed, not its result: the statistics decide
                         // when to ask for the period.
                         UmsatzStatistik(dm, druck, zeitraumWahl);
                     }));
        for (const auto& [name, formular] :
             {std::pair{"DruckNachkalkulation2", false}, std::pair{"DruckFormular2", true}})
            c.addCommand(QString::fromLatin1(name),
                         mitDruck([formular](TDatenModul& dm, ListenDruck& druck, QWidget*) {
                             PrintPositionForm(dm, druck, formular);
                         }));
    }
    if (dienste->printBeleg)
        c.addCommand(QStringLiteral("DruckEinzeltasche2"), [dienste](QWidget*) {
            if (TDatenModul* dm = DatenModul())
                EinzeltascheDrucken(*dm, dienste->auftragsTypFormular2, dienste->printBeleg);
        });
    if (dienste->rechnungAusLieferschein)
        c.addCommand(QStringLiteral("LieferscheinBerechnen"),
                     [dienste](QWidget*) { dienste->rechnungAusLieferschein(); });
    if (dienste->deliverAuftrag)
        c.addCommand(QStringLiteral("AuftraegeVerarbeiten"), [dienste](QWidget*) {
            TDatenModul* dm = DatenModul();
            DocumentModule* module = dienste->module ? dienste->module() : nullptr;
            if (!dm || !module)
                return;
            ListenBefehleDienste l;
            // Only this link is filled, as processing orders needs none of the delivery-note
            // links.
            l.deliverAuftrag = dienste->deliverAuftrag;
            BelegListeBefehle(*dm, module->schalter(), std::move(l)).AuftragVerarbeiten();
        });
    // Shares the state with the command, so it stays valid after this call and gives default
    // choices until the dialog is first confirmed.
    return [stand] { return stand->wahl; };
}

}  // namespace vx::documents
