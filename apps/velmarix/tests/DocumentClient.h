#pragma once

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "testsupport/TableRecords.h"

namespace vx::test {

// The employee reads and writes the documents of every group.
inline void grantAllDocumentRights() {
    auto& r = core::BenutzerRechte();
    r.BelegLesen.fill(true);
    r.BelegSchreiben.fill(true);
    r.BelegLesenKennungen = core::kBelegGruppenKennungen;
}

// The client keeps its books in EUR, a currency of two decimals.
inline void addEuroAsClientCurrency(TDatenModul& dm) {
    dm.Mandant.WaehrungIDa = QStringLiteral("EUR");
    addPlain(*dm.TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
}

}  // namespace vx::test
