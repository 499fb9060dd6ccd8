#pragma once

namespace vx::printforms {

class DocumentPrinting;

// The main window's items for a print job a run held open, and the end of the program.

// "Job ausdrucken": the held job goes to its printer.
void PrintHeldJob(DocumentPrinting& printing);
// "Job abbrechen": the held job is dropped once the user confirms; false when it stays.
bool DiscardHeldJob(DocumentPrinting& printing);
// Before the engine goes (the program ends, the client changes): a held job is dropped only
// when the user confirms, else printed; it is never lost without a word.
void EndHeldJobBeforeClosing(DocumentPrinting& printing);

}  // namespace vx::printforms
