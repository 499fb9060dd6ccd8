#pragma once

namespace vx::bench {

// The take-over's cases, on a program folder of their own with the client open.
void registerUebernahmeCases();
// Builds that folder and the order the cases take over.
void prepareUebernahmeData();

}  // namespace vx::bench
