#pragma once

#include "shipping/ups/UpsExportFile.h"
#include "shipping/ups/UpsShipmentChecks.h"

#include <QString>
#include <optional>

namespace vx::shipping::ups {

// What the shipment dialog does after OK.
enum class UpsStep {
    Stay,        // a check failed or the line was not written: `focus` names the edit
    NextParcel,  // the follow-up weight of parcel `paketNr()` is asked for
    Close        // every parcel was written
};

// The shipment dialog's OK without its widgets: the checks, one line per parcel with its
// suffix, the follow-up parcels and the exported flag. Messages go through the dialog service.
class UpsParcelLoop {
public:
    UpsParcelLoop(UpsExportFile& file, UpsSender sender, UpsCsv csv, bool strasseVersand)
        : file_(file), sender_(std::move(sender)), csv_(csv), strasseVersand_(strasseVersand) {}

    // OK with the edits' texts; `gewicht2` is read only for follow-up parcels.
    UpsStep confirm(const UpsShipment& s, const QString& gewicht, const QString& anzahl,
                    const QString& gewicht2);

    bool followUp() const { return paketNr_ > 1; }
    int paketNr() const { return paketNr_; }
    int anzahl() const { return anzahl_; }
    bool exported() const { return exported_; }
    QString focus() const { return focus_; }

private:
    bool write(const UpsShipment& s, const QString& suffix, const QString& weight);

    UpsExportFile& file_;
    UpsSender sender_;
    UpsCsv csv_;
    bool strasseVersand_;
    int anzahl_ = 0;
    int paketNr_ = 1;
    bool exported_ = false;
    QString focus_;
};

// A framed scan the dialog acts on, after prefix and end were cut off.
struct UpsScanCommand {
    enum Kind { Keiner, Anzahl, Gewicht, Ok, Abbrechen } kind = Keiner;
    QString value;
};
UpsScanCommand DecodeUpsScan(const QString& code, QChar commandChar);

}  // namespace vx::shipping::ups
