// Booking and cancelling in the program: the editor's and the list's buttons reach the
// accounting services the program installed, with the dialogs answered from a script.
#include "accounting/openitems/forms/TFormOffenePosten.h"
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
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <tuple>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Invoice 4/1 of 119.00 at status 2 for address 1001 with its debtor account, in a client
// with the program's rules and services installed.
class BuchungImProgrammTest : public vx::test::ClientFixture {
protected:
    // Members are built in declaration order, so the date is fixed at 10 April 2026 before the
    // client is assembled. The invoice row inserted below is dated 1 April, nine days earlier. The
    // table rows go in before the windows are registered, so a form created by a test finds its
    // data already there.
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
    // The destructor body runs before the members are destroyed, so the windows are ended while
    // `client` and `clock` still exist.
    ~BuchungImProgrammTest() override { vx::test::endProgramWindows(); }

    // Reads invoice 4/1 through the data module's shared table, so it also moves that table's
    // current record to the invoice and sees just the rows of the view a list has chosen. The
    // check is an EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    int status() {
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
        return dm->TBelege->fieldByName(QStringLiteral("Status")).asInteger();
    }
    // The open item of the invoice: its status letter and amount; empty when there is none.
    QString posten(double* betrag = nullptr) {
        // A separate table object keeps the lookup independent of the position and view of
        // `dm->TOffenePosten`, which the forms may be using.
        Table t(*dm->database());
        t.setFolder(dm->TOffenePosten->folder());
        t.setTableName(QStringLiteral("OffenePosten"));
        t.open();
        // When there is no open item, `betrag` is left as the caller set it. A caller that starts
        // with 0 therefore cannot mistake a missing item for one of 119.00.
        if (!t.locate("OPArt;BelegID", {QStringLiteral("O"), 1}))
            return {};
        if (betrag)
            *betrag = t.fieldByName(QStringLiteral("Betrag")).asFloat();
        return t.fieldByName(QStringLiteral("Status")).asString();
    }

    // Must stay declared before `client`: the assembly is then created after the fixed date is in
    // force and destroyed before it ends.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
};

// Follows the invoice through status 2, 8 and 1. Cancelling does not remove the open item: its
// letter changes from O to S, and the status becomes 1, not the 2 it had before booking.
TEST_F(BuchungImProgrammTest, TheEditorBooksAndCancelsAnInvoice) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    // Checked before any click, so a service that was not installed shows up here and not as a
    // failed booking further down.
    ASSERT_TRUE(ed->buchungsDienste.fibu);
    ASSERT_TRUE(ed->buchungsDienste.dialoge);
    ASSERT_EQ(status(), 2);
    ed->show();

    // The answer has to be queued before the click, because the mouse click is handled
    // synchronously and the question comes up before it returns.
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
        // The fixture's row carries no status group, and the list selects by it. The row is
        // completed through a separate table in its own block, which is gone before the list is
        // created.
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
    // This is the table the list narrows to its view, so its record count is the number of rows
    // the list shows: 1 before booking, 0 after.
    Table& belege = *dm->TBelege;
    ASSERT_TRUE(belege.locate("GruppeID;ID", {4, 1}));
    EXPECT_EQ(belege.recordCount(), 1);

    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    liste->ToolButtonBelegBuchen->defaultAction()->trigger();
    dialogs.verifyAllUsed();
    // Nothing in the test refreshes the table between the command and this check, so the list
    // itself has to drop the row as part of booking.
    EXPECT_EQ(belege.recordCount(), 0);
    EXPECT_FALSE(belege.locate("GruppeID;ID", {4, 1}));
    liste->ButtonAnzeigeRABuch->click();
    EXPECT_EQ(liste->ButtonAnzeigeRABuch->text(), QStringLiteral("Fertig für RA-Buch"));
    EXPECT_TRUE(belege.locate("GruppeID;ID", {4, 1}));
    // `status()` searches the shared table, so it has to come after the switch to the view that
    // holds the invoice. In the open view the same search finds nothing, as checked above.
    EXPECT_EQ(status(), 8);
    liste->close();
}

