/*
 * Checks how long the holder keeps a working-time module alive and who may free it. A use makes
 * the module if there is none and frees it at its end, while a requested module stays until
 * release(). The holder reaches the central data module through a callback, which may still return
 * null when the request comes. Without sign-in in the settings, neither way makes a module.
 */
#include "worktime/ArbeitszeitHalter.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

class HalterMitAnmeldung : public vx::test::ClientFixture {
protected:
    HalterMitAnmeldung()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "AnAbMelden=1\nZeiterfassung=1") {}
};

class HalterOhneAnmeldung : public vx::test::ClientFixture {};

TEST_F(HalterMitAnmeldung, AUseFreesOnlyTheModuleItMade) {
    ArbeitszeitHalter halter([this] { return dm.get(); });
    {
        ArbeitszeitHalter::Nutzung outer = halter.use();
        ASSERT_TRUE(outer);
        EXPECT_TRUE(outer->TArbeitszeiten.isOpen());
        {
            // The inner use finds the outer one's module and shares it. When it ends first, the
            // module must survive, or outer would point to a freed object.
            ArbeitszeitHalter::Nutzung inner = halter.use();
            EXPECT_EQ(inner.get(), outer.get());
        }
        EXPECT_EQ(halter.module(), outer.get());
    }
    EXPECT_EQ(halter.module(), nullptr);

    // The start's module outlives every use and opens with the terminal's tables.
    halter.request();
    ASSERT_NE(halter.module(), nullptr);
    {
        ArbeitszeitHalter::Nutzung use = halter.use();
        EXPECT_EQ(use.get(), halter.module());
    }
    ASSERT_NE(halter.module(), nullptr);
    // The holder's module follows the central one: its tables open and close along with the
    // terminal's. Closing them does not free the module; that takes release().
    dm->OpenTablesZeit();
    EXPECT_TRUE(halter.module()->TArbeitszeiten.isOpen());
    EXPECT_EQ(halter.module()->TArbeitszeiten.folder(), dm->TBenutzer->folder());
    dm->CloseZusatzTabellen();
    EXPECT_FALSE(halter.module()->TArbeitszeiten.isOpen());
    halter.release();
    EXPECT_EQ(halter.module(), nullptr);
}

TEST_F(HalterMitAnmeldung, TheStartsRequestWaitsForTheDataModule) {
    TDatenModul* current = nullptr;
    ArbeitszeitHalter halter([&current] { return current; });
    // No data module exists yet, so the request makes nothing but is remembered. dataModuleMade()
    // then carries it out without a second request.
    halter.request();
    EXPECT_EQ(halter.module(), nullptr);
    current = dm.get();
    halter.dataModuleMade();
    EXPECT_NE(halter.module(), nullptr);
}

TEST_F(HalterOhneAnmeldung, NoModuleWithoutSignIn) {
    ArbeitszeitHalter halter([this] { return dm.get(); });
    halter.request();
    EXPECT_EQ(halter.module(), nullptr);
    // The use converts to false when it holds no module, so callers have to test it before they
    // access anything.
    EXPECT_FALSE(halter.use());
}

}  // namespace
}  // namespace vx::worktime::test
