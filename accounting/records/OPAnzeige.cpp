/*
 * Derives the display values of open items, payments and addresses from values already read; it
 * touches no table and keeps no state. The list view and the dunning view share the date rule in
 * anzeigeTermine and the wording in zahlArt, but differ in the open amount: the list can show a
 * negative one after an overpayment, the dunning view stops at 0. Both take the kind shown as a
 * parameter, so the same item can yield different dates and texts. The remaining functions build
 * one-line texts and payment sums.
 */
#include "accounting/records/OPAnzeige.h"

#include "core/tools/NumberText.h"

namespace vx::accounting::records {

namespace {

double anzeigeWert(const std::optional<double>& v) {
    return v.value_or(0.0);
}

struct Termine {
    QDate skonto, netto, faellig;
};

// Without a valid value date all three dates stay invalid. Example: Valuta 1 March, SkontoTage 14,
// NettoTage 30 gives discount until 15 March, net and due 31 March. With Bankeinzug above 0 the
// due date becomes 1 March, and for receivables the discount date too, whatever SkontoTage says;
// the net date stays 31 March.
Termine anzeigeTermine(const OPWerte& op, OPArt aktuell) {
    Termine t;
    if (!op.Valuta.isValid())
        return t;
    const bool einzug = op.Bankeinzug.value_or(0) > 0;
    if (einzug && aktuell == OPArt::Forderung)
        t.skonto = op.Valuta;
    else if (op.SkontoTage)
        t.skonto = op.Valuta.addDays(*op.SkontoTage);
    t.netto = op.Valuta.addDays(op.NettoTage.value_or(0));
    t.faellig = einzug ? op.Valuta : t.netto;
    return t;
}

// An empty code and any value outside 1 to 3 read as normal payment.
QString zahlArt(const OPWerte& op) {
    switch (op.Bankeinzug.value_or(0)) {
        case 1:
            return text(Bankeinzug::Lastschrift);
        case 2:
            return text(Bankeinzug::Kreditkarte);
        case 3:
            return text(Bankeinzug::Vorkasse);
        default:
            return text(Bankeinzug::Normal);
    }
}

const QString kUnbekannt = QStringLiteral("- unbekannt -");

}  // namespace

OPAnzeige OPAnzeigeBerechnen(const OPWerte& op, OPArt aktuell, int stellen) {
    OPAnzeige a;
    // Without Betrag the open amount stays empty, and SkontoBetrag with it; the other parts count
    // as 0 when empty. 100 plus 5 fees less 60 paid and 2 discount leaves 43.
    if (op.Betrag)
        a.NochOffen = *op.Betrag + anzeigeWert(op.Gebuehren) - anzeigeWert(op.BisherBezahlt) -
                      anzeigeWert(op.BisherBezahltSkonto);
    const Termine t = anzeigeTermine(op, aktuell);
    a.SkontoDatum = t.skonto;
    a.NettoDatum = t.netto;
    a.Faelligkeit = t.faellig;
    // This is what remains to be paid after the discount, not the discount itself: 200.00 open at
    // 3 percent gives 194.00.
    if (a.NochOffen && op.SkontoProzent)
        a.SkontoBetrag = core::RundeWert(stellen, *a.NochOffen / 100 * (100 - *op.SkontoProzent));
    const std::optional<int>& konto1 = op.Splitt[0].FiBuKonto;
    // An account in the second split line is what marks the item as split; amounts in further
    // lines do not.
    const bool gesplittet = op.Splitt[1].FiBuKonto.has_value();
    const QString konto = konto1 ? QString::number(*konto1) : QString();
    if (aktuell == OPArt::Forderung) {
        a.ZahlArt = zahlArt(op);
    } else {
        double netto = 0, mwst = 0;
        for (const SplittZeile& z : op.Splitt) {
            netto += anzeigeWert(z.Netto);
            mwst += anzeigeWert(z.MwSt);
        }
        a.SummeNetto = netto;
        a.SummeMwSt = mwst;
        a.Summe = netto + mwst;
        a.Fibu = gesplittet ? QStringLiteral("div.") : konto;
    }
    a.FiBuKontoGrid = gesplittet ? QStringLiteral("splitt") : konto;
    // The range is tested first because freigabeText returns an empty text for codes above 3 or
    // below 0. An empty field passes the test and reads as released.
    a.FreigabeText = !op.Freigabe || (*op.Freigabe >= 0 && *op.Freigabe <= 3)
                         ? freigabeText(op.Freigabe)
                         : kUnbekannt;
    const int fibu = op.FiBuStatus.value_or(0);
    a.FibuStatusText = fibu >= 1 && fibu <= 3 ? text(FibuStatus(fibu)) : kUnbekannt;
    if (!op.Status.isEmpty()) {
        // Only the first character counts. An empty status is skipped above, since at(0) needs at
        // least one character, and leaves ZahlungText empty.
        switch (op.Status.at(0).toLatin1()) {
            case 'E':
                a.ZahlungText = QStringLiteral("bezahlt");
                break;
            case 'G':
                a.ZahlungText = QStringLiteral("Gutschrift");
                break;
            case 'O':
                a.ZahlungText = QStringLiteral("noch offen ") +
                                core::FormatAmount(a.NochOffen.value_or(0), stellen) +
                                op.WaehrungIDa;
                break;
            case 'S':
                a.ZahlungText = QStringLiteral("storniert");
                break;
            default:
                a.ZahlungText = kUnbekannt;
        }
    }
    return a;
}

OPMahnAnzeige OPMahnAnzeigeBerechnen(const OPWerte& op, OPArt aktuell, const QDate& stichtag) {
    OPMahnAnzeige a;
    const double schuld = anzeigeWert(op.Betrag) + anzeigeWert(op.Gebuehren);
    const double bezahlt = anzeigeWert(op.BisherBezahlt) + anzeigeWert(op.BisherBezahltSkonto);
    // An overpaid item shows 0: 105 owed and 110 paid would otherwise give -5.
    a.NochOffen = bezahlt < schuld ? schuld - bezahlt : 0.0;
    const Termine t = anzeigeTermine(op, aktuell);
    a.SkontoDatum = t.skonto;
    a.NettoDatum = t.netto;
    a.Faelligkeit = t.faellig;
    if (aktuell == OPArt::Verbindlichkeit) {
        a.Info = op.Abbuchen ? 1 : 0;
        return a;
    }
    // The first matching case wins, so the order is the priority: a maximum of -1 beats
    // everything, and a missing value date is caught before the net date is compared. An item not
    // yet due gets 1 even when Mahnbescheid is set.
    if (op.MaxAnzahlMahnungen == -1)
        a.Info = 7;
    else if (!op.Valuta.isValid())
        a.Info = 4;
    else if (t.netto > stichtag)
        a.Info = 1;
    else if (op.Mahnbescheid)
        a.Info = 6;
    else if (op.Bankeinzug.value_or(0) > 0)
        a.Info = 5;
    else if (op.MaxAnzahlMahnungen && op.Mahnungen.value_or(0) >= *op.MaxAnzahlMahnungen)
        a.Info = 3;
    else
        a.Info = 2;
    a.ZahlArt = zahlArt(op);
    return a;
}

QString adresseZeile(int adresseId, bool gefunden, const QString& name1, const QString& plz,
                     const QString& ort) {
    if (!gefunden)
        return QStringLiteral("Adresse-Nr. ") + QString::number(adresseId);
    return name1 + QStringLiteral(",  ") + plz + QLatin1Char(' ') + ort;
}

QString ratenzahlerText(const OPAdresse& a) {
    if (!a.gefunden || !a.Ratenzahler)
        return {};
    QString text = core::FormatAmount(a.Rate.value_or(0.0), 2) + a.WaehrungIDa +
                   QStringLiteral(" alle ") + QString::number(a.RateTage.value_or(0)) +
                   QStringLiteral(" Tage");
    if (a.RateAutomatisch)
        text += QStringLiteral(" automatisch");
    if (a.RateLetzte.isValid())
        text +=
            QStringLiteral(" zuletzt am ") + a.RateLetzte.toString(QStringLiteral("dd.MM.yyyy"));
    return text;
}

QString mwstSatzText(double prozent) {
    return core::FormatNumber(prozent, 5, false, true) + QLatin1Char('%');
}

ZahlungAnzeige ZahlungAnzeigeBerechnen(int adresseId, const OPAdresse& a,
                                       const std::optional<double>& betrag,
                                       const std::optional<double>& frei,
                                       const std::optional<double>& uwBetrag,
                                       const std::optional<double>& uwVersand) {
    ZahlungAnzeige z;
    if (a.gefunden)
        z.Adresse = a.Name1 + QStringLiteral(",  ") + a.Strasse + QStringLiteral(",  ") + a.Plz +
                    QLatin1Char(' ') + a.Ort;
    else
        z.Adresse = QStringLiteral("Adresse-Nr. ") + QString::number(adresseId);
    // The part of the payment no longer free: 100 received with 30 free shows 70.
    z.BereitsVerbucht = betrag.value_or(0.0) - frei.value_or(0.0);
    z.UWSumme = uwBetrag.value_or(0.0) + uwVersand.value_or(0.0);
    return z;
}

}  // namespace vx::accounting::records
