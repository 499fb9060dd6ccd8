#pragma once

#include <QString>

namespace vx::shipping::dpd {

// The carrier's check character of a text (upper case is what counts): "0"-"9" or "A"-"Z".
QChar CheckCharacter(const QString& text);

// The service code at a position of every service choice box (0..6); empty for another index.
QString ServiceCodeOfIndex(int index);
// The text a service is offered by at a position of the choice boxes; empty for another index.
QString ServiceTextOfIndex(int index);
// The position of a service code in the choice boxes, -1 for an unknown code.
int ServiceIndexOfCode(const QString& code);

// Whether a route's service list ("S101179S350": single codes and ranges, each after an "S")
// serves `code`. An empty list serves nothing.
bool ServiceListHolds(const QString& serviceCodes, const QString& code);

// Whether a route limited to the depot groups in `routingPlaces` ("G0001G0002...") takes parcels
// of a sending depot in `groupId` (four-character groups, one every five characters). An empty
// group holds everywhere, a one-character group nowhere.
bool PlaceListHolds(const QString& routingPlaces, const QString& groupId);

// What a parcel's label carries to identify and sort it.
struct ParcelBarcode {
    QString barcode;    // "%" + the coded line
    QString plainText;  // the coded line + its check character
    QChar parcelCheck;  // check character of depot + parcel number
};

ParcelBarcode BarcodeOf(const QString& plz, const QString& depot, const QString& paketNummer,
                        const QString& serviceCode, const QString& isoNumCountryCode);

}  // namespace vx::shipping::dpd
