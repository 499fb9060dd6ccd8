#pragma once

#include <QString>

namespace vx::accounting::payments {

// What the edit panel of a bank connection shows for its bank kind: a credit card ("KK") keeps
// its number in `Bank`, its validity in `KontoNr` and its check code in `Blz`, and has no holder,
// BIC or IBAN.
struct BankArtFelder {
    bool karte = false;
    QString bank, kontoNr, blz;  // the labels of the three fields
    bool kontoinhaber = true;    // holder, BIC and IBAN shown
};

BankArtFelder bankArtFelder(const QString& bankArtIDa);

}  // namespace vx::accounting::payments
