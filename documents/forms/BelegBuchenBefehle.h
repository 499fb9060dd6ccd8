#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::documents {

class DocumentModule;

// The document list's book and cancel commands on its current document, with the services of
// the documents module `installed` names; without one they refuse, saying why.
void registerBookingCommands(ui::Catalogue& catalogue, std::function<DocumentModule*()> installed);

}  // namespace vx::documents
