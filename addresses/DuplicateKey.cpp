/*
 * Builds the comparison key for duplicate entries from postcode, town and street, either from
 * plain texts or from the fields of an address record.
 */
#include "addresses/DuplicateKey.h"

#include "core/records/UtilityRoutines.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

namespace {

constexpr int kKeySize = 20;

}  // namespace

// Postcode 12345, town Berlin and street "Hauptstr. 12" give 12345BERLIHAUPT, and
// 12345BERLIHAUPT12 with the house number.
QString doppeltSchluessel(const QString& plz, const QString& ort, const QString& strasse,
                          bool mitHausNr) {
    QString key = plz + core::PlzBereinigen(ort) + core::PlzBereinigen(strasse);
    if (mitHausNr)
        key += core::FirstDigitRun(strasse);
    // Character by character: "ß" stays one character instead of becoming "SS".
    for (QChar& c : key)
        c = c.toUpper();
    // The house number stands last, so it is the first part to be cut when a postcode is long.
    return key.left(kKeySize);
}

QString AdresseDoppeltSchluessel(db::Table& adresse, bool mitHausNr) {
    const auto text = [&adresse](const char* name) {
        return adresse.fieldByName(QString::fromLatin1(name)).asString();
    };
    return doppeltSchluessel(text("Plz"), text("Ort"), text("Strasse"), mitHausNr);
}

}  // namespace vx::addresses
