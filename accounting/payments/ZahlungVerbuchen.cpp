/*
 * Books a payment, existing or still pending, against the open item selected in the list.
 * ZahlungVerbuchen runs three steps that share one Gelesen: lesen gathers the values and a
 * proposal, the dialog lets the user settle the amounts, and schreiben stores payment, allocation
 * and item in one transaction. The questions and the dialog come before the transaction, so
 * schreiben checks the free amount again. The lists, the pending payment and the rest change after
 * a successful commit.
 */
#include "accounting/payments/ZahlungVerbuchen.h"

#include "accounting/FibuDaten.h"
#include "accounting/payments/SkontoEntscheidung.h"
#include "accounting/records/OPAnzeige.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <exception>
#include <stdexcept>

namespace vx::accounting::payments {

using documents::bearbeitet;
using documents::feld;

namespace {

const QString kRoutine = QStringLiteral("ZahlungVerbuchen");

// Keeps an empty field apart from a stored 0, a difference OPWerte carries on to the calculation.
std::optional<double> betragOderLeer(db::Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional(f.asFloat());
}
std::optional<int> zahlOderLeer(db::Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional(f.asInteger());
}

// The stored fields of the item its shown amounts and dates come from.
records::OPWerte postenWerte(db::Table& op) {
    records::OPWerte w;
    w.OPArt = feld(op, "OPArt").asString();
    w.Betrag = betragOderLeer(op, "Betrag");
    w.Gebuehren = betragOderLeer(op, "Gebuehren");
    w.BisherBezahlt = betragOderLeer(op, "BisherBezahlt");
    w.BisherBezahltSkonto = betragOderLeer(op, "BisherBezahltSkonto");
    w.Bankeinzug = zahlOderLeer(op, "Bankeinzug");
    w.SkontoTage = zahlOderLeer(op, "SkontoTage");
    w.NettoTage = zahlOderLeer(op, "NettoTage");
    w.Valuta = feld(op, "Valuta").asDate();
    w.WaehrungIDa = feld(op, "WaehrungIDa").asString();
    w.SkontoProzent = betragOderLeer(op, "SkontoProzent");
    return w;
}

// The failure of a step, with the context its report names.
struct SchrittFehler : std::runtime_error {
    // The base class holds the message as UTF-8, which is why the handler reads it back with
    // fromUtf8.
    SchrittFehler(QString k, const QString& text)
        : std::runtime_error(text.toStdString()), kontext(std::move(k)) {}
    QString kontext;
};

}  // namespace

QString schonVerrechnetText() {
    return QStringLiteral(
        "|Fehler beim Speichern!\rEvtl. haben Sie bereits einen Teilbetrag dieses "
        "Zahlungseinganges mit selbigem Offenen Posten verrechnet.");
}

// State of one booking, carried from reading to writing: the tables, the ids found, the payment
// date and the data given to the dialog. For a pending payment zahlungId stays 0 until schreiben
// has stored it.
struct ZahlungVerbuchung::Gelesen {
    explicit Gelesen(TDatenModul& dm) : d(dm) {}
    FibuDaten d;
    int opId = 0, zahlungId = 0;
    bool warAbbuchen = false;
    QDate datum;
    VerrechnungsDaten daten;
};

ZahlungVerbuchung::ZahlungVerbuchung(TDatenModul& dm, records::OPRegeln& regeln,
                                     VerrechnungsDialog dialog)
    : dm_(dm), regeln_(regeln), dialog_(std::move(dialog)) {}

// Fills g for the dialog and returns false when no item or payment is selected or its record is
// gone. With neu set, the payment list is not consulted. It may ask the discount question, so it
// must stay outside a transaction.
bool ZahlungVerbuchung::lesen(Gelesen& g, int SkontoOPID, const OffeneZahlung* neu, double rest) {
    db::Table* liste = dm_.TOffenePosten;
    if (!liste || !liste->isOpen() || liste->isEmpty() || feld(*liste, "ID").isNull())
        return false;
    // The list supplies just the id; the values come from the record located in g.d, not from what
    // the list currently displays.
    g.opId = feld(*liste, "ID").asInteger();
    db::Table& op = *g.d.offenePosten;
    if (!op.locate(QStringLiteral("ID"), {g.opId}))
        return false;
    VerrechnungsDaten& v = g.daten;
    if (neu) {
        g.datum = neu->Datum;
        // A pending payment has nothing allocated yet, so its whole rest is both amount and free
        // amount, and ZWeg keeps its initial value.
        v.ZBetrag = v.ZFrei = rest;
        v.ZWaehrung = neu->WaehrungIDa;
    } else {
        db::Table* zl = dm_.TZahlungen;
        if (!zl || !zl->isOpen() || zl->isEmpty() || feld(*zl, "ID").isNull())
            return false;
        g.zahlungId = feld(*zl, "ID").asInteger();
        db::Table& z = *g.d.zahlungen;
        if (!z.locate(QStringLiteral("ID"), {g.zahlungId}))
            return false;
        g.datum = feld(z, "Datum").asDate();
        v.ZBetrag = feld(z, "Betrag").asFloat();
        v.ZFrei = feld(z, "BetragFrei").asFloat();
        v.ZWeg = v.ZBetrag - v.ZFrei;
        v.ZWaehrung = feld(z, "WaehrungIDa").asString();
        // Tells the dialog that this payment already has an allocation to this item. A payment not
        // yet stored cannot have one, so the search belongs to this branch.
        v.schonVerrechnet = g.d.zahlungBuchungen->locate(QStringLiteral("ZahlungID;OffenePostenID"),
                                                         {g.zahlungId, g.opId});
    }
    const records::OPWerte w = postenWerte(op);
    // The item's shown amounts use the decimals of its own currency, while the proposal below
    // rounds in that of the payment.
    const records::OPAnzeige a = records::OPAnzeigeBerechnen(
        w, regeln_.zustand().AktuelleOPArt, regeln_.nachkommastellen(w.WaehrungIDa));
    v.OBetrag = w.Betrag.value_or(0);
    v.OGebuehren = w.Gebuehren.value_or(0);
    v.OWeg = w.BisherBezahlt.value_or(0);
    v.OBezahltSkonto = w.BisherBezahltSkonto.value_or(0);
    v.OFrei = a.NochOffen.value_or(0);
    v.SkontoProzent = w.SkontoProzent.value_or(0);
    v.SkontoBetrag = a.SkontoBetrag;
    v.SkontoDatum = a.SkontoDatum;
    v.NettoDatum = a.NettoDatum;
    v.OWaehrung = w.WaehrungIDa;

    SkontoLage lage;
    lage.SkontoProzent = v.SkontoProzent;
    lage.SkontoDatum = a.SkontoDatum;
    lage.ZahlungsDatum = g.datum;
    lage.Bankeinzug = w.Bankeinzug.value_or(0);
    // The test against 0 keeps a caller without a proposed item from matching by accident.
    lage.vorgeschlagen = SkontoOPID != 0 && SkontoOPID == g.opId;
    if (const TDatenModulIni* ini = DatenModulIni())
        lage.TageSkontoAsk = ini->OP.TageSkontoAsk;
    if (dm_.TAdressen && !feld(op, "AdresseID").isNull()) {
        // The search uses its own cursor, so the address table stays on its current record.
        const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm_.TAdressen);
        lage.Ratenzahler =
            adressen->locate(QStringLiteral("ID"), {feld(op, "AdresseID").value()}) &&
            feld(*adressen, "Ratenzahler").asBoolean();
    }
    const SkontoEntscheidung e = SkontoEntscheiden(lage);
    // The question appears for Fragen alone; answering No leads to the same proposal as having no
    // discount.
    const bool skonto =
        e.ergebnis == Skonto::Ja || (e.ergebnis == Skonto::Fragen && ui::askYesNo(e.frage));

