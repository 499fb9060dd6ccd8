#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::core {

// The optional data modules that exist only while their feature is used.
enum class OptionalModule {
    Arbeitsvorgang,
    Lager,
    Vorgabe,
    Versand,
    DPD,
    UPS,
    ImportAuftrag,
    BelegZusatz,
    DebKtoPool,
    KnowledgeBase,
    Vorgang,
    Inventar,
    AufKalk,
    Count
};

// The frame of an optional module: its tables over the active client's folders. The owning
// subsystem fills in what the module does with them.
class TDatenModulOptional {
public:
    TDatenModulOptional(TDatenModul& dm, OptionalModule kind);
    virtual ~TDatenModulOptional();
    TDatenModulOptional(const TDatenModulOptional&) = delete;
    TDatenModulOptional& operator=(const TDatenModulOptional&) = delete;

    OptionalModule kind() const { return kind_; }
    // Points the tables at the active client's folders (closing those that move).
    virtual void SetDatabaseNames();
    virtual void OpenTables();
    virtual void CloseTables();
    bool tablesOpen() const;
    bool firstTableExists() const;
    const std::vector<std::unique_ptr<db::Table>>& tables() const { return tables_; }
    db::Table* table(const QString& name) const;

private:
    TDatenModul& dm_;
    OptionalModule kind_;
    std::vector<std::unique_ptr<db::Table>> tables_;
};

// Makes the module of a kind; a subsystem whose module does more than open its tables
// registers its own.
using ModuleFactory = std::function<std::unique_ptr<TDatenModulOptional>(TDatenModul&)>;

// Creates the optional modules on demand and frees them again.
class OptionalModules {
public:
    explicit OptionalModules(TDatenModul& dm) : dm_(dm) {}
    ~OptionalModules();

    // The owning subsystem's module for `kind`, made from then on instead of the plain frame.
    void registerModule(OptionalModule kind, ModuleFactory factory);

    // Creates the module when missing, points it at the client's folders and opens its tables.
    // True when the module exists with its tables open (the presets: always); a failure is
    // reported.
    bool CheckDM(OptionalModule kind);
    // The carrier modules: creates when missing, then opens or closes the tables.
    bool CheckDM(OptionalModule kind, bool open);
    // Closes the tables and frees the module; nothing when it does not exist.
    void FreeDM(OptionalModule kind);
    // The modules a client switch frees, and those the end of the program frees.
    void FreeForClientSwitch();
    void FreeAtEnd();

    TDatenModulOptional* module(OptionalModule kind) const { return modules_[size_t(kind)].get(); }

private:
    std::unique_ptr<TDatenModulOptional> make(OptionalModule kind);

    TDatenModul& dm_;
    std::array<std::unique_ptr<TDatenModulOptional>, size_t(OptionalModule::Count)> modules_;
    std::array<ModuleFactory, size_t(OptionalModule::Count)> factories_;
};

}  // namespace vx::core
