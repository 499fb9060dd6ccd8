#pragma once

#include "core/datamodule/OptionalModules.h"

#include <QString>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::beleg {

// The text presets of the active client: reusable texts filed under a label ("Beschriftung")
// and an abbreviation (IDa), with their record rules. The table shows the presets of the current
// label only.
class TDatenModulVorgabe : public core::TDatenModulOptional {
public:
    explicit TDatenModulVorgabe(TDatenModul& dm);
    ~TDatenModulVorgabe() override;

    db::Table& TVorgaben;
    db::DataSource* DSVorgaben() const { return source_.get(); }

    // The label new presets take and the table is restricted to (cut to the field's size).
    void setBeschriftung(const QString& label);
    const QString& Beschriftung() const { return beschriftung_; }
    void OpenTables() override;

    // The text of the preset `ida` of the current label, when there is one.
    std::optional<QString> VorgabeText(const QString& ida);

private:
    void applyRange();

    std::unique_ptr<db::DataSource> source_;
    QString beschriftung_;
};

// Creates the preset module in `modules` on demand and points it at the active client's data
// folder (again after a client switch); nullptr, after the reported error, when its table
// could not be opened.
TDatenModulVorgabe* CheckDMVorgabe(core::OptionalModules& modules);

}  // namespace vx::beleg