// No view button is pressed here, so the invoice stays within reach of `status()` and of the
// cancel command after it has been booked.
TEST_F(BuchungImProgrammTest, TheListBooksItsCurrentDocument) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    liste->show();
    liste->SwitchToBelegGruppe(4);
    // Triggering a disabled action does nothing, so without this check a missing permission would
    // look like an unanswered question.
    ASSERT_TRUE(liste->ToolButtonBelegBuchen->defaultAction()->isEnabled());
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));

    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    liste->ToolButtonBelegBuchen->defaultAction()->trigger();
    dialogs.verifyAllUsed();
    // Besides reading the status, this call makes invoice 4/1 the current record again, which is
    // the one the cancel command below acts on.
    EXPECT_EQ(status(), 8);
    EXPECT_EQ(posten(), "O");

    dialogs.expect(MessageKind::Confirmation, "OP-Buchung stornieren?", DialogResult::Yes);
    liste->ToolButtonBelegStornieren->defaultAction()->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(posten(), "S");
    liste->close();
}

// "Zur Buchung wechseln" from the list's popup: a booked invoice leads to its open item in the
// open-items window and the list closes for it; otherwise the list stays and says why.
class ZurBuchungImProgrammTest : public BuchungImProgrammTest {
protected:
    // The registry outlives a single test and keeps the address of `ziel`. The destructor takes it
    // back before `ziel` is destroyed and before the base class ends the windows.
    ZurBuchungImProgrammTest() { vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel); }
    ~ZurBuchungImProgrammTest() override {
        vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    }
    // The popup as the user opens it on document `gruppe`/`id`, then its item.
    TFormBelege& wechseln(int gruppe, int id) {
        // An existing list is reused, so a test can call this repeatedly and keep the reference it
        // got. The form is created and shown on the first call.
        TFormBelege* liste = vx::documents::formBelege();
        if (!liste) {
            EXPECT_TRUE(
                vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
            liste = vx::documents::formBelege();
            liste->show();
        }
        // The group has to be switched first, since the search runs in the rows of the list's
        // current group. Locating the document then makes it the one the popup item acts on.
        liste->SwitchToBelegGruppe(gruppe);
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, id}));
        // The event goes to the viewport, which is where a scroll area receives mouse context
        // menus. It is delivered synchronously, so it can live on the stack and the popup can be
        // checked on the next line.
        QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(5, 5));
        QApplication::sendEvent(liste->DBGridBelege->viewport(), &klick);
        EXPECT_TRUE(liste->PopupMenuBelege->isVisible());
        liste->PopupMenuBelege->close();
        QAction* a = liste->item(QStringLiteral("ZurBuchungwechseln1"));
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        return *liste;
    }
    // A receivable of invoice `belegId` with `werte`, added; its `ID`.
    int posten(int belegId, vx::test::FieldValues werte) {
        // This overload hides the base class's `posten()` in tests of this fixture. `belegId` must
        // match the `BelegID` in `werte`, because the new row is found again by it. The refresh
        // lets the shared table see the row, and a failed lookup gives 0.
        addPlain(*dm->TOffenePosten, werte);
        dm->TOffenePosten->refresh();
        return dm->TOffenePosten
            ->lookup(QStringLiteral("OPArt;BelegID"), {QStringLiteral("O"), belegId},
                     QStringLiteral("ID"))
            .value(0)
            .toInt();
    }

    // Filled in by the jump and read by the tests. Here `DatensatzArt` 0 means that no jump was
    // requested, while a successful one leaves 40 and the open item's `ID` as text in `Key`.
    vx::shell::GotoZiel ziel;
};

TEST_F(ZurBuchungImProgrammTest, ABookedInvoiceOpensItsOpenItem) {
    // Not booked yet: told, and the list stays.
    dialogs.expect(MessageKind::Information, "Der Beleg wurde noch nicht gebucht!");
    TFormBelege& liste = wechseln(4, 1);
    dialogs.verifyAllUsed();
    EXPECT_EQ(ziel.DatensatzArt, 0);
    EXPECT_EQ(liste.nextModule(), 0);
    dialogs.expect(MessageKind::Confirmation, "Rechnung buchen?", DialogResult::Yes);
    liste.ToolButtonBelegBuchen->defaultAction()->trigger();
    EXPECT_EQ(status(), 8);
    // No new answer is queued for this second call, so a message instead of a jump would be
    // unexpected. The check that follows also covers the booking question above.
    wechseln(4, 1);
    dialogs.verifyAllUsed();
    // The booking itself creates the open item, so its `ID` is not known beforehand and is read
    // back from the table.
    Table t(*dm->database());
    t.setFolder(dm->TOffenePosten->folder());
    t.setTableName(QStringLiteral("OffenePosten"));
    t.open();
    ASSERT_TRUE(t.locate("OPArt;BelegID", {QStringLiteral("O"), 1}));
    EXPECT_EQ(ziel.Key, t.fieldByName(QStringLiteral("ID")).asString());
    EXPECT_EQ(ziel.DatensatzArt, 40);
    EXPECT_EQ(liste.nextModule(), 4);
}

