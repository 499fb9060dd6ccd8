#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::stock {

class TDatenModulLager;

// The stock line of an article for the document editor: its stock over all places, its demand
// (and stocking where they differ) and the open order quantity of the other documents (group
// `gruppe` and document `beleg` left out), numbers with the client's quantity decimals. The
// line is kept until the article's place rows change. nullopt when the positions cannot be read.
std::optional<QString> BuildLagerInfo(TDatenModulLager& m, const QString& artikel, int gruppe,
                                      int beleg);

// The places of the article (TLagerArtikel on it) and its open order positions in other
// documents (the module's document positions on them) while `zeigen` shows them; the views
// are as before afterwards. Nothing without an article or when the positions cannot be read.
void ShowArtikelAuftraege(TDatenModulLager& m, const QString& artikel, int gruppe, int beleg,
                          const std::function<void()>& zeigen);

}  // namespace vx::stock
