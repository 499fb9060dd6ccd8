#pragma once

#include <QtGlobal>

namespace vx::batch {

// The chosen period that the period dialog starts from and writes back on OK. The central data
// module keeps one of these for the whole program.
struct PeriodFields {
    qint16 PeriodeJahr = 0;
    qint16 PeriodeMonatVon = 1;
    qint16 PeriodeMonatBis = 12;
};

}  // namespace vx::batch
