#pragma once

namespace vx::bench {

// The document rules' cases, on a program folder of their own with the client open.
void registerDocumentCases();
// Builds that folder and its documents.
void prepareDocumentData();

}  // namespace vx::bench
