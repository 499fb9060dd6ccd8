#pragma once

#include "addresses/AddressRules.h"
#include "core/records/NumberRanges.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <memory>

namespace vx::test {

// The open client with the address rules installed, numbers drawn from the address range
// from 1000 on. `systemSwitches` as for ClientFixture.
class AddressFixture : public ClientFixture {
protected:
    explicit AddressFixture(const QByteArray& systemSwitches = {})
        : ClientFixture(ClientStage::LoggedIn, systemSwitches) {
        rules = std::make_unique<addresses::AddressRules>(*dm);
        rules->install();
        setCounter(1, 1000);
        adressen().fieldByName(QStringLiteral("ID")).setRequired(false);
    }
    ~AddressFixture() override { rules.reset(); }

    db::Table& adressen() { return *dm->TAdressen; }
    db::Field& f(const char* name) { return adressen().fieldByName(QString::fromLatin1(name)); }

    // Counter 1 (addresses), 2 (receivables) or 3 (payables) of the address range; 0 empties.
    void setCounter(int index, int value) {
        dm->numberRanges()->NummerVergeben(core::NummerSetzen, core::NummernStamm, index,
                                           core::Clock::today(), value);
    }
    int counter(int index) {
        return dm->numberRanges()->NummerVergeben(core::NummerLesen, core::NummernStamm, index,
                                                  core::Clock::today());
    }

    // A new address with the fields a save needs, then `values`, left in insert state.
    void startAddress(FieldValues values = {}) {
        adressen().append();
        f("Name1").setValue(QStringLiteral("Müller GmbH"));
        f("WaehrungIDa").setValue(QStringLiteral("EUR"));
        f("SpracheIDa").setValue(QStringLiteral("DE"));
        for (const FieldValue& v : values)
            f(v.field).setValue(v.value);
    }
    // The same, saved; its number.
    int saveAddress(FieldValues values = {}) {
        startAddress(values);
        adressen().post();
        return f("ID").asInteger();
    }
    std::unique_ptr<addresses::AddressRules> rules;
};

}  // namespace vx::test
