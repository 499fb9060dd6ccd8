/*
 * Derives the stored state of an open item purely from the values passed in, without touching a
 * cursor. OPSpeichern rounds the amounts, sets status and dunning status by kind, then computes
 * the dates. The order matters: the status reads rounded amounts, and the dates read the dunning
 * status, value date and collection mark set before them.
 */
#include "accounting/records/OPSpeichern.h"

#include "accounting/records/OPCodes.h"
#include "core/tools/NumberText.h"

namespace vx::accounting::records {

namespace {

double wert(const std::optional<double>& v) {
    return v.value_or(0.0);
}

int zahl(const std::optional<int>& v) {
    return v.value_or(0);
}

bool ist(const QString& feld, OPStatus s) {
    return feld == code(s);
}

}  // namespace

QDate ohneMahnungIndex() {
    return QDate(1899, 12, 30).addDays(500000);
}

// The base day itself also gives 0, like an empty date; 1.1.1900 gives 2.
int tageszahl(const QDate& d) {
    return d.isValid() ? int(QDate(1899, 12, 30).daysTo(d)) : 0;
}

void BetragRunden(std::optional<double>& betrag, int stellen) {
    if (!betrag)
        return;
    // Rounding comes first, so with two decimals -0.004 becomes zero and stays filled, while -0.01
    // is emptied.
    betrag = core::RundeWert(stellen, *betrag);
    if (*betrag < -0.001)
        betrag.reset();
}

int SplittVerdichten(std::array<SplittZeile, 5>& zeilen) {
    std::array<SplittZeile, 5> dicht;
    int n = 0;
    for (const SplittZeile& z : zeilen) {
        if (z.benutzt())
            dicht[n++] = z;
    }
    // Without any used line the rate and accounts chosen for line 1 stay, so the entry check
    // asks for the missing net amount instead of the rate.
    if (n == 0) {
        dicht[0].MwStSatzID = zeilen[0].MwStSatzID;
        dicht[0].FiBuKonto = zeilen[0].FiBuKonto;
        dicht[0].FiBuKontoBU = zeilen[0].FiBuKontoBU;
    }
    zeilen = dicht;
    return n;
}

void betraegeRunden(OPWerte& op, int stellen) {
    if (op.Betrag)
        op.Betrag = core::RundeWert(stellen, *op.Betrag);
    // The total may stay negative, but a negative paid amount or discount is emptied, tested
    // before rounding.
    for (std::optional<double>* bezahlt : {&op.BisherBezahlt, &op.BisherBezahltSkonto}) {
        if (!*bezahlt)
            continue;
        if (**bezahlt < 0)
            bezahlt->reset();
        else
            *bezahlt = core::RundeWert(stellen, **bezahlt);
    }
}

void forderungZustand(OPWerte& op, const OPKontext& k) {
    // A cancelled item keeps its status whatever was paid.
    if (!ist(op.Status, OPStatus::Storniert)) {
        const double rest = wert(op.Betrag) + wert(op.Gebuehren) - wert(op.BisherBezahlt) -
                            wert(op.BisherBezahltSkonto);
        // The cent limit absorbs floating-point residue, and overpayment settles too. 100 plus 5
        // in fees, less 102 paid and 3 discount, leaves 0: settled. With 100 paid, 2 remain and
        // the item is open again, losing its paid date.
        if (rest < 0.01) {
            op.Status = code(OPStatus::Erledigt);
        } else {
            op.Status = code(OPStatus::Offen);
            op.BezahltDatum = {};
        }
    }
    if (ist(op.Status, OPStatus::Offen)) {
        // The first match wins, so the address is asked for its dunning stop only when nothing
        // earlier applies.
        MahnStatus m = MahnStatus::Mahnbar;
        if (op.Mahnbescheid)
            m = MahnStatus::Mahnbescheid;
        else if (zahl(op.Bankeinzug) == int(Bankeinzug::Lastschrift))
            m = MahnStatus::Bankeinzug;
        else if (zahl(op.Bankeinzug) == int(Bankeinzug::Kreditkarte))
            m = MahnStatus::Kreditkarte;
        else if (k.mahnstopp && k.mahnstopp(zahl(op.AdresseID)))
            m = MahnStatus::Mahnstopp;
        op.MahnStatus = code(m);
    } else {
        op.MahnStatus = op.Status;
    }
    op.BelegNummer = op.BelegID ? QString::number(*op.BelegID) : QString();
    op.Jahr = 0;
    op.LfdNr = tageszahl(op.BelegDatum);
}

void verbindlichkeitVorbereiten(OPWerte& op) {
    // Must run before the status and date steps, which read both fields; each save overwrites
    // them.
    op.Bankeinzug = zahl(op.Aktion) == int(Aktion::Ueberweisen) && !op.Gutschrift ? 1 : 0;
    op.Valuta = op.BelegDatum;
}

void verbindlichkeitZustand(OPWerte& op) {
    if (!ist(op.Status, OPStatus::Storniert)) {
        // A credit note outranks cash payment, and neither looks at the amounts.
        if (op.Gutschrift) {
            op.Status = code(OPStatus::Gutschrift);
        } else if (zahl(op.Aktion) == int(Aktion::Bar)) {
            op.Status = code(OPStatus::Erledigt);
        } else {
            // Fees are not part of what is owed to a supplier.
            const double rest =
                wert(op.Betrag) - wert(op.BisherBezahlt) - wert(op.BisherBezahltSkonto);
            op.Status = code(rest < 0.01 ? OPStatus::Erledigt : OPStatus::Offen);
        }
    }
    if (ist(op.Status, OPStatus::Offen) || ist(op.Status, OPStatus::Gutschrift)) {
        MahnStatus m = MahnStatus::Mahnbar;
        // A pending or refused release hides the transfer mark; an empty release field matches
        // neither.
        if (op.Freigabe == int(Freigabe::Wartend))
            m = MahnStatus::FreigabeWartend;
        else if (op.Freigabe == int(Freigabe::Abgelehnt))
            m = MahnStatus::FreigabeAbgelehnt;
        else if (zahl(op.Bankeinzug) == 1)
            m = MahnStatus::Bankeinzug;
        op.MahnStatus = code(m);
    } else {
        op.MahnStatus = op.Status;
    }
}

void termine(OPWerte& op, int mahnTage1) {
    if (!op.Valuta.isValid()) {
        op.NaechsteFaelligkeit = {};
        op.NaechsteMahnung = {};
    } else {
        // The longer term counts: 14 discount days and 0 net days make the item due after 14 days.
        // Collected or transferred items are due on the value date.
        const int skonto = zahl(op.SkontoTage), netto = zahl(op.NettoTage);
        const QDate faellig = zahl(op.Bankeinzug) > 0 ? op.Valuta
                              : netto < skonto        ? op.Valuta.addDays(skonto)
                                                      : op.Valuta.addDays(netto);
        // A later due date a dunning letter left stays.
        if (!op.NaechsteFaelligkeit.isValid() || op.NaechsteFaelligkeit < faellig) {
            op.NaechsteFaelligkeit = faellig;
            op.NaechsteMahnung = faellig.addDays(mahnTage1);
        }
    }
    // A negative limit means none.
    if (op.MaxAnzahlMahnungen && *op.MaxAnzahlMahnungen >= 0 &&
        zahl(op.Mahnungen) >= *op.MaxAnzahlMahnungen)
        op.NaechsteMahnung = {};
    // Stopped items sort by due date, even when they have a next dunning date.
    if (op.MahnStatus == code(MahnStatus::Mahnstopp))
        op.NaechsteMahnungIndex = op.NaechsteFaelligkeit;
    else if (!op.NaechsteMahnung.isValid())
        op.NaechsteMahnungIndex = ohneMahnungIndex();
    else
        op.NaechsteMahnungIndex = op.NaechsteMahnung;
}

void OPSpeichern(OPWerte& op, const OPKontext& k) {
    betraegeRunden(op, k.nachkommastellen);
    if (op.OPArt == code(OPArt::Forderung)) {
        forderungZustand(op, k);
    } else {
        verbindlichkeitVorbereiten(op);
        verbindlichkeitZustand(op);
    }
    termine(op, k.mahnTage1);
}

}  // namespace vx::accounting::records
