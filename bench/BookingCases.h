#pragma once

namespace vx::bench {

// Booking a 50-position invoice and the goods issue of a 50-position delivery note, on the
// documents' client (after prepareDocumentData).
void registerBookingCases();
void prepareBookingData();

}  // namespace vx::bench
