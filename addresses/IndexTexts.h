#pragma once

#include <QString>

namespace vx::addresses {

// The kind of a phone index entry by its Typ: "Telefon", "Fax", "Mobil", "Zusatz", "privat",
// "privat Mobil"; empty for another.
QString telefonTypText(int typ);
// Where a phone index entry comes from ("Adresse 1000"), with "Mandant n, " first for an owner
// of another client than `adressMandantId` (employees belong to no client).
QString telefonVorkommen(int tableNr, int mandantId, int id, int adressMandantId);

}  // namespace vx::addresses
