#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::shell {

// Owner kinds of language texts.
inline constexpr int kSpracheArtikel = 20;
inline constexpr int kSpracheAnrede = 51;
inline constexpr int kSprachePreiseinheit = 73;
inline constexpr int kSpracheTextbaustein = 250;
inline constexpr int kSpracheFormularTextbaustein = 251;

// "Artikel", "Anredeform", ... or "unbekannt".
QString SprachTabelleName(int art);
// The client a kind keeps its texts under: the article client for articles and price units,
// else 0.
int sprachMandantID(int art);

// The text of owner (`art`, `ida`) in `sprache`, and its quantity unit when one is kept. Only
// with the language switch and a language given; a missing text is reported when `meldung`.
bool GetSprachText(db::Table& sprachen, int art, const QString& ida, bool meldung, QString& text,
                   QString& einheit, const QString& sprache);

// Moves every text of (client 0, `art`, `altIDa`) to `neuIDa` (after an owner's key changed).
void SprachTexteUmschluesseln(db::Table& sprachen, int art, const QString& altIDa,
                              const QString& neuIDa);

}  // namespace vx::shell
