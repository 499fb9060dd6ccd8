#pragma once

#include <QString>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::payables {

// What decides whether a payable may move to another supplier.
struct VerlegenDaten {
    int fiBuStatus = 0;
    bool gutschrift = false;
    double bezahlt = 0;  // BisherBezahlt + BisherBezahltSkonto
    bool adresseGefunden = false;
    int adresseNr = 0;
};

// The first refusal of the move, in the order the checks run; nullopt: it may move.
std::optional<QString> VerlegenPruefen(const VerlegenDaten& d);

// Moves the current payable of `op` to the address `adresseNr` after the checks and the
// question: its supplier, payables account and match code change in one save. False when
// nothing was saved.
bool Verlegen(TDatenModul& dm, db::Table& op, int adresseNr);

}  // namespace vx::accounting::payables
