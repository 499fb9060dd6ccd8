/*
 * Reads an address with its bank accounts and decides which account a collection or payment uses.
 * `BankAdressenLeser` copies the records into plain values, and `CheckEinzugBankverbindung` picks
 * an account from them and has its fields checked. An empty result means that no account can be
 * used and that the user has been told why. Some failures also mark or stop the `BankLauf`, others
 * leave that to the caller.
 */
#include "accounting/banking/BankChecks.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QStringList>

namespace vx::accounting::banking {

namespace {

QString text(db::Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

// Both limits are inclusive. Comparing with '0' to '9' keeps out digits of other scripts, which
// `QChar::isDigit` would accept.
bool nurZiffern(const QString& s, int min, int max) {
    if (s.size() < min || s.size() > max)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString ohneBlanks(QString s) {
    return s.remove(QLatin1Char(' '));
}

// The holder, number and bank code of an account, in this order, then their form.
bool kontoVollstaendig(const QString& inhaber, const QString& kontoNr, const QString& blz,
                       const EinzugAnfrage& a) {
    // Only the first missing field is reported, and the form is checked once all three are filled.
    // An empty number is therefore called missing, not invalid.
    const char* fehlt = inhaber.isEmpty()   ? "hat keinen Inhaber/Empfänger"
                        : kontoNr.isEmpty() ? "hat keine Kontonummer"
                        : blz.isEmpty()     ? "hat keine Bankleitzahl"
                                            : nullptr;
    if (fehlt) {
        MeldeBankverbindungFehler(a, QString::fromUtf8(fehlt));
        return false;
    }
    const QString ungueltig = UngueltigeBankverbindung(blz, kontoNr);
    if (!ungueltig.isEmpty()) {
        MeldeBankverbindungFehler(a, ungueltig);
        return false;
    }
    return true;
}

}  // namespace

BankAdressenLeser::BankAdressenLeser(TDatenModul& dm)
    : adressen_(printforms::ownCursor(*dm.TAdressen)) {
    // The accounts table is optional. Without it `konten_` stays null, and `lesen` returns the
    // address with an empty account list. The index is set once here because `lesen` sets its
    // range by address ID.
    if (dm.TBankverbindungen) {
        konten_ = printforms::ownCursor(*dm.TBankverbindungen);
        konten_->setIndexName(QStringLiteral("AdresseIdx"));
    }
}

BankAdressenLeser::~BankAdressenLeser() = default;

// An unknown ID gives an empty optional without a message. The result holds copies, so it stays
// usable after the cursors have moved on.
std::optional<BankAdresse> BankAdressenLeser::lesen(int id) {
    db::Table& a = *adressen_;
    if (!a.locate(QStringLiteral("ID"), {id}))
        return std::nullopt;
    BankAdresse r;
    r.ID = id;
    r.Name1 = text(a, "Name1");
    r.KontoInhaber = text(a, "KontoInhaber");
    r.KontoNr = text(a, "KontoNr");
    r.Blz = text(a, "Blz");
    r.LastschriftArt = a.fieldByName("LastschriftArt").asInteger();
    r.SammelAbbuchung = a.fieldByName("SammelAbbuchung").asBoolean();
    r.SammelAbbuchungListe = a.fieldByName("SammelAbbuchungListe").asBoolean();
    if (!konten_)
        return r;
    db::Table& b = *konten_;
    b.setRange({id}, {id});
    for (b.first(); !b.eof(); b.next()) {
        BankKonto k;
        k.ID = b.fieldByName("ID").asInteger();
        k.BankArtIDa = text(b, "BankArtIDa");
        k.Empfaenger = text(b, "Empfaenger");
        k.Bank = text(b, "Bank");
        k.KontoNr = text(b, "KontoNr");
        k.Blz = text(b, "Blz");
        k.IBAN = text(b, "IBAN");
        // Only the value 1 makes an account active; other numbers count as inactive.
        k.AktivLastschrift = b.fieldByName("AktivLastschrift").asInteger() == 1;
        k.AktivUeberweisung = b.fieldByName("AktivUeberweisung").asInteger() == 1;
        r.konten.push_back(std::move(k));
    }
    return r;
}

// Remembers the last address, so a run with several items in a row for one address reads it once.
// An address that was not found is searched again on each call. The pointer refers to the reader's
// own copy, which the next call with another ID replaces.
const BankAdresse* BankAdressenLeser::imLauf(int id) {
    if (id != letzteId_ || !letzte_) {
        letzteId_ = id;
        letzte_ = lesen(id);
    }
    return letzte_ ? &*letzte_ : nullptr;
}

QString AdresseFehltText(int adresseId) {
    return QStringLiteral("Adresse Nummer ") + QString::number(adresseId) +
           QStringLiteral(" nicht gefunden!");
}

// Creates a reader for a single lookup; repeated lookups are better served by one reader and
// `imLauf`.
std::optional<BankAdresse> BankAdresseLesen(TDatenModul& dm, int id) {
    return BankAdressenLeser(dm).lesen(id);
}

void MeldeBankverbindungFehler(const EinzugAnfrage& a, const QString& text) {
    // The pieces form one sentence, so `Kontext` has to end with a blank as "zur Adresse " does,
    // and `text` must be a predicate: "Die zur Adresse hinterlegte Bankverbindung hat keine
    // Kontonummer!"
    const QString wo = a.BankverbindungID >= 1 ? a.Kontext : QStringLiteral("zur Adresse ");
    ui::showError(QStringLiteral("Die ") + wo + QStringLiteral("hinterlegte Bankverbindung ") +
                  text + QLatin1Char('!'));
}

void AbortWithOPError(BankLauf& lauf, int opId, const QString& text, int code) {
    // An empty text stops the run without a message, for example when the user has already seen
    // one.
    if (!text.isEmpty())
        ui::showError(QStringLiteral("Fehler in OP-Nummer: ") + QString::number(opId) +
                      QStringLiteral("!\r") + text);
    lauf.stop(code);
}

void AbortWithZahlungError(BankLauf& lauf, int zahlungId, const QString& text, int code) {
    if (!text.isEmpty())
        ui::showError(QStringLiteral("Fehler in Zahlung-Nummer: ") + QString::number(zahlungId) +
                      QStringLiteral("!\r") + text);
    lauf.stop(code);
}

QString UngueltigeBankverbindung(const QString& blz, const QString& kontoNr) {
    // Blanks are ignored, so "123 456 78" passes as eight digits. Only the form is checked, not
    // whether the bank or account exists. The result is a sentence fragment that callers complete;
    // empty means valid.
    if (!nurZiffern(ohneBlanks(blz), 8, 8))
        return QStringLiteral("hat eine ungültige Bankleitzahl");
    if (!nurZiffern(ohneBlanks(kontoNr), 1, 10))
        return QStringLiteral("hat eine ungültige Kontonummer");
    return {};
}

bool CheckFirmenBank(const QString& blz, const QString& kontoNr) {
    const QString ungueltig = UngueltigeBankverbindung(blz, kontoNr);
    if (ungueltig.isEmpty())
        return true;
    ui::showError(QStringLiteral("Die gewählte Firmen-Bank ") + ungueltig + QLatin1Char('!'));
    return false;
}

bool CheckBankverbindungFelder(const BankKonto& konto, const EinzugAnfrage& a, BankLauf& lauf) {
    if (!a.Kreditkarte)
        return kontoVollstaendig(konto.Empfaenger, konto.KontoNr, konto.Blz, a);
    // A card is stored in the account's fields: `Bank` holds the card number, `Blz` the CVC number
    // and `KontoNr` the validity. Unlike for an account, all gaps are collected into one message,
    // and the run is stopped with code 98.
    QStringList fehlen;
    if (konto.Bank.isEmpty())
        fehlen << QStringLiteral("Kartennummer");
    if (konto.Blz.isEmpty())
        fehlen << QStringLiteral("CVC-Nummer");
    if (konto.KontoNr.isEmpty())
        fehlen << QStringLiteral("Gültigkeit");
    if (fehlen.isEmpty())
        return true;
    AbortWithOPError(lauf, a.OPID,
                     QStringLiteral("Bei der hinterlegten Kreditkarte zu OP-Nummer ") +
                         QString::number(a.OPID) + QStringLiteral(" fehlen: ") +
                         fehlen.join(QStringLiteral(", ")) + QLatin1Char('!'),
                     98);
    return false;
}

std::optional<BankKonto> CheckEinzugBankverbindung(const BankAdresse& adresse,
                                                   const EinzugAnfrage& a, BankLauf& lauf) {
    // An account named by the request is binding. If it is missing, of the wrong kind or
    // incomplete, no other account is tried.
    if (a.BankverbindungID >= 1) {
        for (const BankKonto& k : adresse.konten) {
            if (k.ID != a.BankverbindungID)
                continue;
            if (k.istKarte() != a.Kreditkarte) {
                MeldeBankverbindungFehler(a, a.Kreditkarte
                                                 ? QStringLiteral("ist keine Kreditkarte")
                                                 : QStringLiteral("ist eine Kreditkarte"));
                // Sets the code directly and does not call `stop`, unlike the card check with its
                // missing fields.
                lauf.Fehlercode = 10;
                return std::nullopt;
            }
            return CheckBankverbindungFelder(k, a, lauf) ? std::optional<BankKonto>(k)
                                                         : std::nullopt;
        }
        MeldeBankverbindungFehler(a, QStringLiteral("wurde nicht gefunden"));
        return std::nullopt;
    }
    // The first account of the right kind that is active for the direction decides. If its fields
    // turn out incomplete, the result is empty and later accounts are not tried.
    if (a.MultiBank) {
        const bool lastschrift = a.OPArt == u'O';
        for (const BankKonto& k : adresse.konten) {
            if (k.istKarte() == a.Kreditkarte &&
                (lastschrift ? k.AktivLastschrift : k.AktivUeberweisung))
                return CheckBankverbindungFelder(k, a, lauf) ? std::optional<BankKonto>(k)
                                                             : std::nullopt;
        }
        ui::showError(
            QStringLiteral("Bei der Adresse wurde keine verwendbare Bankverbindung gefunden!"));
        return std::nullopt;
    }
    if (!kontoVollstaendig(adresse.KontoInhaber, adresse.KontoNr, adresse.Blz, a))
        return std::nullopt;
    // The address's own bank fields are turned into an account; its ID and the fields not set here
    // keep their defaults.
    BankKonto eigen;
    eigen.Empfaenger = adresse.KontoInhaber;
    eigen.KontoNr = adresse.KontoNr;
    eigen.Blz = adresse.Blz;
    return eigen;
}

}  // namespace vx::accounting::banking
