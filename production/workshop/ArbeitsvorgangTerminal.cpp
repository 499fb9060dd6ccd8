/*
 * Holds the work-process module for the terminal and installs it as a client module in the central
 * data module. A request that comes before the data module exists is remembered, and
 * dataModuleMade() carries it out later. On release the pointer is taken out of the data module
 * before the object behind it is destroyed.
 */
#include "production/workshop/ArbeitsvorgangTerminal.h"

#include "core/datamodule/ClientModule.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/Table.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"

namespace vx::production {

class ArbeitsvorgangTerminal::Slot final : public core::ClientModule {
public:
    explicit Slot(TDatenModul& dm) : module(dm) {}
    void setDatabaseNames(TDatenModul&) override { module.SetDatabaseNames(); }
    void openTables(TDatenModul& dm) override {
        // Each table counted by the start, the catalogue first.
        for (db::Table* t : {&module.TArbeitsvorgaenge, &module.TKostAvg, &module.TLeistungen})
            dm.OpenTableMitStatus(*t);
        module.TablesOpened();
    }
    void closeTables() override { module.CloseTables(); }
    // Matches the three tables that openTables() opens with OpenTableMitStatus(); the two must
    // change together.
    int openSteps() const override { return 3; }

    TDatenModulArbeitsvorgang module;
};

ArbeitsvorgangTerminal::ArbeitsvorgangTerminal(std::function<TDatenModul*()> dm)
    : dm_(std::move(dm)) {}

ArbeitsvorgangTerminal::~ArbeitsvorgangTerminal() {
    release();
}

bool ArbeitsvorgangTerminal::make() {
    // An existing slot is kept, so request() and dataModuleMade() may both arrive, in either
    // order.
    if (slot_)
        return true;
    TDatenModul* dm = dm_ ? dm_() : nullptr;
    if (!dm || !core::switches().System.ArbVorgaenge)
        return false;
    slot_ = std::make_unique<Slot>(*dm);
    dm->installClientModule(core::ClientModuleSlot::Arbeitsvorgang, slot_.get());
    return true;
}

void ArbeitsvorgangTerminal::request() {
    requested_ = true;
    make();
}

void ArbeitsvorgangTerminal::dataModuleMade() {
    if (requested_)
        make();
}

// `requested_` stays set, so a later dataModuleMade() makes the slot again.
void ArbeitsvorgangTerminal::release() {
    if (!slot_)
        return;
    if (TDatenModul* dm = dm_ ? dm_() : nullptr)
        dm->installClientModule(core::ClientModuleSlot::Arbeitsvorgang, nullptr);
    slot_.reset();
}

TDatenModulArbeitsvorgang* ArbeitsvorgangTerminal::module() const {
    return slot_ ? &slot_->module : nullptr;
}

}  // namespace vx::production
