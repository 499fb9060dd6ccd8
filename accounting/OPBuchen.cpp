// The receivable of a booked invoice, with a prepayment or down payment allocated to it.
#include "accounting/FibuDaten.h"
#include "accounting/FibuDienste.h"
#include "accounting/records/OPRegeln.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <algorithm>

namespace vx::accounting {

using documents::BelegDaten;
using documents::feld;
using documents::leer;

namespace {

const QString kOPBuchenOhneSumme =
    QStringLiteral("Rechnungen ohne oder mit negativer Summe können nicht gebucht werden!");

// What the payment terms give the item; all zero without terms.
struct Bedingung {
    // An empty key marks an invoice without terms. `postenFuellen` tests it and then leaves the
    // item's terms, discount and day fields unset instead of writing zeros.
    QString key;
    double skonto = 0;
    int skontoTage = 0, nettoTage = 0, bankeinzug = 0, konto = 0;
};

// The receivables of the document that are not cancelled: true when there is one of amount
// `e`; false with the message when one differs.
bool vorhandene(db::Table& op, int belegId, double e, bool& vorhanden, QString& fehler) {
    // The loop runs through all items of the document, so one differing amount refuses the booking
    // even when another one matches.
    op.setIndexName(QStringLiteral("BelegIdx"));
    op.setRange({QStringLiteral("O"), belegId}, {QStringLiteral("O"), belegId});
    for (op.first(); !op.eof(); op.next()) {
        if (feld(op, "Status").asString() == u"S")
            continue;
        const double betrag = feld(op, "Betrag").asFloat();
        // Amounts are compared with a tolerance because they are floating point: for 100.00, a
        // stored 100.0005 counts as equal and 100.01 does not.
        if (betrag > e - 0.001 && betrag < e + 0.001) {
            vorhanden = true;
        } else {
            fehler = QStringLiteral(
                "Es ist bereits ein Offener Posten mit dieser Belegnummer und "
                "abweichendem Betrag vorhanden!");
            return false;
        }
    }
    // Range and index are reset before the caller appends the new item on this same cursor.
    op.cancelRange();
    op.setIndexName({});
    return true;
}

// Receivables are shown while the invoice's item is made; the kind shown before comes back.
class ForderungenAnzeigen {
public:
    // `regeln` may be null, and then both constructor and destructor do nothing. If receivables
    // are already shown, nothing is switched and nothing is switched back.
    explicit ForderungenAnzeigen(records::OPRegeln* regeln) : regeln_(regeln) {
        if (!regeln_)
            return;
        vorher_ = regeln_->zustand().AktuelleOPArt;
        if (vorher_ != records::OPArt::Forderung)
            regeln_->KontoNrCaption(true);
    }
    // Runs on every way out of `OPBuchen` after the guard was made, including its refusals.
    // Copying is forbidden below because a second object would switch the display back twice.
    ~ForderungenAnzeigen() {
        if (regeln_ && vorher_ != records::OPArt::Forderung)
            regeln_->KontoNrCaption(false);
    }
    ForderungenAnzeigen(const ForderungenAnzeigen&) = delete;
    ForderungenAnzeigen& operator=(const ForderungenAnzeigen&) = delete;

private:
    records::OPRegeln* regeln_;
    records::OPArt vorher_ = records::OPArt::Forderung;
};

// Used both to decide whether a prepayment is booked and to choose its amount, so the two places
// cannot disagree. One cent already counts as a down payment.
bool mitAnzahlung(db::Table& beleg) {
    return feld(beleg, "Anzahlung").asFloat() > 0.0009;
}

// The item's values from the document and its terms; posted by the caller.
void postenFuellen(FibuDaten& d, const Bedingung& z, int grenze, double e) {
    db::Table& beleg = *d.belege;
    db::Table& op = *d.offenePosten;
    op.append();
    feld(op, "OPArt").setValue(QStringLiteral("O"));
    // The item is then owed by the address in EKVBID. The document's own address survives only in
    // the remark, as its number, " - " and its match code.
    if (feld(beleg, "BelegAnEKVB").asBoolean() && !leer(beleg, "EKVBID")) {
        const int ekvb = feld(beleg, "EKVBID").asInteger();
        feld(op, "AdresseID").setValue(ekvb);
        feld(op, "Bemerkung")
            .setValue(QString(feld(beleg, "AdresseID").asString() + QStringLiteral(" - ") +
                              feld(beleg, "Matchcode").asString()));
        // A separate cursor is used for the lookup so that the data module's own address table
        // keeps its position. If the address is not found, the match code stays unset.
        const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*d.dm.TAdressen);
        if (adressen->locate(QStringLiteral("ID"), {ekvb}))
            feld(op, "MatchCode").setValue(feld(*adressen, "MatchCode").value());
    } else {
        feld(op, "AdresseID").setValue(feld(beleg, "AdresseID").value());
        feld(op, "MatchCode").setValue(feld(beleg, "Matchcode").value());
    }
    if (!leer(beleg, "DebKredKonto"))
        feld(op, "DebKredKonto").setValue(feld(beleg, "DebKredKonto").value());
    const QDate datum = feld(beleg, "Belegdatum").asDate();
    const int id = feld(beleg, "ID").asInteger();
    feld(op, "BelegDatum").setValue(datum);
    feld(op, "BelegID").setValue(id);
    feld(op, "Status").setValue(QStringLiteral("O"));
    feld(op, "WaehrungIDa").setValue(feld(beleg, "WaehrungIDa").value());
    feld(op, "Betrag").setValue(e);
    int skontoTage = 0, nettoTage = 0;
    if (!z.key.isEmpty()) {
        skontoTage = z.skontoTage;
        // The net period is never shorter than the discount period: terms with 14 discount days
        // and 0 net days give 14 net days.
        nettoTage = std::max(z.nettoTage, z.skontoTage);
        feld(op, "ZahlungsbedingungIDa").setValue(z.key);
        feld(op, "SkontoProzent").setValue(z.skonto);
        feld(op, "NettoTage").setValue(nettoTage);
        feld(op, "Bankeinzug").setValue(z.bankeinzug);
    }
    // -1 stands for no limit and leaves the field unset. 0 is a real limit and is written.
    if (grenze >= 0)
        feld(op, "MaxAnzahlMahnungen").setValue(grenze);
    const int valutaTage = feld(beleg, "ValutaTage").asInteger();
    QDate valuta;
    // For a direct debit the discount days count into the value date. With 10 discount days and 5
    // value days, the value date is computed from 15 days; otherwise only the 5 value days are
    // used.
    if (z.bankeinzug > 0) {
        skontoTage += valutaTage;
        valuta = core::AddDaysAsMonths(skontoTage, datum);
    } else {
        valuta = core::AddDaysAsMonths(valutaTage, datum);
    }
    // Written only now because a direct debit has raised `skontoTage` by the value days above; in
    // that example 15 is stored, not 10.
    if (!z.key.isEmpty())
        feld(op, "SkontoTage").setValue(skontoTage);
    feld(op, "Valuta").setValue(valuta);
    for (const char* null : {"BisherBezahlt", "BisherBezahltSkonto", "Mahnungen", "MahnStufe"})
        feld(op, null).setValue(0);
    // A direct debit is due on the value date itself, which already contains the discount days.
    // Otherwise the longer period starts at the value date: 30 net days and 10 discount days make
    // the item due 30 days after it.
    const QDate faellig =
        z.bankeinzug > 0 ? valuta : core::AddDaysAsMonths(std::max(nettoTage, skontoTage), valuta);
    feld(op, "NaechsteFaelligkeit").setValue(faellig);
    const int mahnTage = d.mandant() ? feld(*d.mandanten, "MahnTage1").asInteger() : 0;
    feld(op, "NaechsteMahnung").setValue(faellig.addDays(mahnTage));
    if (!leer(beleg, "BankverbindungID"))
        feld(op, "BankverbindungID").setValue(feld(beleg, "BankverbindungID").value());
    const bool brutto = feld(beleg, "Bruttopreise").asBoolean();
    const bool mwstFrei = feld(beleg, "MwStfrei").asBoolean();
    // A null sum skips the whole rate, so its fields on the item stay empty. With gross prices the
    // sum contains the tax: 119 with 19 tax gives a net of 100. With net prices the sum is taken
    // as it is.
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        const db::Field& summe = feld(beleg, QStringLiteral("MwStPosSumme") + n);
        if (summe.isNull())
            continue;
        const double mwst = feld(beleg, QStringLiteral("MwStBetrag") + n).asFloat();
        feld(op, QStringLiteral("Netto") + n)
            .setValue(d.runden(summe.asFloat() - (brutto ? mwst : 0.0)));
        // A tax-free document gets no tax amount, but the rate's ID is still carried over below.
        if (!mwstFrei)
            feld(op, QStringLiteral("MwSt") + n).setValue(d.runden(mwst));
        feld(op, QStringLiteral("MwStSatzID") + n)
            .setValue(feld(beleg, QStringLiteral("MwStSatzID") + n).value());
    }
}

