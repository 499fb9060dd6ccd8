#pragma once

#include "core/datamodule/OptionalModules.h"
#include "production/precalc/CalcValues.h"

#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::core {
class SaveTransaction;
}

namespace vx::production {

// The work processes of the cost centres with their performance values, the catalogue of
// work-process names (input list 30) and the print-sheet size classes.
class TDatenModulArbeitsvorgang : public core::TDatenModulOptional {
    // Made before the references to it below.
    std::unique_ptr<db::Table> catalogue_;

public:
    explicit TDatenModulArbeitsvorgang(TDatenModul& dm);
    ~TDatenModulArbeitsvorgang() override;

    db::Table& TKostAvg;
    db::Table& TLeistungen;
    db::Table& TArbeitsvorgaenge;
    db::DataSource* DSKostAvg() const { return dsKostAvg_.get(); }
    db::DataSource* DSLeistungen() const { return dsLeistungen_.get(); }

    void SetDatabaseNames() override;
    void OpenTables() override;
    void CloseTables() override;
    // The catalogue's range and the display formats, once the tables are open.
    void TablesOpened();

    // The size classes, read from and written to the program folder's file.
    SheetClasses DruckbogenAbhaengigkeit{};
    void LoadDruckbogenAbhaengigkeit();
    void SaveDruckbogenAbhaengigkeit();
    // Size class 1 … 5 of a print sheet by the loaded classes.
    int SheetClass(int side1, int side2) const;

    // The display format of the performance values for the current work process's kind.
    void SetLeistungFormats();
    int LeistungFormatZuordnung = -1;

    // The performance rows follow the current work process (while its form is open).
    void linkLeistungen(bool on);

private:
    void kostAvgBeforePost(db::Table& t);
    void kostAvgBeforeDelete(db::Table& t);

    TDatenModul& dm_;
    std::unique_ptr<db::DataSource> dsKostAvg_;
    std::unique_ptr<db::DataSource> dsLeistungen_;
    std::unique_ptr<core::SaveTransaction> deleteSave_;
};

// The path of the size-class file in the program folder.
QString SheetClassFilePath();

// Creates the module in `modules` on demand with its tables open and the size classes loaded;
// nullptr, after the reported error, when its tables could not be opened.
TDatenModulArbeitsvorgang* CheckDMArbeitsvorgang(core::OptionalModules& modules);

}  // namespace vx::production
