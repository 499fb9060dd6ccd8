/*
 * Keeps amount, discount, percentage text and rest of one allocation consistent while the user
 * edits them. Each handler takes the field just changed as given, derives the others according to
 * Teilzahlung and ends in UpdateRest. Entering an amount field must precede leaving it, because
 * both share one remembered value.
 */
#include "accounting/payments/Verrechnungsrechnung.h"

#include "core/tools/NumberText.h"

#include <cmath>

namespace vx::accounting::payments {

namespace {

const QString kNull = QStringLiteral("0,00");

}  // namespace

QString prozentFeld(double p) {
    return QString::number(p, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

double Verrechnungsrechnung::runden(double v) const {
    return core::RundeWert(stellen_, v);
}

// Infinite and NaN values count as no number, so they cannot spread into the amounts.
std::optional<double> Verrechnungsrechnung::prozent() const {
    bool ok = false;
    const double p = core::DottedTextToFloat(SkontoText.trimmed(), &ok);
    if (!ok || !std::isfinite(p))
        return std::nullopt;
    return p;
}

void Verrechnungsrechnung::setProzent(double p) {
    SkontoText = prozentFeld(p);
}

void Verrechnungsrechnung::UpdateRest() {
    // Rounding comes first, so binary noise cannot keep a settled item from reading as done.
    Rest = runden(NochOffen - Betrag - BetragSkonto);
    Erledigt = Rest > -0.0001 && Rest < 0.0001;
    // Overpaying by one cent gives a rest of -0.01 and disables saving; an underpayment is
    // allowed.
    speichernAn = Rest > -0.009 && Betrag > 0 && BetragSkonto > -0.009;
}

void Verrechnungsrechnung::BetragVerlassen() {
    // An untouched field derives nothing; otherwise merely tabbing through would overwrite the
    // percentage or the discount.
    if (EingangsWert && Betrag == *EingangsWert)
        return;
    Betrag = runden(Betrag);
    if (Teilzahlung) {
        // A percentage of 100 or more has no paid part to take a share of.
        const std::optional<double> p = prozent();
        // A payment of 49 at 2 percent gives 49 / 98 * 2 = 1, the discount on a gross share of 50.
        if (p && 100 - *p > 0)
            BetragSkonto = runden(Betrag / (100 - *p) * *p);
        else
            SkontoText = kNull;
    } else if (std::abs(NochOffen) > 0) {
        // 98 paid of 100 open gives "2,00" and a discount of 2.
        setProzent(100 - core::RundeWert(2, Betrag * 100 / NochOffen));
        BetragSkonto = runden(NochOffen - Betrag);
    } else {
        SkontoText = kNull;
    }
    UpdateRest();
}

void Verrechnungsrechnung::SkontoBetragVerlassen() {
    if (EingangsWert && BetragSkonto == *EingangsWert)
        return;
    BetragSkonto = runden(BetragSkonto);
    if (Teilzahlung) {
        // The gross share is the base here: 49 paid plus 1 discount give 0.5, and 1 / 0.5 is 2
        // percent.
        const double basis = (Betrag + BetragSkonto) / 100;
        if (std::abs(basis) > 0)
            setProzent(BetragSkonto / basis);
        else
            SkontoText = kNull;
    } else {
        // In full settlement the discount drives the amount: 3 off 100 leaves 97 to pay.
        Betrag = runden(NochOffen - BetragSkonto);
        if (std::abs(NochOffen) > 0)
            setProzent(100 - core::RundeWert(2, Betrag * 100 / NochOffen));
        else
            SkontoText = kNull;
    }
    UpdateRest();
}

bool Verrechnungsrechnung::ProzentGeaendert() {
    const std::optional<double> p = prozent();
    if (!p || (Teilzahlung && 100 - *p <= 0)) {
        SkontoText = kNull;
        UpdateRest();
        return false;
    }
    if (Teilzahlung) {
        BetragSkonto = runden(Betrag / (100 - *p) * *p);
    } else {
        // The discount is the difference to the rounded amount rather than a rounded product of
        // its own, so both add up to NochOffen.
        Betrag = runden(NochOffen * (1 - *p / 100));
        BetragSkonto = runden(NochOffen - Betrag);
    }
    UpdateRest();
    return true;
}

void Verrechnungsrechnung::ProzentVerlassen() {
    if (const std::optional<double> p = prozent())
        setProzent(*p);
}

void Verrechnungsrechnung::SkontoLaden(double p) {
    setProzent(p);
    ProzentGeaendert();
}

void Verrechnungsrechnung::ErledigtSetzen() {
    BetragSkonto = runden(BetragSkonto + Rest);
    UpdateRest();
}

std::optional<Verrechnungsrechnung::Ablehnung> Verrechnungsrechnung::speichernPruefen(double frei) {
    // Rounding before the tests means that the checked values are the ones kept.
    Betrag = runden(Betrag);
    BetragSkonto = runden(BetragSkonto);
    if (Betrag < 0 || BetragSkonto < 0)
        return Ablehnung{ui::MessageKind::Error, QStringLiteral("Keine negativen Werte erlaubt!")};
    if (Betrag < 0.001)
        return Ablehnung{ui::MessageKind::Error,
                         QStringLiteral("Geben Sie einen zu buchenden Betrag ein!")};
    // The small margin lets an amount equal to the free one pass despite binary noise.
    if (Betrag > frei + 0.0009)
        return Ablehnung{ui::MessageKind::Information,
                         QStringLiteral("Sie können nicht mehr verbuchen, als beim "
                                        "Zahlungseingang noch offen ist!")};
    return std::nullopt;
}

}  // namespace vx::accounting::payments
