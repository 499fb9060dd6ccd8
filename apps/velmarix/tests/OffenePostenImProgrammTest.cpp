// The open items of the program: the rules the client's assembly installs derive what an
// invoice booked in the editor leaves, and every later save through the data module's cursors.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/client/ClientFixture.h"

#include <QTest>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class OffenePostenImProgrammTest : public vx::test::ClientFixture {
protected:
    OffenePostenImProgrammTest() : clock(QDate(2025, 1, 20)), client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"DebitorenKonto", 10001}, {"Mahnstopp", true}});
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", 4711},
                                {"ArtID", 4},
                                {"Status", 2},
                                {"AdresseID", 1001},
                                {"DebKredKonto", 10001},
                                {"Belegdatum", QDate(2025, 1, 15)},
                                {"WaehrungIDa", "EUR"},
                                {"BetragBrutto", 119.0},
                                {"BetragNetto", 100.0},
                                {"Summe", 100.0}});
        vx::test::registerProgramWindows();
    }
    ~OffenePostenImProgrammTest() override { vx::test::endProgramWindows(); }

    // A stored field of the invoice's receivable, read through a cursor of its own.
    QVariant posten(const char* field) {
        Table t(*dm->database());
        t.setFolder(dm->TOffenePosten->folder());
        t.setTableName(QStringLiteral("OffenePosten"));
        t.open();
        if (!t.locate("OPArt;BelegID", {QStringLiteral("O"), 4711}))
            return {};
        return t.fieldByName(QString::fromLatin1(field)).value();
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
};

TEST_F(OffenePostenImProgrammTest, DasGebuchteOffenePostenFolgtSeinenRegeln) {
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    ed->show();
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    QTest::mouseClick(ed->ToolButtonBelegBuchen, Qt::LeftButton);
    dialogs.verifyAllUsed();
    ed->close();

    EXPECT_EQ(posten("Status").toString(), "O");
    EXPECT_EQ(posten("BelegNummer").toString(), "4711");
    EXPECT_EQ(posten("LfdNr").toInt(), 45672);
    // The address's dunning stop; such items sort by their due date.
    EXPECT_EQ(posten("MahnStatus").toString(), "L");
    EXPECT_EQ(posten("NaechsteMahnungIndex").toDate(), posten("NaechsteFaelligkeit").toDate());
    EXPECT_FALSE(posten("ErfasstDatum").isNull());

    // A save through the list's cursor derives the state again.
    Table& op = *dm->TOffenePosten;
    op.refresh();
    ASSERT_TRUE(op.locate("OPArt;BelegID", {QStringLiteral("O"), 4711}));
    op.edit();
    op.fieldByName(QStringLiteral("BisherBezahlt")).setValue(119.0);
    op.post();
    EXPECT_EQ(posten("Status").toString(), "E");
    EXPECT_EQ(posten("MahnStatus").toString(), "E");
    // The item's allocations are rows of the allocation table.
    EXPECT_EQ(dm->TOffenePostenZahlungen->tableName(), "ZahlungBuchungen");
}

}  // namespace
