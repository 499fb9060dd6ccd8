/*
 * Keeps each placed measure as one character in a row of cells and the unplaced ones in a sorted
 * list; the moves check first and change nothing when they refuse.
 */
#include "production/measures/MasseDruckAnordnung.h"

#include "production/measures/MasseDruckDatei.h"

#include <algorithm>

namespace vx::production {

MasseDruckAnordnung::MasseDruckAnordnung(const MassNamenListe& namen, const QByteArray& zellen)
    : zellen_(zellen.left(kMasseDruckZellen)) {
    // Short input is filled with blanks, so each valid cell index can be read. Measure n is stored
    // as character 32 + n: measure 1 is "!", and a blank means empty.
    zellen_.append(QByteArray(kMasseDruckZellen - zellen_.size(), ' '));
    for (int n = 1; n <= 55; ++n)
        if (MassBenannt(namen, n) && !zellen_.contains(char(32 + n)))
            frei_ << n;
}

int MasseDruckAnordnung::mass(int k) const {
    if (k < 0 || k >= kMasseDruckZellen || zellen_.at(k) == ' ')
        return 0;
    return uchar(zellen_.at(k)) - 32;
}

bool MasseDruckAnordnung::leer(int k) const {
    return k >= 0 && k < kMasseDruckZellen && zellen_.at(k) == ' ';
}

bool MasseDruckAnordnung::vonListe(int n, int ziel) {
    if (!leer(ziel) || !frei_.contains(n))
        return false;
    zellen_[ziel] = char(32 + n);
    frei_.removeOne(n);
    return true;
}

bool MasseDruckAnordnung::verschieben(int quelle, int ziel) {
    if (mass(quelle) == 0 || !leer(ziel))
        return false;
    zellen_[ziel] = zellen_.at(quelle);
    zellen_[quelle] = ' ';
    return true;
}

bool MasseDruckAnordnung::zurListe(int quelle) {
    const int n = mass(quelle);
    if (n == 0)
        return false;
    zellen_[quelle] = ' ';
    // Inserted at its sorted place, as the list must stay in rising order.
    frei_.insert(std::lower_bound(frei_.begin(), frei_.end(), n), n);
    return true;
}

}  // namespace vx::production
