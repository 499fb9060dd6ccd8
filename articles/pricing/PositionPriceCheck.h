#pragma once

#include "articles/pricing/ArtikelPreis.h"

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// What the position price check asks of the editor and of the calculation modules above; an
// empty hook means "not present".
struct PositionPreisHooks {
    // The document editor exists and its price-check flag is set.
    std::function<bool()> editorPreisPruefung;
    // The document editor exists and is visible.
    std::function<bool()> editorSichtbar;
    // The screen-printing pre-calculation or run-calculation module currently exists.
    std::function<bool()> kalkulationAktiv;
    // The data module's position-event guard is on (copying and quantity rounding switch it off).
    std::function<bool()> positionsEreignisse;
};

// Offers the article's price again while a position's quantity changes, and notices a changed
// levy code of the article's product group. Works on the current document and position; the
// position is in edit.
class PositionPreisPruefung {
public:
    PositionPreisPruefung(db::Table& belege, db::Table& positionen, ArtikelPreisfindung& preise,
                          db::Table& artikel, const PreisfindungEinstellungen& einstellungen,
                          PositionPreisHooks hooks, bool siebdruck = false)
        : belege_(belege), positionen_(positionen), preise_(preise), artikel_(artikel),
          e_(einstellungen), hooks_(std::move(hooks)), siebdruck_(siebdruck) {}

    void CheckArtikelPreis(const QString& preisFeld, double menge);
    // The entry of the four run quantities: only while the guard is on, the editor visible, the
    // position a main position and no calculation module open.
    void CheckArtikelPreisAuflage(const QString& preisFeld, double menge);

private:
    void abgabePruefen(const PreisErgebnis& r);

    db::Table& belege_;
    db::Table& positionen_;
    ArtikelPreisfindung& preise_;
    db::Table& artikel_;
    const PreisfindungEinstellungen& e_;
    PositionPreisHooks hooks_;
    bool siebdruck_;
};

}  // namespace vx::articles
