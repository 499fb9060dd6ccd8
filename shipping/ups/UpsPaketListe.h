#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace vx::shipping::ups {

// Which row actions the parcel list offers: mode 0 all parcels of the client, 1 those of one
// address, 2 those of one document.
struct UpsListAngebot {
    bool belegAnzeigen = false, zumBeleg = false, adresseAnzeigen = false, zurAdresse = false,
         buchen = false;
};
UpsListAngebot UpsListAngebotFuer(int mode);

// The window caption for the context text.
QString UpsListTitel(const QString& text);

// The completion message of a booking run with its two counters.
QString UpsBuchenFertigText(int gebucht, int bereitsGebucht);

// The carrier's tracking page of a parcel: "@" in the link replaced by the percent-encoded
// number. Nothing when the link has no "@" or is no http(s) address.
std::optional<QUrl> UpsTrackingUrl(const QString& link, const QString& nummer);

}  // namespace vx::shipping::ups
