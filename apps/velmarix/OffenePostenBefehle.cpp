/*
 * Ties the commands of the open-items window to the editors, lists, statistics, prints and
 * accounting exports of other modules. offenePostenBefehleAnbinden binds handlers to the form's
 * named items; those that need the data module look it up when they run and do nothing without it.
 * A command on the current item has the form check its record first, then positions the shared
 * tables and only then opens a window or prints. The cheque ports and the two direct-debit
 * functions work on the same form but are called from outside.
 */
#include "apps/velmarix/OffenePostenBefehle.h"

#include "apps/velmarix/Subsystems.h"

#include "accounting/forms/TDlgMahnungDatum.h"
#include "accounting/openitems/FibuBefehle.h"
#include "accounting/openitems/ZahlungenListe.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/forms/TDlgScheckdruck.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/views/AdressStand.h"
#include "addresses/AddressSearch.h"
#include "addresses/forms/AddressEditorRegistration.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdresse.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/Subsystems.h"
#include "batch/reports/forms/ReportsRegistration.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/lists/forms/TFormEingabeListen.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>
#include <QStatusBar>

namespace vx::app {

namespace {

using accounting::records::OPArt;
using db::Table;

// The document group to which the list is switched and in which the invoice is searched, so both
// must use the same value.
constexpr int kRechnungen = 4;
constexpr int kOPSatzart = 40;
constexpr int kAdressenTabelle = 10;
// Used by the plain lists and by the cheque, which is printed through ListeDrucken as well.
constexpr int kFormularTypListe = 3;
constexpr int kZahlungSatzart = 41;
constexpr int kFormularTypPositionen = 26;
constexpr int kFormularTypZahlungen = 27;

// Reads a field of the current open item. Without a table or a record the value is invalid, which
// toInt() turns into 0 and toString() into an empty text.
QVariant postenFeld(TFormOffenePosten& f, const char* name) {
    Table* t = f.offenePosten();
    return t && !t->isEmpty() ? t->fieldByName(QString::fromLatin1(name)).value() : QVariant();
}

void rechnungAnzeigen(TFormOffenePosten& f) {
    TDatenModul* dm = DatenModul();
    TFormBeleg* editor = dm ? beleg::formBeleg() : nullptr;
    // The tests run from left to right: first the pointers, then the item's record, and last
    // whether the editor may open. Nothing has been moved until all of them hold.
    if (!editor || !dm->TBelege || !dm->TBelegeLink || !f.CheckRecord() ||
        !ui::mayOpenForm(editor, false))
        return;
    if (TFormBelege* liste = documents::formBelege())
        liste->SwitchToBelegGruppe(kRechnungen);
    const QVariant beleg = postenFeld(f, "BelegID");
    try {
        // The search runs on the link table, and TBelege follows through gotoCurrent only after a
        // hit. The editor is therefore not opened on some other document when the invoice is
        // missing.
        if (!dm->TBelegeLink->locate(QStringLiteral("GruppeID;ID"), {kRechnungen, beleg})) {
            ui::showError(QStringLiteral("Zugehörige Rechnung nicht gefunden!"));
            return;
        }
        dm->TBelege->gotoCurrent(*dm->TBelegeLink);
    } catch (const std::exception& e) {
        // For item 17 with BelegID 230 the report carries the key "17/230". The editor stays
        // closed, as TBelege may not stand on the invoice.
        core::ReportError(
            QStringLiteral("OffenePosten.RechnungAnzeigen"),
            QString::number(f.aktuelleOPID()) + u'/' + beleg.toString(),
            QString::fromUtf8(e.what()) + QStringLiteral("|Fehler bei Anwahl des Beleges!"));
        return;
    }
    ui::runModal(*editor);
}

void adresseAnzeigen(TFormOffenePosten& f) {
    TDatenModul* dm = DatenModul();
    TFormAdresse* editor = dm ? addresses::existingFormAdresse() : nullptr;
    if (!editor || !dm->TAdressen || !dm->TAdressenLink || !f.CheckRecord() ||
        !ui::mayOpenForm(editor, false))
        return;
    const int adresse = postenFeld(f, "AdresseID").toInt();
    Table& adressen = *dm->TAdressen;
    bool found = addresses::positionAddress(adressen, *dm->TAdressenLink, adresse);
    // A filter of the address list may hide it.
    if (!found && adressen.filtered()) {
        // The filter stays off afterwards, whether or not the second search finds the address.
        adressen.setFiltered(false);
        found = addresses::positionAddress(adressen, *dm->TAdressenLink, adresse);
    }
    if (!found) {
        ui::showError(QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(adresse));
        return;
    }
    ui::placeFormNear(editor, &f);
    ui::runModal(*editor);
    // The editor may have changed data that the items show. The table is asked for again, since
    // the window was modal in between.
    if (Table* t = f.offenePosten())
        t->refresh();
}

// Each call makes a new object that the caller owns. It is null without a data module or installed
// printing, so callers have to test it.
std::unique_ptr<printforms::EtikettenDrucken> druckDialog() {
    TDatenModul* dm = DatenModul();
    printforms::DocumentPrinting* printing = installedRules().printing;
    if (!dm || !printing)
        return nullptr;
    return std::make_unique<printforms::EtikettenDrucken>(
        printforms::programEtikettenHooks(*dm, *printing));
}

// The payables' journal and the protocol of payments cancelled after export: the journal's date
// dialog, whose day also ends its print, the form chosen in the print dialog over the open items
// or the payments, and the payments list resting while the protocol runs.
accounting::openitems::FibuDruckDienste fibuDruckDienste(TFormOffenePosten& f) {
    constexpr int kOffenePosten = 40;
    constexpr int kZahlungen = 41;
    constexpr int kProtokollTyp = 22;
    accounting::openitems::FibuDruckDienste d;
    d.datum = [&f](const QDate& vorgabe) -> std::optional<QDate> {
        const auto w = MahnungDatumWaehlen(9, vorgabe, &f);
        if (!w)
            return std::nullopt;
        // The chosen day remains the period end of the printing until freigeben clears it. A
        // cancelled dialog leaves the period end as it was.
        if (printforms::DocumentPrinting* printing = installedRules().printing)
            printing->setPeriodEnd(w->first);
        return w->first;
    };
    // Shared by formularWahl and freigeben, since the dialog has to outlive the choice of the form
    // and is let go only when the print is over.
    auto dialog = std::make_shared<std::unique_ptr<printforms::EtikettenDrucken>>();
    d.formularWahl = [dialog](int typ, const QString& vorgabe) -> std::optional<QString> {
        *dialog = druckDialog();
        if (!*dialog)
            return std::nullopt;
        (*dialog)->setPresetForm(vorgabe);
        // Type 22 opens the dialog over the payments, record kind 41; the other types open it over
        // the open items, kind 40.
        if (!(*dialog)->open(vorgabe, typ, typ == kProtokollTyp ? kZahlungen : kOffenePosten, 0))
            return std::nullopt;
        const TDlgEtiketten* dlg = (*dialog)->dialog();
        // Only a print request of 1 counts as a choice. The slot then goes into the runner's
        // state, and the form's name goes back to the caller.
        if (!dlg || dlg->printRequested() != 1)
            return std::nullopt;
        batch::runner().state().PrinterSlot = qint16(dlg->chosenSlot());
        return dlg->chosenForm();
    };
    d.formularVorhanden = [](const QString& name) {
        TDatenModul* dm = DatenModul();
        // A hit leaves the client's form table standing on that form.
        return dm && dm->TFormulare && dm->TFormulare->isOpen() &&
               dm->TFormulare->locate(QStringLiteral("IDa"), {name});
    };
    d.freigeben = [dialog] {
        // The move empties the shared pointer first, so a second call has no dialog left to free.
        // The period end is cleared in either case.
        if (std::unique_ptr<printforms::EtikettenDrucken> family = std::move(*dialog))
            family->FreeDlgEtiketten();
        if (printforms::DocumentPrinting* printing = installedRules().printing)
            printing->setPeriodEnd({});
    };
    d.zahlungenRuhen = [&f](bool ruhen) {
        accounting::openitems::ZahlungenListe* liste = f.zahlungenListe();
        if (!liste)
            return;
        // While the payments rest they do not follow the items. On resuming, the range is set
        // anew, because the table may have been moved or the current item changed in the meantime.
        liste->ZahlungenSynchron = !ruhen;
        if (!ruhen)
            liste->SetZahlungenRange();
    };
    return d;
}

// The customer statistics from the date the user confirms, kept for the run.
class Statistik {
public:
    void offenePosten(TFormOffenePosten& f) {
        TDatenModul* dm = DatenModul();
        Table* t = f.offenePosten();
        if (!dm || !t || !f.CheckRecord())
            return;
        // Read before index, range and filter change, because those can put the table on another
        // record.
        const int adresse = postenFeld(f, "AdresseID").toInt();
        const std::optional<QDate> ab = datum(12);
        if (!ab)
            return;
        const QString art = accounting::records::code(f.art());
        // Runs on every way out from here, also after an exception. The filter is switched off and
        // emptied before ApplyIndex brings back the window's own order.
        const auto zurueck = qScopeGuard([&f, t] {
            t->setFiltered(false);
            t->setFilter(QString());
            f.ApplyIndex();
        });
        t->setIndexName(QStringLiteral("AdresseDatumIdx"));
        // The range follows the fields of the index just chosen: kind, address, date. For address
        // 57 and the first of March it takes that address's items of the shown kind from that day
        // on, with no upper limit but MaxDate.
        t->setRange({art, adresse, *ab}, {art, adresse, core::MaxDate});
        // Items with status S are left out of the statistics. The text is set before the filter is
        // switched on.
        t->setFilter(QStringLiteral("Status<>'S'"));
        t->setFiltered(true);
        drucken(f, *t, adresse, *ab, art + QStringLiteral("Positionen"), kFormularTypPositionen,
                QStringLiteral("sind keine Offenen Posten ab dem "));
    }

