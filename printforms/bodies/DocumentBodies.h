#pragma once

#include "printforms/FormBody.h"

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::printforms {

// The tables the document bodies walk, of the data module; a missing one is a table the run
// does not have.
struct DocumentTables {
    db::Table* belege = nullptr;
    db::Table* positionen = nullptr;
    db::Table* belegeLink = nullptr;
    db::Table* belegPosLink = nullptr;
    db::Table* bankverbindungen = nullptr;
    db::Table* zahlungsbedingungen = nullptr;
    db::Table* lieferbedingungen = nullptr;
    db::Table* adressenLink = nullptr;
    db::Table* artikelLink = nullptr;
};

// What the bodies take from the interpreter and the other subsystems; empty hooks mean "not
// present" (no assemblies, no foreign-currency printing).
struct DocumentBodyHooks {
    std::function<void(BodyContext&, int area)> printArea;
    // The body's per-record reset: its tab stops, their capture and the import buffer.
    std::function<void(BodyContext&)> recordReset;
    std::function<bool()> assemblies;
    // WaehrungsDruck of the settings and the client's country.
    std::function<int()> waehrungsDruck;
    std::function<QString()> clientCountry;
};

// The bodies of the document (1), job bag (5) and quick letter (9) types.
void addDocumentBodies(BodyRegistry& registry, DocumentTables tables, DocumentBodyHooks hooks);

// The body of type 1 on its own, for callers that run it directly.
void PrintBelegBody(BodyContext& c, const DocumentTables& tables, const DocumentBodyHooks& hooks);

}  // namespace vx::printforms
