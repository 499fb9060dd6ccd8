/*
 * Runs the payments page of the open-items window: entering payments, cancelling them, enabling
 * the popup entries and colouring the rows. zahlungenAnbinden creates one ZahlungenSeite as a
 * child of the window and binds its commands. Both entry commands append a record to the window's
 * payments table, show it in one kept dialog and afterwards discard whatever is still unsaved. An
 * unspecific payment is not finished there but copied to and from the window's Unspez fields.
 * Changes to an address go through a separate cursor that carries the address list's rules.
 */
#include "accounting/payments/forms/ZahlungenAnbindung.h"

#include "accounting/openitems/ZahlungenListe.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/EingabePruefungen.h"
#include "accounting/payments/UnspezZahlung.h"
#include "accounting/payments/forms/TDlgGebuehren.h"
#include "accounting/payments/forms/TDlgZahlung.h"
#include "accounting/records/StornoPruefung.h"
#include "accounting/records/ZahlungStornieren.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "printforms/OwnCursor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>

namespace vx::accounting::payments {

namespace {

using db::Table;

db::Field& pf(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Start and end are both reported only by an empty table; on the first record of a filled one only
// the start may be.
bool hatSatz(Table* t) {
    return t && t->isOpen() && !(t->bof() && t->eof());
}

// The address record through the address rules, on a cursor of its own so that the address
// list keeps its place: a stop cleared here reaches the address's open items as it does from the
// address editor.
std::unique_ptr<Table> adressCursor(TDatenModul& dm) {
    std::unique_ptr<Table> t = printforms::ownCursor(*dm.TAdressen);
    t->onNewRecord = dm.TAdressen->onNewRecord;
    t->afterEdit = dm.TAdressen->afterEdit;
    t->beforePost = dm.TAdressen->beforePost;
    t->afterPost = dm.TAdressen->afterPost;
    t->afterCancel = dm.TAdressen->afterCancel;
    return t;
}

// Whatever way the dialog ended, no new payment stays half entered behind it.
void verlassen(Table& z) {
    // After a successful save the table is back in the browsing state and nothing happens here.
    if (z.state() == db::State::Insert || z.state() == db::State::Edit)
        z.cancel();
}

// Returns true only when the record was stored. A failed post is cancelled before the message
// appears, so the table does not stay in edit; an aborted one ends without a message. Other
// exceptions pass through.
bool speichern(Table& t) {
    try {
        t.post();
        return true;
    } catch (const db::DbError& e) {
        t.cancel();
        ui::showError(e.message());
    } catch (const db::Aborted&) {
        t.cancel();
    }
    return false;
}

// The payments page's commands on one list window; lives as the window's child.
class ZahlungenSeite : public QObject {
public:
    // The window becomes the QObject parent and deletes this object, so the reference to it stays
    // usable for the object's normal life.
    ZahlungenSeite(TFormOffenePosten& form, ZahlungenPorts ports)
        : QObject(&form), form_(form), ports_(std::move(ports)) {}

    void anbinden();

private:
    TDlgZahlung& dialog();
    UnspezZahlung unspezLesen() const;
    void unspezSchreiben(const UnspezZahlung& u);
    void neueZahlung(Table& z);

    void erfassen();
    void unspezifisch();
    void loeschen();
    void adresseFragen(int adresseId);
    void rateFragen(int adresseId, const QDate& datum);
    void popupFreigeben();

    TFormOffenePosten& form_;
    ZahlungenPorts ports_;
    // Turns null by itself when the dialog is destroyed, and dialog() then creates a new one.
    QPointer<TDlgZahlung> dlg_;
};

void ZahlungenSeite::anbinden() {
    form_.anbinden(QStringLiteral("ButtonGuthabenNew"), [this] { erfassen(); });
    form_.anbinden(QStringLiteral("UnspezifischerZahlungseingang1"), [this] { unspezifisch(); });
    form_.anbinden(QStringLiteral("ButtonGuthabenDel"), [this] { loeschen(); });
    // The dialog's plain date edit shows the payment's date as it changes.
    QObject::connect(
        &form_, &TFormOffenePosten::zahlungsDatumGeaendert, this, [this](const QVariant& datum) {
            // A kept but closed dialog is left alone, so moving through the payments list does not
            // change its date.
            if (dlg_ && dlg_->isVisible())
                dlg_->EditDatum->setText(datum.toDate().toString(QStringLiteral("dd.MM.yyyy")));
        });
    if (form_.PopupMenuZahlungen)
        QObject::connect(form_.PopupMenuZahlungen, &QMenu::aboutToShow, this,
                         [this] { popupFreigeben(); });
    for (ui::DbGrid* grid : {form_.DBGridZahlungseingaenge, form_.DBGridZahlungen}) {
        if (!grid)
            continue;
        // The styler belongs to the grid it captures, so each of the two grids reads the export
        // state from its own rows.
        grid->setCellStyler([grid](int row, int, bool selected, bool focused) {
            const ui::CursorModel* m = grid->cursorModel();
            // Without a cursor model an empty value is passed, which is styled like a payment
            // without an export state.
            return zahlungZellenStil(m ? m->value(row, QStringLiteral("FiBuExport")) : QVariant(),
                                     selected, focused, grid->palette());
        });
    }
}

TDlgZahlung& ZahlungenSeite::dialog() {
    // Created on first use and kept, with the last payment's values.
    if (!dlg_) {
        TDatenModul* dm = DatenModul();
        // The lookup sources may be missing and are then passed as null, while the payments source
        // is required.
        const auto quelle = [dm](Table* t) { return dm && t ? dm->dataSource(t) : nullptr; };
        dlg_ = new TDlgZahlung(*dm->dataSource(dm->TZahlungen), quelle(dm->TWaehrungen),
                               quelle(dm->TELLink), quelle(dm->TMandantBanken), &form_);
    }
    return *dlg_;
}

// Gives the dialog a copy to work on. This and unspezSchreiben mirror each other, so a further
// field of the pending payment has to be added to both.
UnspezZahlung ZahlungenSeite::unspezLesen() const {
    UnspezZahlung u;
    u.Betrag = form_.UnspezBetrag;
    u.BetragFrei = form_.UnspezBetragFrei;
    u.Datum = form_.UnspezDatum;
    u.WaehrungIDa = form_.UnspezWaehrungIDa;
    u.Bemerkung = form_.UnspezBemerkung;
    u.ZahlungsArtIDa = form_.UnspezZahlungsArtIDa;
    u.KontoID = form_.UnspezKontoID;
    return u;
}

void ZahlungenSeite::unspezSchreiben(const UnspezZahlung& u) {
    form_.UnspezBetrag = u.Betrag;
    form_.UnspezBetragFrei = u.BetragFrei;
    form_.UnspezDatum = u.Datum;
    form_.UnspezWaehrungIDa = u.WaehrungIDa;
    form_.UnspezBemerkung = u.Bemerkung;
    form_.UnspezZahlungsArtIDa = u.ZahlungsArtIDa;
    form_.UnspezKontoID = u.KontoID;
}

// Refreshes, then leaves the table in insert state with kind and user filled in. The caller must
// end that state, which both entry commands do through verlassen.
void ZahlungenSeite::neueZahlung(Table& z) {
    z.refresh();
    z.append();
    pf(z, "OPArt").setValue(records::code(form_.art()));
    pf(z, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
}

void ZahlungenSeite::erfassen() {
    if (!TFormOffenePosten::SchreibZugriff())
        return;
    Table* op = form_.offenePosten();
    Table* z = form_.zahlungen();
    TDatenModul* dm = DatenModul();
    if (!z || !dm)
        return;
    // A filtered window already names the address, even if it shows no item. Otherwise it comes
    // from the current item, so CheckRecord has to pass first, and the optional port can still
    // refuse the address.
    int adresse = form_.AdresseFilter;
    if (adresse <= 0) {
        if (!form_.CheckRecord())
            return;
        adresse = pf(*op, "AdresseID").asInteger();
        if (ports_.adressInfoPruefen && !ports_.adressInfoPruefen(adresse))
            return;
    }
    // The kept dialog may not open a second time.
    if (dlg_ && !ui::mayOpenForm(dlg_.data(), false))
        return;
    TDlgZahlung& d = dialog();
    // With an address filter the payment belongs to that address and choosing another one is
    // blocked.
    d.SpeedButtonAdresseID->setEnabled(form_.AdresseFilter <= 0);
    const bool posten = hatSatz(op);
    neueZahlung(*z);
    pf(*z, "Datum").setValue(core::Clock::today());
    pf(*z, "AdresseID").setValue(adresse);
    // An address filter can leave the list without items; currency and account are then not
    // preset.
    if (posten) {
        pf(*z, "WaehrungIDa").setValue(pf(*op, "WaehrungIDa").value());
        pf(*z, "DebKredKonto").setValue(pf(*op, "DebKredKonto").value());
        d.Posten = PostenLesen(*op);
    } else {
        // The dialog is kept between uses and would otherwise still hold the item of the last
        // payment.
        d.Posten.reset();
    }
    // The same dialog serves both entry commands, so each sets the mode and the pending-payment
    // pointer before showing it.
    d.Unspezifisch = false;
    d.Unspez = nullptr;
    d.SkontoOPID = form_.SkontoOPID;
    ui::placeFormNear(&d, &form_);
    // Puts the dialog at the window's lower edge with 24 pixels to spare: a window at y 100 with
    // height 700 and a dialog of height 300 give 100 + 700 - 300 - 24 = 476.
    d.move(d.x(), form_.y() + form_.height() - d.height() - 24);
    const ui::DialogResult r = ui::runModal(d);
    verlassen(*z);
    // Taken back whatever way the dialog ended, since it may have changed there.
    form_.SkontoOPID = d.SkontoOPID;
    if (r != ui::DialogResult::Ok)
        return;
    // Read from the record, not from the preset, because the user can change the date in the
    // dialog.
    const QDate datum = pf(*z, "Datum").asDate();
    adresseFragen(adresse);
    rateFragen(adresse, datum);
    // The list follows a payment booked to another address.
    const openitems::ZahlungenListe* liste = form_.zahlungenListe();
    // Only a known address that differs from the one shown moves the list. The search key is kind
    // and address, so the address order must be active before findNearest.
    if (d.ZahlungAdresseID > 0 && liste && d.ZahlungAdresseID != liste->ZahlungenAdresseID) {
        const int adressSortierung = int(openitems::Sortierung::Adresse);
        if (form_.sortierung() != adressSortierung)
            form_.setSortierung(adressSortierung);
        form_.ApplyIndex();
        if (Table* posten = form_.offenePosten())
            posten->findNearest({records::code(form_.art()), d.ZahlungAdresseID});
    }
    // The new payment shows among the open ones.
    if (form_.zahlAnzeige() == 1)
        form_.setZahlAnzeige(0);
}

// Offers to lift the delivery block and the dunning stop of an address, one question for each flag
// that is set.
void ZahlungenSeite::adresseFragen(int adresseId) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TAdressen)
        return;
    const auto a = adressCursor(*dm);
    if (!a->locate(QStringLiteral("ID"), {adresseId}))
        return;
    const QString kunde =
        QStringLiteral("Der Kunde \"") + pf(*a, "Name1").asString() + QStringLiteral("\" hat ");
    // Each answer is saved at once; the block is asked first.
    const struct {
        const char* feld;
        const char* frage;
    } sperren[] = {
        {"Liefersperre", "eine Liefersperre!\nSoll diese aufgehoben werden?"},
        {"Mahnstopp", "Mahnstopp!\nSoll dieser aufgehoben werden?"},
    };
    for (const auto& s : sperren) {
        // Located again for each flag, so that the second one is read from the record as it is
        // after the first save.
        if (!a->locate(QStringLiteral("ID"), {adresseId}) || !pf(*a, s.feld).asBoolean())
            continue;
        if (!ui::askYesNo(kunde + QString::fromUtf8(s.frage)))
            continue;
        a->edit();
        pf(*a, s.feld).setValue(false);
        // The result is not needed: after a failed save the next question is still asked.
        speichern(*a);
    }
}

void ZahlungenSeite::rateFragen(int adresseId, const QDate& datum) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TAdressen)
        return;
    const auto a = adressCursor(*dm);
    // Asks only for instalment payers and only when the payment is later than the stored last
    // instalment. With the 10th stored, a payment of the 10th asks nothing and one of the 11th
    // does; with nothing stored, any valid date asks.
    if (!a->locate(QStringLiteral("ID"), {adresseId}) || !pf(*a, "Ratenzahler").asBoolean() ||
        !datum.isValid() ||
        (!pf(*a, "RateLetzte").isNull() && datum <= pf(*a, "RateLetzte").asDate()))
        return;
    if (!ui::askYesNo(QStringLiteral("Datum für letzte Rate in den Adressen setzten?")))
        return;
    a->edit();
    pf(*a, "RateLetzte").setValue(datum);
    // The items are read again only after the address was really saved.
    if (speichern(*a))
        if (Table* op = form_.offenePosten())
            op->refresh();
}

