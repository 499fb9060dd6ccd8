#pragma once

#include <QString>
#include <QStringList>

namespace vx::production {

// A size table as a pattern-design program writes it: line 1 characters 37 to 76 the name,
// lines 5 to 49 characters 45 to 48 the measures 1 to 45 (positions in characters).
struct MasTabelle {
    QString bezeichnung;
    QStringList masse;          // the measures read, trimmed, in order
    bool vollstaendig = false;  // all 45 were there and whole numbers
};

// Reads as far as it goes: a missing file, a short one or a measure that is no whole number
// stops the reading with what came before it.
MasTabelle LeseMasTabelle(const QString& path);

}  // namespace vx::production
