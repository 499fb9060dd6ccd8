#pragma once

#include "shipping/ups/UpsExportLine.h"

#include <QString>
#include <functional>

namespace vx::shipping::ups {

// What a UPS shipment capture needs of the window layer; the program fills it. Empty: no
// shipment is captured.
struct UpsVersandPorts {
    // The shipment dialog on the recipient `preset` filled in (the shipper number is the
    // firm's), the home country's code given; whether a line went to the exchange file.
    std::function<bool(const UpsShipment& preset, const QString& homeCountry)> versandErfassen;
};

UpsVersandPorts& upsVersandPorts();

}  // namespace vx::shipping::ups
