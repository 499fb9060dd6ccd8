#pragma once

#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// A main position's quantities, as an element position multiplies them.
struct HauptPosition {
    double menge = 0;
    double geliefert = 0;
};

// The quantity the positions page shows: outgoing groups (below 5) count negative under stock
// control, a credit note (group 5) then counts what was delivered; an element multiplies its
// main position's quantity, "- Fehler -" without one.
QString MengeGridText(int gruppe, bool element, double menge, double geliefert,
                      const std::optional<HauptPosition>& haupt, bool lagerkontrolle,
                      int nachKommaMenge);

// "3" or "3.1".
QString PositionText(int id, int id2);

// The document texts the positions page shows, and the list's stock-control state.
struct PositionTexte {
    std::function<QString(int gruppe, int status)> statusText;
    std::function<QString(int gruppe)> belegArtBuchstabe;
    std::function<bool()> lagerkontrolle;
};

// The calculated fields Pos, StatusText, BG and MengeGrid of the cursor over the current
// article's document positions; main positions are read on the free position cursor.
class TArtikelBelegPositionenCalcFields {
public:
    TArtikelBelegPositionenCalcFields(TDatenModul& dm, PositionTexte texte);
    ~TArtikelBelegPositionenCalcFields();
    TArtikelBelegPositionenCalcFields(const TArtikelBelegPositionenCalcFields&) = delete;
    TArtikelBelegPositionenCalcFields& operator=(const TArtikelBelegPositionenCalcFields&) =
        delete;

    void install();

private:
    void calcFields(db::Table& t);
    std::optional<HauptPosition> hauptPosition(int gruppe, int beleg, int id);

    TDatenModul& dm_;
    PositionTexte texte_;
    bool installed_ = false;
};

}  // namespace vx::articles
