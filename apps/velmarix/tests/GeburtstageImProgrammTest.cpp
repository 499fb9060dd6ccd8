// The birthday list in the program: an address saved with its report flag gets its row, and
// loses it with the flag.
#include "apps/velmarix/ProgramAssembly.h"
#include "core/records/NumberRanges.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

namespace {

using vx::db::Table;

class GeburtstageImProgrammTest : public vx::test::ClientFixture {
protected:
    GeburtstageImProgrammTest() : client(*dm) {
        // Addresses draw their numbers from the client's range.
        dm->numberRanges()->NummerVergeben(vx::core::NummerSetzen, vx::core::NummernStamm, 1,
                                           vx::core::Clock::today(), 1000);
        dm->TAdressen->fieldByName("ID").setRequired(false);
        liste = std::make_unique<Table>(*dm->database());
        liste->setFolder(dm->TAufgaben->folder());
        liste->setTableName(QStringLiteral("Geburtstage"));
    }
    QStringList rows() {
        return vx::test::tableRows(*dm, {{liste.get(), {"Code", "MasterID", "Name", "Datum"}}});
    }
    void saveAddress(const char* name) {
        Table& t = *dm->TAdressen;
        t.append();
        t.fieldByName("Name1").setValue(QString::fromUtf8(name));
        t.fieldByName("WaehrungIDa").setValue(QStringLiteral("EUR"));
        t.fieldByName("SpracheIDa").setValue(QStringLiteral("DE"));
        t.fieldByName("Geburtstag").setValue(QDate(1970, 3, 15));
        t.fieldByName("GeburtstagMelden").setValue(true);
        t.post();
    }

    vx::app::ClientAssembly client;
    std::unique_ptr<Table> liste;
};

TEST_F(GeburtstageImProgrammTest, AnAddressSavedWithItsReportFlagKeepsItsRow) {
    saveAddress("Berger");
    const int id = dm->TAdressen->fieldByName("ID").asInteger();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Geburtstage 0 %1 Berger 15.03.1970").arg(id)});
    // No longer reported: the row goes with the flag.
    Table& t = *dm->TAdressen;
    t.edit();
    t.fieldByName("GeburtstagMelden").setValue(false);
    t.post();
    EXPECT_TRUE(rows().isEmpty());
}

}  // namespace
