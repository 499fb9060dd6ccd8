#pragma once

namespace vx::bench {

// The default invoice of one page and of twenty, on a program folder of its own.
void registerPrintFormCases();
// Builds the folder, both invoices and the page models the twins paint.
void preparePrintFormData();

}  // namespace vx::bench
