/*
 * Builds the master data records of one address for the bookkeeping export, as a DATEV line or as
 * a pair of Varial records. The address is looked up first, then the account stored for its side,
 * debtor or creditor, is compared with the booked one, and only then does the format decide what
 * is written. For Varial the values are gathered in one structure, bank details included, from
 * which both records are made. Apart from the message box for an unknown address, the outcome lies
 * in the two texts and the return value.
 */
#include "accounting/fibu/FibuAdresse.h"

#include "accounting/export/ExportFields.h"
#include "accounting/export/VarialSatz.h"
#include "accounting/fibu/FibuSatz.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NameText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"
#include "printforms/values/AddressLines.h"

#include <QStringList>

namespace vx::accounting::fibu {

namespace {

using db::Table;

QString faText(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

// Compares with '0' to '9' directly, so digits of other scripts are dropped along with blanks and
// punctuation: "123 456-7" gives "1234567".
QString ziffern(const QString& s) {
    QString z;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            z += c;
    return z;
}

// Digits as a number field, empty when there are none.
QString ziffernFeld(const QString& s, int breite) {
    const QString z = ziffern(s);
    return z.isEmpty() ? QString() : exports::PadExportNumber(z, breite);
}

// The fields are positional: the empty entries hold columns open, and removing one would shift all
// that follow. The mask is set only at both ends of the joined line; what stands between two
// fields comes from FibuFeldTrenner alone.
QString datevZeile(const FibuLauf& lauf, Table& a, const QString& konto, const QString& name) {
    const auto rein = [&lauf](const QString& s) { return FibuTextRein(lauf, s); };
    QString ust = faText(a, "UmsatzSteuerID");
    // Blanks inside the number go too, so "DE 123 456 789" is written as "DE123456789".
    ust.remove(u' ');
    const QStringList felder{konto,
                             rein(name),
                             rein(faText(a, "Name2")),
                             rein(faText(a, "MatchCode")),
                             rein(ust),
                             rein(faText(a, "Strasse")),
                             rein(faText(a, "Postfach")),
                             rein(faText(a, "Plz")),
                             rein(faText(a, "Ort")),
                             rein(faText(a, "LandIDa").left(3)),
                             {},
                             {},
                             {},
                             {},
                             faText(a, "ID"),
                             {},
                             rein(faText(a, "Telefon1")),
                             rein(faText(a, "Fax")),
                             rein(faText(a, "TelefonMobil")),
                             rein(faText(a, "EMail")),
                             rein(faText(a, "Homepage").left(60)),
                             {},
                             {},
                             {},
                             {}};
    return lauf.FibuMaske() + felder.join(lauf.FibuFeldTrenner()) + lauf.FibuMaske();
}

// The bank values of the address: its first bank account among its connections (cards and
// "PP" passed over unread), or its own fields.
void bankWerte(FibuSatzKontext& k, Table& a, exports::VarialAdressWerte& w) {
    // Stays "0" unless an account is found below; "4" marks that there is one.
    w.bankArt = QStringLiteral("0");
    const int id = a.fieldByName(QStringLiteral("ID")).asInteger();
    if (k.MultiBank) {
        // Without the table of connections the bank values stay empty; the address's own fields
        // are not used as a substitute.
        if (!k.dm.TBankverbindungen)
            return;
        const std::unique_ptr<Table> b = printforms::ownCursor(*k.dm.TBankverbindungen);
        b->setIndexName(QStringLiteral("AdresseIdx"));
        b->setRange({id}, {id});
        for (b->first(); !b->eof(); b->next()) {
            const QString art = faText(*b, "BankArtIDa");
            if (art == u"KK" || art == u"PP")
                continue;
            w.bankArt = QStringLiteral("4");
            w.bank = faText(*b, "Bank");
            w.blz = ziffernFeld(faText(*b, "Blz"), 8);
            w.kontoNr = ziffernFeld(faText(*b, "KontoNr"), 11);
            w.inhaber = faText(*b, "Empfaenger");
            w.iban = faText(*b, "IBAN").trimmed();
            break;
        }
        b->cancelRange();
        return;
    }
    w.bank = faText(a, "Bank");
    // Here the bank code decides: an address with just an IBAN keeps "0", though its IBAN is still
    // passed on. An account from the connections above gets "4" even without a bank code.
    if (!faText(a, "Blz").isEmpty()) {
        w.bankArt = QStringLiteral("4");
        w.blz = ziffernFeld(faText(a, "Blz"), 8);
    }
    w.kontoNr = ziffernFeld(faText(a, "KontoNr"), 11);
    w.inhaber = faText(a, "KontoInhaber");
    w.iban = faText(a, "IBAN").trimmed();
}

}  // namespace

bool GetFibuAdresse(FibuSatzKontext& k, QString& satz1, QString& satz2, bool kreditor, int konto,
                    int adresseId) {
    // Cleared before anything can return, so the caller never finds records of an earlier address
    // in them.
    satz1.clear();
    satz2.clear();
    const std::unique_ptr<Table> a = printforms::ownCursor(*k.dm.TAdressen);
    if (!a->locate(QStringLiteral("ID"), {adresseId})) {
        ui::showError(QStringLiteral("Fehler beim Laden der Adresse Nummer ") +
                      QString::number(adresseId) + u'!');
        return false;
    }
    const QString name1 = faText(*a, "Name1");
    // The rearranged name goes into the name field, while the Varial name1 and the salutation keep
    // working with Name1 as stored.
    const QString name = k.fibu.NameUmstellen ? core::JoinNameList(name1) : name1;
    const db::Field& kontoFeld = a->fieldByName(kreditor ? QStringLiteral("KreditorenKonto")
                                                         : QStringLiteral("DebitorenKonto"));
    // Comes before the format is looked at, so an address without an account gives true in every
    // format.
    if (kontoFeld.isNull() || kontoFeld.asInteger() == 0)
        return true;
    const int gespeichert = kontoFeld.asInteger();
    // Compares the full stored account; the shortening for Varial below must not enter into it.
    const bool gleich = gespeichert == konto;

    if (k.lauf.FibuFormat == 1) {
        if (gleich)
            satz1 = datevZeile(k.lauf, *a, QString::number(gespeichert), name);
        return true;
    }
    // Formats other than 1 and 3 end here, after the address was looked up, so an unknown address
    // shows its box for them as well.
    if (k.lauf.FibuFormat != 3)
        return false;

    exports::VarialAdressWerte w;
    w.firma = QString::number(k.FibuFirma);
    w.art = kreditor ? u'2' : u'1';
    // With the account marker on, the last digit is cut off by integer division: 100015 is written
    // as 10001.
    w.konto = QString::number(k.lauf.FibuKontoKennung ? gespeichert / 10 : gespeichert);
    w.matchCode = faText(*a, "MatchCode");
    w.name = name;
    w.name1 = name1;
    w.name2 = faText(*a, "Name2");
    w.postfachPlz = faText(*a, "PostfachPlz");
    w.postfach = faText(*a, "Postfach");
    w.strasse = faText(*a, "Strasse");
    w.plz = faText(*a, "Plz");
    w.ort = faText(*a, "Ort");
    w.postfachOrt = faText(*a, "PostfachOrt");
    // The table of salutations is optional; without it the salutation keeps its initial value.
    if (k.dm.TAnreden) {
        const std::unique_ptr<Table> anreden = printforms::ownCursor(*k.dm.TAnreden);
        w.anrede = printforms::GetBriefanrede(*anreden, name1, faText(*a, "AnredeIDa"));
    }
    w.telefon1 = faText(*a, "Telefon1");
    w.telefon2 = faText(*a, "Telefon2");
    w.fax = faText(*a, "Fax");
    const QString ust = faText(*a, "UmsatzSteuerID");
    // "DE 123 456 789" is split into the country "DE" and the number "123456789". An address
    // without a VAT number gets "**" as its country, and the number is left unset.
    if (ust.isEmpty()) {
        w.ustLand = QStringLiteral("**");
    } else {
        w.ustLand = ust.left(2);
        w.ustNummer = ziffern(ust.mid(2));
    }
    // Just creditors carry a direct debit type of their own; debtors get the same "**" filler.
    w.lastschrift = kreditor ? faText(*a, "LastschriftArt") : QStringLiteral("**");
    bankWerte(k, *a, w);
    w.email = faText(*a, "EMail");
    w.homepage = faText(*a, "Homepage");

    // On a collective account only the account record is left out; the address record below is
    // still written.
    if (gleich)
        satz1 = exports::VarialKontosatz(w);
    satz2 = exports::VarialAdresssatz(w);
    return true;
}

}  // namespace vx::accounting::fibu
