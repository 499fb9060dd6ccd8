/*
 * Runs the catalogue command BelegZuAdresseAnlegen on an open address list and checks what both
 * windows hold afterwards. The fixture creates the document list through the module registry
 * before the command runs, because the command hands the address over to that window. Each table
 * row sets the global mode and whether an address exists, and names the error text a refusal must
 * show.
 */
#include "addresses/forms/TFormAdressen.h"
#include "document_editor/forms/BelegZuAdresse.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"

#include <gtest/gtest.h>
#include <QToolButton>

namespace {

using vx::ui::MessageKind;

struct NeuFall {
    const char* name;
    bool global, adresse;
    const char* fehler;  // "" none: the document list starts a document for the address
};

class BelegZuAdresseTest : public vx::test::BelegFixture,
                           public ::testing::WithParamInterface<NeuFall> {
protected:
    BelegZuAdresseTest() {
        vx::documents::registerDocumentList(windows);
        vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege"));
        vx::beleg::registerNewDocumentForAddress(catalogue);
    }
    ~BelegZuAdresseTest() override {
        // The document list goes before the registry is cleared, and both go while the base
        // fixture's data module still exists.
        delete vx::documents::formBelege();
        vx::shell::ModuleRegistry::instance().clear();
    }
    vx::ui::Catalogue windows, catalogue;
};

// From the address list's pop-up: the list gives way to the document list, which starts the
// new document for that address; refused in global mode and without an address.
TEST_P(BelegZuAdresseTest, TheListGivesWayToANewDocument) {
    const NeuFall& c = GetParam();
    if (c.adresse) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1007}, {"MatchCode", "SIEBEN"}});
        dm->TAdressen->refresh();
    }
    TFormAdressen list;
    list.ToolButtonTake->setVisible(c.global);
    list.setGlobalMode(c.global);
    list.show();
    if (*c.fehler)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler));
    // The command reports true for the refused rows too, so a refusal shows only in the dialog and
    // in the values checked below.
    ASSERT_TRUE(catalogue.run(QStringLiteral("BelegZuAdresseAnlegen"), &list));
    dialogs.verifyAllUsed();
    ASSERT_TRUE(vx::documents::formBelege());
    const bool neu = !*c.fehler;
    EXPECT_EQ(vx::documents::formBelege()->NeuBelegAdresseID, neu ? 1007 : 0);
    // Success gives 1007, 3 and a hidden list; a refusal leaves 0, 0 and the list visible.
    EXPECT_EQ(list.nextModule(), neu ? 3 : 0);
    EXPECT_EQ(list.isVisible(), !neu);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BelegZuAdresseTest,
    ::testing::Values(NeuFall{"ForTheAddress", false, true, ""},
                      NeuFall{"RefusedInGlobalMode", true, true,
                              "Sie haben die Adresse Global aufgerufen.\rDie gewählte Funktion "
                              "steht hier nicht zur Verfügung!"},
                      NeuFall{"NoAddress", false, false, "Legen Sie zuerst eine Adresse an!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
