#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::beleg {

class ArtikelInPosition;
class EditorView;
class Kontext;

// The storage place and the lot of a position. The places come from the stock subsystem; one
// chooser serves the from-place and the to-place.
class PositionLager {
public:
    PositionLager(Kontext& k, EditorView& view, ArtikelInPosition& artikel)
        : k_(k), view_(view), artikel_(artikel) {}

    // The stock subsystem's table of places per article; absent or null: no stock module.
    std::function<db::Table*()> lagerArtikel;
    // The place list over the prepared table: true when it closed with OK on a place.
    std::function<bool(db::Table& plaetze, bool uebernehmen, const QString& caption)> platzWaehlen;
    // Whether the document kind books stock for the article type.
    std::function<bool(int artId, int artikelTyp)> buchtBestand;
    // The lot list over the prepared lots; the lot chosen (0 none).
    std::function<int(db::Table& lose, bool uebernehmen)> losWaehlen;
    // The lot's data into the position (0: cleared); absent: only the lot number.
    std::function<void(int losId)> artikelLosAnwenden;

    void SetPositionLagerplatz(bool abLager, bool automatisch);
    void UebernehmeLagerplatz(bool abLager, db::Table& plaetze);
    void LosAuswaehlen();

private:
    bool editierbar() const;

    Kontext& k_;
    EditorView& view_;
    ArtikelInPosition& artikel_;
};

}  // namespace vx::beleg
