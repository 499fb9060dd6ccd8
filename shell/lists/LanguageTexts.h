#pragma once

#include <QString>
#include <functional>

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

// "Sprachen zu Textbaustein AGB", "Sprachen zu Formular-Textbaustein AGB" for kind 251.
QString sprachenCaption(int art, const QString& ida);

// Lets `bearbeiten` (the language texts' window) edit the texts of text block (`art`, `ida`):
// meanwhile `sprachen` shows only them (client 0); afterwards it shows what it showed before,
// also when the window failed. Nothing happens without the window or while `sprachen` is closed.
void SprachenZuTextBearbeiten(db::Table& sprachen, int art, const QString& ida,
                              const std::function<void()>& bearbeiten);

// A new (`neu`) or the current translation of the current article, edited by `zeigen` (the
// article language window). For a new one of an article with a description the question
// "Bezeichnung zum Übersetzen übernehmen?" decides whether the description is copied, and
// Cancel opens nothing. Without the window nothing happens.
void ArtikelSpracheBearbeiten(db::Table& artikel, db::Table& artikelSprachen, bool neu,
                              const std::function<void()>& zeigen);

}  // namespace vx::shell
