/*
 * Supplies the senders a shipment can go out with and the sort orders of the address list. The
 * senders are walked from a table; the sort orders are fixed, and the kind of each steers how
 * AddressSearchKey turns typed text into index values.
 */
#include "shipping/dpd/ShippingChoices.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::shipping::dpd {

QString TooManySendersText() {
    return QStringLiteral("FEHLER: Maximal 10 Mandanten pro Versender!");
}

bool ClientListHolds(const QString& mandanten, int clientId) {
    const QString wanted = QString::number(clientId);
    // Whole entries are compared as text, so client 1 is not found in "11, 21".
    for (const QString& part : mandanten.split(QLatin1Char(',')))
        if (part.trimmed() == wanted)
            return true;
    return false;
}

SenderChoice ChooseSenders(db::Table& senders, int clientId) {
    SenderChoice c;
    // The caller's index is put back after the walk, but not the record position: the table stays
    // where the loop stopped.
    const QString index = senders.indexName();
    senders.setIndexName(QString());
    for (senders.first(); !senders.eof(); senders.next()) {
        // Tested before adding: ten senders fit exactly, an eleventh sets the flag and is not
        // examined for the client.
        if (int(c.entries.size()) == kMaxSenders) {
            c.tooMany = true;
            break;
        }
        const QString ida = senders.fieldByName(QStringLiteral("IDa")).asString();
        c.entries.push_back(
            {ida, ida + QStringLiteral(" - ") +
                      senders.fieldByName(QStringLiteral("Bezeichnung")).asString()});
        if (clientId > 0 &&
            ClientListHolds(senders.fieldByName(QStringLiteral("Mandanten")).asString(), clientId))
            c.preselected = int(c.entries.size()) - 1;
    }
    senders.setIndexName(index);
    return c;
}

std::span<const AddressSort> AddressSorts() {
    // Static, so the returned span stays valid after the call.
    static constexpr AddressSort kSorts[] = {
        {"Match-Code", "MatchCodeIdx", SearchKind::Text},
        {"Adreß-Nummer", "IDIdx", SearchKind::Number},
        {"Name 1", "NameIdx", SearchKind::Text},
        {"Land-Plz", "LandPlzIdx", SearchKind::CountryPostcode},
        {"Ort", "OrtIdx", SearchKind::Text},
        {"Debitoren-Konto", "DebitorenIdx", SearchKind::Number},
        {"Kreditoren-Konto", "KreditorenIdx", SearchKind::Number},
        {"Doppelt-Index", "DoppeltIdx", SearchKind::Text},
    };
    return kSorts;
}

// "80331" alone takes the client's country; "D" alone gives the country "D" and an empty postcode.
CountryPostcode SplitCountryPostcode(const QString& text, const QString& clientCountry) {
    qsizetype digit = 0;
    while (digit < text.size() && !text.at(digit).isDigit())
        ++digit;
    QString country = text.left(digit);
    country.remove(QLatin1Char('-'));
    country = country.trimmed().toUpper();
    return {country.isEmpty() ? clientCountry : country, text.mid(digit).trimmed()};
}

QVariantList AddressSearchKey(const AddressSort& sort, const QString& text,
                              const QString& clientCountry) {
    switch (sort.kind) {
        case SearchKind::Number:
            // Text that is not a number gives the key 0.
            return {text.trimmed().toInt()};
        case SearchKind::CountryPostcode: {
            const CountryPostcode c = SplitCountryPostcode(text, clientCountry);
            return {c.country, c.postcode};
        }
        case SearchKind::Text:
            break;
    }
    return {text};
}

}  // namespace vx::shipping::dpd
