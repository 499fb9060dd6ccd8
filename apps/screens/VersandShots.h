#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The carriers' windows on sample parcels: the DPD senders, parcel list (sender's day and an
// address), capture, order import, country mapping, sender choice and address list; the UPS
// shipment dialog in both weight modes and the UPS parcel list.
void addVersandShots(ui::Catalogue& c);

}  // namespace vx::screens
