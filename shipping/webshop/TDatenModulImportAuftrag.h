#pragma once

#include "core/datamodule/OptionalModules.h"

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::shipping::webshop {

// The orders read from the web shop's order files and their ordered articles, the positions shown
// as the detail of the current order. Exists while the import dialog is in use; made by the
// optional modules once CheckDMImportAuftrag registered it.
class TDatenModulImportAuftrag : public core::TDatenModulOptional {
    struct Sources;
    std::unique_ptr<Sources> sources_;  // first: the references below point into it

public:
    explicit TDatenModulImportAuftrag(TDatenModul& dm);
    ~TDatenModulImportAuftrag() override;

    db::Table& TImportAuftraege;
    db::Table& TImportPositionen;
    db::DataSource& DSImportAuftraege;
    db::DataSource& DSImportPositionen;

    // The client's folder and the display formats of its quantity and price decimals.
    void SetDatabaseNames() override;
    void OpenTables() override;
    void CloseTables() override;

    TDatenModul& dm() const { return dm_; }

private:
    TDatenModul& dm_;
};

// "#,###,##0." and `decimals` zeros; "#,###,##0" for none.
QString DecimalsFormat(int decimals);

// Creates the module on demand and opens its tables; nullptr, after the reported error, when they
// could not be opened.
TDatenModulImportAuftrag* CheckDMImportAuftrag(core::OptionalModules& modules);
void FreeDMImportAuftrag(core::OptionalModules& modules);

}  // namespace vx::shipping::webshop