    void zahlungen(TFormOffenePosten& f) {
        TDatenModul* dm = DatenModul();
        Table* z = f.zahlungen();
        if (!dm || !z || !f.CheckRecord())
            return;
        // The address comes from the current open item, not from the payments table, whose range
        // is replaced below.
        const int adresse = postenFeld(f, "AdresseID").toInt();
        const std::optional<QDate> ab = datum(13);
        if (!ab)
            return;
        // Gives the payments table back the range of the current item, also when the print throws.
        const auto zurueck = qScopeGuard([&f] {
            if (accounting::openitems::ZahlungenListe* liste = f.zahlungenListe())
                liste->SetZahlungenRange();
        });
        z->setIndexName(QStringLiteral("AdresseIdx"));
        const QString art = accounting::records::code(f.art());
        // This index starts with the address, so the address comes before the kind here, the other
        // way round from the open items.
        z->setRange({adresse, art, *ab}, {adresse, art, core::MaxDate});
        drucken(f, *z, adresse, *ab, art + QStringLiteral("Zahlungen"), kFormularTypZahlungen,
                QStringLiteral("sind keine Zahlungseingänge ab dem "));
    }

private:
    std::optional<QDate> datum(int mode) {
        // A busy runner ends the command before the user is asked, because the print needs the
        // same runner.
        if (batch::runner().isBusy())
            return std::nullopt;
        const QDate vorgabe = ab_.isValid() ? ab_ : core::Clock::today();
        const auto gewaehlt = MahnungDatumWaehlen(mode, vorgabe);
        if (!gewaehlt)
            return std::nullopt;
        // Kept as the next default for both statistics: a date confirmed for the items is offered
        // again for the payments. The first run offers today, and a cancelled dialog keeps the
        // former date.
        ab_ = gewaehlt->first;
        return ab_;
    }

