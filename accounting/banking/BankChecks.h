#pragma once

#include "accounting/banking/BankLauf.h"

#include <QChar>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::banking {

// A bank account or credit card of an address (card: `Bank` number, `Blz` check code, `KontoNr`
// validity, the first two sealed as stored).
struct BankKonto {
    int ID = 0;
    QString BankArtIDa, Empfaenger, Bank, KontoNr, Blz, IBAN;
    bool AktivLastschrift = false, AktivUeberweisung = false;
    bool istKarte() const { return BankArtIDa == u"KK"; }
};

// The address fields a bank run reads, with its accounts in the order of the address's list.
struct BankAdresse {
    int ID = 0;
    QString Name1, KontoInhaber, KontoNr, Blz;
    int LastschriftArt = 0;
    bool SammelAbbuchung = false, SammelAbbuchungListe = false;
    std::vector<BankKonto> konten;
};

// Address `id` with its accounts; nullopt when it does not exist.
std::optional<BankAdresse> BankAdresseLesen(TDatenModul& dm, int id);

// The same for a run that reads many addresses, on cursors of its own kept for the run.
class BankAdressenLeser {
public:
    explicit BankAdressenLeser(TDatenModul& dm);
    ~BankAdressenLeser();
    std::optional<BankAdresse> lesen(int id);
    // The address of a run's records in turn: read again only when the id changes from the
    // record before or the last read found none; nullptr when it does not exist. Valid until the
    // next call.
    const BankAdresse* imLauf(int id);

private:
    std::unique_ptr<db::Table> adressen_, konten_;
    int letzteId_ = 0;
    std::optional<BankAdresse> letzte_;
};

// "Adresse Nummer <id> nicht gefunden!"
QString AdresseFehltText(int adresseId);

// What one check asks: the connection the item names (0 or less: none), card or account, the
// caller's phrase (ending with a blank), the open-item kind ('O' debit, 'V' transfer), whether
// addresses keep several connections, and the open item the card message names.
struct EinzugAnfrage {
    int BankverbindungID = 0;
    bool Kreditkarte = false;
    QString Kontext;
    QChar OPArt = QLatin1Char('O');
    bool MultiBank = false;
    int OPID = 0;
};

// "Die <Kontext>hinterlegte Bankverbindung <text>!" (a connection named) or "Die zur Adresse
// hinterlegte Bankverbindung <text>!" as an error box; the run goes on.
void MeldeBankverbindungFehler(const EinzugAnfrage& a, const QString& text);
// "Fehler in OP-Nummer: <id>!" / "Fehler in Zahlung-Nummer: <id>!", a carriage return and `text`
// as an error box (none for an empty text); stores `code` and stops the run.
void AbortWithOPError(BankLauf& lauf, int opId, const QString& text, int code);
void AbortWithZahlungError(BankLauf& lauf, int zahlungId, const QString& text, int code);

// Why an account's bank code or number cannot stand in a bank file (blanks removed: not 8
// digits, not 1 to 10 digits): "hat eine ungültige Bankleitzahl" / "… Kontonummer"; empty when
// they can. An IBAN is not looked at.
QString UngueltigeBankverbindung(const QString& blz, const QString& kontoNr);
// The client account chosen for a run: "Die gewählte Firmen-Bank hat eine ungültige
// Bankleitzahl!" or "… Kontonummer!" as an error box; true when it can be written.
bool CheckFirmenBank(const QString& blz, const QString& kontoNr);

// The completeness of `konto` for the request: a card's number, code and validity (missing
// ones stop the run with code 98), an account's holder, number and bank code and their form.
bool CheckBankverbindungFelder(const BankKonto& konto, const EinzugAnfrage& a, BankLauf& lauf);
// Finds and checks the connection an item is paid through: the named one of the address, the
// first released one of the right kind, or (without several connections) the address's own
// account, which comes back with ID 0. nullopt when the check failed (the user has been told;
// a wrong kind stores code 10, an incomplete card stops the run with 98).
std::optional<BankKonto> CheckEinzugBankverbindung(const BankAdresse& adresse,
                                                   const EinzugAnfrage& a, BankLauf& lauf);

}  // namespace vx::accounting::banking
