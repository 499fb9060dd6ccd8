#pragma once

#include "accounting/records/OPSpeichern.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vx::accounting::records {

// A failed entry check of a typed-in payable: the text (without its "!") and the form's
// control that gets the focus (empty: none).
struct EingabeFehler {
    QString text;
    QString control;
};

// The split lines of a typed-in payable rounded to `stellen` decimals, lines whose net and VAT
// are both below 0.001 emptied, the rest compacted; FiBuSplitt counts them.
void splittBereinigen(OPWerte& op, int stellen);

// The entry checks of a typed-in payable in their order; the first that fails. `neu`: the
// record is being inserted; `zahlBedE`: an incoming invoice needs a payment term.
std::optional<EingabeFehler> eingabePruefen(const OPWerte& op, bool neu, const QDate& heute,
                                            bool zahlBedE);

// Whether the document date lies more than half a year (180 days as months) before today.
bool halbesJahrZurueck(const QDate& belegDatum, const QDate& heute);

// Whether the split lines' net and VAT amounts add up to something other than the amount.
bool summeWeichtAb(const OPWerte& op);

}  // namespace vx::accounting::records
