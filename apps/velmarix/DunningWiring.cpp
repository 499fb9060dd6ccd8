/*
 * Builds the dunning run by giving it callbacks for dialogs, printing and jobs, and gives the
 * print engine callbacks that read the run's values back while a letter prints. Control passes
 * from the run to the `drucken` port, on to job 1, and from the print engine back into the run
 * through the dunning values. An account statement uses the same value callbacks and takes
 * precedence over the run. Since the engine's callbacks keep the run's bare address,
 * releaseMahnLauf has to be called before the run is destroyed. The postpone dialog stands apart
 * and shares no state with the run.
 */
#include "apps/velmarix/DunningWiring.h"

#include "accounting/dunning/AdresseMahnstopp.h"
#include "accounting/dunning/MahnLauf.h"
#include "accounting/dunning/forms/TDlgMahnung.h"
#include "accounting/forms/TDlgMahnungDatum.h"
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/OffenerPostenRegistrierung.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/EingabePruefungen.h"
#include "accounting/payments/forms/TDlgValuta.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/views/AdressStand.h"
#include "addresses/AddressSearch.h"
#include "addresses/forms/AddressEditorRegistration.h"
#include "addresses/forms/TFormAdresse.h"
#include "addresses/infos/AdressInfoPruefung.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/RunJob.h"
#include "core/tools/NumberText.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "printforms/forms/BelegDruckDialog.h"
#include "printforms/printing/BelegDruck.h"
#include "printforms/printing/DocumentPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>

