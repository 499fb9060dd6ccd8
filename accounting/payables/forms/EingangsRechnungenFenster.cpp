/*
 * Connects the payables windows with the rest of the program. The program fills one shared set of
 * services, and each window gets what it needs from it when it is opened. The supplier window
 * narrows the shared open-item table for its modal run and makes itself known through one static
 * pointer, which the port for the open-item rules reads at every call. The release list is reached
 * by another way: a command runs the notice function, which opens the list through a callback.
 */
#include "accounting/payables/forms/EingangsRechnungenFenster.h"

#include "accounting/payables/forms/TDlgERBeleg.h"
#include "accounting/payables/forms/TFormERFreigabe.h"
#include "accounting/payables/forms/TFormRechnungEingang.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/views/EingangsRechnungMaterial.h"
#include "accounting/views/EingangsRechnungenFreigabeMelden.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/BelegGruppen.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QLabel>
#include <QPointer>
#include <QScopeGuard>

namespace vx::accounting::payables {

namespace {

// The incoming-invoice window while it is shown.
QPointer<TFormRechnungEingang>& aktuellesFenster() {
    // A QPointer becomes null when the form is destroyed, so an exception out of the modal run
    // leaves no dangling pointer behind.
    static QPointer<TFormRechnungEingang> form;
    return form;
}

db::Field& ff(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// The document (and position) the document list was left on in take mode.
std::optional<TDlgERBeleg::Wahl> belegWaehlen(QWidget* control) {
    // Cleared first, so that a selection left over from an earlier call cannot be read as the new
    // one.
    TFormBelege::Gewaehlt = {};
    if (!ui::catalogue().pick(QStringLiteral("BelegWaehlen"), {control, true, {}}))
        return std::nullopt;
    const TFormBelege::Auswahl& a = TFormBelege::Gewaehlt;
    TDlgERBeleg::Wahl w;
    // Without a position the bar code is passed on as -1, whatever the selection holds.
    w.beleg = {a.GruppeID, a.ID, a.PositionID, a.PositionID > 0 ? a.Barcode : -1};
    w.belegText = core::belegGruppeName(a.GruppeID) + u' ' + QString::number(a.ID);
    TDatenModul* dm = DatenModul();
    // The position text is an extra for display: when the lookup finds nothing it stays empty and
    // the choice still counts.
    if (a.PositionID > 0 && dm && dm->TBelegPositionen) {
        const QVariantList p = dm->TBelegPositionen->lookup(
            QStringLiteral("BelegGruppeID;BelegID;ID"), {a.GruppeID, a.ID, a.PositionID},
            QStringLiteral("ArtikelIDa;Bezeichnung"));
        // The description is cut at its first line break to fit a one-line field. Both texts go
        // into one arg call, so a percent sign in the article number does no harm.
        if (!p.isEmpty())
            w.positionText = QStringLiteral("%1: %2 - %3")
                                 .arg(a.PositionID)
                                 .arg(p[0].toString(), p[1].toString().section(u'\n', 0, 0));
    }
    return w;
}

// Charges the current payable to a document.
void belegZuordnen(QWidget* parent) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TOffenePosten || dm->TOffenePosten->isEmpty())
        return;
    db::Table& op = *dm->TOffenePosten;
    // Without a suggestion for this payable the dialog does not open at all.
    const std::optional<views::MaterialVorschlag> v = views::EingangsRechnungMaterial(*dm, op);
    if (!v)
        return;
    TDlgERBeleg dlg(parent);
    // The slots and the payable must be set before the dialog runs, because it reads
    // materialMoeglich when it is shown.
    dlg.belegWaehlen = belegWaehlen;
    const ERFensterDienste& d = erFensterDienste();
    dlg.materialMoeglich = d.materialBuchen && d.materialBuchen();
    dlg.posten = {ff(op, "ID").asInteger(), ff(op, "BelegDatum").asDate()};
    dlg.EditBezeichnung->setText(v->bezeichnung);
    dlg.EditBelegText->setText(v->belegText);
    dlg.EditBetrag->setText(v->betrag);
    ui::runModal(dlg);
}

void freigabeListe(QWidget* origin, int code) {
    TFormERFreigabe form(origin);
    const ERFensterDienste& d = erFensterDienste();
    TFormERFreigabe::Dienste dienste;
    // Both archive functions are needed, one to count and one to open. With either missing the
    // slot stays empty and the form hides its button. The lambda keeps its own copy of the port.
    if (core::switches().DateiAblageAktiv && d.archiv.eintraege && d.archiv.dateienOeffnen)
        dienste.dokumenteOeffnen = [a = d.archiv](int opId) {
            // The false tells the form that nothing is filed, and the form then shows its message.
            if (a.eintraege(opId) <= 0)
                return false;
            a.dateienOeffnen(opId);
            return true;
        };
    dienste.belegZuordnen = belegZuordnen;
    form.setDienste(std::move(dienste));
    // Code 3 opens the resubmission list, any other code the release list.
    form.SetMode(code == 3 ? FreigabeModus::Wiedervorlage : FreigabeModus::Freigabe);
    ui::placeFormNear(&form, origin);
    ui::runModal(form);
}

void melden(QWidget* origin, bool wiedervorlage, bool nachfragen) {
    TDatenModul* dm = DatenModul();
    // The rules belong to the open client, so they are fetched anew for each call and not kept.
    records::OPRegeln* regeln = erFensterDienste().regeln ? erFensterDienste().regeln() : nullptr;
    if (!dm || !regeln)
        return;
    views::EingangsRechnungenFreigabeMelden(*dm, *regeln, wiedervorlage, nachfragen,
                                            [origin](int code) { freigabeListe(origin, code); });
}

// The release rights of the logged-in employee, from his record.
std::pair<bool, bool> freigabeRechte() {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TBenutzer)
        return {false, false};
    const QVariantList r =
        dm->TBenutzer->lookup(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID},
                              QStringLiteral("ERFreigabe;ERWiedervorlage"));
    // Fewer than two values means the employee's record was not found; he then has neither right.
    if (r.size() < 2)
        return {false, false};
    return {r[0].toInt() == 1, r[1].toInt() == 1};
}

}  // namespace

