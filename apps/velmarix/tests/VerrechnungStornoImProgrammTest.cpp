// "Stornieren" on the open-items window's page of an item's allocations, as the program makes
// it: the allocation is undone after its questions and the item opens again.
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Undoes an allocation through the real open-items window and then checks the stored rows. A test
// seeds item 7, payment 50 and their allocation, scripts the expected questions in the order they
// come, and calls stornieren(), which registers what to do inside the window before the module is
// shown. Results are read back through a second table object rather than through the window.
// Questions have to be scripted before stornieren(), because the whole window run takes place
// inside that call.
class VerrechnungStornoImProgrammTest : public vx::test::ClientFixture {
protected:
    // The members are built in declaration order, so the clock stands at 10 March 2025 before the
    // client assembly is created. The body then adds the currency and the address the seeded rows
    // refer to, and registers the windows last.
    VerrechnungStornoImProgrammTest() : clock(QDate(2025, 3, 10)), client(*dm) {
        vx::core::BenutzerRechte().ModulOffenePosten = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"NachkommaStellen", 2}});
        // Address 1001 and account 10001 are the values bezahlt() writes into AdresseID and
        // DebKredKonto of the item, so both sides have to change together.
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"DebitorenKonto", 10001}});
        vx::test::registerProgramWindows();
    }
    // Runs while the client and the scripted windows still exist, since members are destroyed
    // after the destructor body.
    ~VerrechnungStornoImProgrammTest() override { vx::test::endProgramWindows(); }

    // Item 7 of 60.00 paid in full by payment 50 (`export_` the allocation's export state);
    // `status` 'E' or 'S'.
    void bezahlt(const char* status, int export_, bool mitZahlung = true) {
        // Betrag and BisherBezahlt are both 60.00 with no discount, so nothing is left to pay.
        // Undoing the single allocation of 60.00 must therefore bring BisherBezahlt back to
        // exactly 0.
        addPlain(*dm->TOffenePosten, {{"ID", 7},
                                      {"OPArt", "O"},
                                      {"Status", status},
                                      {"MahnStatus", status},
                                      {"AdresseID", 1001},
                                      {"DebKredKonto", 10001},
                                      {"BelegID", 4707},
                                      {"BelegDatum", QDate(2025, 3, 1)},
                                      {"Valuta", QDate(2025, 3, 1)},
                                      {"NettoTage", 30},
                                      {"Bankeinzug", 0},
                                      {"WaehrungIDa", "EUR"},
                                      {"Gutschrift", false},
                                      {"Betrag", 60.0},
                                      {"BisherBezahlt", 60.0},
                                      {"BisherBezahltSkonto", 0.0},
                                      {"BezahltDatum", QDate(2025, 3, 5)}});
        // Without the payment row the allocation below still names payment 50, which gives the
        // orphaned allocation of the second test.
        if (mitZahlung)
            addPlain(*dm->TZahlungen, {{"ID", 50},
                                       {"OPArt", "O"},
                                       {"AdresseID", 1001},
                                       {"Datum", QDate(2025, 3, 5)},
                                       {"WaehrungIDa", "EUR"},
                                       {"ZahlungsArtIDa", "UEB"},
                                       {"Betrag", 60.0},
                                       {"BetragFrei", 0.0},
                                       {"Erledigt", "J"}});
        // The allocation uses the whole payment, matching BetragFrei 0.00 above. The row has no ID
        // here; the tests find it by the pair ZahlungID 50 and OffenePostenID 7.
        addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", 50},
                                          {"OffenePostenID", 7},
                                          {"Datum", QDate(2025, 3, 5)},
                                          {"Betrag", 60.0},
                                          {"BetragSkonto", 0.0},
                                          {"FiBuExport", export_}});
        // Rereads items and payments once the rows are written, so that the window run starts from
        // this case's data and not from the previous one's.
        for (Table* t : {dm->TOffenePosten, dm->TZahlungen})
            t->refresh();
    }
    // The cases of a loop reuse the IDs 7 and 50, so each pass has to start with these three
    // tables empty.
    void leeren() {
        vx::test::deleteAllRows(*dm, {dm->TOffenePosten, dm->TZahlungen, dm->TZahlungBuchungen});
    }
    // Opens its own table on the same folder and name, so the position and edit state of `like`
    // are neither used nor disturbed. A row that is not found gives the text "fehlt", which keeps
    // it apart from a null field. Converted to a number that text becomes 0, so a deleted row is
    // recognised by comparing with the text itself.
    QVariant wert(const Table& like, const char* key, const QVariantList& werte, const char* name) {
        Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        if (!t.locate(QString::fromLatin1(key), werte))
            return QStringLiteral("fehlt");
        return t.fieldByName(QString::fromLatin1(name)).value();
    }
    // "Stornieren" on the allocations page of item 7 in the window the start creates.
    void stornieren() {
        // The ASSERT in this helper leaves the helper and not the calling test; the caller goes on
        // to its own checks.
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
        // The handler runs during showModule() below, so it must be registered first. It may
        // capture by reference because that call returns before this function ends.
        windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
            auto& f = static_cast<TFormOffenePosten&>(w);
            // The list shows the items of item 7's status.
            f.StatusBuchstabe = wert(*dm->TOffenePosten, "ID", {7}, "Status").toString().at(0);
            // The status letter has to be set before the range is applied, and the item is located
            // after it, since the range decides which items the list holds.
            f.ApplyRange();
            f.PageControl->setCurrentWidget(f.TabSheetZahlungen);
            EXPECT_TRUE(f.offenePosten()->locate(QStringLiteral("ID"), {7}));
            // A click on a disabled button does nothing in Qt, so this check tells a locked button
            // from an undo that went wrong.
            EXPECT_TRUE(f.ButtonDelete->isEnabled());
            f.ButtonDelete->click();
            // The result Cancel just closes the window; the undo has already happened in the
            // click.
            return DialogResult::Cancel;
        });
        registry.showModule(vx::shell::Modul::OffenePosten);
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// The undone allocation gives its amount back to the payment; the paid item opens again
// without its paid date, a cancelled one stays cancelled; an exported allocation asks only the
// export questions and stays as reversed.
TEST_F(VerrechnungStornoImProgrammTest, StornierenUndoesTheAllocationOfTheItem) {
    // One row of the table: the state seeded (`status`, `export_`) and the state expected
    // afterwards (`danach`, `exportDanach`).
    struct Case {
        const char* name;
        const char* status;
        int export_;
        const char* danach;
        int exportDanach;  // -1: deleted
    };
    const QString exportiert =
        "Diese Verrechnung wurde bereits an die Fibu übergeben!\rWollen Sie wirklich Stornieren?";
    // Traced for the exported case: status E and mark 1 go in, the item comes back as O, and the
    // allocation row stays with mark 2. With mark 0 the row is gone afterwards.
    for (const Case& c :
         {Case{"paid item", "E", 0, "O", -1}, Case{"cancelled item", "S", 0, "S", -1},
          Case{"exported", "E", 1, "O", 2}}) {
        SCOPED_TRACE(c.name);
        leeren();
        bezahlt(c.status, c.export_);
        // The export question takes the place of the plain deletion question; the two are not
        // asked together.
        if (c.export_) {
            dialogs.expect(MessageKind::Confirmation, exportiert, DialogResult::Yes);
        } else {
            dialogs.expect(MessageKind::Confirmation, "Zahlungszuweisung löschen?",
                           DialogResult::Yes);
        }
        // This question asks whether the user has changed their mind, so No is the answer that
        // goes on with the undo.
        dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::No);
        stornieren();
        dialogs.verifyAllUsed();
        EXPECT_EQ(wert(*dm->TOffenePosten, "ID", {7}, "Status").toString(), c.danach);
        EXPECT_DOUBLE_EQ(wert(*dm->TOffenePosten, "ID", {7}, "BisherBezahlt").toDouble(), 0.0);
        // The payment started with 0.00 free and gets the allocated 60.00 back.
        EXPECT_DOUBLE_EQ(wert(*dm->TZahlungen, "ID", {50}, "BetragFrei").toDouble(), 60.0);
        const QVariant zb =
            wert(*dm->TZahlungBuchungen, "ZahlungID;OffenePostenID", {50, 7}, "FiBuExport");
        if (c.exportDanach < 0)
            EXPECT_EQ(zb, QVariant(QStringLiteral("fehlt")));
        else
            EXPECT_EQ(zb.toInt(), c.exportDanach);
        // The paid date is checked just for items that open again; the cancelled case makes no
        // statement about it.
        if (QString::fromLatin1(c.danach) == u"O") {
            EXPECT_TRUE(wert(*dm->TOffenePosten, "ID", {7}, "BezahltDatum").isNull());
        }
    }
}

