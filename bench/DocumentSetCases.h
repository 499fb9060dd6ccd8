#pragma once

namespace vx::bench {

// The assemblies check of the document positions (job 117) over 300,000 positions of unbooked
// delivery notes, 1 % of whose set heads lack their elements, against a plain-SQLite twin.
void registerDocumentSetCases();
void prepareDocumentSetData();

}  // namespace vx::bench
