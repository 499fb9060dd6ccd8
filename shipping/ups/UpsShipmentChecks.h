#pragma once

#include "shipping/ups/UpsExportLine.h"

#include <QString>
#include <optional>

namespace vx::shipping::ups {

// A failed check: the message and the edit that gets the focus.
struct UpsCheckFailure {
    QString control;
    QString message;
};

// The checks of the first (or only) parcel, in the order the user meets them.
std::optional<UpsCheckFailure> CheckUpsShipment(const UpsShipment& s, const QString& gewicht,
                                                const QString& anzahl, const QString& homeCountry,
                                                bool strasseVersand);

// A follow-up parcel's weight: a number above 0 with an optional decimal comma, nothing else that
// could break the carrier's line.
std::optional<UpsCheckFailure> CheckUpsFollowUpWeight(const QString& gewicht);

// The whole number of an edit's text; 0 when it is not one.
int UpsWholeNumber(const QString& text);

}  // namespace vx::shipping::ups