void ZahlungenSeite::unspezifisch() {
    if (!TFormOffenePosten::SchreibZugriff())
        return;
    Table* op = form_.offenePosten();
    Table* z = form_.zahlungen();
    if (!z)
        return;
    // The kept dialog may not open a second time.
    if (dlg_ && !ui::mayOpenForm(dlg_.data(), false))
        return;
    TDlgZahlung& d = dialog();
    // A local copy that the dialog changes through a pointer; the window's fields stay untouched
    // until the end.
    UnspezZahlung u = unspezLesen();
    neueZahlung(*z);
    // A payment still pending is shown again for further editing. Only a new one starts with
    // today's date and the current item's currency.
    if (u.vorhanden()) {
        FillUnspezZahlung(u, *z);
    } else {
        pf(*z, "Datum").setValue(core::Clock::today());
        if (hatSatz(op))
            pf(*z, "WaehrungIDa").setValue(pf(*op, "WaehrungIDa").value());
    }
    d.Posten.reset();
    d.Unspez = &u;
    d.Unspezifisch = true;
    ui::placeFormNear(&d, &form_);
    ui::runModal(d);
    // Drops the appended record if it is still unsaved; the pending payment lives on in the copy,
    // not in the table.
    verlassen(*z);
    // The dialog outlives this call while the copy does not, so the pointer must not stay behind.
    d.Unspez = nullptr;
    // Written back without looking at the dialog's result, so the copy must hold the wanted values
    // however the dialog ended.
    unspezSchreiben(u);
}

