/*
 * Turns the numeric codes of a phone index entry into the words shown to the user, without reading
 * a table.
 */
#include "addresses/IndexTexts.h"

#include "addresses/PhoneNumbers.h"

#include <array>

namespace vx::addresses {

QString telefonTypText(int typ) {
    static const std::array<const char*, 6> texts{"Telefon", "Fax",    "Mobil",
                                                  "Zusatz",  "privat", "privat Mobil"};
    // The codes count from 1 and the array from 0: 1 gives "Telefon", 6 gives "privat Mobil",
    // while 0 and 7 give an empty text.
    return typ >= 1 && typ <= 6 ? QString::fromLatin1(texts[size_t(typ - 1)]) : QString();
}

QString telefonVorkommen(int tableNr, int mandantId, int id, int adressMandantId) {
    QString out;
    // Address 1000 of client 2, seen from client 1, reads "Mandant 2, Adresse 1000". An unknown
    // table number leaves just the record number after any client part.
    if (tableNr != TelefonMitarbeiter && mandantId != adressMandantId)
        out = QStringLiteral("Mandant ") + QString::number(mandantId) + QStringLiteral(", ");
    switch (tableNr) {
        case TelefonMitarbeiter:
            out += QStringLiteral("Mitarbeiter ");
            break;
        case TelefonAdresse:
            out += QStringLiteral("Adresse ");
            break;
        case TelefonAnsprechpartner:
            out += QStringLiteral("Ansprechpartner ");
            break;
        case TelefonZusatzadresse:
            out += QStringLiteral("Zusatzadresse ");
            break;
        default:
            break;
    }
    return out + QString::number(id);
}

}  // namespace vx::addresses
