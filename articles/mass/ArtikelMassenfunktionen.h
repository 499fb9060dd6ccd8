#pragma once

#include "articles/mass/ArtikelPreisBerechnung.h"

#include <memory>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
}
namespace vx::db {
class Table;
}

namespace vx::articles {

class SetElements;

// What the article list's mass functions share for the program run: the sales-price calculator
// on the article cursor with the options of its last run, and the jobs that work through the list.
class ArtikelMassenfunktionen {
public:
    ArtikelMassenfunktionen(TDatenModul& dm, SetElements& elemente);
    ~ArtikelMassenfunktionen();
    ArtikelMassenfunktionen(const ArtikelMassenfunktionen&) = delete;
    ArtikelMassenfunktionen& operator=(const ArtikelMassenfunktionen&) = delete;

    TDatenModul& dataModule() const { return dm_; }
    ArtikelPreisRechner& preise() { return preise_; }
    // A cursor of its own on the price-finding schemes.
    db::Table& schemen();

    bool registerJobs(batch::ActionRegistry& registry);
    void removeJobs(batch::ActionRegistry& registry);

private:
    TDatenModul& dm_;
    ArtikelPreisRechner preise_;
    std::unique_ptr<db::Table> schemen_;
};

}  // namespace vx::articles
