#pragma once

namespace vx::bench {

// The knowledge base of 20,000 entries with eight keywords each: the keyword index rebuilt by
// job 123 against prepared inserts in one transaction.
void registerKnowledgeCases();
void prepareKnowledgeData();

}  // namespace vx::bench
