/*
 * One test, whether the trimmed kind is exactly "KK", sets all labels and the holder flag; an
 * empty or unknown kind is shown as a bank account.
 */
#include "accounting/payments/BankArtFelder.h"

namespace vx::accounting::payments {

BankArtFelder bankArtFelder(const QString& bankArtIDa) {
    BankArtFelder f;
    f.karte = bankArtIDa.trimmed() == u"KK";
    f.kontoinhaber = !f.karte;
    f.bank = f.karte ? QStringLiteral("Kartennummer") : QStringLiteral("Bank");
    f.kontoNr = f.karte ? QStringLiteral("gültig bis") : QStringLiteral("Konto-Nr");
    f.blz = f.karte ? QStringLiteral("CVC-Nummer") : QStringLiteral("Blz");
    return f;
}

}  // namespace vx::accounting::payments
