/*
 * Holds at most one working-time module, registers it with the data module when it is made and
 * unregisters it before freeing it. request() remembers the wish, so that dataModuleMade() can
 * fulfil it later. use() lends the existing module, or makes one, names its databases and then
 * opens its tables; the Nutzung it returns releases the module at its end if it was made for that
 * use.
 */
#include "worktime/ArbeitszeitHalter.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "worktime/TDatenModulArbeitszeit.h"

namespace vx::worktime {

ArbeitszeitHalter::ArbeitszeitHalter(std::function<TDatenModul*()> dm) : dm_(std::move(dm)) {}

ArbeitszeitHalter::~ArbeitszeitHalter() {
    release();
}

bool ArbeitszeitHalter::make() {
    TDatenModul* dm = dm_ ? dm_() : nullptr;
    if (module_)
        return true;
    if (!dm || !core::switches().System.AnAbMelden)
        return false;
    module_ = std::make_unique<TDatenModulArbeitszeit>(*dm);
    dm->installClientModule(core::ClientModuleSlot::Arbeitszeit, module_.get());
    return true;
}

void ArbeitszeitHalter::request() {
    requested_ = true;
    make();
}

void ArbeitszeitHalter::dataModuleMade() {
    if (requested_)
        make();
}

void ArbeitszeitHalter::release() {
    if (!module_)
        return;
    if (TDatenModul* dm = dm_ ? dm_() : nullptr)
        dm->installClientModule(core::ClientModuleSlot::Arbeitszeit, nullptr);
    module_.reset();
}

ArbeitszeitHalter::Nutzung ArbeitszeitHalter::use() {
    if (module_)
        return Nutzung(this, module_.get(), false);
    if (!make())
        return Nutzung(this, nullptr, false);
    module_->SetDatabaseNames();
    module_->OpenTables();
    return Nutzung(this, module_.get(), true);
}

ArbeitszeitHalter::Nutzung::Nutzung(Nutzung&& other) noexcept
    : owner_(other.owner_), module_(other.module_), made_(other.made_) {
    // The emptied object must not release the module when it is destroyed, while the new one still
    // uses it.
    other.made_ = false;
    other.module_ = nullptr;
}

ArbeitszeitHalter::Nutzung::~Nutzung() {
    if (made_ && owner_)
        owner_->release();
}

}  // namespace vx::worktime