    void drucken(TFormOffenePosten& f, Table& t, int adresse, const QDate& ab,
                 const QString& formular, int typ, const QString& keine) {
        TDatenModul* dm = DatenModul();
        // The caller has already set the range, so empty means no record for this address from the
        // chosen day on. The message names the address by its text, or by its number when the form
        // has no rules.
        if (t.isEmpty()) {
            accounting::records::OPRegeln* regeln = f.regeln();
            ui::showError(QStringLiteral("Für ") +
                          (regeln ? regeln->AdresseText(adresse) : QString::number(adresse)) +
                          u'\n' + keine + ab.toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(" erfasst!"));
            return;
        }
        // Both callers have tested the data module. The link table is moved to the address before
        // the form prints, so that it stands on the customer concerned.
        if (dm->TAdressenLink)
            dm->TAdressenLink->locate(QStringLiteral("ID"), {adresse});
        if (std::unique_ptr<printforms::EtikettenDrucken> dialog = druckDialog())
            dialog->StatistikFormularDrucken(formular, typ, int(t.recordCount()), batch::runner());
    }

    QDate ab_;
};

}  // namespace

void guthabenListeDrucken() {
    // Without a data module or installed printing there is no dialog, and the command ends
    // silently.
    if (std::unique_ptr<printforms::EtikettenDrucken> dialog = druckDialog())
        dialog->ListeDrucken(QStringLiteral("LiGuthaben"), kZahlungSatzart, kFormularTypListe);
}

std::optional<accounting::openitems::ScheckdruckPorts> scheckdruckPorts(TFormOffenePosten& form) {
    TDatenModul* dm = DatenModul();
    // No value is returned when a table is missing or the review window may not open. The ports
    // keep the data module and the form by plain pointer, so they must not outlive either.
    if (!dm || !dm->TOPMahn || !dm->TAdressen || !dm->TAdressenLink)
        return std::nullopt;
    // The review lives for the run: the ports hold it, and it goes with them.
    auto pruefung = std::make_shared<TDlgScheckdruck>(dm->dataSource(dm->TOPMahn), &form);
    if (!ui::mayOpenForm(pruefung.get(), false))
        return std::nullopt;
    accounting::openitems::ScheckdruckPorts p;
    TFormOffenePosten* f = &form;
    // The pair holds the amount and whether the user wants to be asked. A dialog not closed with
    // Ok gives no value.
    p.optionen = [f]() -> std::optional<std::pair<double, bool>> {
        TDlgMahnungDatum dlg(f);
        dlg.SetMode(100);
        dlg.EditDatum->clear();
        if (ui::runModal(dlg) != ui::DialogResult::Ok)
            return std::nullopt;
        return std::pair{dlg.Betrag, dlg.CheckBoxAsk->isChecked()};
    };
    // The callback takes its own copy and changes it there, hence mutable. Only the first review
    // sets the tick and places the window; later ones keep what the user left.
    bool erstmals = true;
    p.pruefen = [f, pruefung, erstmals](accounting::openitems::ScheckPruefung& r) mutable {
        TDlgScheckdruck& dlg = *pruefung;
        if (erstmals) {
            dlg.CheckBoxAsk->setChecked(true);
            ui::placeFormNear(&dlg, f);
            erstmals = false;
        }
        dlg.setWindowTitle(r.titel);
        dlg.EditLieferant->setText(r.lieferant);
        dlg.EditSumme->setText(r.summe);
        const ui::DialogResult antwort = ui::runModal(dlg);
        // The tick is read after any answer, so a change to it also counts when the supplier is
        // skipped.
        r.weiterFragen = dlg.CheckBoxAsk->isChecked();
        // Ok prints and No skips this supplier; any other result breaks off the run.
        r.antwort = antwort == ui::DialogResult::Ok ? accounting::openitems::ScheckAntwort::Drucken
                    : antwort == ui::DialogResult::No
                        ? accounting::openitems::ScheckAntwort::Ueberspringen
                        : accounting::openitems::ScheckAntwort::Abbrechen;
    };
    p.lieferantAnzeigen = [f](const QString& text) {
        if (f->StatusBar)
            f->StatusBar->showMessage(text);
    };
    p.adresseText = [f](int adresseId) {
        accounting::records::OPRegeln* regeln = f->regeln();
        return regeln ? regeln->AdresseText(adresseId) : QString::number(adresseId);
    };
    // The form prints the fixed amount handed over, to the supplier the address tables stand on.
    p.drucken = [dm](int adresseId, double betrag) {
        printforms::DocumentPrinting* printing = installedRules().printing;
        std::unique_ptr<printforms::EtikettenDrucken> dialog = druckDialog();
        // The dialog and the address are settled before the engine is changed, so this way out
        // leaves nothing to reset.
        if (!printing || !dialog ||
            !addresses::positionAddress(*dm->TAdressen, *dm->TAdressenLink, adresseId))
            return false;
        printforms::EngineState& engine = printing->engine();
        engine.ChequeAmount = betrag;
        engine.DunningListMode = true;
        // The supplier's address stands positioned for the form beside the open items.
        engine.ExtraTableNumber1 = kAdressenTabelle;
        // Clears the cheque's settings on every way out, so that the next print does not carry the
        // amount or the extra table along.
        const auto zurueck = qScopeGuard([&engine] {
            engine.ChequeAmount = 0;
            engine.DunningListMode = false;
            engine.ExtraTableNumber1 = 0;
        });
        dialog->setPresetForm(QStringLiteral("Scheck"));
        // A run that printed nothing reports success as well: only a page put out is a cheque.
        engine.PageDirty = false;
        // The order matters: ListeDrucken has to run before the two engine flags say anything
        // about this print. If it returns true while PageDirty is still false, the cheque counts
        // as not printed.
        return dialog->ListeDrucken(QStringLiteral("Scheck"), kOPSatzart, kFormularTypListe) &&
               engine.PageDirty && engine.OutputProduced;
    };
    return p;
}

void einzugBankverbindungenZeigen(TFormOffenePosten& form, int adresseId) {
    TDatenModul* dm = DatenModul();
    TFormAdressen* liste = addresses::formAdressen();
    // For a client without MultiBank nothing is shown.
    if (!dm || !dm->Mandant.MultiBank || !liste)
        return;
    liste->ShowAddressPage(adresseId, TFormAdressen::TabSheetBank);
    // The selection starts on the address the check stopped at.
    TFormAdressen::TakeResult = adresseId;
    // The address selection is opened for the work done in it; what the user picks there is not
    // read here.
    ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {&form, false, {}});
    if (Table* t = form.offenePosten())
        t->refresh();
}

