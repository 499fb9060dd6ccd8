#pragma once

#include <QStringList>

namespace vx::addresses {

// The entries of a name text in the address word index, in order: every run of word
// characters (0-9, A-Z, a-z and the Latin-1 characters from U+00C0 to U+00FF), without the
// company forms "GMBH", "CO" and "KG", each cut to the 20 characters of Suchtext. Repeated
// words give repeated entries.
QStringList AdressenIndexWorte(const QString& text);

}  // namespace vx::addresses
