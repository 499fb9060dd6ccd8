#pragma once

#include <functional>
#include <memory>

class TFormBeleg;

namespace vx::documents {
class DocumentModule;
class DruckDienst;
}  // namespace vx::documents

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

class DruckMotor;

// The document editor in the window catalogue and as the single editor of the run, created
// over the rules the program installed (once a client's tables are open) and handed to the
// document list. `installed`
// gives those rules; without them (a tool on a sample database) the catalogue's window brings
// its own. `motor` gives the print engine the editor's output runs on.
void registerDocumentEditor(ui::Catalogue& catalogue,
                            std::function<documents::DocumentModule*()> installed = {},
                            std::function<DruckMotor*()> motor = {});

// The output of the single editor of the run as booking, the document list and its group print
// reach it; before or without the editor nothing is output.
std::unique_ptr<documents::DruckDienst> makeEditorDruckDienst();

// Run on every editor window when it is made: the parts of other subsystems attach to it.
void addEditorExtension(std::function<void(TFormBeleg&)> extension);

// The editor the start created; nullptr before or without it.
TFormBeleg* formBeleg();
// Lets go of that editor and takes it from the document list, before the rules it works on go.
void releaseDocumentEditor();
// Puts that editor into document (1) or contract (2) mode.
void belegModusSetzen(int modus);

}  // namespace vx::beleg
