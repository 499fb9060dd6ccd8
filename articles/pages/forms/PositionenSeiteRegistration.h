#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

class PositionenExport;
struct PositionenSeite;

// The page "Beleg-Positionen" of the article list, built into each new list; the record
// filter's state and the export come from the running program (nullptr: not there, the export
// button stays disabled).
struct PositionenSeiteDienste {
    std::function<PositionenSeite*()> zustand;
    std::function<PositionenExport*()> export_;
};
void registerPositionenSeite(ui::Catalogue& catalogue, PositionenSeiteDienste dienste);

}  // namespace vx::articles
