#pragma once

#include "addresses/AddressPrinting.h"

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// The knowledge base while the returned object lives: its module, made only while it is used
// and freed after, kept from deleting entries with archived files, and job 123, the rebuild of
// its keyword index.
std::shared_ptr<void> installKnowledgeWiring(TDatenModul& dm);

// Once, at registration: the maintenance item that rebuilds the keyword index after asking, and
// the window printing through `drucken`.
void registerKnowledgeParts(ui::Catalogue& c, addresses::AddressPrinting drucken);

// The entries of the knowledge-base window while it shows, for the print forms of table 74.
db::Table* knowledgeTable(const QString& component);

}  // namespace vx::app