void einzugLastschriftZeigen(TFormOffenePosten& form, int adresseId) {
    TDatenModul* dm = DatenModul();
    // The editor is made on its first use, as the address list's own command does.
    TFormAdresse* editor = dm ? addresses::formAdresse() : nullptr;
    // Positioning is the last test because it moves the shared address tables, which should stay
    // put when the editor may not open.
    if (!editor || !dm->TAdressen || !dm->TAdressenLink || !ui::mayOpenForm(editor, false) ||
        !addresses::positionAddress(*dm->TAdressen, *dm->TAdressenLink, adresseId))
        return;
    // The page has to be chosen beforehand, since runModal returns only when the editor is closed.
    editor->PageControl->setActivePage(TFormAdresse::TabSheetLastschrift);
    ui::placeFormNear(editor, &form);
    ui::runModal(*editor);
    if (Table* t = form.offenePosten())
        t->refresh();
}
namespace {

// The statement of the current item's address, which the address table moves to first.
void kontoauszugDrucken(TFormOffenePosten& f) {
    TDatenModul* dm = DatenModul();
    accounting::views::AdressStand* stand = installedAdressStand();
    if (!dm || !stand || !dm->TAdressen || !dm->TAdressenLink || !f.CheckRecord())
        return;
    const int adresse = postenFeld(f, "AdresseID").toInt();
    // KontoauszugDrucken takes no address and relies on where the table stands. After a failed
    // search it must not run, or the statement could be that of another customer.
    if (!addresses::positionAddress(*dm->TAdressen, *dm->TAdressenLink, adresse)) {
        ui::showError(QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(adresse));
        return;
    }
    stand->KontoauszugDrucken();
}

}  // namespace