ERFensterDienste& erFensterDienste() {
    static ERFensterDienste d;
    return d;
}

void EingangsRechnungenZeigen(QWidget* parent, int adresseId) {
    TDatenModul* dm = DatenModul();
    records::OPRegeln* regeln = erFensterDienste().regeln ? erFensterDienste().regeln() : nullptr;
    // A second call while the window is shown does nothing: both windows would work on the same
    // table and set its range against each other.
    if (!dm || !dm->TOffenePosten || !dm->TOffenePosten->isOpen() || !regeln || aktuellesFenster())
        return;
    db::Table& op = *dm->TOffenePosten;
    regeln->KontoNrCaption(false);
    // Sets the caption back on every way out, exceptions included. The form is declared after the
    // guards and is therefore destroyed before they run.
    const auto zurueck = qScopeGuard([regeln] { regeln->KontoNrCaption(true); });
    db::ViewGuard ansicht(op);
    op.setIndexName(QStringLiteral("AdresseVIdx"));
    // Equal lower and upper bounds leave just the "V" entries of this address. The index has to be
    // set first, since the values follow its fields.
    op.setRange({QStringLiteral("V"), adresseId}, {QStringLiteral("V"), adresseId});
    op.first();
    TFormRechnungEingang form(parent);
    aktuellesFenster() = &form;
    const ERFensterDienste& d = erFensterDienste();
    TFormRechnungEingang::Dienste dienste;
    dienste.gemerkteAdresse = d.gemerkteAdresse;
    dienste.gutschriftBuchen = d.gutschriftBuchen;
    dienste.archiv = d.archiv;
    dienste.archivStand = d.archivStand;
    dienste.scanOrdner = d.scanOrdner;
    dienste.scanOrdnerZeigen = d.scanOrdnerZeigen;
    dienste.belegZuordnen = belegZuordnen;
    dienste.stellen = [regeln](const QString& waehrung) {
        return regeln->nachkommastellen(waehrung);
    };
    form.setDienste(std::move(dienste));
    const QString mandant =
        dm->TMandanten ? dm->TMandanten->fieldByName(QStringLiteral("Bezeichnung")).asString()
                       : QString();
    form.setWindowTitle(mandant + QStringLiteral(" - Eingangs-Rechnungen"));
    if (dm->TAdressen) {
        const QVariantList a = dm->TAdressen->lookup(
            QStringLiteral("ID"), {adresseId}, QStringLiteral("KreditorenKonto;Name1;Plz;Ort"));
        // An address that is not found does not give four values, and the label then keeps its
        // text.
        if (a.size() == 4)
            form.LabelLieferant->setText(a[0].toString() + QStringLiteral(" / ") + a[1].toString() +
                                         QStringLiteral(", ") + a[2].toString() + u' ' +
                                         a[3].toString());
    }
    ui::runModal(form);
    // Cleared while the form still exists, so the port already reports no window when the guards
    // above run.
    aktuellesFenster() = nullptr;
}

records::RechnungEingangPort rechnungEingangPort() {
    records::RechnungEingangPort p;
    // The lambdas hold no window but look it up at each call, so the port can be handed out before
    // a window exists and stays usable after it closes.
    p.offen = [] { return aktuellesFenster() && aktuellesFenster()->isVisible(); };
    p.bearbeitet = [](const db::Table& t) {
        return aktuellesFenster() && aktuellesFenster()->speichertSelbst(t);
    };
    p.datumText = []() -> std::optional<QString> {
        return aktuellesFenster() ? aktuellesFenster()->datumText() : std::nullopt;
    };
    p.fokus = [](const QString& control) {
        if (aktuellesFenster())
            aktuellesFenster()->fokus(control);
    };
    return p;
}

void registerEingangsRechnungenFenster(ui::Catalogue& c) {
    c.addWindow(ui::plainWindow<TFormRechnungEingang>());
    c.addWindow(ui::plainWindow<TFormERFreigabe>());
    c.addWindow(ui::plainWindow<TDlgERBeleg>());
    c.addCommand(QStringLiteral("FreigabeEingangsRechnungen1"),
                 [](QWidget* origin) { melden(origin, false, false); });
    c.addCommand(QStringLiteral("WiedervorlagefreigegebenerEingangsRechnungen1"),
                 [](QWidget* origin) { melden(origin, true, false); });
    // After login: asked about according to the employee's release rights.
    c.addCommand(QStringLiteral("MeldeEingangsRechnungen"), [](QWidget* origin) {
        // An employee with both rights is asked twice, for the release first; one without either
        // sees nothing.
        const auto [freigabe, wiedervorlage] = freigabeRechte();
        if (freigabe)
            melden(origin, false, true);
        if (wiedervorlage)
            melden(origin, true, true);
    });
}

}  // namespace vx::accounting::payables
