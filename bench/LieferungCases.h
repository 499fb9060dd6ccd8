#pragma once

namespace vx::bench {

// The invoice of a delivery note, on a program folder of its own with the client open.
void registerLieferungCases();
// Builds that folder and the delivery note the cases invoice.
void prepareLieferungData();

}  // namespace vx::bench
