#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::printforms {

// A category's Preference by its number; nullopt when the category does not exist.
using CategoryPreference = std::function<std::optional<int>(int category)>;

// Whether category path A ("1,5,9", root first) ranks above path B: the two paths are cut
// to the same depth and walked up to their common part; the categories just below it compare
// by their Preference. nullopt with `error` set when a path holds no number.
std::optional<bool> HoeherePrioritaet(QString pathA, QString pathB, int depthA, int depthB,
                                      const CategoryPreference& preference, QString* error);

}  // namespace vx::printforms
