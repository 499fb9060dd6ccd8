#pragma once

#include "production/orders/MassNamen.h"

#include <QByteArray>
#include <QList>

namespace vx::production {

// The cells of the measure print layout and the measures not placed yet, with the moves the
// layout window allows: each move places or removes exactly one measure.
class MasseDruckAnordnung {
public:
    MasseDruckAnordnung(const MassNamenListe& namen, const QByteArray& zellen);

    const QByteArray& zellen() const { return zellen_; }
    // The measure in cell k (0 … 127), 0 for an empty cell.
    int mass(int k) const;
    // The named measures no cell holds, in rising order.
    const QList<int>& frei() const { return frei_; }

    // From the list onto an empty cell; false (nothing moved) otherwise.
    bool vonListe(int mass, int ziel);
    // From one cell onto an empty one.
    bool verschieben(int quelle, int ziel);
    // From a cell back into the list.
    bool zurListe(int quelle);

private:
    bool leer(int k) const;
    QByteArray zellen_;
    QList<int> frei_;
};

}  // namespace vx::production
