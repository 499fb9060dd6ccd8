#pragma once

#include "addresses/belege/forms/BelegePage.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

class ArticleRules;
class PositionenExport;
struct PositionenSeite;

// The pages "Beleg-Positionen" and "Lose" of the article list, built into each new list; the record
// filter's state and the export come from the running program (nullptr: not there, the export
// button stays disabled).
struct PositionenSeiteDienste {
    std::function<PositionenSeite*()> zustand;
    std::function<PositionenExport*()> export_;
    // The remembered article of the run ("Artikel merken"); nullptr: the items stay disabled.
    std::function<QString*()> gemerkterArtikel;
    // The document list and editor; unset: a position's document is neither shown nor reached.
    addresses::BelegZugang belegZugang;
    // The article rules of the run, for the batch page; nullptr: no batch page.
    std::function<ArticleRules*()> regeln;
    // Asks for a batch number ("Artikel-Los suchen ..."); nullopt: cancelled. Unset: the search
    // item stays disabled.
    std::function<std::optional<int>(QWidget* parent)> losNummerFragen;
};
void registerPositionenSeite(ui::Catalogue& catalogue, PositionenSeiteDienste dienste);

}  // namespace vx::articles
