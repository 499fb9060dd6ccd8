#pragma once

#include "shipping/ups/UpsExportLine.h"

#include <QString>
#include <functional>

namespace vx::shipping::ups {

// What the shipment dialog starts with: the recipient and shipment, the first weight and the
// parcel count as texts, the home country's code.
struct UpsVersandVorgabe {
    UpsShipment shipment;
    QString gewicht, anzahl = QStringLiteral("1");
    QString homeCountry;
};

// What a UPS shipment capture needs of the window layer; the program fills it. Empty: no
// shipment is captured.
struct UpsVersandPorts {
    // The shipment dialog on `vorgabe` (the shipper number is the firm's); whether a line went
    // to the exchange file.
    std::function<bool(const UpsVersandVorgabe& vorgabe)> versandErfassen;
};

UpsVersandPorts& upsVersandPorts();

}  // namespace vx::shipping::ups
