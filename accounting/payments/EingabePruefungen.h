#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vx::accounting::payments {

// The checks of the payment dialogs' input, apart from their windows.

// A payment dated so long ago (180 days or more before `heute`) is asked about first; its
// question, empty when none.
QString ZahlungDatumFrage(const QDate& datum, const QDate& heute);
// Below 0.01 (zero and negative included) no payment is saved.
bool ZahlungBetragZuKlein(double betrag);
inline const QString kBetragZuKlein = QStringLiteral("Eingegebener Betrag ist zu klein!");

// The due-date dialog's two buttons: "Nur aktuellen &OP" while the new rate is empty or a
// number below 100, "&Alle OP des Kunden" while the rate is not being changed.
struct ValutaKnoepfe {
    bool NurAktuell = true;
    bool Alle = true;
};
ValutaKnoepfe ValutaKnoepfePruefen(bool skontoAendern, const QString& skonto);

// The cancellation dialog's mode by the payment type: 1 a direct debit ("BEZ"), 2 a card
// payment ("KK"), 0 any other payment.
int GebuehrenModus(const QString& zahlungsArt);
// The cancellation dialog's OK: the fee field empty or a number above 0.
bool GebuehrenOkErlaubt(const QString& gebuehren);
// The cancellation date more than 90 days before `heute` is asked about; its question, empty
// when none.
QString StornoDatumFrage(const QDate& datum, const QDate& heute);

// The partial amount's discount: amount / (100 - rate) x rate, rounded to `stellen`; nullopt
// (the field emptied) while the amount is no number. The dialog asks it above a rate of 0.009.
std::optional<double> TeilzahlungSkonto(const QString& betrag, double skontoProzent, int stellen);
// Why a partial amount cannot be saved, empty when it can.
QString TeilzahlungFehler(double abbuchen, double skonto, double nochOffen);

// A German number text ("1,5"), nullopt when it is none.
std::optional<double> ZahlAusText(const QString& text);

}  // namespace vx::accounting::payments
