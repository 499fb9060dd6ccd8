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
    // Whether shipping mails are offered (the mail option is on).
    std::function<bool()> mailAngeboten;
    // The direct mail of a parcel's document `gruppe`/`belegId` to its address and contact, the
    // document list switched to it when `listeWechseln`; false after the message when the
    // document is missing.
    std::function<bool(int gruppe, int belegId, bool listeWechseln)> belegMail;
};

UpsVersandPorts& upsVersandPorts();

}  // namespace vx::shipping::ups
