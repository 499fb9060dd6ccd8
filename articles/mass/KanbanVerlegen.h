#pragma once

#include <QString>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// "Bedarf verlegen zu Artikel ...": after two questions, every pure demand record (KeinBestand 1)
// of article `s` in `lagerArtikel`, which the caller ranges to `s`, goes to the remembered
// article `t`, each logged with its place, demand and stock kept; the stock records stay. A
// failure stops the move where it stands; what was moved before stays moved. A move that found
// nothing leaves no log.
void KanbanBedarfVerlegen(TDatenModul& dm, db::Table& lagerArtikel, const QString& s,
                          const QString& t);

}  // namespace vx::articles
