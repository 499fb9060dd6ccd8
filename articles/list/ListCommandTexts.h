#pragma once

#include <QString>

namespace vx::articles {

// At most this many set elements are remembered for copying into another set.
inline constexpr int kGemerkteElementeMax = 30;

// The question before a new supplier row of an article of type `artikelTyp`; empty: the type
// is not asked about.
QString LieferantFrage(int artikelTyp);

// Why the sets of the remembered article `gemerkt` cannot be copied for the article `aktuell`;
// empty: they may be.
QString SetKopieFehler(const QString& aktuell, const QString& gemerkt);
// The question before the sets of `gemerkt` are copied for the current article.
QString SetKopieFrage(const QString& gemerkt);

// The hint of "einfügen" after `anzahl` elements were remembered.
QString GemerktHinweis(int anzahl);

// The error when the label form `key` an article names does not exist.
QString EtikettFormularFehlt(const QString& key);

}  // namespace vx::articles