// Cancels the current payment in a fixed order: refusals, questions, comment for accounting, the
// cancellation itself and last the address flags. Nothing is written before the fee dialog is
// confirmed.
void ZahlungenSeite::loeschen() {
    if (!TFormOffenePosten::SchreibZugriff())
        return;
    Table* z = form_.zahlungen();
    Table* op = form_.offenePosten();
    TDatenModul* dm = DatenModul();
    if (!z || !dm || !hatSatz(z))
        return;
    // Steers the whole command: above 1 is refused as already reversed, 1 allows a comment for
    // accounting, and 0 hides that group in the dialog.
    const int export_ = pf(*z, "FiBuExport").asInteger();
    const QString subjekt = QStringLiteral("Dieser Zahlungseingang");
    if (export_ > 1) {
        ui::showError(records::StornoVerweigerung(export_, subjekt, true));
        return;
    }
    if (pf(*z, "ID").isNull())
        return;
    // Noted now because later steps find the payment by its ID instead of relying on the cursor.
    const int zahlungId = pf(*z, "ID").asInteger();
    if (!pf(*z, "BelegID").isNull()) {
        ui::showInformation(
            QStringLiteral("Dieser Zahlungseingang resultiert aus einer Gutschrift. "
                           "Stornieren Sie diese um den Zahlungseingang zu löschen!"));
        return;
    }
    if (!records::StornoVorbereiten(export_, subjekt, true))
        return;
    // The address is that of the current open item. Without an item, or when the address is not
    // found, the cancellation still runs and only the address flags are left out.
    const int adresseId = hatSatz(op) ? pf(*op, "AdresseID").asInteger() : 0;
    const auto a = adressCursor(*dm);
    const bool adresse = adresseId > 0 && a->locate(QStringLiteral("ID"), {adresseId});
    // Made for each cancellation and gone after it.
    TDlgGebuehren g(&form_);
    // Preset from the record, so boxes the user leaves alone compare as unchanged at the end and
    // cause no write.
    if (adresse) {
        g.CheckBoxRatenzahler->setChecked(pf(*a, "RateAutomatisch").asBoolean());
        g.CheckBoxRatenzahler->setEnabled(pf(*a, "Ratenzahler").asBoolean());
        g.CheckBoxLastschriftSperre->setChecked(pf(*a, "LastschriftSperre").asBoolean());
        g.CheckBoxLiefersperre->setChecked(pf(*a, "Liefersperre").asBoolean());
    }
    g.SetModus(GebuehrenModus(pf(*z, "ZahlungsArtIDa").asString()));
    if (export_ == 0)
        g.HideFibuGroup();
    else
        g.EditDatum->setText(core::Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
    if (ui::runModal(g) != ui::DialogResult::Ok)
        return;

    // The comment for accounting is stored first; the cancellation goes on without it.
    QString kommentar = g.MemoKommentar->toPlainText();
    // Strips blanks and line breaks at the end only. A comment made of nothing else becomes empty
    // and is not stored.
    while (!kommentar.isEmpty() && kommentar.back().isSpace())
        kommentar.chop(1);
    // Located again, as the cursor may have moved while the dialog was open.
    if (export_ == 1 && !kommentar.isEmpty() && z->locate(QStringLiteral("ID"), {zahlungId})) {
        z->edit();
        // An invalid date is stored as null.
        pf(*z, "FiBuStornoDatum")
            .setValue(g.StornoDatum.isValid() ? QVariant(g.StornoDatum) : QVariant());
        pf(*z, "FiBuStornoText").setValue(kommentar);
        try {
            z->post();
        } catch (const std::exception&) {
            // Takes the table out of edit so that the cancellation can go on; the comment's text
            // goes into the error report and is not lost.
            z->cancel();
            core::ReportError(
                QStringLiteral("ZE-Storno"), QStringLiteral("Stornotext speichern BEZ"),
                QStringLiteral("Kommentar konnte nicht gespeichert werden!|") + kommentar);
        }
    }
    records::ZahlungStorno storno;
    // A box hidden for this kind of payment counts as not ticked. isVisible would not do here:
    // with the dialog closed it is false for shown boxes too.
    storno.ClearBankeinzug = !g.CheckBoxBankeinzug->isHidden() && g.CheckBoxBankeinzug->isChecked();
    storno.ClearSkonto = g.CheckBoxSkonto->isChecked();
    const QString gebuehr = g.EditGebuehren->text().trimmed();
    // -1 stands for no fee and is used both for an empty field and for text that cannot be read as
    // an amount.
    storno.Gebuehren = gebuehr.isEmpty() ? -1 : ZahlAusText(gebuehr).value_or(-1);
    // Passes on the export state on which the questions above were based.
    storno.GefragterExport = export_;
    const bool ok = records::ZahlungStornieren(*dm, zahlungId, storno);
    // Both lists are refreshed even when the cancellation failed, so they show what is stored.
    z->refresh();
    if (op)
        op->refresh();
    // The address flags change only after a successful cancellation, and the record is located
    // again to compare with its present values.
    if (!ok || !adresse || !a->locate(QStringLiteral("ID"), {adresseId}))
        return;
    const bool rate = g.CheckBoxRatenzahler->isChecked(),
               lastschrift = g.CheckBoxLastschriftSperre->isChecked(),
               liefer = g.CheckBoxLiefersperre->isChecked();
    // Without a difference nothing is posted, which also keeps the address rules from running for
    // no reason.
    if (pf(*a, "RateAutomatisch").asBoolean() == rate &&
        pf(*a, "LastschriftSperre").asBoolean() == lastschrift &&
        pf(*a, "Liefersperre").asBoolean() == liefer)
        return;
    a->edit();
    pf(*a, "RateAutomatisch").setValue(rate);
    pf(*a, "LastschriftSperre").setValue(lastschrift);
    pf(*a, "Liefersperre").setValue(liefer);
    try {
        a->post();
    } catch (const std::exception&) {
        // The payment is already cancelled at this point and stays so; the failed address change
        // is only reported.
        a->cancel();
        core::ReportError(QStringLiteral("OP"), QStringLiteral("ZE-Storno"),
                          QStringLiteral("Änderung Adresse ") + QString::number(adresseId));
    }
}

// Sets the popup's entries for the current payment just before the menu shows. The signal is
// connected only when the menu exists, so it is not tested here.
void ZahlungenSeite::popupFreigeben() {
    Table* z = form_.zahlungen();
    const bool zahlung = hatSatz(z) && !pf(*z, "ID").isNull();
    // "N" marks a payment with something left to allocate, the condition for paying out or writing
    // off the rest.
    const bool frei = zahlung && pf(*z, "Erledigt").asString() == u"N";
    const bool forderung = form_.art() == records::OPArt::Forderung;
    for (QAction* a : form_.PopupMenuZahlungen->actions()) {
        const QString n = a->objectName();
        // Starts from the present state, which is kept for an entry whose branch changes only the
        // visibility.
        bool an = a->isEnabled();
        if (n == u"Verrechnungenanzeigen1")
            an = zahlung;
        else if (n == u"Betragauszahlen1" || n == u"Restbetragausbuchen1")
            an = frei;
        else if (n == u"Gutschriftanzeigen1") {
            a->setVisible(forderung);
            an = zahlung && !pf(*z, "BelegID").isNull();
        } else if (n == u"FibuKommentaranzeigen1") {
            a->setVisible(zahlung && pf(*z, "FiBuExport").asInteger() > 1);
        } else {
            // Entries not named here keep their state and skip the binding check below.
            continue;
        }
        // An item nobody carries out stays disabled.
        a->setEnabled(an && form_.angebunden(n));
    }
}

}  // namespace

