#pragma once

#include "platform/db/Table.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::beleg {

class ArtikelInPosition;
class EditorView;
class Kontext;

// The stock table `plaetze` shows the places of the article `ida` for as long as this lives,
// without its master link, in article order, with `nurBelegt` only those not marked as holding
// nothing; its link, index, range and filter come back afterwards.
class PlatzBereich {
public:
    PlatzBereich(db::Table& plaetze, const QString& ida, bool nurBelegt);

private:
    db::ViewGuard zurueck_;
};

// One storage place of an article, as the stock table holds it.
struct Lagerplatz {
    QVariant ID;
    QString LagerOrtIDa, Regal, Boden, Platz;
    // "Ort-Regal-Boden-Platz".
    QString text() const;
};
Lagerplatz lagerplatzLesen(db::Table& plaetze);

// The list of places over the prepared table: true when it closed with OK on a place.
using PlatzListe =
    std::function<bool(db::Table& plaetze, bool uebernehmen, const QString& caption)>;

// Chooses a place holding stock of `ida`: automatically the only one there is, otherwise from
// the list. Nullopt without a stock table or when the list was left without a place.
std::optional<Lagerplatz> LagerplatzWaehlen(db::Table* plaetze, const QString& ida,
                                            bool automatisch, const PlatzListe& liste);

// The client's stock table of places while the stock keeps places; nullptr otherwise.
std::unique_ptr<db::Table> lagerplatzTabelle(TDatenModul& dm);
// The stock subsystem's list of places (the selection routine "ArtikelLagerplatzWaehlen") for
// the article the prepared table is ranged on; the place taken becomes its current record.
PlatzListe lagerplatzListe();

// The storage place and the lot of a position. The places come from the stock subsystem; one
// chooser serves the from-place and the to-place.
class PositionLager {
public:
    PositionLager(Kontext& k, EditorView& view, ArtikelInPosition& artikel)
        : k_(k), view_(view), artikel_(artikel) {}

    // The stock subsystem's table of places per article; absent or null: no stock module.
    std::function<db::Table*()> lagerArtikel;
    // The place list over the prepared table: true when it closed with OK on a place.
    PlatzListe platzWaehlen;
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
