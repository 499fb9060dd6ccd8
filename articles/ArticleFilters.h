#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// The article list's filter state.
struct ArtikelFilter {
    bool GesperrteAusblenden = false;
    // The article filter is on, and a stock condition is set; the condition needs both.
    bool FilterAktiv = false;
    bool LagerFilterAktiv = false;
    int LagerFilterOperator = 0;  // 0 off, 1 "=", 2 "<>", 3 "<", 4 ">", 5 "<=", 6 ">="
    double LagerFilterWert = 0;
    // The program-wide debug switch: every record passes, the batch range is not set.
    bool ArtikelDebugging = false;
};

// The state of the article list's positions page.
struct PositionenSeite {
    bool listeVorhanden = false;
    bool keineStornierten = false;  // CheckBoxBuchung
    bool auchElemente = false;      // CheckBoxBaugruppen
    bool AlleGruppen = true;
    bool Lagerkontrolle = false;
    QString gruppenWahl;  // the group choice's entry ("A - Angebot", ...)
    // The employee's read right for a document group (empty: none).
    std::function<bool(int gruppe)> darfLesen;
};

// Whether the article record passes the list's filter; the available stock is rounded to the
// client's quantity decimals before it is compared.
bool TArtikelFilterRecord(db::Table& artikel, const ArtikelFilter& filter, int nachKommaMenge);

// Whether the document position passes the positions page's filter.
bool TArtikelBelegPositionenFilterRecord(db::Table& position, const PositionenSeite& seite);

// Document kinds that move stock: 3, 5, 6, 7 and 12.
bool BelegArtLagerwirksam(int belegArt);
// A stock-moving kind with a status above 3, not 8, below 20.
bool BelegPositionLagerwirksam(int belegArt, int status);

// The web-shop class look-up is never offered.
inline bool ShopKlassenVerfuegbar() {
    return false;
}

}  // namespace vx::articles
