#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vx::ui {
class Catalogue;
}

namespace vx::articles {

class SetRules;

// Shows the element list of the set ElementeZuArtikelIDa modally under `caption`.
void BaugruppenBearbeiten(SetRules& rules, const QString& caption, QWidget* parent = nullptr);

// The element list and the element dialog, on the set rules the program installed (nullptr:
// the windows are not built).
void registerSetWindows(ui::Catalogue& c, std::function<SetRules*()> rules);

}  // namespace vx::articles
