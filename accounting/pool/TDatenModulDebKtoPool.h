#pragma once

#include "core/datamodule/OptionalModules.h"

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::accounting {

// The pool key of a name: its first four characters in upper case, one character for one (so
// "ß" stays one), every character after the first that is no letter A-Z made an 'A'.
QString SammelKontoSchluessel(const QString& name);

// The collective account of the pool entry whose range of name keys holds `name`, 0 when none;
// an empty name is told to the user when `showMessage`. Reads the pool through a cursor of its
// own, so `pool`'s position stays.
int FindSammelDebKonto(db::Table& pool, const QString& name, bool showMessage);

// The pool of collective debtor accounts: one table in the main data folder shared by all
// clients, with the record rules of its saves. Made by the optional modules in place of the
// plain frame once CheckDMDebKtoPool has registered it.
class TDatenModulDebKtoPool : public core::TDatenModulOptional {
public:
    explicit TDatenModulDebKtoPool(TDatenModul& dm);
    ~TDatenModulDebKtoPool() override;

    db::Table& TDebKtoPool;
    db::DataSource* DSDebKtoPool() const { return source_.get(); }

    void OpenTables() override;

    int FindSammelDebKonto(const QString& name, bool showMessage);
    // The lowest and the highest account of the pool into KontoVon and KontoBis; a failure is
    // shown and gives false.
    bool LoadKontoRange();
    int KontoVon = 0;
    int KontoBis = 0;

    // The rules' steps, also callable on their own.
    static void newRecord(db::Table& t);
    static void beforePost(db::Table& t);

private:
    std::unique_ptr<db::DataSource> source_;
};

// Creates the pool's module in `modules` on demand and opens its table; nullptr, after the
// reported error, when the table could not be opened.
TDatenModulDebKtoPool* CheckDMDebKtoPool(core::OptionalModules& modules);

}  // namespace vx::accounting
