#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::shell {

// A full search code joins its levels with "-" and has at most this many characters.
inline constexpr int kSuchCodeLaenge = 16;

// A code split into the path of its parent levels (each followed by "-", empty on the top
// level) and its last level. A trailing "-" is dropped first.
struct SuchCodeTeile {
    QString pfad;
    QString stufe;
};
SuchCodeTeile splitSuchCode(const QString& code);

// The path one level up: the last level and its "-" removed.
QString suchCodeStufeZurueck(const QString& pfad);
// The path as a code: without its trailing "-".
QString suchCodeOhneStrich(const QString& pfad);
// Characters left for a code on the level of `pfad`.
int suchCodeRestLaenge(const QString& pfad);
// "Artikel-Such-Code", "KnowledgeBase-Such-Code" or "Inventar-Such-Code".
QString suchCodeCaption(int suchCodeArt);

// The level the search-code window shows (the path of its records).
QString& SuchCodePfad();

// Runs after the dash message (the search-code window focuses its code edit).
std::function<void()>& suchCodeStrichAbgelehnt();

// The rules of a search-code table: no insert below a path longer than 14 characters, new
// records on the shown level, no "-" inside a code, audit stamps.
void installSuchCodeRules(db::Table& table);

}  // namespace vx::shell