void zahlungenAnbinden(TFormOffenePosten& form, ZahlungenPorts ports) {
    (new ZahlungenSeite(form, std::move(ports)))->anbinden();
}

// Gives the date text as it stands in the dialog, or nothing when the window has no such dialog or
// the dialog is not saving this table.
std::optional<QString> ZahlungDialogDatum(const QWidget* fenster, const db::Table& zahlung) {
    const TDlgZahlung* d = fenster ? fenster->findChild<TDlgZahlung*>() : nullptr;
    if (!d || !d->speichert(zahlung))
        return std::nullopt;
    return d->EditDatum->text();
}

// Picks the colours from export state, selection and focus. For a value of 2, an unselected cell
// gets red text, a selected one black text on red with focus and on light red without. For 0 or 1
// only a selected cell without focus is changed.
ui::CellStyle zahlungZellenStil(const QVariant& fiBuExport, bool selected, bool focused,
                                const QPalette& palette) {
    ui::CellStyle s;
    if (!fiBuExport.isNull() && fiBuExport.toInt() >= 2) {
        if (!selected) {
            s.foreground = QColor(255, 0, 0);
            return s;
        }
        s.foreground = Qt::black;
        s.background = focused ? QColor(255, 0, 0) : QColor(255, 153, 153);
        return s;
    }
    // The empty style leaves the drawing to the grid's defaults.
    if (!selected || focused)
        return s;
    // Without an export state the selected cell gets the ordinary base background, so it does not
    // stand out once the focus is gone.
    if (fiBuExport.isNull()) {
        s.background = palette.color(QPalette::Base);
        return s;
    }
    // The selection stays visible but subdued.
    s.foreground = palette.color(QPalette::ButtonText);
    s.background = palette.color(QPalette::Button);
    return s;
}

}  // namespace vx::accounting::payments
