#pragma once

#include <QString>

class QWidget;

namespace vx::articles {

class SetRules;

// Shows the element list of the set ElementeZuArtikelIDa modally under `caption`.
void BaugruppenBearbeiten(SetRules& rules, const QString& caption, QWidget* parent = nullptr);

}  // namespace vx::articles