// An allocation whose payment is gone: refused without a question for an employee who may not
// edit employees; an administrator is asked twice more and, agreeing, removes it, which opens
// the item again without giving the amount to anybody.
TEST_F(VerrechnungStornoImProgrammTest, AnAllocationWithoutItsPaymentNeedsTheAdministrator) {
    const QString frage =
        "Der zugehörige Zahlungseingang konnte nicht gefunden werden!\r"
        "Wenn Sie sicher sind, dass dieser Datensatz nicht mehr existiert, "
        "können Sie die Verrechnung löschen.\rSoll die Verrechnung gelöscht "
        "werden?";
    const QString nochmal = "Nicht nochmal anders überlegt?";
    // An empty `antwort` means the question about the missing payment is not expected at all,
    // which differs from answering it with No.
    struct Case {
        const char* name;
        bool admin;
        int export_;
        std::optional<DialogResult> antwort;  // to the question about the missing payment
        bool geloescht;
    };
    // The first two cases differ in the export mark alone and expect the same refusal, so the
    // missing right is decided before the export question would come.
    for (const Case& c : {Case{"no right", false, 0, std::nullopt, false},
                          Case{"no right, exported", false, 1, std::nullopt, false},
                          Case{"administrator says no", true, 0, DialogResult::No, false},
                          Case{"administrator", true, 0, DialogResult::Yes, true},
                          Case{"administrator, exported", true, 1, DialogResult::Yes, true}}) {
        SCOPED_TRACE(c.name);
        leeren();
        bezahlt("E", c.export_, false);
        // The rights are shared state that outlives a pass, so the value is set in each case, also
        // when it is false.
        vx::core::BenutzerRechte().DarfBenutzerBearbeiten = c.admin;
        if (!c.antwort) {
            dialogs.expect(MessageKind::Error,
                           "Zugehörige Zahlung nicht gefunden!\rWenden Sie "
                           "sich an den Administrator.");
        } else {
            if (c.export_)
                dialogs.expect(MessageKind::Confirmation,
                               "Diese Verrechnung wurde bereits an die Fibu übergeben!\rWollen "
                               "Sie wirklich Stornieren?",
                               DialogResult::Yes);
            else
                dialogs.expect(MessageKind::Confirmation, "Zahlungszuweisung löschen?",
                               DialogResult::Yes);
            // An administrator who agrees sees four messages: the deletion or export question,
            // this warning, the question about the missing payment, and the same warning again.
            // Answering No to the third ends the run there, so the fourth is scripted just for
            // Yes.
            dialogs.expect(MessageKind::Warning, nochmal, DialogResult::No);
            dialogs.expect(MessageKind::Confirmation, frage, *c.antwort);
            if (*c.antwort == DialogResult::Yes)
                dialogs.expect(MessageKind::Warning, nochmal, DialogResult::No);
        }
        stornieren();
        dialogs.verifyAllUsed();
        EXPECT_EQ(wert(*dm->TOffenePosten, "ID", {7}, "Status").toString(),
                  c.geloescht ? "O" : "E");
        // Refused or declined, the item keeps its 60.00 as paid; removed, it drops to 0.00
        // although no payment gets the money back.
        EXPECT_DOUBLE_EQ(wert(*dm->TOffenePosten, "ID", {7}, "BisherBezahlt").toDouble(),
                         c.geloescht ? 0.0 : 60.0);
        const QVariant zb =
            wert(*dm->TZahlungBuchungen, "ZahlungID;OffenePostenID", {50, 7}, "FiBuExport");
        // Three outcomes: an allocation that was kept has its old mark, a removed one that was
        // exported stays with mark 2, and a removed one that was not exported is gone.
        if (!c.geloescht)
            EXPECT_EQ(zb.toInt(), c.export_);
        else if (c.export_)
            EXPECT_EQ(zb.toInt(), 2);
        else
            EXPECT_EQ(zb, QVariant(QStringLiteral("fehlt")));
        // The undo must not create a payment 50 to hold the returned amount.
        EXPECT_EQ(rowsOf(*dm->TZahlungen, "ID", 50), 0);
    }
}

}  // namespace