    // An allocation is in its payment's currency.
    Verrechnungsrechnung r(v.OFrei, regeln_.nachkommastellen(v.ZWaehrung));
    // Without a remembered value BetragVerlassen cannot return early and derives percentage and
    // discount from the proposed amount.
    r.neuBeginnen();
    const double frei = v.ZFrei;
    const double p = v.SkontoProzent;
    if (skonto) {
        // SkontoBetrag serves as the amount to pay after the discount. With 90 free against 98
        // due, the payment is partial; 98 free settles the item. The margin below one cent keeps
        // 97.999999 from counting as too little.
        r.Teilzahlung = frei + 0.009 < v.SkontoBetrag.value_or(0);
        if (r.Teilzahlung) {
            r.Betrag = frei;
            if (100 - p > 0) {
                r.SkontoText = prozentFeld(p);
                // 90 at 2 percent gives 90 / 98 * 2, rounded 1.84; of 100 open, 8.16 remain.
                r.BetragSkonto = r.runden(r.Betrag / (100 - p) * p);
            }
            r.UpdateRest();
        } else {
            // Proposing 98 for an item with 100 open lets BetragVerlassen find the 2 percent and
            // the discount of 2 itself.
            r.Betrag = v.SkontoBetrag.value_or(0);
            r.BetragVerlassen();
        }
    } else {
        // Without a discount the whole open amount is the measure: 60 free against 100 gives a
        // partial payment of 60 with 40 left.
        r.Teilzahlung = frei + 0.009 < v.OFrei;
        if (r.Teilzahlung) {
            r.Betrag = frei;
            r.BetragSkonto = 0;
            r.UpdateRest();
        } else {
            r.Betrag = v.OFrei;
            r.BetragVerlassen();
        }
    }
    v.rechnung = r;
    return true;
}

