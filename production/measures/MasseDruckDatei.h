#pragma once

#include "production/orders/MassNamen.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace vx::production {

// The print layout of the measures: 16 rows by 8 columns, rows first, one byte per cell, a blank
// for an empty cell, else the character 32 + n of measure n.
constexpr int kMasseDruckZeilen = 16;
constexpr int kMasseDruckSpalten = 8;
constexpr int kMasseDruckZellen = kMasseDruckZeilen * kMasseDruckSpalten;

// The file in the program folder, where the print engine reads it.
QString MasseDruckPfad();

// The 128 cells of the file as far as it goes; a cell whose measure has no name (or a byte below
// "!") is empty. A missing file gives an empty layout.
QByteArray LeseMasseDruck(const QString& path, const MassNamenListe& namen);

// Whether measure n (1 to 55) is named here: up to `anzahl1` of the first group, up to
// `anzahl2` of the deviations.
bool MassBenannt(const MassNamenListe& namen, int n);

// Called after each step of a write: 1 the temporary file written, 2 renamed into place.
using MasseDruckSchritt = std::function<void(int step)>;

// Writes the cells (padded with blanks to 128) under a temporary name renamed into place, so the
// file is the old or the new one. False when it could not be written.
bool SchreibeMasseDruck(const QString& path, const QByteArray& zellen,
                        const MasseDruckSchritt& nachSchritt = {});

}  // namespace vx::production
