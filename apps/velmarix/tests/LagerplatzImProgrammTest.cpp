// A multi-warehouse delivery note booked with the editor's button: the program's own stock
// services take its position's quantity from the place chosen for it, and a booking another
// workstation holds on the places is named instead.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/Table.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Delivery note 3/1 of 4 pieces of A1, taken from HL 1-1-1 (20 in stock), in a client with the
// program's rules and services installed.
class LagerplatzImProgrammTest : public vx::test::ClientFixture {
protected:
    // The clock is declared before the client assembly, so it is constructed first and destroyed
    // last; the assembly thus lives wholly under the fixed date 10.04.2026. The settings text
    // switches on Lager and MultiLager for this client before any record is written.
    LagerplatzImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Lager=1\nMultiLager=1\n"),
          clock(QDate(2026, 4, 10)),
          client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen, {{"ID", 1001}});
        addPlain(*dm->TArtikel, {{"IDa", "A1"}, {"ArtikelTyp", 2}, {"Bestand", 100.0}});
        // LagerArtikel is reached through a table of the fixture's own. It takes its folder from
        // the article table, and folder and name have to be set before open().
        plaetze.setFolder(dm->TArtikel->folder());
        plaetze.setTableName(QStringLiteral("LagerArtikel"));
        plaetze.open();
        plaetze.append();
        // Regal, Boden and Platz are written with two leading blanks. The position below repeats
        // exactly these strings, and its AbLagerArtikelID 1 is the ID of this row, so number and
        // text name the same place.
        for (const auto& [f, v] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"ID", 1},
                                                                     {"ArtikelIDa", "A1"},
                                                                     {"LagerOrtIDa", "HL"},
                                                                     {"Regal", "  1"},
                                                                     {"Boden", "  1"},
                                                                     {"Platz", "  1"},
                                                                     {"KeinBestand", 0},
                                                                     {"Bestand", 20.0}})
            plaetze.fieldByName(f).setValue(v);
        plaetze.post();
        addPlain(*dm->TBelege, {{"GruppeID", 3},
                                {"ID", 1},
                                {"ArtID", 3},
                                {"Status", 2},
                                {"AdresseID", 1001},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"},
                                {"Summe", 100.0}});
        // Menge 4.0 is the amount the booking moves. The article's total of 100 and the place's
        // stock of 20 differ on purpose, so a test can tell which of the two a booking changed.
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 3},
                                         {"BelegID", 1},
                                         {"ID", 1},
                                         {"Barcode", 301},
                                         {"ArtikelIDa", "A1"},
                                         {"ArtikelTyp", 2},
                                         {"Menge", 4.0},
                                         {"Belegdatum", QDate(2026, 4, 1)},
                                         {"AbLagerArtikelID", 1},
                                         {"AbLagerOrtIDa", "HL"},
                                         {"AbLagerRegal", "  1"},
                                         {"AbLagerBoden", "  1"},
                                         {"AbLagerPlatz", "  1"}});
        dm->TBelege->refresh();
        vx::test::registerProgramWindows();
        // "Keine automatische Übernahme".
        windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
            // Clicking the button lets the dialog set its own result; returning that result, not a
            // fixed one, keeps the handler in step with what the button does.
            dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"))->click();
            return dlg.modalResult();
        });
    }
    // The body of a destructor runs before the members go, so the program's windows are ended
    // while the client assembly and the scripted windows still exist.
    ~LagerplatzImProgrammTest() override { vx::test::endProgramWindows(); }

    // Reads the stored status, not the one the table held before the click, hence the refresh. The
    // function returns a value, so it can only use EXPECT; a note that isn't found is reported,
    // but the read still follows.
    int status() {
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {3, 1}));
        return dm->TBelege->fieldByName(QStringLiteral("Status")).asInteger();
    }
    // Gives the stock of the place with ID 1 as stored now. The refresh comes before the search
    // because the booking doesn't write through this table object.
    double platz() {
        plaetze.refresh();
        EXPECT_TRUE(plaetze.findKey({1}));
        return plaetze.fieldByName(QStringLiteral("Bestand")).asFloat();
    }
    // Puts the document table on note 3/1 before the editor is created. The window is opened with
    // show(), so the call returns and the test can click in it. The result may be null, which is
    // why callers assert it before use.
    TFormBeleg* editor() {
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {3, 1}));
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        EXPECT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
        TFormBeleg* ed = vx::beleg::formBeleg();
        if (ed)
            ed->show();
        return ed;
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
    Table plaetze{*dm->database()};
};

TEST_F(LagerplatzImProgrammTest, TheEditorBooksTheNoteFromItsPlace) {
    TFormBeleg* ed = editor();
    ASSERT_TRUE(ed);
    QTest::mouseClick(ed->ToolButtonBelegBuchen, Qt::LeftButton);
    dialogs.verifyAllUsed();
    // The note goes from status 2 to 4 and the place from 20 to 20 - 4 = 16, while the article's
    // own Bestand stays at 100.
    EXPECT_EQ(status(), 4);
    EXPECT_EQ(platz(), 16.0);
    EXPECT_EQ(dm->TArtikel->lookup("IDa", {"A1"}, "Bestand").value(0).toDouble(), 100.0);
    ed->close();
}

TEST_F(LagerplatzImProgrammTest, ABookingHeldOnThePlacesElsewhereIsNamed) {
    plaetze.refresh();
    ASSERT_TRUE(plaetze.findKey({0}));
    plaetze.edit();
    // The three values come back in the expected message: number 4711 as the delivery note, and
    // user 7 as "unbekannt (7)".
    plaetze.fieldByName(QStringLiteral("BelegGruppeID")).setValue(3);
    plaetze.fieldByName(QStringLiteral("BelegID")).setValue(4711);
    plaetze.fieldByName(QStringLiteral("GeaendertBenutzerID")).setValue(7);
    plaetze.post();
    // A second lock registry on the same network folder, under the name "andere", plays the other
    // workstation. The service keeps working with this registry, so the registry is declared first
    // and outlives it.
    vx::db::LockRegistry registry(dm->NetzwerkOrdner(), QStringLiteral("andere"));
    vx::db::RegistryLockService andere(registry);
    vx::db::Database& db = *dm->database();
    const QString store = db.folderOfStore(db.storeOf(dm->TArtikel->folder()));
    andere.lockRecord(store, QStringLiteral("lagerartikel"), QStringLiteral("0"));
    TFormBeleg* ed = editor();
    ASSERT_TRUE(ed);
    // The expectation has to stand before the click, since the message comes up while the click is
    // being handled.
    dialogs.expect(MessageKind::Error,
                   "MultiLagerBuchung: Die Buchung des Lieferschein Nummer 4711 durch unbekannt "
                   "(7) wurde noch nicht erfolgreich abgeschlossen\nVersuchen Sie den Vorgang "
                   "erneut");
    QTest::mouseClick(ed->ToolButtonBelegBuchen, Qt::LeftButton);
    dialogs.verifyAllUsed();
    // Status 2 and 20 pieces are the fixture's starting values: a refused booking must leave
    // neither the note nor the place half changed.
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(platz(), 20.0);
    andere.unlockRecord(store, QStringLiteral("lagerartikel"), QStringLiteral("0"));
    ed->close();
}

}  // namespace
