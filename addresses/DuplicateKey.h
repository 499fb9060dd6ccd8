#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The key under which two entries of one address are found as duplicates: the postcode as
// stored, the first five letters or digits of town and street, with `mitHausNr` the house
// number (the first run of digits in the street), all in upper case and cut to the 20
// characters of DoppeltIndex.
QString doppeltSchluessel(const QString& plz, const QString& ort, const QString& strasse,
                          bool mitHausNr);
// The same for the address record the table stands on.
QString AdresseDoppeltSchluessel(db::Table& adresse, bool mitHausNr);

}  // namespace vx::addresses