TEST_F(ZurBuchungImProgrammTest, EachDocumentFindsItsBookingOrSaysWhyNot) {
    addPlain(*dm->TAdressen, {{"ID", 1003}, {"DebitorenKonto", 10003}});
    const auto beleg = [&](int gruppe, int id, int status, int adresse) {
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"ArtID", gruppe},
                                {"Status", status},
                                {"AdresseID", adresse},
                                {"BetragBrutto", 11.9}});
    };
    // Status decides the first branch: 10 leads to the cash book message and 20 to the cancelled
    // credit note, while 8 and 9 go on to look for a booking.
    beleg(4, 2, 10, 1001);
    beleg(4, 3, 8, 1001);  // its open item cancelled
    beleg(4, 4, 9, 1001);  // its open item settled
    beleg(5, 1, 20, 1001);
    beleg(5, 2, 8, 1003);  // a customer without open items
    beleg(5, 3, 8, 1001);  // no payment record
    beleg(5, 4, 8, 1001);
    // Inserted before the item of invoice 4 and also dated earlier, 1 March against 5 March, so it
    // comes first for customer 1001 by either order.
    const int storniert = posten(3, {{"OPArt", "O"},
                                     {"Status", "S"},
                                     {"BelegID", 3},
                                     {"AdresseID", 1001},
                                     {"BelegDatum", QDate(2026, 3, 1)}});
    const int erledigt = posten(4, {{"OPArt", "O"},
                                    {"Status", "E"},
                                    {"BelegID", 4},
                                    {"AdresseID", 1001},
                                    {"BelegDatum", QDate(2026, 3, 5)}});
    // Credit note 4's payment is settled; the customer's items are found under any status.
    addPlain(*dm->TZahlungen,
             {{"OPArt", "O"}, {"BelegID", 4}, {"AdresseID", 1001}, {"Erledigt", "J"}});
    // `posten` returns 0 when it finds nothing; these checks keep such a 0 from being used as an
    // expected key below.
    ASSERT_GT(storniert, 0);
    ASSERT_GT(erledigt, 0);
    struct Meldung {
        int gruppe, id;
        MessageKind art;
        const char* text;
    };
    const Meldung meldungen[] = {
        {4, 2, MessageKind::Information, "Anzeige des Kassenbucheintrages noch nicht fertig!"},
        {4, 3, MessageKind::Error, "Zugehöriger Offener-Posten nicht gefunden!"},
        {5, 1, MessageKind::Information, "Die Gutschrift wurde storniert!"},
        {5, 2, MessageKind::Error,
         "Der Kunde hat keinen Offenen-Posten (offen, erledigt oder storniert), der angezeigt "
         "werden könnte!\rSomit kann auch die Gutschriftbuchung nicht angesprungen werden."},
        {5, 3, MessageKind::Error, "Keine Buchung zu dieser Gutschrift gefunden!"},
    };
    for (const Meldung& m : meldungen) {
        SCOPED_TRACE(testing::Message() << m.gruppe << "/" << m.id);
        dialogs.expect(m.art, QString::fromUtf8(m.text), DialogResult::Ok);
        TFormBelege& liste = wechseln(m.gruppe, m.id);
        dialogs.verifyAllUsed();
        // `ziel` is not reset between these cases, so a single one that wrote a target would also
        // fail the cases after it.
        EXPECT_EQ(ziel.DatensatzArt, 0);
        EXPECT_EQ(liste.nextModule(), 0);
    }
    // The cancelled item of invoice 3 is the customer's first: the credit note shows there.
    for (const auto& [gruppe, id, ziel_] :
         {std::tuple{4, 4, erledigt}, std::tuple{5, 4, storniert}}) {
        SCOPED_TRACE(testing::Message() << gruppe << "/" << id);
        // Clears the result of the previous case, so 5/4 cannot pass on what 4/4 left behind.
        // Assigning to the object keeps the address the registry holds.
        ziel = {};
        TFormBelege& liste = wechseln(gruppe, id);
        EXPECT_EQ(ziel.DatensatzArt, 40);
        // Both documents have number 4 but different targets: invoice 4/4 leads to its own settled
        // item, credit note 5/4 to the item of invoice 3. The credit note is thus resolved through
        // its customer, not through an item with the same document number.
        EXPECT_EQ(ziel.Key, QString::number(ziel_));
        EXPECT_EQ(liste.nextModule(), 4);
    }
}

