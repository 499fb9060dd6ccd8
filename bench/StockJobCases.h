#pragma once

namespace vx::bench {

// The reservation check and the customers' turnover check over 20,000 documents with 100,000
// positions, and the re-booking of the year's article statistics, each against plain SQLite
// aggregate statements in one transaction.
void registerStockJobCases();
void prepareStockJobData();

}  // namespace vx::bench
