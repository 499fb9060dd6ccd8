#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::beleg {

class Kontext;

// Whether a copied position takes the stored field `name` from its source. Keys, counters,
// quantities, the head values the new document gave the row (kind, status, match code,
// receipt code), the audit stamps and the processing marks stay the new row's own; the order
// type travels only into an order-like document, the description only with block texts.
bool PositionFeldKopieren(const QString& name, bool zielAuftragsartig, bool blockText);

// An order type as the position copy needs it.
struct AuftragsTypPreise {
    QString Bezeichnung;
    bool PreiseDoppelt = false;
};

// Fills the position just appended to TBelegPositionen from the current row of TBelegPosSumme:
// what travels, how the new row refers to its source, the quantity, and the checks of its
// article. Failures are reported, never raised; the caller saves the row as far as it got.
class PositionCopier {
public:
    explicit PositionCopier(Kontext& kontext);

    // Off for a caller that gives up its whole document on a failure: the error is raised to
    // it instead of reported here.
    bool FehlerMelden = true;

    // The employee's setting that keeps the price check on while copying.
    bool BelegArtikelPreis = false;
    // The print-run, pre-calculation and delivery-date steps of the Sorvanta edition, given
    // the source and the target row; absent: skipped.
    std::function<void(db::Table& quelle, db::Table& ziel)> produktion;
    // The order type named `ida`; absent or nullopt: no order module or no such type.
    std::function<std::optional<AuftragsTypPreise>(const QString& ida)> auftragsTyp;

    // `Verknuepfung`: 0 no reference, 1 keep the source's own, 2 refer to the source row.
    // `PreisDoppelt`: the second row of an order-type position with two prices.
    // `PreiseBehalten`: the price check stays off while copying.
    // Sets uebernahme.PositionDoppelt when the caller must add that second row.
    void CopyPosition(int Verknuepfung, bool PreisDoppelt, bool PreiseBehalten);

private:
    // The fields a copy takes from the source row into the target row, found once per layout
    // of the two cursors.
    struct Plan {
        bool auftragsartig = false, blockText = false;
        quint64 quelle = 0, ziel = 0;  // the layouts it was found for
        std::vector<std::pair<db::Field*, db::Field*>> paare;
        // The reference fields of the target with the source fields they take, in kBezug's
        // order; and the fields each copy looks at besides. Null where a cursor lacks one: its
        // use then fails as a look-up by name would.
        std::vector<std::pair<db::Field*, db::Field*>> bezug;
        struct Felder {
            db::Field *zielBezeichnung, *zielMenge, *zielMultiplikator, *zielMultiplikatorJN,
                *zielArtikel, *zielGebucht, *zielExternAdresse;
            db::Field *quelleBezeichnung, *quelleMenge, *quelleMultiplikator,
                *quelleMultiplikatorJN, *quelleGruppe, *quelleTyp;
        } f{};
    };
    const Plan& plan(db::Table& quelle, db::Table& ziel, bool auftragsartig, bool blockText);
    void kopieren(int verknuepfung, bool preisDoppelt);

    Kontext& k_;
    std::optional<Plan> plan_;
};

}  // namespace vx::beleg