namespace vx::app {

namespace {

// An invalid date gives an empty text; 5 March 2024 gives 05.03.2024.
QString druckDatum(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The address in the address editor beside the review; false when it is gone or now has its
// dunning stop.
bool adresseZeigen(TDatenModul& dm, QWidget& neben, int adresseId) {
    TFormAdresse* editor = addresses::existingFormAdresse();
    // True here means only that nothing speaks against the address: when the editor can't be
    // opened, nothing is shown and the review keeps the entry.
    if (!editor || !dm.TAdressen || !dm.TAdressenLink || !ui::mayOpenForm(editor, false))
        return true;
    db::Table& adressen = *dm.TAdressen;
    if (!addresses::positionAddress(adressen, *dm.TAdressenLink, adresseId))
        return false;
    ui::placeFormNear(editor, &neben);
    ui::runModal(*editor);
    // The flag is read again after the editor closes, because the user may have set it or deleted
    // the address meanwhile. The lookup goes by ID, not by the cursor; an empty result means the
    // address is gone.
    const QVariantList stopp =
        dm.TAdressen->lookup(QStringLiteral("ID"), {adresseId}, QStringLiteral("Mahnstopp"));
    return !stopp.isEmpty() && !stopp.first().toBool();
}

// The document `gruppe`/`belegId` in the document editor; false when there is no such one.
bool belegZeigen(TDatenModul& dm, int gruppe, int belegId) {
    TFormBeleg* editor = beleg::formBeleg();
    // As with the address, an editor that can't open is not reported as a missing document.
    if (!editor || !dm.TBelege || !dm.TBelegeLink || !ui::mayOpenForm(editor, false))
        return true;
    if (TFormBelege* liste = documents::formBelege())
        liste->SwitchToBelegGruppe(gruppe);
    // The search runs on the link table, and the main table is moved only after a hit, so a
    // missing document leaves the main cursor untouched by this step.
    if (!dm.TBelegeLink->locate(QStringLiteral("GruppeID;ID"), {gruppe, belegId}))
        return false;
    dm.TBelege->gotoCurrent(*dm.TBelegeLink);
    ui::runModal(*editor);
    return true;
}

}  // namespace

// Fills the run's ports, creates the run and then registers its values with `printing`. `dm`,
// `regeln` and `printing` are captured by reference and must outlive the run; the caller owns the
// returned object. Registering replaces the dunning values the engine had before.
std::unique_ptr<accounting::dunning::MahnLauf> buildMahnLauf(
    TDatenModul& dm, accounting::records::OPRegeln& regeln, printforms::DocumentPrinting& printing,
    std::function<addresses::AdressInfoPruefung*()> infoCheck,
    std::function<const accounting::views::KontoauszugWerte*()> kontoauszug) {
    namespace d = accounting::dunning;
    d::MahnLaufPorts p;
    p.optionen = [](int mode, const QDate& vorgabe,
                    bool fragen) -> std::optional<std::pair<QDate, bool>> {
        TDlgMahnungDatum dlg;
        dlg.SetMode(mode);
        // The text and the `Datum` member are both set, since the result below is read from
        // `Datum` and not from the edit field.
        dlg.EditDatum->setText(vorgabe.toString(QStringLiteral("dd.MM.yyyy")));
        dlg.Datum = vorgabe;
        dlg.CheckBoxAsk->setChecked(fragen);
        // An OK with an invalid date counts as a cancel.
        if (ui::runModal(dlg) != ui::DialogResult::Ok || !dlg.Datum.isValid())
            return std::nullopt;
        return std::pair{dlg.Datum, dlg.CheckBoxAsk->isChecked()};
    };
    // The run has located the form and the print definition; the print dialog may choose
    // others; job 1 prints them.
    p.drucken = [&dm, &printing, dialog = printforms::belegDruckDialog(dm, &printing.engine())](
                    const d::MahnBrief& brief, bool druckdialog) {
        // The letter's entries follow its customer's copy flag and print options, or what the
        // print dialog ticks.
        printforms::DocumentPrinting::LetterEntries eintraege{brief.adresseId, std::nullopt};
        // Clears the entries on every way out, including a cancelled dialog or a failed search, so
        // the next print does not inherit this customer's choice.
        const auto zurueck = qScopeGuard([&printing] { printing.setLetterEntries({}); });
        if (druckdialog) {
            const std::optional<printforms::DruckDialogWahl> wahl =
                dialog(QStringLiteral("Mahnung drucken"), brief.formular, brief.druck,
                       printforms::adressEintragsRegel(dm, brief.adresseId));
            if (!wahl)
                return false;
            // Without the dialog `ticked` stays empty, and the entries follow the customer's own
            // settings.
            eintraege.ticked = wahl->eintraege;
            // An empty choice keeps the row the run located. The chosen form and print definition
            // must be current before the job starts, so a failed search ends the letter here.
            if (!wahl->formular.isEmpty() &&
                !dm.TFormulare->locate(QStringLiteral("IDa"), {wahl->formular}))
                return false;
            if (!wahl->druck.isEmpty() && !dm.TDruck->locate(QStringLiteral("IDa"), {wahl->druck}))
                return false;
        }
        printing.setLetterEntries(eintraege);
        batch::JobStart s;
        s.aktion = 1;
        s.headline = QStringLiteral("Mahnung Stufe ") + QString::number(brief.werte.DruckMahnStufe);
        const std::optional<batch::JobErgebnis> r = batch::runJob(batch::runner(), s);
        // Only a complete job counts as a printed letter; no result or a partial one gives false.
        return r && r->vollstaendig;
    };
    p.job = [](int aktion) {
        batch::JobStart s;
        s.aktion = aktion;
        s.headline = QStringLiteral("Mahnstatus der Offenen Posten prüfen");
        return batch::runJob(batch::runner(), s);
    };
    p.adresseMahnstopp = [&dm, &regeln](int adresseId) {
        d::SetAdresseMahnstopp(dm, regeln, batch::runner(), adresseId);
    };
    p.adressInfo = [infoCheck = std::move(infoCheck)](int adresseId) {
        addresses::AdressInfoPruefung* check = infoCheck();
        // Without a checker the address passes, so a missing service doesn't hold up dunning.
        return !check || check->AdressInfoPruefen(adresseId, 5, 0);
    };
    p.druckdatenBearbeiten = [] { return core::BenutzerRechte().DruckdatenBearbeiten; };
    p.zwischenablage = [](const QString& text) {
        if (QClipboard* c = QApplication::clipboard())
            c->setText(text);
    };
    p.postenZeigen = [](int id) {
        if (TFormOffenePosten* f = accounting::openitems::formOffenePosten())
            f->GotoOPByID(id, false);
    };
    p.kundeAnzeigen = [](const QString& kunde) {
        if (TFormOffenePosten* f = accounting::openitems::formOffenePosten();
            f && f->StatusBar)
            f->StatusBar->showMessage(kunde);
    };
    // The review keeps its place and size for the program run.
    auto geometrie = std::make_shared<QByteArray>();
    // The run doesn't exist yet while its ports are built. This shared slot is filled right after
    // construction, and the review reads it when the user clicks.
    auto laufend = std::make_shared<d::MahnLauf*>(nullptr);
    p.pruefen = [&dm, geometrie, laufend](d::MahnPruefung& m) {
        TDlgMahnung dlg(dm.TOPMahn, dm.TZahlungenMahn, dm.TAdressen);
        if (!geometrie->isEmpty())
            dlg.restoreGeometry(*geometrie);
        dlg.Anzeigen(m);
        // The callbacks below may hold `dlg` by reference because they belong to the dialog and
        // run while it is open.
        dlg.belegZeigen = [&dm](int gruppe, int belegId) {
            return belegZeigen(dm, gruppe, belegId);
        };
        dlg.offenenPostenZeigen = [&dlg](int id) {
            accounting::openitems::offenerPostenZeigen(id, &dlg);
        };
        dlg.adresseZeigen = [&dm, &dlg](int adresseId) {
            return adresseZeigen(dm, dlg, adresseId);
        };
        dlg.keineMahnung = [laufend](int id, bool jetztNicht) {
            // True postpones the item's dunning, false takes the decision back and lets it be
            // dunned after all.
            if (d::MahnLauf* l = *laufend)
                jetztNicht ? l->KeineMahnungJetzt(id) : l->DochAnmahnen(id);
        };
        const ui::DialogResult r = ui::runModal(dlg);
        *geometrie = dlg.saveGeometry();
        // The dialog's state goes back into `m` whatever button closed it; only the return value
        // tells OK from cancel.
        dlg.Uebernehmen(m);
        return r == ui::DialogResult::Ok;
    };
    auto lauf = std::make_unique<d::MahnLauf>(dm, regeln, std::move(p));
    *laufend = lauf.get();
    // The value callbacks keep this bare pointer, which does not keep the run alive.
    const d::MahnLauf* l = lauf.get();
    printforms::DocumentPrinting::DunningValues v;
    // Read from the rules at each call, so a key date changed after this setup is the one used.
    v.dunningDate = [&regeln] { return regeln.zustand().Stichtag; };
    v.openAmount = [](db::Table& item) {
        // A table that carries the open amount as a field is believed; otherwise it is computed.
        // With amount 100, fees 5, paid 40 and discount taken 2, 63 is open.
        if (const db::Field* f = item.findField("NochOffen"))
            return f->asFloat();
        return item.fieldByName("Betrag").asFloat() + item.fieldByName("Gebuehren").asFloat() -
               item.fieldByName("BisherBezahlt").asFloat() -
               item.fieldByName("BisherBezahltSkonto").asFloat();
    };
    v.netDate = [](db::Table& item) {
        if (const db::Field* f = item.findField("NettoDatum"))
            return f->asDate();
        // Without a ready field, the net date is the document date plus the net days: 10 March and
        // 14 days give 24 March. An invalid document date is returned as it is, with no days
        // added.
        const QDate beleg = item.fieldByName("BelegDatum").asDate();
        return beleg.isValid() ? beleg.addDays(item.fieldByName("NettoTage").asInteger()) : beleg;
    };
    // While a letter prints, its items and the customer's free payments are the open items'
    // and payments' tables of the form.
    const auto auszug = [kontoauszug]() -> const accounting::views::KontoauszugWerte* {
        // `kontoauszug` may be an empty function, its default, and calling that would throw.
        // Values whose statement is not running are treated as absent.
        const accounting::views::KontoauszugWerte* w = kontoauszug ? kontoauszug() : nullptr;
        return w && w->laeuft ? w : nullptr;
    };
    v.table = [l, &dm, auszug](const QString& component) -> db::Table* {
        // Outside a run or statement no table is replaced, and the same goes for component names
        // other than the two below.
        if (!l->laeuft() && !auszug())
            return nullptr;
        if (component == u"TOffenePosten")
            return dm.TOPMahn;
        if (component == u"TZahlungen")
            return dm.TZahlungenMahn;
        return nullptr;
    };
    v.special = [l, auszug](int number) -> std::optional<QString> {
        // A running statement answers alone: number 19, the dunning level, gets no value here even
        // if a run is active too.
        if (const accounting::views::KontoauszugWerte* k = auszug()) {
            switch (number) {
                case 30:
                    return druckDatum(k->Stichtag);
                case 31:
                    return druckDatum(k->Zahlungsziel);
                case 32:
                    return druckDatum(k->NaechsteMahnungAb);
                default:
                    return std::nullopt;
            }
        }
        // The run's print values are used only while it is running.
        if (!l->laeuft())
            return std::nullopt;
        const d::MahnDruckWerte& w = l->druckWerte();
        switch (number) {
            case 19:
                return QString::number(w.DruckMahnStufe);
            case 30:
                return druckDatum(w.MahnStichtag);
            case 31:
                return druckDatum(w.MahnZahlungsziel);
            case 32:
                return druckDatum(w.NaechsteMahnungAb);
            default:
                return std::nullopt;
        }
    };
    printing.setDunningValues(std::move(v));
    return lauf;
}

accounting::dunning::ValutaDialog valutaDialog() {
    return [](const QString& caption, int tage,
              double skonto) -> std::optional<accounting::dunning::ValutaWahl> {
        // Fetched at each opening; without a data module or table the dialog still opens, with a
        // null data source.
        TDatenModul* dm = DatenModul();
        TDlgValuta dlg(dm && dm->TOffenePosten ? dm->dataSource(dm->TOffenePosten) : nullptr);
        dlg.setWindowTitle(caption);
        dlg.EditTage->setValue(tage);
        dlg.EditSkonto->setText(core::FormatNumber(skonto, 2));
        const ui::DialogResult r = ui::runModal(dlg);
        // Both OK and All accept the input, and All also sets `alle`; any other button discards
        // it.
        if (r != ui::DialogResult::Ok && r != ui::DialogResult::All)
            return std::nullopt;
        accounting::dunning::ValutaWahl wahl;
        wahl.tage = dlg.EditTage->value();
        wahl.alle = r == ui::DialogResult::All;
        // Unticked leaves `skonto` at its default, which differs from a ticked box with unreadable
        // text, stored as 0.0.
        if (dlg.CheckBoxSkonto->isChecked())
            wahl.skonto = accounting::payments::ZahlAusText(dlg.EditSkonto->text()).value_or(0.0);
        return wahl;
    };
}

void releaseMahnLauf(printforms::DocumentPrinting& printing) {
    // Empty values replace the callbacks that point into the run, so a later print no longer
    // reaches it.
    printing.setDunningValues({});
}

}  // namespace vx::app
