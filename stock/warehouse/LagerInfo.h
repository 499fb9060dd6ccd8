#pragma once

#include <QString>
#include <optional>

namespace vx::stock {

class TDatenModulLager;

// The stock line of an article for the document editor: its stock over all places, its demand
// (and stocking where they differ) and the open order quantity of the other documents (group
// `gruppe` and document `beleg` left out), numbers with the client's quantity decimals. The
// line is kept until the article's place rows change. nullopt when the positions cannot be read.
std::optional<QString> BuildLagerInfo(TDatenModulLager& m, const QString& artikel, int gruppe,
                                      int beleg);

}  // namespace vx::stock