// A prepayment of the terms or the document's down payment, allocated to the new item.
void vorkasseBuchen(FibuDaten& d, const Bedingung& z, double e) {
    // Needs the item already posted and still current on its cursor: its ID goes into the
    // allocation, and its discount and address are read here.
    db::Table& beleg = *d.belege;
    db::Table& op = *d.offenePosten;
    db::Table& zahlung = *d.zahlungen;
    const double p = feld(op, "SkontoProzent").asFloat();
    const bool mitSkonto = !feld(op, "SkontoProzent").isNull() && p > 0;
    // What is due after discount: 1000 at 2 % gives 980. It is used only when the item has a
    // discount.
    const double skontoBetrag = d.runden(e * (100 - p) / 100);
    const bool anzahlung = mitAnzahlung(beleg);
    // A down payment on the document takes precedence over the terms. Without one, the prepayment
    // is the reduced amount if there is a discount, else the whole open amount.
    const double betrag = anzahlung   ? feld(beleg, "Anzahlung").asFloat()
                          : mitSkonto ? skontoBetrag
                                      : nochOffen(op);
    // Only a payment above the item's amount leaves something free. 1100 paid on 1000 leaves 100
    // free; with 2 % discount 980 would have been enough, so 120 stay free.
    const double frei =
        betrag < e + 0.009 ? 0.0 : d.runden(betrag - (mitSkonto ? skontoBetrag : e));
    // Read once, so that payment, allocation and settlement date carry the same day.
    const QDate heute = core::Clock::today();
    zahlung.append();
    feld(zahlung, "OPArt").setValue(QStringLiteral("O"));
    feld(zahlung, "AdresseID").setValue(feld(op, "AdresseID").value());
    feld(zahlung, "DebKredKonto").setValue(feld(op, "DebKredKonto").value());
    feld(zahlung, "Datum").setValue(heute);
    feld(zahlung, "WaehrungIDa").setValue(feld(op, "WaehrungIDa").value());
    feld(zahlung, "Betrag").setValue(d.runden(betrag));
    feld(zahlung, "BetragFrei").setValue(frei);
    feld(zahlung, "ZahlungsArtIDa").setValue(QStringLiteral("VK"));
    if (z.konto > 0)
        feld(zahlung, "KontoID").setValue(z.konto);
    feld(zahlung, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    feld(zahlung, "FiBuExport").setValue(0);
    // Posted before the allocation is made, because the allocation stores this payment's ID.
    zahlung.post();

    // The part that goes to the item. With the 1100 above and 2 % discount, 1100 - 120 = 980 is
    // allocated.
    const double a = d.runden(betrag - frei);
    double s = 0;
    // A prepayment by terms settles the item in full, so the whole difference is discount: 1000 -
    // 980 = 20, or 0 without discount.
    if (!anzahlung) {
        s = d.runden(e - a);
    } else if (mitSkonto) {
        // A down payment earns discount only for its own share: 490 at 2 % gives 490 / 98 * 2 =
        // 10, and 500 of 1000 stay open. The cap keeps payment and discount from exceeding the
        // item's amount.
        s = d.runden(a / (100 - p) * p);
        if (e - a - s < 0)
            s = d.runden(e - a);
    }
    // A rest under three cents is taken as discount.
    if (e - a - s < 0.03)
        s = d.runden(e - a);
    db::Table& buchung = *d.zahlungBuchungen;
    buchung.append();
    feld(buchung, "ZahlungID").setValue(feld(zahlung, "ID").value());
    feld(buchung, "OffenePostenID").setValue(feld(op, "ID").value());
    feld(buchung, "Datum").setValue(heute);
    feld(buchung, "Betrag").setValue(a);
    feld(buchung, "BetragSkonto").setValue(s);
    feld(buchung, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    feld(buchung, "FiBuExport").setValue(0);
    buchung.post();

    // The item was posted by the caller and is opened again. The values are set, not added,
    // because `postenFuellen` has just started them at 0.
    op.edit();
    feld(op, "BisherBezahlt").setValue(a);
    feld(op, "BisherBezahltSkonto").setValue(s);
    // Settled today when the prepayment covers it; the save empties the date of an open item.
    feld(op, "BezahltDatum").setValue(heute);
    op.post();
}

}  // namespace

// Checks everything that can refuse first, then posts the item, then the prepayment. False comes
// with a text in `fehler` for refusals meant for the user; a missing document, missing company
// record or a lock not obtained returns without setting one here.
bool FibuDienste::OPBuchen(const BelegDaten& b, QString& fehler) {
    FibuDaten d(dm_);
    if (!d.beleg(b))
        return false;
    db::Table& beleg = *d.belege;
    const double e = d.endbetrag();
    // Down payments above the gross amount would leave a negative item that is paid at once.
    if (feld(beleg, "BetragBrutto").asFloat() < 0.01 || e < 0.01) {
        fehler = kOPBuchenOhneSumme;
        return false;
    }
    const ForderungenAnzeigen anzeige(regeln_);
    if (!d.mandant())
        return false;
    // Taken before the search for existing items, so that the search and the append happen under
    // the same lock. Otherwise two bookings could both find nothing and each create an item.
    core::BookingLockGuard sperre(dm_.bookingLock(), 1);
    if (!sperre)
        return false;
    bool vorhanden = false;
    if (!vorhandene(*d.offenePosten, b.ID, e, vorhanden, fehler))
        return false;
    // An item of the same amount counts as already booked: the call succeeds without writing a
    // second item or a second prepayment.
    if (vorhanden)
        return true;
    Bedingung z;
    int grenze = -1;
    z.key = feld(beleg, "ZahlungsbedingungIDa").asString();
    if (!z.key.isEmpty()) {
        if (!d.bedingung(z.key)) {
            fehler = bedingungFehlt(z.key) + QLatin1Char('!');
            return false;
        }
        db::Table& t = *d.bedingungen;
        z.skonto = feld(t, "SkontoProzent").asFloat();
        z.skontoTage = feld(t, "SkontoTage").asInteger();
        z.nettoTage = feld(t, "NettoTage").asInteger();
        z.bankeinzug = feld(t, "Bankeinzug").asInteger();
        z.konto = feld(t, "FiBuKonto").asInteger();
        // Either value is enough to refuse: terms with 0 % but 10 discount days are rejected as
        // well.
        if (feld(beleg, "VorSummenSkonto").asBoolean() && (z.skonto > 0.0009 || z.skontoTage > 0)) {
            fehler = QStringLiteral(
                "Bei Belegen mit Vor-Summen-Skonto darf die Zahlungsbedingung "
                "kein weiteres Skonto anbieten!\rBuchen nicht möglich!");
            return false;
        }
        if (!feld(t, "MaxAnzahlMahnungen").isNull())
            grenze = feld(t, "MaxAnzahlMahnungen").asInteger();
    }
    const db::Field& belegGrenze = feld(beleg, "MaxAnzahlMahnungen");
    // The lower limit wins: 3 in the terms and 2 on the document give 2, while 5 on the document
    // leaves 3. If the terms have none, the document's limit is taken.
    if (!belegGrenze.isNull() && (grenze == -1 || grenze > belegGrenze.asInteger()))
        grenze = belegGrenze.asInteger();
    if (regeln_)
        regeln_->zustand().NeuFiltern = true;
    postenFuellen(d, z, grenze, e);
    // Must come before the prepayment, which refers to the item's ID and reopens the record with
    // `edit`.
    d.offenePosten->post();
    // Both cases share one path; `vorkasseBuchen` decides between them again by the down payment.
    if (z.bankeinzug == 3 || mitAnzahlung(beleg))
        vorkasseBuchen(d, z, e);
    return true;
}

}  // namespace vx::accounting
