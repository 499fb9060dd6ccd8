/*
 * Tidies and checks a typed-in payable held in OPWerte. Only splittBereinigen changes the values;
 * the other functions read them and return their finding, leaving messages and focus to the
 * caller. Amounts are optional, and the sums treat an empty one as 0.
 */
#include "accounting/records/EingangsRechnung.h"

#include "core/tools/DateTools.h"

#include <cmath>

namespace vx::accounting::records {

// Rounding comes before the test, so it decides what counts as empty: with two decimals, 0.004 net
// and no VAT become 0.00 and the line is emptied. One amount of 0.001 or more keeps the whole
// line.
void splittBereinigen(OPWerte& op, int stellen) {
    for (SplittZeile& z : op.Splitt) {
        BetragRunden(z.Netto, stellen);
        BetragRunden(z.MwSt, stellen);
        if (z.Netto.value_or(0.0) < 0.001 && z.MwSt.value_or(0.0) < 0.001) {
            z.Netto.reset();
            z.MwSt.reset();
        }
    }
    // Has to follow the loop, as the lines emptied there are the gaps to be closed.
    op.FiBuSplitt = SplittVerdichten(op.Splitt);
}

std::optional<EingabeFehler> eingabePruefen(const OPWerte& op, bool neu, const QDate& heute,
                                            bool zahlBedE) {
    auto fehler = [](const char* text, const char* control) {
        return EingabeFehler{QString::fromUtf8(text), QString::fromLatin1(control)};
    };
    if (!op.BelegDatum.isValid())
        return fehler("Geben Sie ein Belegdatum ein", "EditDatum");
    // Only a new record is held to this, so an existing one can still be saved whatever its date.
    if (neu && op.BelegDatum > heute)
        return fehler("Das Beleg-Datum darf nicht in der Zukunft liegen", "EditDatum");
    if (op.BelegNummer.isEmpty())
        return fehler("Geben Sie ein Belegnummer ein", "EditBelegNummer");
    // Must stay ahead of the next check, which dereferences the amount.
    if (!op.Betrag)
        return fehler("Geben Sie einen Betrag ein", "EditBetrag");
    if (*op.Betrag < 0.01)
        return op.Gutschrift
                   ? fehler("Der Betrag muß positiv sein, auch bei Gutschriften", "EditBetrag")
                   : fehler(
                         "Der Betrag muß positiv sein, kennzeichen Sie Gutschriften mit "
                         "entsprechendem Haken",
                         "EditBetrag");
    if (op.WaehrungIDa.isEmpty())
        return fehler("Wählen Sie eine Währung aus", "ComboBoxWaehrung");
    if (!op.Splitt[0].MwStSatzID)
        return fehler("Wählen Sie einen MwSt-Satz aus", "ComboBoxMwStSatz1");
    if (!op.Splitt[0].Netto)
        return fehler("Geben Sie den Netto-Betrag ein", "EditNetto1");
    // Credit notes are exempt from the payment term. The empty control name means that no field
    // gets the focus.
    if (zahlBedE && op.ZahlungsbedingungIDa.isEmpty() && !op.Gutschrift)
        return fehler("Die Eingangsrechnung benötigt eine Zahlungsbedingung", "");
    if (!op.NettoTage)
        return fehler("Geben Sie zumindest die Netto-Tage der Fälligkeit ein", "EditNettoTage");
    return std::nullopt;
}

// The limit day itself does not count as too old, and an invalid date gives false.
bool halbesJahrZurueck(const QDate& belegDatum, const QDate& heute) {
    return belegDatum.isValid() && heute > core::AddDaysAsMonths(180, belegDatum);
}

bool summeWeichtAb(const OPWerte& op) {
    double summe = 0;
    for (const SplittZeile& z : op.Splitt)
        summe += z.Netto.value_or(0.0) + z.MwSt.value_or(0.0);
    // Sums of doubles are rarely exact, so differences up to 0.0009 pass: 119.00 against 100.00 +
    // 19.00 agrees, while 118.99 is a cent off and is reported.
    return std::fabs(op.Betrag.value_or(0.0) - summe) > 0.0009;
}

}  // namespace vx::accounting::records