// Stores the dialog's amounts and returns true after the commit. On failure nothing remains
// written, the error is reported and false is returned. For a new payment it also sets
// g.zahlungId, which the caller needs to find the allocation in the list.
bool ZahlungVerbuchung::schreiben(Gelesen& g, const VerrechnungsWerte& w,
                                  const OffeneZahlung* neu) {
    db::Table& z = *g.d.zahlungen;
    db::Table& b = *g.d.zahlungBuchungen;
    db::Table& op = *g.d.offenePosten;
    const Verrechnungsrechnung& r = g.daten.rechnung;
    // Payment, allocation and item all receive these same rounded values, so their sums cannot
    // drift apart.
    const double betrag = r.runden(w.Betrag);
    const double skonto = r.runden(w.BetragSkonto);
    // Follows the steps below, so a report names the one that failed.
    QString kontext = QStringLiteral("Error-4");
    QString fehler;
    {
        db::Transaction tx(*dm_.database());
        try {
            if (neu) {
                z.append();
                // The filler and the extra fields run first; the date, amounts and flags set
                // afterwards override whatever they wrote.
                if (neu->fuellen)
                    neu->fuellen(z);
                for (const auto& [name, wert] : neu->felder)
                    feld(z, name).setValue(wert);
                feld(z, "Datum").setValue(neu->Datum);
                // An empty currency leaves the one the filler may have set.
                if (!neu->WaehrungIDa.isEmpty())
                    feld(z, "WaehrungIDa").setValue(neu->WaehrungIDa);
                // The new payment holds just the allocated part and is used up at once. Of 100
                // pending with 60 allocated, a payment of 60 is stored and the other 40 stay with
                // the caller as Rest.
                feld(z, "Betrag").setValue(betrag);
                feld(z, "BetragFrei").setValue(0.0);
                feld(z, "FiBuExport").setValue(0);
                feld(z, "Ueberweisen").setValue(0);
                z.post();
                // The number is read after the post, and the allocation below needs it as its
                // ZahlungID.
                g.zahlungId = feld(z, "ID").asInteger();
            } else {
                if (!z.locate(QStringLiteral("ID"), {g.zahlungId}))
                    throw SchrittFehler(kontext, QStringLiteral("Zahlung nicht gefunden"));
                z.edit();
                // What another station allocated meanwhile is not free any more.
                const double frei = feld(z, "BetragFrei").asFloat();
                // If 60 were entered and 50 are left by now, the booking stops here before
                // anything is posted.
                if (betrag > frei + 0.0009)
                    throw SchrittFehler(QStringLiteral("Speichern"),
                                        QStringLiteral("Sie können nicht mehr verbuchen, als "
                                                       "beim Zahlungseingang noch offen ist!"));
                feld(z, "BetragFrei").setValue(frei - betrag);
                z.post();
            }

            kontext = QStringLiteral("Speichern");
            b.append();
            feld(b, "ZahlungID").setValue(g.zahlungId);
            feld(b, "OffenePostenID").setValue(g.opId);
            feld(b, "Datum").setValue(g.datum);
            feld(b, "Betrag").setValue(betrag);
            feld(b, "BetragSkonto").setValue(skonto);
            feld(b, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
            feld(b, "FiBuExport").setValue(0);
            // This post has its own handler because a refused allocation gets the hint that the
            // same payment may already be allocated to this item.
            try {
                b.post();
            } catch (const std::exception& e) {
                throw SchrittFehler(kontext, QString::fromUtf8(e.what()) + schonVerrechnetText());
            }

            kontext = QStringLiteral("Error-5");
            if (!op.locate(QStringLiteral("ID"), {g.opId}))
                throw SchrittFehler(kontext, QStringLiteral("Offener Posten nicht gefunden"));
            op.edit();
            // The mark is remembered before it is cleared, as the notice about it is shown after
            // the commit.
            g.warAbbuchen = feld(op, "Abbuchen").asBoolean();
            // Paid amount and discount are added to the record's current values, not to those read
            // before the dialog, so a booking made in between is kept.
            feld(op, "BisherBezahlt").setValue(feld(op, "BisherBezahlt").asFloat() + betrag);
            feld(op, "BisherBezahltSkonto")
                .setValue(feld(op, "BisherBezahltSkonto").asFloat() + skonto);
            // The collection mark goes together with its amounts, which were meant for the item
            // before this payment.
            feld(op, "Abbuchen").setValue(false);
            feld(op, "AbbuchenBetrag").clear();
            feld(op, "AbbuchenBetragSkonto").clear();
            kontext = QStringLiteral("Error-6");
            // Has to follow the new paid amounts, which are already in the edited record. The item
            // gets the payment's date, not today's; with a cent or more still open BezahltDatum is
            // left alone.
            if (nochOffen(op) < 0.01)
                feld(op, "BezahltDatum").setValue(g.datum);
            op.post();
            tx.commit();
            // Leaves before the cancelling and the report below, which are for failures.
            return true;
        } catch (const SchrittFehler& e) {
            // SchrittFehler derives from std::exception, so it must be caught first or its own
            // context would be lost. Other exceptions are reported with the step reached in
            // kontext.
            kontext = e.kontext;
            fehler = QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
        // A table still being edited after a failure is cancelled before the transaction ends.
        for (db::Table* t : {&b, &z, &op})
            if (bearbeitet(*t))
                t->cancel();
    }
    // The report waits until the transaction's block is left.
    core::ReportError(kRoutine, kontext, fehler);
    return false;
}

// Books one allocation and returns true when it was stored. With neu set, Rest is the amount still
// pending and is lowered by what was booked; otherwise the payment selected in the list is used
// and Rest is not touched. SkontoOPID names the item whose discounted amount was already proposed,
// 0 for none.
bool ZahlungVerbuchung::ZahlungVerbuchen(int SkontoOPID, std::optional<OffeneZahlung>& neu,
                                         double& Rest) {
    // Without a dialog nobody can confirm the amounts, so nothing is read or written.
    if (!dialog_)
        return false;
    Gelesen g(dm_);
    try {
        // A false result ends quietly, whereas an exception while reading is reported.
        if (!lesen(g, SkontoOPID, neu ? &*neu : nullptr, Rest))
            return false;
    } catch (const std::exception& e) {
        core::ReportError(kRoutine, QStringLiteral("Error-1"), QString::fromUtf8(e.what()));
        return false;
    }
    const std::optional<VerrechnungsWerte> w = dialog_(g.daten);
    // An empty result from the dialog ends the booking before the first write.
    if (!w)
        return false;
    if (!schreiben(g, *w, neu ? &*neu : nullptr))
        return false;
    if (neu) {
        // Changed after the commit, so a failed booking leaves the pending amount whole. 100 less
        // 60 gives 40.
        Rest = g.daten.rechnung.runden(Rest - w->Betrag);
        // Emptied because the payment is now stored. A caller that goes on with the remaining Rest
        // has to set it again, or the next call would take the payment selected in the list.
        neu.reset();
    }
    // The lists show the new amounts; the item's allocations stand on the new one.
    for (db::Table* t : {dm_.TZahlungen, dm_.TOffenePosten, dm_.TOffenePostenZahlungen})
        if (t && t->isOpen() && !bearbeitet(*t))
            t->refresh();
    // The refresh comes first, since the new row is not in the list before it.
    if (db::Table* t = dm_.TOffenePostenZahlungen; t && t->isOpen())
        t->locate(QStringLiteral("ZahlungID;OffenePostenID"), {g.zahlungId, g.opId});
    if (g.warAbbuchen)
        ui::showInformation(QStringLiteral(
            "Der Offene Posten war zum Einzug markiert.\rDie Markierung wurde entfernt."));
    return true;
}

}  // namespace vx::accounting::payments
