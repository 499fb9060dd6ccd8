#pragma once

#include "accounting/fibu/FibuSatzKontext.h"

#include <QString>

namespace vx::accounting::fibu {

// The master records of address `adresseId` booked on `konto`: the DATEV line (format 1) into
// `satz1`, or the Varial account record into `satz1` and its address record into `satz2`
// (format 3). An address without an account of its side gives true and empty records; one
// booked on another account (a collective account) gives no DATEV line and no account record.
// False: address not found (its box shown) or a format without master records.
bool GetFibuAdresse(FibuSatzKontext& k, QString& satz1, QString& satz2, bool kreditor, int konto,
                    int adresseId);

}  // namespace vx::accounting::fibu
