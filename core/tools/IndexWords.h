#pragma once

#include <QStringList>

namespace vx::core {

// The words of a text for a word index, in order: every run of word characters (0-9, A-Z, a-z
// and the Latin-1 characters from U+00C0 to U+00FF), each cut to `maxLength` characters (the
// size of the index's Suchtext). Every other character separates words; repeated words give
// repeated entries.
QStringList IndexWorte(const QString& text, int maxLength = 20);

}  // namespace vx::core
