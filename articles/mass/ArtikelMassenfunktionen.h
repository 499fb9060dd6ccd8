#pragma once

#include "articles/mass/ArtikelPreisBerechnung.h"

#include <QStringList>
#include <memory>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
}
namespace vx::db {
class Table;
}

namespace vx::articles {

class ArticleRules;

// What the article list's mass functions share for the program run: the sales-price calculator
// on the article cursor with the options of its last run, and the jobs that work through the list.
class ArtikelMassenfunktionen {
public:
    explicit ArtikelMassenfunktionen(ArticleRules& rules);
    ~ArtikelMassenfunktionen();
    ArtikelMassenfunktionen(const ArtikelMassenfunktionen&) = delete;
    ArtikelMassenfunktionen& operator=(const ArtikelMassenfunktionen&) = delete;

    TDatenModul& dataModule() const { return dm_; }
    ArtikelPreisRechner& preise() { return preise_; }
    // A cursor of its own on the price-finding schemes.
    db::Table& schemen();

    // The lines the field change writes ("Feld = Inhalt"), set before it runs.
    QStringList feldAenderungen;

    bool registerJobs(batch::ActionRegistry& registry);
    void removeJobs(batch::ActionRegistry& registry);

private:
    TDatenModul& dm_;
    ArticleRules& rules_;
    ArtikelPreisRechner preise_;
    std::unique_ptr<db::Table> schemen_;
};

}  // namespace vx::articles
