#pragma once

#include <functional>

class TFormBeleg;

namespace vx::documents {
class DocumentModule;
}

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

// The document editor in the window catalogue and as the single editor of the run, created at
// the start over the rules the program installed and handed to the document list. `installed`
// gives those rules; without them (a tool on a sample database) the catalogue's window brings
// its own.
void registerDocumentEditor(ui::Catalogue& catalogue,
                            std::function<documents::DocumentModule*()> installed = {});

// The editor the start created; nullptr before or without it.
TFormBeleg* formBeleg();

}  // namespace vx::beleg
