// Booking and cancelling in the program: the editor's and the list's buttons reach the
// accounting services the program installed, with the dialogs answered from a script.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Invoice 4/1 of 119.00 at status 2 for address 1001 with its debtor account, in a client
// with the program's rules and services installed.
class BuchungImProgrammTest : public vx::test::ClientFixture {
protected:
    BuchungImProgrammTest() : clock(QDate(2026, 4, 10)), client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"DebitorenKonto", 10001}});
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", 1},
                                {"ArtID", 4},
                                {"Status", 2},
                                {"AdresseID", 1001},
                                {"DebKredKonto", 10001},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"},
                                {"BetragBrutto", 119.0},
                                {"Summe", 100.0}});
        vx::test::registerProgramWindows();
    }
    ~BuchungImProgrammTest() override { vx::test::endProgramWindows(); }

    int status() {
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
        return dm->TBelege->fieldByName(QStringLiteral("Status")).asInteger();
    }
    // The open item of the invoice: its status letter and amount; empty when there is none.
    QString posten(double* betrag = nullptr) {
        Table t(*dm->database());
        t.setFolder(dm->TOffenePosten->folder());
        t.setTableName(QStringLiteral("OffenePosten"));
        t.open();
        if (!t.locate("OPArt;BelegID", {QStringLiteral("O"), 1}))
            return {};
        if (betrag)
            *betrag = t.fieldByName(QStringLiteral("Betrag")).asFloat();
        return t.fieldByName(QStringLiteral("Status")).asString();
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
};

TEST_F(BuchungImProgrammTest, TheEditorBooksAndCancelsAnInvoice) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    ASSERT_TRUE(ed->buchungsDienste.fibu);
    ASSERT_TRUE(ed->buchungsDienste.dialoge);
    ASSERT_EQ(status(), 2);
    ed->show();

    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    QTest::mouseClick(ed->ToolButtonBelegBuchen, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 8);
    double betrag = 0;
    EXPECT_EQ(posten(&betrag), "O");
    EXPECT_DOUBLE_EQ(betrag, 119.0);

    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    QTest::mouseClick(ed->ToolButtonBelegStornieren, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(posten(), "S");
    ed->close();
}

// The list's book and cancel commands act on its current document, with the program's own
// accounting and stock services.
// Booked from the list's "Offene Belege", the invoice leaves that view at once and shows
// under "Fertig für RA-Buch"; the list's rows are the stored status groups.
TEST_F(BuchungImProgrammTest, ABookedInvoiceLeavesTheOpenDocumentsAtOnce) {
    {
        // Open, as its save at status 2 left it.
        Table t(*dm->database());
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        ASSERT_TRUE(t.locate("GruppeID;ID", {4, 1}));
        t.edit();
        t.fieldByName(QStringLiteral("StatusGruppe")).setValue(1);
        t.post();
    }
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    liste->show();
    liste->SwitchToBelegGruppe(4);
    liste->ButtonAnzeigeOffene->click();
    Table& belege = *dm->TBelege;
    ASSERT_TRUE(belege.locate("GruppeID;ID", {4, 1}));
    EXPECT_EQ(belege.recordCount(), 1);

    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    liste->ToolButtonBelegBuchen->defaultAction()->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(belege.recordCount(), 0);
    EXPECT_FALSE(belege.locate("GruppeID;ID", {4, 1}));
    liste->ButtonAnzeigeRABuch->click();
    EXPECT_EQ(liste->ButtonAnzeigeRABuch->text(), QStringLiteral("Fertig für RA-Buch"));
    EXPECT_TRUE(belege.locate("GruppeID;ID", {4, 1}));
    EXPECT_EQ(status(), 8);
    liste->close();
}

TEST_F(BuchungImProgrammTest, TheListBooksItsCurrentDocument) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    liste->show();
    liste->SwitchToBelegGruppe(4);
    ASSERT_TRUE(liste->ToolButtonBelegBuchen->defaultAction()->isEnabled());
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));

    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    liste->ToolButtonBelegBuchen->defaultAction()->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(posten(), "O");

    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    liste->ToolButtonBelegStornieren->defaultAction()->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(posten(), "S");
    liste->close();
}

}  // namespace
