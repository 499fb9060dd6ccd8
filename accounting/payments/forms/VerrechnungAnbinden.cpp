/*
 * Gives the open-items window its commands for allocating, paying out, writing off and inspecting
 * payments. verrechnungAnbinden ties an action name to a handler, and a handler looks up the
 * window's tables when it runs, so it works on the record current at that moment and returns
 * quietly when a needed table is missing. Allocating, paying out and writing off first ask
 * SchreibZugriff. The pending unspecific payment lives in the window's Unspez fields and becomes a
 * stored payment only together with an allocation. The handlers hold the window by reference, so
 * the bindings must not outlive it.
 */
#include "accounting/payments/forms/VerrechnungAnbinden.h"

#include "accounting/openitems/ZahlungenListe.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/Auszahlen.h"
#include "accounting/payments/UnspezZahlung.h"
#include "accounting/payments/ZahlungVerbuchen.h"
#include "accounting/payments/forms/TDlgAusbezahlen.h"
#include "accounting/payments/forms/TDlgZahlungVerbuchen.h"
#include "accounting/payments/forms/TFormGuthaben.h"
#include "accounting/payments/forms/TFormZahlungenVerrechnung.h"
#include "accounting/records/OPCodes.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QScopeGuard>

#include <memory>

namespace vx::accounting::payments {

namespace {

// Column names in this code are plain ASCII, so the Latin-1 conversion loses nothing.
db::Field& zFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// The current payment of the list, nullptr when there is none.
db::Table* aktuelleZahlung(TFormOffenePosten& f) {
    // An ID of zero or below counts as no payment, so callers need to test only the pointer.
    db::Table* z = f.zahlungen();
    return z && f.aktuelleZahlungID() > 0 ? z : nullptr;
}

// Compares object names, not the visible texts, and looks only at the menu's direct entries, not
// into submenus. The menu itself must exist.
QAction* menuPunkt(QMenu* menu, const QString& name) {
    for (QAction* a : menu->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// The pending unspecific payment as it is stored with its allocation.
OffeneZahlung offeneZahlung(TFormOffenePosten& f, db::Table& op) {
    // The window's values are copied here, so the result no longer depends on later changes to the
    // Unspez fields.
    UnspezZahlung u;
    u.Betrag = f.UnspezBetrag;
    u.BetragFrei = f.UnspezBetragFrei;
    u.Datum = f.UnspezDatum;
    u.WaehrungIDa = f.UnspezWaehrungIDa;
    u.Bemerkung = f.UnspezBemerkung;
    u.ZahlungsArtIDa = f.UnspezZahlungsArtIDa;
    u.KontoID = f.UnspezKontoID;
    OffeneZahlung z;
    z.Datum = u.Datum;
    z.WaehrungIDa = u.WaehrungIDa;
    // Captured by value because the function object runs after this function has returned and its
    // local payment is gone.
    z.fuellen = [u](db::Table& t) { FillUnspezZahlung(u, t); };
    // These come from outside the pending payment: address and account are read now from the item
    // it is being allocated to, so the item's cursor must stand on that record.
    z.felder = {{QStringLiteral("OPArt"), records::code(f.art())},
                {QStringLiteral("BenutzerID"), core::toolsGlobals().CurrentUserID},
                {QStringLiteral("AdresseID"), zFeld(op, "AdresseID").value()},
                {QStringLiteral("DebKredKonto"), zFeld(op, "DebKredKonto").value()}};
    return z;
}

// After an allocation that took the item out of the display: the list stands near it.
void nahePositionieren(TFormOffenePosten& f, db::Table& op, const QVariantList& gemerkt) {
    // The remembered values are item ID, address, account and document date, in this order. The
    // direct debit view searches with address and date, the normal view with the account; the item
    // itself is no longer looked for.
    const QString art = records::code(f.art());
    if (f.Einzugsansicht) {
        op.findNearest({art, QString(f.EinzugArt), gemerkt[1], gemerkt[3]});
        return;
    }
    // The key below consists of kind, status letter and account, so the list is put into order 0
    // before the search.
    if (f.sortierung() != 0)
        f.setSortierung(0);
    op.findNearest({art, QString(f.StatusBuchstabe), gemerkt[2]});
}

// Allocates either the pending unspecific payment or the free amount of the current payment to the
// current item. All refusals come before the booking, so leaving early changes no amount.
void verrechnen(TFormOffenePosten& f) {
    if (!f.SchreibZugriff())
        return;
    TDatenModul* dm = DatenModul();
    records::OPRegeln* regeln = f.regeln();
    db::Table* op = f.offenePosten();
    if (!dm || !regeln || !op || f.aktuelleOPID() <= 0)
        return;
    // May be null without ending the command: a pending unspecific payment can be allocated even
    // when the list has no current payment.
    db::Table* z = aktuelleZahlung(f);
    if (z && zFeld(*z, "FiBuExport").asInteger() > 1) {
        ui::showError(QStringLiteral(
            "Dieser Zahlungseingang wurde storniert und kann nicht verrechnet werden!"));
        return;
    }
    const QString status = zFeld(*op, "Status").asString();
    if (status == records::code(records::OPStatus::Erledigt)) {
        ui::showInformation(QStringLiteral("Dieser Offene Posten ist bereits erledigt!"));
        return;
    }
    if (status == records::code(records::OPStatus::Storniert)) {
        ui::showInformation(QStringLiteral("Der zugehörige Beleg wurde storniert!"));
        return;
    }
    // Without a current payment the free amount is zero, which makes the checks below fall to the
    // pending payment alone.
    const double frei = z ? zFeld(*z, "BetragFrei").asFloat() : 0.0;
    std::optional<OffeneZahlung> neu;
    // Amounts are floating-point, so the limit lies just under one cent: 0.01 left counts as
    // money, a rounding remainder of 0.004 does not.
    if (f.UnspezBetragFrei > 0.009) {
        // The question comes up only when there is a real choice. With 0.00 free on the current
        // payment the pending one is taken unasked; with 50.00 free the user decides, and a No
        // leaves the current payment to be used.
        const bool nehmen =
            frei < 0.01 ||
            ui::askYesNo(QStringLiteral("Es ist noch ein unspezifischer Zahlungseingang in Höhe "
                                        "von ") +
                         core::FormatAmount(f.UnspezBetragFrei, 2) + f.UnspezWaehrungIDa +
                         QStringLiteral(" vorhanden!\rSoll dieser verwendet werden?"));
        if (nehmen) {
            // The payment stored with it shows under "offene".
            if (f.zahlAnzeige() == 1 && f.zahlGruppe && f.zahlGruppe->button(0))
                f.zahlGruppe->button(0)->click();
            neu = offeneZahlung(f, *op);
        }
    }
    // Reached with nothing chosen when there is no pending amount or the user declined it. The
    // current payment must then carry at least about a cent; once the pending payment is chosen,
    // the current one no longer matters.
    if (!neu && (!z || frei <= 0.009)) {
        ui::showError(QStringLiteral("Kein Betrag zum Verrechnen vorhanden!"));
        return;
    }
    // Remembered before the booking, because afterwards the item may have left the display and the
    // cursor may stand on another record.
    const int id = f.aktuelleOPID();
    const QVariantList gemerkt{id, zFeld(*op, "AdresseID").value(),
                               zFeld(*op, "DebKredKonto").value(),
                               zFeld(*op, "BelegDatum").value()};
    // The booking asks for its details through this callback, which keeps the dialog and its
    // parent window out of the booking class.
    ZahlungVerbuchung v(*dm, *regeln,
                        [&f](const VerrechnungsDaten& d) { return ZahlungVerbuchenDialog(d, &f); });
    // Goes in as the pending amount still free and comes back by reference as what is left of it.
    // It is a local copy, so a booking that does not succeed leaves the window's amount as it was.
    double rest = f.UnspezBetragFrei;
    const bool mitNeu = neu.has_value();
    if (!v.ZahlungVerbuchen(f.SkontoOPID, neu, rest))
        return;
    // Written back only when the pending payment was used; an allocation from the current payment
    // must not touch the pending amount.
    if (mitNeu)
        f.UnspezBetragFrei = rest;
    // The same ID means the item is still shown and the cursor can stay. With an address filter
    // the list is not repositioned either.
    if (f.aktuelleOPID() != id && f.AdresseFilter <= 0)
        nahePositionieren(f, *op, gemerkt);
}

// The account code comes from the chosen menu entry and is passed on unchanged. RestAusbuchen is
// not told which payment is meant, so the check here makes sure that the list has a current one.
void restAusbuchen(TFormOffenePosten& f, int konto) {
    if (!f.SchreibZugriff())
        return;
    TDatenModul* dm = DatenModul();
    if (dm && aktuelleZahlung(f))
        RestAusbuchen(*dm, konto);
}

// The allocations of the current payment; the list goes to the item chosen there.
void verrechnungenZeigen(TFormOffenePosten& f) {
    TDatenModul* dm = DatenModul();
    db::Table* z = aktuelleZahlung(f);
    if (!dm || !z)
        return;
    // The address text is only for display: without rules or without an address on the payment it
    // stays empty and the window opens all the same.
    records::OPRegeln* regeln = f.regeln();
    const QString adresse = regeln && !zFeld(*z, "AdresseID").isNull()
                                ? regeln->AdresseText(zFeld(*z, "AdresseID").asInteger())
                                : QString();
    int gehe = 0;
    openitems::ZahlungenListe* liste = f.zahlungenListe();
    // Set only for the time the window is open and taken back right after it; the list object may
    // be missing, hence the test on both sides.
    if (liste)
        liste->VerrechnungMitBeleg = true;
    {
        // The block destroys the window before the tables are refreshed, so its choice is copied
        // out first.
        TFormZahlungenVerrechnung w(*dm, f.aktuelleZahlungID(), adresse, &f);
        ui::runModal(w);
        gehe = w.GeheZuOPID;
    }
    if (liste)
        liste->VerrechnungMitBeleg = false;
    // The window can undo allocations, so both lists may be out of date. A table that is closed or
    // being edited is left alone, since a refresh belongs only in the browsing state.
    for (db::Table* t : {f.offenePosten(), f.zahlungen()})
        if (t && t->state() == db::State::Browse)
            t->refresh();
    // Comes after the refresh so that the jump works on the updated list; 0 means that no item was
    // chosen.
    if (gehe > 0)
        f.GotoOPByID(gehe, true);
}

// The free amount of the current payment paid out: in cash at once, by transfer marked for
// the next transfer run.
void auszahlen(TFormOffenePosten& f) {
    if (!f.SchreibZugriff())
        return;
    TDatenModul* dm = DatenModul();
    db::Table* z = aktuelleZahlung(f);
    if (!dm || !z)
        return;
    AuszahlenWerte vorschlag;
    // The free amount is passed to the dialog twice, as an argument of its own and as the proposed
    // amount.
    vorschlag.UWBetrag = zFeld(*z, "BetragFrei").asFloat();
    const std::optional<AuszahlenWerte> w = AusbezahlenWaehlen(
        dm->Mandant.MultiBank, vorschlag.UWBetrag, dm->Mandant.NachKommaWaehrung, vorschlag,
        [dm](int id, bool& gefunden) { return bankTextLesen(*dm, id, gefunden); }, &f,
        AuszahlungsBankWahl(zFeld(*z, "AdresseID").asInteger(), &f));
    // An empty result books nothing.
    if (w)
        GuthabenAuszahlen(*dm, *w);
}

// What the credits window keeps from one showing to the next on one list window.
struct GuthabenStand {
    // The two functions come from the ports and stay the same; the date and payment ID below are
    // given to each new window and read back when it closes.
    std::function<void()> listeDrucken;
    std::function<void(QWidget&, QChar)> ueberweisen;
    QDate datum;
    int zahlungId = 0;
};

// The credits of all customers: the payments show those with something left to allocate while
// the window is open; what it chose brings the list to that customer's items.
void guthabenZeigen(TFormOffenePosten& f, GuthabenStand& stand) {
    TDatenModul* dm = DatenModul();
    db::Table* z = f.zahlungen();
    if (!dm || !z)
        return;
    // Taken before index and range are changed below, as it is what the guard restores.
    const db::Table::View vorher = z->saveView();
    // The payments stop following the current item while they show the credits.
    openitems::ZahlungenListe* liste = f.zahlungenListe();
    if (liste)
        liste->ZahlungenSynchron = false;
    // The credits window uses the same payments table, so the page's grids are detached; otherwise
    // they would show the foreign index and range behind it.
    f.DBGridZahlungseingaenge->setDataSource(nullptr);
    f.DBGridZahlungen->setDataSource(nullptr);
    int adresse = 0, zahlung = 0;
    bool gewaehlt = false;
    {
        // The page comes back on every way out, a failure included.
        const auto zurueck = qScopeGuard([&] {
            // The view is put back before the grids get their sources again, so they never show
            // the credits.
            z->restoreView(vorher);
            if (liste)
                liste->ZahlungenSynchron = true;
            f.DBGridZahlungseingaenge->setDataSource(dm->dataSource(z));
            if (db::Table* zu = f.zuordnungen())
                f.DBGridZahlungen->setDataSource(dm->dataSource(zu));
        });
        const QString art = records::code(f.art());
        z->setIndexName(QStringLiteral("GuthabenIdx"));
        // Lower and upper bound are equal, which leaves exactly the payments of this kind that
        // carry "N".
        z->setRange({art, QStringLiteral("N")}, {art, QStringLiteral("N")});
        TFormGuthaben w(*dm, &f);
        w.ListeDrucken = stand.listeDrucken;
        // Set only when the port exists, so that the window can tell a missing transfer run from a
        // present one. The references to window and state are good for the modal run, which both
        // outlive.
        if (stand.ueberweisen)
            w.Ueberweisen = [&w, &stand, a = art.front()] { stand.ueberweisen(w, a); };
        w.LetztesDatum = stand.datum;
        w.LetzteZahlungID = stand.zahlungId;
        gewaehlt = ui::runModal(w) == ui::DialogResult::Ok;
        // Read inside the block because the window ends with it. Date and payment ID are kept even
        // when the window was cancelled.
        adresse = w.GuthabenAdresseID;
        zahlung = w.GuthabenZahlungID;
        stand.datum = w.LetztesDatum;
        stand.zahlungId = w.LetzteZahlungID;
    }
    // A click rather than a plain check, so that whatever is connected to the button runs too.
    // This happens after a cancelled window as well.
    if (f.zahlAnzeige() == 1 && f.zahlGruppe && f.zahlGruppe->button(0))
        f.zahlGruppe->button(0)->click();
    if (!gewaehlt || adresse <= 0)
        return;
    if (!f.LocateOffenerPosten(QStringLiteral("AdresseID"), adresse, true)) {
        ui::showError(
            QStringLiteral("Der Kunde hat keinen Offenen-Posten (offen, erledigt oder "
                           "storniert), der angezeigt werden könnte!\rSomit kann auch "
                           "der Zahlungseingang nicht angesprungen werden."));
        return;
    }
    // The payments follow the current item again by now, so the payment is looked for only if the
    // list really stands on the chosen customer.
    if (db::Table* op = f.offenePosten(); op && zFeld(*op, "AdresseID").asInteger() == adresse)
        z->locate(QStringLiteral("ID"), {zahlung});
}

// The credit note a credit came from.
void gutschriftZeigen(TFormOffenePosten& f, const std::function<void(int)>& zeigen) {
    db::Table* z = aktuelleZahlung(f);
    if (!z)
        return;
    if (zFeld(*z, "BelegID").isNull()) {
        ui::showInformation(
            QStringLiteral("Dieses Guthaben resultiert nicht aus einer Gutschrift!"));
        return;
    }
    zeigen(zFeld(*z, "BelegID").asInteger());
}

// The comment the cancellation of an exported payment stored, shown without saving again.
void fibuKommentar(TFormOffenePosten& f) {
    // Does not test the export state itself; the menu hides the entry for payments that were not
    // reversed.
    db::Table* z = aktuelleZahlung(f);
    if (!z)
        return;
    ui::showInformation(zFeld(*z, "FiBuStornoDatum").asDate().toString(u"dd.MM.yyyy") +
                        QLatin1Char('\r') + zFeld(*z, "FiBuStornoText").asString());
}

}  // namespace

// Menu entries are looked up here once, so the popup menu must already be filled when this is
// called.
void verrechnungAnbinden(TFormOffenePosten& f, VerrechnungPorts ports) {
    f.anbinden(QStringLiteral("ButtonGuthabenVerrechnen"), [&f] { verrechnen(f); });
    // Run after the binding, so that the button's state is worked out with its command in place.
    f.UpdateVerrechnenButton();

    f.anbinden(QStringLiteral("Verrechnungenanzeigen1"), [&f] { verrechnungenZeigen(f); });
    f.anbinden(QStringLiteral("Betragauszahlen1"), [&f] { auszahlen(f); });
    // Shared by the button and the menu entry below, so both openings continue from the same last
    // date and payment. The copies in the two lambdas keep it alive as long as the bindings.
    auto stand = std::make_shared<GuthabenStand>();
    stand->listeDrucken = std::move(ports.guthabenListeDrucken);
    stand->ueberweisen = std::move(ports.guthabenUeberweisen);
    f.anbinden(QStringLiteral("ButtonGuthaben"), [&f, stand] { guthabenZeigen(f, *stand); });
    f.anbinden(QStringLiteral("bersichtallerGuthaben1"),
               [&f, stand] { guthabenZeigen(f, *stand); });
    // Without the port the name stays unbound, and the payments popup keeps entries without a
    // binding disabled.
    if (ports.gutschriftZeigen)
        f.anbinden(
            QStringLiteral("Gutschriftanzeigen1"),
            [&f, zeigen = std::move(ports.gutschriftZeigen)] { gutschriftZeigen(f, zeigen); });

    QMenu* menu = f.PopupMenuZahlungen;
    if (QAction* rest = menuPunkt(menu, QStringLiteral("Restbetragausbuchen1"))) {
        auto* arten = new QMenu(menu);
        arten->setObjectName(QStringLiteral("PopupMenuRestbetrag"));
        const struct {
            const char* name;
            QString text;
            int konto;
        } punkte[] = {{"Mahngebhren1", QStringLiteral("&Mahngebühren"), -1},
                      {"berzahlung1", QStringLiteral("&Überzahlung"), -2}};
        for (const auto& p : punkte) {
            QAction* a = arten->addAction(p.text);
            a->setObjectName(QLatin1String(p.name));
            // The account is copied into the lambda because the local array is gone by the time
            // the entry is triggered.
            ui::connectGuarded(a, &QAction::triggered, &f,
                               [&f, konto = p.konto] { restAusbuchen(f, konto); });
        }
        rest->setMenu(arten);
        // Usable as a menu of its own; its entries run the write-offs.
        f.anbinden(QStringLiteral("Restbetragausbuchen1"), [] {});
    }
    if (QAction* kommentar = menuPunkt(menu, QStringLiteral("FibuKommentaranzeigen1"))) {
        f.anbinden(QStringLiteral("FibuKommentaranzeigen1"), [&f] { fibuKommentar(f); });
        // Offered only for payments whose export was reversed.
        QObject::connect(menu, &QMenu::aboutToShow, kommentar, [&f, kommentar] {
            // Worked out anew at each opening: an export value of 2 shows the entry, while 0, 1 or
            // no current payment hides it.
            db::Table* z = aktuelleZahlung(f);
            const bool storniert = z && zFeld(*z, "FiBuExport").asInteger() > 1;
            kommentar->setVisible(storniert);
            kommentar->setEnabled(storniert);
        });
    }
}

}  // namespace vx::accounting::payments
