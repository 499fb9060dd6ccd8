#pragma once

#include <QDate>
#include <QString>
#include <optional>

class TDatenModul;

namespace vx::accounting::payables {

// The document (and optionally one of its positions) a payable is charged to.
struct BelegWahl {
    int gruppe = 0;
    int belegId = 0;
    int positionId = 0;  // 0: no position chosen
    int barcode = -1;    // the position's barcode
};

// The material record booked from the payable to an order position.
struct MaterialBuchung {
    QString bezeichnung, beleg;
    double betrag = 0;
};

// The amount text of the assignment dialog with every "." removed, read as a German decimal
// number; nullopt when it is none.
std::optional<double> ZuweisungBetragLesen(const QString& text);

// The payable being charged.
struct ZuweisungPosten {
    int id = 0;
    QDate belegDatum;
};

// Charges the payable `op` to `wahl` in one transaction: each archive entry linked to the
// payable is linked to the document and to the chosen position too (a link present already is
// not written twice), then a material record is appended when `material` has an amount above
// 0. Nothing is written when a write fails (the error is shown). False then.
bool BelegZuweisungSpeichern(TDatenModul& dm, const ZuweisungPosten& op, const BelegWahl& wahl,
                             const std::optional<MaterialBuchung>& material);

}  // namespace vx::accounting::payables