// A credit note's jump ends in the open-items window on the customer's item with the credit
// note's payment current on the page of his payments, found also among the settled ones.
TEST_F(ZurBuchungImProgrammTest, ACreditNotesJumpSelectsItsPaymentInTheOpenItems) {
    vx::core::BenutzerRechte().ModulOffenePosten = true;
    addPlain(*dm->TBelege, {{"GruppeID", 5},
                            {"ID", 7},
                            {"ArtID", 5},
                            {"Status", 8},
                            {"AdresseID", 1001},
                            {"BetragBrutto", 11.9}});
    // The customer's single open item, added directly without booking the invoice, so the credit
    // note's jump has just one item to land on.
    const int kunde = posten(1, {{"OPArt", "O"},
                                 {"Status", "O"},
                                 {"BelegID", 1},
                                 {"AdresseID", 1001},
                                 {"BelegDatum", QDate(2026, 4, 1)}});
    // The wanted payment, for document 7, is neither first nor last and shares its settled mark
    // with 98. Selecting the first row, the last row or the open payment would therefore not pass.
    const struct {
        int belegId;
        const char* erledigt;
    } zahlungen[] = {{99, "N"}, {7, "J"}, {98, "J"}};
    for (const auto& z : zahlungen)
        addPlain(*dm->TZahlungen, {{"OPArt", "O"},
                                   {"BelegID", z.belegId},
                                   {"AdresseID", 1001},
                                   {"Erledigt", z.erledigt},
                                   {"Betrag", 11.9}});
    Table z(*dm->database());
    z.setFolder(dm->TZahlungen->folder());
    z.setTableName(QStringLiteral("Zahlungen"));
    z.open();
    ASSERT_TRUE(z.locate("OPArt;BelegID", {QStringLiteral("O"), 7}));
    const int zahlung = z.fieldByName(QStringLiteral("ID")).asInteger();
    ASSERT_GT(zahlung, 0);
    TFormBelege& liste = wechseln(5, 7);
    EXPECT_EQ(ziel.Key, QString::number(kunde));
    EXPECT_EQ(ziel.ZahlungID, zahlung);
    EXPECT_EQ(liste.nextModule(), 4);
    liste.close();

    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
    vx::test::ScriptedWindows windows;
    // Starts at 0 while `zahlung` is known to be greater, so the comparison after `showModule`
    // also fails if the window never opened and the handler never ran.
    int gezeigt = 0;
    // The handler runs inside `showModule` below, in place of a user at the modal window, so the
    // locals it captures by reference are still alive. It has to reject the form itself to let
    // that call return.
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& f) {
        auto& op = static_cast<TFormOffenePosten&>(f);
        gezeigt = op.aktuelleZahlungID();
        EXPECT_EQ(op.aktuelleOPID(), kunde);
        EXPECT_EQ(op.PageControl->currentWidget(), op.TabSheetGuthaben);
        EXPECT_EQ(op.zahlAnzeige(), 1);
        f.reject();
        return DialogResult::Cancel;
    });
    registry.showModule(vx::shell::Modul::OffenePosten);
    EXPECT_EQ(gezeigt, zahlung);
    // Opening the window uses up the request: target and payment are back at 0, so the same jump
    // is not repeated the next time the module is shown.
    EXPECT_EQ(ziel.DatensatzArt, 0);
    EXPECT_EQ(ziel.ZahlungID, 0);
}

}  // namespace
