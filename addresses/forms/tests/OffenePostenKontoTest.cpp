/*
 * Checks when the command for an address's open items opens the account window. Each case stores
 * two addresses and one open item, makes the first address current and runs the command from the
 * catalogue on an address list. The opener passed at registration only notes the ID it receives,
 * so the noted ID and the queued error message together tell whether the account opened.
 */
#include "addresses/forms/OffenePostenKontoBefehl.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>

namespace {

using vx::ui::MessageKind;

struct OpKontoFall {
    const char* name;
    bool global;
    const char* art;     // the kind of the one open item
    bool andere;         // it belongs to another address
    const char* fehler;  // "" none: the account opens
};

class OffenePostenKontoTest : public vx::test::AddressFixture,
                              public ::testing::WithParamInterface<OpKontoFall> {};

// The account opens for an address with receivables; payables or another address's items do
// not count; global mode refuses.
TEST_P(OffenePostenKontoTest, OpensOnlyOnReceivables) {
    const OpKontoFall& c = GetParam();
    const int adresse = saveAddress();
    const int andere = saveAddress();
    vx::test::addPlain(*dm->TOffenePosten, {{"OPArt", QString::fromLatin1(c.art)},
                                            {"AdresseID", c.andere ? andere : adresse},
                                            {"Jahr", 2026},
                                            {"LfdNr", 1}});
    // The item was added through TOffenePosten; TOPMahn is refreshed so that it sees the new row.
    dm->TOPMahn->refresh();
    // A second address was saved after this one, so the wanted address has to be made current
    // explicitly.
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {adresse}));
    vx::ui::Catalogue catalogue;
    int geoeffnet = 0;
    vx::addresses::registerOffenePostenKonto(catalogue, [&](QWidget*, int id) { geoeffnet = id; });
    TFormAdressen list;
    list.setGlobalMode(c.global);
    // An empty fehler has the terminating zero as its first character, so this test is false and
    // no dialog is queued.
    if (*c.fehler)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler));
    // True is expected for refusals as well.
    EXPECT_TRUE(catalogue.run(QStringLiteral("OffenePostendieserAdresseanzeigen1"), &list));
    dialogs.verifyAllUsed();
    EXPECT_EQ(geoeffnet, *c.fehler ? 0 : adresse);
    // The command must not leave an index selected on the shared table.
    EXPECT_TRUE(dm->TOPMahn->indexName().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OffenePostenKontoTest,
    ::testing::Values(
        OpKontoFall{"Receivable", false, "O", false, ""},
        OpKontoFall{"OnlyPayables", false, "V", false, "Diese Adresse hat keine OP-Buchungen!"},
        OpKontoFall{"AnotherAddress", false, "O", true, "Diese Adresse hat keine OP-Buchungen!"},
        OpKontoFall{"GlobalMode", true, "O", false,
                    "Sie haben die Adresse Global aufgerufen.\rDie gewählte Funktion steht hier "
                    "nicht zur Verfügung!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
