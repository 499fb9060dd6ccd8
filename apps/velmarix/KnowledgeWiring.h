#pragma once

#include <memory>

class TDatenModul;

namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// The knowledge base while the returned object lives: its module, made only while it is used
// and freed after, kept from deleting entries with archived files, and job 123, the rebuild of
// its keyword index.
std::shared_ptr<void> installKnowledgeWiring(TDatenModul& dm);

// Once, at registration: the maintenance item that rebuilds the keyword index after asking.
void registerKnowledgeParts(ui::Catalogue& c);

}  // namespace vx::app