void offenePostenBefehleAnbinden(TFormOffenePosten& form) {
    // The handlers below keep this pointer, so they must not run once the form is gone.
    TFormOffenePosten* f = &form;
    for (const char* name : {"ButtonKontoauszug", "Kontoauszugdrucken1"})
        form.anbinden(QString::fromLatin1(name), [f] { kontoauszugDrucken(*f); });
    form.anbinden(QStringLiteral("Rechnunganzeigen1"), [f] { rechnungAnzeigen(*f); });
    form.anbinden(QStringLiteral("Adresseanzeigen1"), [f] { adresseAnzeigen(*f); });
    form.anbinden(QStringLiteral("Liste2"), [] {
        if (std::unique_ptr<printforms::EtikettenDrucken> dialog = druckDialog())
            dialog->ListeDrucken(QStringLiteral("LiOffenePosten"), kOPSatzart, kFormularTypListe);
    });
    // The open-items list over the open items of the kind shown.
    for (const char* name : {"OPListe1", "ButtonOPListe"})
        form.anbinden(QString::fromLatin1(name), [f] {
            TDatenModul* dm = DatenModul();
            if (!dm || !f->offenePosten())
                return;
            // The list runs over the window's own table, where a status filter would hide items
            // from it. The status view is therefore set to 0 first, and it stays there afterwards.
            if (f->statusAnzeige() != 0) {
                f->setStatusAnzeige(0);
                f->ApplyStatusFilter();
            }
            // Only the first character of the kind's code is passed, so the code must not be
            // empty. The printing is looked up when the list asks for it.
            batch::reports::ShowOPListe(*dm, *f->offenePosten(),
                                        accounting::records::code(f->art()).at(0),
                                        [] { return installedRules().printing; });
        });
    // One object serves both statistics commands, which is how the date of one becomes the default
    // of the other. The handlers share its ownership.
    auto statistik = std::make_shared<Statistik>();
    form.anbinden(QStringLiteral("StatistikOP"), [f, statistik] { statistik->offenePosten(*f); });
    // The accounting export of the shown kind and the payables' journal; their date is kept for
    // the next run.
    auto fibu = std::make_shared<std::unique_ptr<accounting::openitems::FibuBefehle>>();
    // Write access is tested at each call, also once the object exists. The object itself is made
    // on first use and then kept, which preserves its date between runs.
    const auto fibuBefehle = [f, fibu]() -> accounting::openitems::FibuBefehle* {
        TDatenModul* dm = DatenModul();
        if (!dm || !TFormOffenePosten::SchreibZugriff())
            return nullptr;
        if (!*fibu) {
            *fibu = std::make_unique<accounting::openitems::FibuBefehle>(
                *dm, [f](const QDate& vorgabe) { return MahnungDatumWaehlen(11, vorgabe, f); });
            (*fibu)->setDruckDienste(fibuDruckDienste(*f));
        }
        return fibu->get();
    };
    form.anbinden(QStringLiteral("FibuExport1"), [f, fibuBefehle] {
        // The kind is read at the click, so the export works on what the window shows at that
        // moment, even though the command object was made earlier.
        if (accounting::openitems::FibuBefehle* befehle = fibuBefehle())
            befehle->FibuExport1Click(f->art());
    });
    form.anbinden(QStringLiteral("FibuExportstornieren1"), [f, fibuBefehle] {
        if (accounting::openitems::FibuBefehle* befehle = fibuBefehle())
            befehle->FibuExportstornieren1Click(f->art());
    });
    form.anbinden(QStringLiteral("RechnungsEingangsbuch1"), [fibuBefehle] {
        if (accounting::openitems::FibuBefehle* befehle = fibuBefehle())
            befehle->RechnungsEingangsbuch1Click();
    });
    form.anbinden(QStringLiteral("StatistikZahlung"), [f, statistik] { statistik->zahlungen(*f); });
    // The accounting accounts the exports book to, for maintenance.
    form.anbinden(QStringLiteral("Fibukonten1"), [] { EingabeListeWaehlen(18, false); });
    // The address of an item and its dunning only for receivables of all customers.
    QObject::connect(form.PopupMenuOP, &QMenu::aboutToShow, &form, [f] {
        // Evaluated each time the menu is about to open, so the items fit the record and the
        // address filter of that moment.
        const bool alle = f->art() == OPArt::Forderung && f->AdresseFilter <= 0;
        f->item(QStringLiteral("Adresseanzeigen1"))->setVisible(alle);
        // Dunning also needs status O. With an empty table postenFeld gives an empty text, so the
        // item stays hidden.
        f->item(QStringLiteral("Kundenanmahnen1"))
            ->setVisible(alle && postenFeld(*f, "Status").toString() == QLatin1String("O"));
    });
}

}  // namespace vx::app
