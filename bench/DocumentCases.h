#pragma once

namespace vx::bench {

class BenchClient;

// The document rules' cases, on a program folder of their own with the client open.
void registerDocumentCases();
// Builds that folder and its documents.
void prepareDocumentData();
// The client those cases work on, for the other cases of the suite.
BenchClient& documentClient();

}  // namespace vx::bench
