#pragma once

#include <functional>

namespace vx::documents {
class DocumentModule;
}

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

// The document editor in the window catalogue. `installed` gives the document rules the
// program installed; without them (a tool on a sample database) the window brings its own.
void registerDocumentEditor(ui::Catalogue& catalogue,
                            std::function<documents::DocumentModule*()> installed = {});

}  // namespace vx::beleg
