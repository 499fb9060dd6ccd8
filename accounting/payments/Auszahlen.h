#pragma once

#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::accounting::payments {

// What the refund dialog returns: the amount, the shipping costs refunded besides, and the
// bank connection to transfer to (none: cash).
struct AuszahlenWerte {
    double UWBetrag = 0;
    std::optional<double> UWVersand;
    std::optional<int> UWBankverbindungID;
};

// Rounds the amounts to `stellen` decimals and says why the refund cannot be saved (empty when
// it can): too small, or more than the credit `frei`.
QString AuszahlenFehler(AuszahlenWerte& w, double frei, int stellen);
// The refund leaves part of the credit; the dialog asks before it saves.
bool Teilauszahlung(const AuszahlenWerte& w, double frei);
QString teilauszahlungFrage();
QString barFrage();

// The chosen bank connection as the refund dialog shows it: bank, sort code and account, a
// card by its last four digits only (`maskiert` gives its masked number) and without its code;
// "- ID n nicht gefunden -" for a connection that is gone.
struct BankDaten {
    bool gefunden = false;
    QString BankArtIDa, Bank, Blz, KontoNr;
};
QString bankText(int id, const BankDaten& b,
                 const std::function<QString(const QString&)>& maskiert);

// The text of bank connection `id` of the client's bank connections, its card masked.
QString bankTextLesen(TDatenModul& dm, int id, bool& gefunden);

// Books the refund of the current payment of TZahlungen: a transfer is marked for the next
// transfer run, a cash refund is booked at once as a payout that lowers the free amount in the
// same transaction. A payment paid out before is refused before anything is written. True when
// it was saved.
bool GuthabenAuszahlen(TDatenModul& dm, const AuszahlenWerte& w);
// Writes the free amount of the current payment off as dunning fees (-1) or overpayment (-2),
// refused before anything is written when the payment was written off so before.
bool RestAusbuchen(TDatenModul& dm, int konto);

}  // namespace vx::accounting::payments
