// A position's pre-calculation of the screen-printing edition, opened from the document editor
// as the program registers it.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/OptionalModules.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/AuflagePreise.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PageControl.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/precalc/forms/TDlgNutzen.h"
#include "production/precalc/forms/TFormKalkVorgabe.h"
#include "production/precalc/forms/TFormKalkulationSorvanta.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

namespace {

using vx::production::TDatenModulSorvantaKalk;
using vx::production::TFormKalkulationSorvanta;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The question asked when an edited document's position has no stored head. In these tests No
// starts an empty head ("&Übernehmen"), Yes goes through the template choice ("&Anlegen"), and
// Cancel creates nothing.
const char* const kNoHead = "Keine Vorkalkulation gespeichert!";

// Fixture for one logged-in client with a single document and a single position. A test queues its
// window scripts and expected questions first, then clicks in the real editor. The modal windows
// run inside that click, so results can be checked as soon as it returns. What was stored is
// counted through a separate data module.
class VorkalkulationImProgrammTest : public vx::test::ClientFixture {
protected:
    // The base is constructed first, so dm already exists when client is built from it. The rows
    // are put in before any window is created.
    VorkalkulationImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Modus=4\nLeistungen=0\nArbVorgaenge=1\n"),
          client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::core::toolsGlobals().CurrentUserID = 1;
        vx::test::addEuroAsClientCurrency(*dm);
        dm->Mandant.NachKommaPreis = 2;
        // The print-sheet size classes the work processes load.
        program.writeFile(QStringLiteral("DBG.pck"), "350\n500\n500\n707\n720\n1020\n1000\n1400\n");
        addPlain(*dm->TAdressen, {{"ID", 1000}, {"MatchCode", "MUSTER"}, {"Name1", "Muster"}});
        // Group 1 and ID 7 are the key editor() looks up. Zeile2 and Zeile6 supply the "Muster
        // GmbH, Berlin" part of the calculation's window title, so changing them breaks the title
        // check.
        addPlain(*dm->TBelege, {{"GruppeID", 1},
                                {"ID", 7},
                                {"ArtID", 1},
                                {"Typ", 1},
                                {"AdresseID", 1000},
                                {"MatchCode", "MUSTER"},
                                {"Zeile2", "Muster GmbH"},
                                {"Zeile6", "Berlin"},
                                {"Status", 1},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"},
                                {"Positionen", 1}});
        // Article type 3 makes this a print article's position, which F6 will calculate. The four
        // runs are distinct and ascending: the copy test relies on 500 and 1000 being the two
        // highest. Barcode 1 tells this position from the copy, which gets 2.
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 1},
                                         {"BelegID", 7},
                                         {"ID", 1},
                                         {"Barcode", 1},
                                         {"ArtikelIDa", "SCHILD"},
                                         {"MwStSatzID", 1},
                                         {"ArtikelTyp", 3},
                                         {"Bezeichnung", "Schild"},
                                         {"Auflage1", 100},
                                         {"Auflage2", 200},
                                         {"Auflage3", 500},
                                         {"Auflage4", 1000},
                                         {"Menge", 1.0}});
        // Has to come before editor(), which asks the module registry for "TFormBeleg" by name.
        // The destructor ends the windows again.
        vx::test::registerProgramWindows();
    }
    // The body runs before any member or the base is destroyed, so windows still going away find
    // the client and its data module alive. Pending events are handled first, then the program's
    // windows are ended.
    ~VorkalkulationImProgrammTest() override {
        QCoreApplication::processEvents();
        vx::test::endProgramWindows();
        // Outside a running event loop processEvents() does not carry out deleteLater(), so the
        // deferred deletions are sent explicitly. The last processEvents() handles what these
        // deletions post in turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    TFormBeleg& editor() {
        EXPECT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
        TFormBeleg* ed = vx::beleg::formBeleg();
        EXPECT_TRUE(ed);
        // The table is refreshed before the lookup, and the cursor stands on the seeded document
        // before the editor is shown.
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {1, 7}));
        ed->show();
        return *ed;
    }
    // The editor's "Kalkulation" of the current position, with the document being edited.
    static void kalkulation(TFormBeleg& ed) {
        auto* b = ed.findChild<QPushButton*>(QStringLiteral("ButtonVorKalk"));
        // The document's state decides what the button does: in Browse it reports that there is no
        // calculation, in Edit it asks whether to create one. A document already in edit is left
        // as it is, so a test can call this several times.
        if (ed.kontext().TBelege.state() == vx::db::State::Browse)
            ed.kontext().TBelege.edit();
        ASSERT_TRUE(b);
        // The click returns once the calculation window has closed or the question was cancelled.
        // Scripts and expected questions must therefore be set before this call, never after it.
        b->click();
    }
    // The position was written when the calculation closed; the document is left unchanged.
    static void leave(TFormBeleg& ed) {
        // The position is cancelled before the document it belongs to, and both before closing, so
        // the editor closes with no change pending in either table.
        positionen(ed).cancel();
        ed.kontext().TBelege.cancel();
        ed.close();
    }
    static vx::db::Table& positionen(TFormBeleg& ed) { return ed.kontext().TBelegPositionen; }
    static QVariant feld(vx::db::Table& t, const QString& name) {
        return t.fieldByName(name).value();
    }
    // The stored heads and material lines, read apart from the window.
    std::pair<int, int> stored() {
        // A fresh data module with its own tables reads what is stored, not what the window's
        // cursors hold. The names must be set before the tables are opened. The pair is heads
        // first, material lines second; production lines are not counted.
        TDatenModulSorvantaKalk probe(*dm, nullptr);
        probe.SetDatabaseNames();
        probe.OpenTables();
        return {probe.TVorkalkulation.recordCount(), probe.TPMaterial.recordCount()};
    }
    // Appends one material line with the rate `satz` and one value per run. Without mark-ups a
    // run's price is rate times value, so 3.20 with {1, 1, 2, 3} gives 3.20, 3.20, 6.40 and 9.60.
    static void addMaterial(TDatenModulSorvantaKalk& k, double satz, std::array<int, 4> werte) {
        vx::db::Table& m = k.TPMaterial;
        m.append();
        m.fieldByName("Satz").setValue(satz);
        // Each quantity as its edit writes it: the line computed before goes into edit again.
        for (int n = 0; n < 4; ++n) {
            // Setting a value can compute and post the line, which leaves the table in Browse.
            // Setting the next value needs edit mode again. While the line is still being inserted
            // or edited this step is skipped.
            if (m.state() == vx::db::State::Browse)
                k.DSPMaterial()->edit();
            m.fieldByName(QStringLiteral("Wert%1").arg(n + 1)).setValue(werte[size_t(n)]);
        }
        // The last value may already have posted the line, so post() is called only when a change
        // is still open.
        if (m.state() != vx::db::State::Browse)
            m.post();
    }

    // Opens a new calculation ("&Übernehmen") of the editor's position, runs `body` in its
    // window and closes it with "Schließen"; the document is left unchanged.
    void inNewCalculation(TFormBeleg& ed,
                          const std::function<void(TFormKalkulationSorvanta&)>& body) {
        // The script must be in place before kalkulation() is called, because the window opens and
        // closes within that call. Capturing `body` by reference works for the same reason: it is
        // run before this method returns.
        windows.onModal("TFormKalkulationSorvanta", [&](vx::ui::Form& f) {
            auto& w = static_cast<TFormKalkulationSorvanta&>(f);
            body(w);
            w.ButtonClose->click();
            return w.modalResult();
        });
        // No is the answer that starts an empty head without the template choice. A caller whose
        // `body` triggers further questions has to queue them inside `body`, after this one.
        dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(kNoHead), DialogResult::No);
        kalkulation(ed);
        dialogs.verifyAllUsed();
        leave(ed);
    }
    // The column of `field` in `grid`; -1 when it shows none.
    static int columnOf(vx::ui::DbGrid* grid, const char* field) {
        // Searches the shown columns, not the table's fields, so tests keep working when columns
        // are reordered. The first column bound to the field wins.
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->cursorModel()->fieldOf(c) == QLatin1String(field))
                return c;
        }
        return -1;
    }

    // Members are destroyed in reverse order: the window scripts go first, then the client, and
    // the base with the data module after both.
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// "&Übernehmen" starts a new head on the material page; a line typed in computes its section and
// the final price of each run at once; the ups of a run open from its button and by F5; closing by
// the close box stores the head, its line and the position's run prices; deleting the position
// deletes them.
TEST_F(VorkalkulationImProgrammTest, ANewCalculationIsComputedPerRunAndStoredOnClose) {
    TFormBeleg& ed = editor();
    // The checks inside the script count for nothing if the window never opens. This flag,
    // asserted after the click, makes that case fail instead of pass silently.
    bool shown = false;
    int upsRun = 0;
    // Stands in for the user in the ups dialog and notes which run it was opened for. The script
    // serves both openings in this test, from the button and from F5. Runs count from 1 here,
    // while the window's arrays count from 0.
    windows.onModal("TDlgNutzen", [&](vx::ui::Form& f) {
        upsRun = static_cast<vx::production::TDlgNutzen&>(f).run();
        return DialogResult::Ok;
    });
    windows.onModal("TFormKalkulationSorvanta", [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormKalkulationSorvanta&>(f);
        shown = true;
        // The title is put together from the document number 7, two address lines, the position
        // number 1 and the position's text, all taken from the fixture's rows.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("VK: 7 - Muster GmbH, Berlin / 1 - Schild"));
        EXPECT_EQ(w.PageControl->activePageIndex(), TFormKalkulationSorvanta::TabSheetMaterial);
        // A new head starts in edit mode, so there is nothing for "Ändern" to do and its button is
        // hidden, while deleting is offered. A stored calculation in a document only viewed shows
        // the opposite.
        EXPECT_TRUE(w.editMode());
        EXPECT_TRUE(w.ButtonEdit->isHidden());
        EXPECT_FALSE(w.ButtonDelete->isHidden());
        EXPECT_TRUE(w.EditNutzen[0]->isReadOnly()) << "a new head computes its ups";

        // Rate 3.20 with a different value for runs 3 and 4, so a price that ends up in the wrong
        // run is noticed.
        addMaterial(w.kalk(), 3.20, {1, 1, 2, 3});
        // The texts are padded on the left to eight characters and use a decimal comma. The second
        // index is the run counted from 0, so [0][3] is run 4: 3.20 times 3 gives 9,60.
        EXPECT_EQ(w.EditM[0][0]->text(), QStringLiteral("    3,20"));
        EXPECT_EQ(w.EditM[0][3]->text(), QStringLiteral("    9,60"));

        // Button index 1 belongs to run 2.
        w.SpeedButtonNutzen[1]->click();
        EXPECT_EQ(upsRun, 2);
        // F5 on the ups of a run opens that run's.
        w.EditNutzen[3]->setFocus();
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        // The key event goes straight to the form's preview handler, which returns true when it
        // has taken the key. No real keyboard input or active window is needed.
        EXPECT_TRUE(w.previewKeyDown(f5));
        EXPECT_EQ(upsRun, 4);
        w.close();  // the close box closes as "Schließen" does
        return w.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(kNoHead), DialogResult::No);
    kalkulation(ed);
    dialogs.verifyAllUsed();
    ASSERT_TRUE(shown);
    // One head and one material line are stored although the window was closed by its close box
    // and no separate save was made.
    EXPECT_EQ(stored(), std::make_pair(1, 1));
    vx::db::Table& p = positionen(ed);
    // No mark-ups: the final price of each run is the material's.
    const double preise[] = {3.20, 3.20, 6.40, 9.60};
    // The field names count runs from 1, the array from 0. The prices are read from the position
    // in the editor, so this also shows that closing carried them over from the calculation.
    for (int n = 1; n <= 4; ++n)
        EXPECT_DOUBLE_EQ(feld(p, QStringLiteral("KalkPreis%1").arg(n)).toDouble(), preise[n - 1])
            << n;

    // The position goes with its calculation.
    p.cancel();
    // The delete goes to the position table alone. That the head and its material line vanish too
    // shows that the editor's own handling of a deleted position removes them.
    p.deleteRecord();
    EXPECT_EQ(stored(), std::make_pair(0, 0));
    leave(ed);
}

// F6 in the positions' grid opens the calculation of a print article's position (types 3 and
// 4) and of no other.
TEST_F(VorkalkulationImProgrammTest, F6OpensTheCalculationOfAPrintArticlesPosition) {
    TFormBeleg& ed = editor();
    ed.activateWindow();
    // QApplication::focusWidget(), asserted below, reports a widget only while its window is
    // active. The test therefore waits for the activation instead of assuming it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    // A grid on a hidden page cannot take the focus, so the positions page must be in front before
    // the loop.
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    // The document must be in edit for the question about a new calculation to come up. One only
    // viewed would give the notice that no calculation exists.
    ed.kontext().TBelege.edit();
    vx::db::Table& p = positionen(ed);
    for (const int typ : {3, 4, 1}) {
        SCOPED_TRACE(typ);
        p.edit();
        p.fieldByName(QStringLiteral("ArtikelTyp")).setValue(typ);
        // The type is posted before the key is sent, so F6 meets a finished record and not a
        // half-edited one.
        p.post();
        ed.DBGridPositionen->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), ed.DBGridPositionen);
        // Types 3 and 4 must ask, and the question is cancelled so that the next type again starts
        // without a head. For type 1 no question is queued, since F6 must not bring one up.
        if (typ != 1)
            dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(kNoHead),
                           DialogResult::Cancel);
        QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
        ed.previewKeyDown(f6);
        dialogs.verifyAllUsed();
    }
    // Each question was cancelled, so no pass through the loop may have left a head behind.
    EXPECT_EQ(stored(), std::make_pair(0, 0));
    leave(ed);
}

// A position of the offer copied into an offer may leave its two highest runs for the new
// position's first runs to be extrapolated from; the next position inserted forgets them.
TEST_F(VorkalkulationImProgrammTest, ACopiedOfferPositionLeavesItsRunsToExtrapolateFrom) {
    TFormBeleg& ed = editor();
    // Both members are hooks that the program's assembly fills in. They are asserted to be set
    // before being called, because an editor opened without that wiring would have nothing to
    // call.
    ASSERT_TRUE(ed.copier().produktion);
    ASSERT_TRUE(ed.auflagePreise().kalkulationsPunkte);
    // Nothing is remembered before a copy, so the points found further down can come only from it.
    EXPECT_FALSE(ed.auflagePreise().kalkulationsPunkte());
    // A second table object on the same folder and table name has a cursor of its own. The source
    // position stays current in the editor while the copy is being filled.
    vx::db::Table target(*dm->database());
    target.setFolder(dm->TBelegPositionen->folder());
    target.setTableName(dm->TBelegPositionen->tableName());
    target.open();
    // The copy is appended but never posted, and it is cancelled after the checks, so the document
    // keeps its one position in storage.
    target.append();
    for (const char* f : {"BelegGruppeID", "BelegID", "Auflage1", "Auflage4"})
        target.fieldByName(f).setValue(positionen(ed).fieldByName(f).value());
    // A number different from the source's 1, so that the check on the remembered barcode can tell
    // copy and source apart.
    target.fieldByName("Barcode").setValue(2);
    // The hook asks whether to keep the prices; only the Yes path is run here.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Preise zum Hochrechnen merken ?"),
                   DialogResult::Yes);
    ed.copier().produktion(positionen(ed), target);
    dialogs.verifyAllUsed();
    // With Yes the copied run of 100 is emptied, leaving the new position's first run free to be
    // entered.
    EXPECT_TRUE(target.fieldByName("Auflage1").isNull());
    const auto punkte = ed.auflagePreise().kalkulationsPunkte();
    ASSERT_TRUE(punkte);
    // From the source's runs 100, 200, 500 and 1000 the two highest are kept: 500 as the lower
    // point and 1000 as the upper. The target got only runs 1 and 4, so the 500 must come from the
    // source.
    EXPECT_DOUBLE_EQ(punkte->auflageVon, 500);
    EXPECT_DOUBLE_EQ(punkte->auflageBis, 1000);
    // The points are tied to the copy: document 7 and barcode 2, where the source position has
    // barcode 1.
    EXPECT_EQ(punkte->belegID, 7);
    EXPECT_EQ(punkte->barcode, 2);
    target.cancel();

    // The document goes into edit before a position is appended to it. The append alone must clear
    // the points, so that they are not applied to a position they were not kept for.
    ed.kontext().TBelege.edit();
    positionen(ed).append();
    EXPECT_FALSE(ed.auflagePreise().kalkulationsPunkte());
    leave(ed);
}

// A document only viewed shows no new calculation; cancel on the question creates nothing; a stored
// calculation opens without it, only for viewing until "Ändern" (F8), and "Löschen" with two Yes
// removes head and lines, empties the position's run prices and ends with Abort.
TEST_F(VorkalkulationImProgrammTest, CancelCreatesNothingAndTheWholeDeleteLeavesNoHead) {
    TFormBeleg& ed = editor();
    // The button is clicked directly here, because kalkulation() would put the document into edit
    // first and so bring up the question in place of this notice.
    dialogs.expect(MessageKind::Information, QStringLiteral("Keine Kalkulation vorhanden!"));
    auto* b = ed.findChild<QPushButton*>(QStringLiteral("ButtonVorKalk"));
    ASSERT_TRUE(b);
    b->click();
    dialogs.verifyAllUsed();
    dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(kNoHead), DialogResult::Cancel);
    kalkulation(ed);
    dialogs.verifyAllUsed();
    EXPECT_EQ(stored(), std::make_pair(0, 0));

    windows.onModal("TFormKalkulationSorvanta", [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormKalkulationSorvanta&>(f);
        // Rate 2.50 with the value 1 in every run gives the same price for all four. The reopened
        // window is checked against this figure.
        addMaterial(w.kalk(), 2.50, {1, 1, 1, 1});
        w.ButtonClose->click();
        return w.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(kNoHead), DialogResult::No);
    kalkulation(ed);
    ASSERT_EQ(stored(), std::make_pair(1, 1));
    // Shows that the run prices were filled in to begin with; otherwise the check at the end that
    // they are empty would prove nothing.
    EXPECT_FALSE(feld(positionen(ed), QStringLiteral("KalkPreis1")).isNull());

    // Kept outside the script so that the window's final result can be checked after it has
    // closed.
    DialogResult result = DialogResult::None;
    windows.onModal("TFormKalkulationSorvanta", [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormKalkulationSorvanta&>(f);
        // A stored calculation opens on the production page, a new one on the material page. The
        // price 2,50 now comes from storage and not from typing.
        EXPECT_EQ(w.PageControl->activePageIndex(), TFormKalkulationSorvanta::TabSheetProduktion);
        EXPECT_EQ(w.EditM[0][0]->text(), QStringLiteral("    2,50"));
        // The document is only viewed: "Ändern" puts it and the calculation into edit.
        EXPECT_FALSE(w.editMode());
        EXPECT_FALSE(w.ButtonEdit->isHidden());
        EXPECT_TRUE(w.ButtonDelete->isHidden());
        QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        // One key press changes both sides: the calculation becomes editable and the editor's
        // document goes to Edit. The delete button appears only then.
        EXPECT_TRUE(w.previewKeyDown(f8));
        EXPECT_TRUE(w.editMode());
        EXPECT_EQ(ed.kontext().TBelege.state(), vx::db::State::Edit);
        EXPECT_FALSE(w.ButtonDelete->isHidden());
        // First round: Yes to the first question and No to the second. Both are queued before the
        // click because they are asked while it runs. Nothing may be deleted and the window stays
        // open, so the second round starts from the same state.
        dialogs.expect(
            MessageKind::Confirmation,
            QStringLiteral("Sind Sie sicher, dass Sie die gesamte Kalkulation löschen wollen?"),
            DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Ganz sicher?"), DialogResult::No);
        w.ButtonDelete->click();
        EXPECT_TRUE(w.isVisible() || w.modalResult() == DialogResult::None);
        dialogs.expect(
            MessageKind::Confirmation,
            QStringLiteral("Sind Sie sicher, dass Sie die gesamte Kalkulation löschen wollen?"),
            DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Ganz sicher?"),
                       DialogResult::Yes);
        w.ButtonDelete->click();
        // After the second Yes the window ends itself; ButtonClose is not clicked. Its result is
        // handed on so that the caller sees Abort rather than an ordinary close.
        result = w.modalResult();
        return result;
    });
    // Brings position and document back to Browse, so the stored calculation opens for viewing
    // only. The button is clicked directly for the same reason.
    positionen(ed).cancel();
    ed.kontext().TBelege.cancel();
    ASSERT_TRUE(b);
    b->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(result, DialogResult::Abort);
    EXPECT_EQ(stored(), std::make_pair(0, 0));
    // The prices must be null and not 0: a position without a calculation is not the same as one
    // calculated at nothing.
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(feld(positionen(ed), QStringLiteral("KalkPreis%1").arg(n)).isNull()) << n;
    leave(ed);
}

// In a run's value "+" and "-" switch the run of a computing line only; on a time line "," is
// typed as ":", in an ink line's coverages "." and ";" as ",".
TEST_F(VorkalkulationImProgrammTest, TheRunKeysActOnTheLinesThatTakeThem) {
    addPlain(*dm->TKostenstellen, {{"ID", 10}, {"Bezeichnung", "Druck"}, {"Satz", 40}});
    {
        // The block ends the life of `modules` before the editor is opened, and `werk` is not used
        // beyond it.
        vx::core::OptionalModules modules(*dm);
        vx::production::TDatenModulArbeitsvorgang* werk =
            vx::production::CheckDMArbeitsvorgang(modules);
        ASSERT_TRUE(werk);
        // Three work processes of one cost centre, told apart by their kind (Zuordnung): process 1
        // of kind 3 for the computing line, process 2 of kind 0 for the manual time line, process
        // 3 of kind 9 for the ink line. The lines built below repeat these kinds.
        for (const auto& [av, zuordnung] : {std::pair{1, 3}, {2, 0}, {3, 9}})
            addPlain(werk->TKostAvg, {{"KostenstelleID", 10},
                                      {"ArbeitsvorgangID", av},
                                      {"Bezeichnung", "AV"},
                                      {"Zuordnung", zuordnung},
                                      {"Einheit1", 1}});
        addPlain(werk->TLeistungen, {{"KostenstelleID", 10},
                                     {"ArbeitsvorgangID", 1},
                                     {"ID", 1},
                                     {"Bezeichnung", "L"},
                                     {"Wert1", 30}});
    }
    TFormBeleg& ed = editor();
    // One production line to be set up. An empty `leistung` leaves the line without a service, as
    // for the two lines that do not compute, and `betragZeit` 1 marks the time line.
    struct Line {
        QVariant leistung;
        int arbeitsvorgang, zuordnung, betragZeit;
    };
    windows.onModal("TFormKalkulationSorvanta", [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormKalkulationSorvanta&>(f);
        vx::db::Table& t = w.kalk().TPProduktion;
        w.kalk().CalcEventsActive = false;  // the lines take their values quietly
        for (const Line& l : {Line{1, 1, 3, 0}, Line{{}, 2, 0, 1}, Line{{}, 3, 9, 0}}) {
            t.append();
            t.fieldByName("KostenstelleID").setValue(10);
            t.fieldByName("ArbeitsvorgangID").setValue(l.arbeitsvorgang);
            t.fieldByName("LeistungID").setValue(l.leistung);
            t.fieldByName("Zuordnung").setValue(l.zuordnung);
            t.fieldByName("BetragZeit").setValue(l.betragZeit);
            // Run 2 starts switched on in every line, so a "-" has something to switch off and a
            // key that must not act leaves a 1 behind.
            t.fieldByName("Use2").setValue(1);
            t.post();
        }
        // Must be switched on again before the keys are tried, since they should meet the window
        // working as it does for a user.
        w.kalk().CalcEventsActive = true;
        EXPECT_TRUE(w.PageControl->setActivePage(TFormKalkulationSorvanta::TabSheetProduktion));
        vx::ui::DbGrid* grid = w.DBCtrlGridProduktion;
        grid->setFocus();
        const auto column = [grid](const char* field) {
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (grid->cursorModel()->fieldOf(c) == QLatin1String(field))
                    return c;
            }
            return -1;
        };
        // One key typed into one cell. `use2` is the switch of run 2 expected afterwards in that
        // row. The cases run in order on the same lines: the first switches row 0 off, the second
        // on again, and the later ones rely on the 1 that leaves.
        struct Case {
            int row;
            const char* field;
            char typed;
            char becomes;  // 0: consumed
            int use2;
        } cases[] = {
            {0, "Wert2", '-', 0, 0},      {0, "Wert2", '+', 0, 1},      {1, "Wert2", '-', '-', 1},
            {1, "Wert2", ',', ':', 1},    {1, "Wert3", '.', ':', 1},    {0, "Wert2", ',', ',', 1},
            {2, "Leistung", '.', ',', 1}, {2, "Leistung", ';', ',', 1},
        };
        // In row 0 "-" and "+" are consumed and take Use2 from 1 to 0 and back, while a comma
        // passes unchanged. In row 1 "-" stays an ordinary character, and both "," and "." become
        // ":". In row 2 "." and ";" become ",".
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + c.typed + std::to_string(c.row));
            grid->setCurrentIndex(grid->model()->index(c.row, column(c.field)));
            // The handler takes the character by reference and may replace it, so it has to be a
            // variable that can be compared afterwards. If the key is consumed its value no longer
            // matters and is not checked.
            QChar typed = QLatin1Char(c.typed);
            const bool consumed = w.previewKeyPress(typed);
            EXPECT_EQ(consumed, c.becomes == 0);
            if (!consumed) {
                EXPECT_EQ(typed, QLatin1Char(c.becomes));
            }
            // Reads the table's current record, which follows the grid's current row set above. No
            // separate lookup is needed.
            EXPECT_EQ(t.fieldByName("Use2").asInteger(), c.use2);
        }
        // A computing line's value cells show its run switches: green on, red off; a manual
        // line's show nothing.
        grid->setCurrentIndex(grid->model()->index(0, column("Wert3")));
        QChar minus = QLatin1Char('-');
        // Switches off run 3 of row 0 while run 2 stays on, so one line shows both colours at
        // once.
        EXPECT_TRUE(w.previewKeyPress(minus));
        // Only the stronger colour channel is compared, so the exact shades can be changed without
        // touching the test. An invalid background means that the cell is not coloured.
        const QColor on = grid->cellStyle(0, column("Wert2"), false, false).background;
        const QColor off = grid->cellStyle(0, column("Wert3"), false, false).background;
        EXPECT_TRUE(on.isValid() && on.green() > on.red());
        EXPECT_TRUE(off.isValid() && off.red() > off.green());
        EXPECT_FALSE(grid->cellStyle(1, column("Wert2"), false, false).background.isValid());
        // F4 transfers run 1's value of a manual line only: a computing line asks nothing.
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        grid->setCurrentIndex(grid->model()->index(0, column("Wert1")));
        // The key counts as taken on the computing line too, although nothing happens there. A
        // return value of true therefore does not mean that a transfer was offered; the absence of
        // a question does.
        EXPECT_TRUE(w.previewKeyDown(f4));
        dialogs.verifyAllUsed();
        grid->setCurrentIndex(grid->model()->index(1, column("Wert1")));
        // Row 1 is the manual line, so here the question must come. Cancel leaves its values as
        // they are.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Wert nach rechts ..."),
                       DialogResult::Cancel);
        EXPECT_TRUE(w.previewKeyDown(f4));
        dialogs.verifyAllUsed();
        w.ButtonClose->click();
        return w.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(kNoHead), DialogResult::No);
    kalkulation(ed);
    leave(ed);
}

// "&Anlegen" offers the templates for choosing; the template taken makes one production line per
// template line, a missing cost centre reported and its line left empty; the window's "Aufschlag"
// opens the sheet surcharges. A template form closed without choice starts an empty head.
TEST_F(VorkalkulationImProgrammTest, AnlegenTakesTheChosenTemplatesLines) {
    addPlain(*dm->TKostenstellen, {{"ID", 10}, {"Bezeichnung", "Druck"}, {"Satz", 40}});
    {
        vx::core::OptionalModules modules(*dm);
        vx::production::TDatenModulArbeitsvorgang* werk =
            vx::production::CheckDMArbeitsvorgang(modules);
        ASSERT_TRUE(werk);
        addPlain(werk->TKostAvg, {{"KostenstelleID", 10},
                                  {"ArbeitsvorgangID", 1},
                                  {"Bezeichnung", "Siebdruck"},
                                  {"Zuordnung", 3},
                                  {"Einheit1", 1}});
        addPlain(werk->TLeistungen, {{"KostenstelleID", 10},
                                     {"ArbeitsvorgangID", 1},
                                     {"ID", 1},
                                     {"Bezeichnung", "Bogen"},
                                     {"Wert1", 30}});
    }
    {
        TDatenModulSorvantaKalk vorgaben(*dm, nullptr);
        // The template tables are opened by a method of their own, again after the names were set.
        // They are filled and closed before the editor opens.
        vorgaben.SetDatabaseNames();
        vorgaben.OpenVorgabeTables();
        addPlain(vorgaben.TKalkVorgabe, {{"IDa", "SCH"}, {"Bezeichnung", "Schild"}});
        int position = 0;
        // Three templates lines with falling completeness: all keys known, a cost centre 99 that
        // does not exist, and a cost centre alone. A 0 is stored as null, so the line counts as
        // having no work process or service instead of one numbered 0.
        for (const auto& [k, a, l] : {std::tuple{10, 1, 1}, {99, 0, 0}, {10, 0, 0}})
            addPlain(vorgaben.TKalkVorgabePos, {{"VorgabeIDa", "SCH"},
                                                {"Position", ++position},
                                                {"Bezeichnung", "Zeile"},
                                                {"KostenstelleID", k},
                                                {"ArbeitsvorgangID", a ? QVariant(a) : QVariant()},
                                                {"LeistungID", l ? QVariant(l) : QVariant()}});
    }
    TFormBeleg& ed = editor();
    bool chosen = false;
    windows.onModal("TFormKalkVorgabe", [&](vx::ui::Form& f) {
        auto& v = static_cast<vx::production::TFormKalkVorgabe&>(f);
        chosen = true;
        EXPECT_TRUE(v.takeMode());
        // Moving the form's cursor to "SCH" is the choice: Ok returned from the script takes the
        // record it stands on.
        EXPECT_TRUE(
            v.dataSource()->dataSet()->locate(QStringLiteral("IDa"), {QStringLiteral("SCH")}));
        return DialogResult::Ok;
    });
    int surcharges = 0;
    windows.onModal("TFormAufschlag", [&](vx::ui::Form& f) {
        ++surcharges;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Aufschläge"));
        return DialogResult::Cancel;
    });
    // Collects each production line as "name|service|rate" for a comparison in one piece.
    QStringList lines;
    windows.onModal("TFormKalkulationSorvanta", [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormKalkulationSorvanta&>(f);
        vx::db::Table& t = w.kalk().TPProduktion;
        // The lines are read before any button is clicked, because the first opening ends by
        // deleting the whole calculation.
        for (t.first(); !t.eof(); t.next())
            lines << t.fieldByName("KostAvg").asString() + QLatin1Char('|') +
                         t.fieldByName("Leistung").asString() + QLatin1Char('|') +
                         t.fieldByName("Satz").asString();
        w.ButtonAufschlag->click();
        // The script serves both openings of the window. With template lines it deletes, so that
        // the second opening again finds no head; without lines it closes normally and the empty
        // head is stored.
        if (lines.size() > 0) {
            EXPECT_EQ(stored().first, 1) << "the template's head is stored";
            w.ButtonDelete->click();
        } else {
            w.ButtonClose->click();
        }
        return w.modalResult();
    });
    const QString sure =
        QStringLiteral("Sind Sie sicher, dass Sie die gesamte Kalkulation löschen wollen?");
    // The questions are queued in the order they come up: creating from a template, the error for
    // cost centre 99 while the lines are made, then the two confirmations of the delete.
    dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(kNoHead), DialogResult::Yes);
    dialogs.expect(MessageKind::Error, QStringLiteral("Kostenstelle Nr. 99 nicht gefunden!"));
    dialogs.expect(MessageKind::Confirmation, sure, DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Ganz sicher?"), DialogResult::Yes);
    kalkulation(ed);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(surcharges, 1);
    // The first line joins cost centre and work process and takes the cost centre's rate of 40.
    // The second exists but is blank, since 99 was not found. The third has no process, so its
    // name is "Druck" alone, yet the rate is still loaded.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Druck / Siebdruck|Bogen|40"),
                                  QStringLiteral("||"), QStringLiteral("Druck||40")}));
    EXPECT_EQ(stored().first, 0);

    // Closed without a template taken: a new head without lines.
    windows.onModal("TFormKalkVorgabe", [](vx::ui::Form&) { return DialogResult::Cancel; });
    // The window script above stays in force, and only the template form gets a new one. `lines`
    // must be emptied first, or the check for an empty head would see the lines of the first
    // opening.
    lines.clear();
    dialogs.expect(MessageKind::Confirmation, QString::fromUtf8(kNoHead), DialogResult::Yes);
    kalkulation(ed);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(lines.isEmpty());
    // Closing stores the new head even though it has no lines.
    EXPECT_EQ(stored().first, 1);
    leave(ed);
}

// A production line's keys typed into the grid are checked when taken: a cost centre found gives
// its name and rate, an unknown one opens the choice and a cancel restores the one before, letters
// are refused; an emptied work process resets its kind, dependency and time flag and reloads the
// cost centre's rate; a work process chosen moves on by its kind.
TEST_F(VorkalkulationImProgrammTest, TheKeysOfAProductionLineAreCheckedWhenTyped) {
    addPlain(*dm->TKostenstellen, {{"ID", 10}, {"Bezeichnung", "Druck"}, {"Satz", 40}});
    {
        vx::core::OptionalModules modules(*dm);
        vx::production::TDatenModulArbeitsvorgang* werk =
            vx::production::CheckDMArbeitsvorgang(modules);
        ASSERT_TRUE(werk);
        // One work process of cost centre 10. An empty `satz` means the cost centre's rate of 40
        // applies, while process 4 brings its own 55. Each has a different kind, dependency and
        // time flag, so values left over from another process show up.
        struct Process {
            int av, zuordnung, abhaengigkeit, betragZeit;
            QVariant satz;
        } processes[] = {{1, 3, 1, 0, {}}, {2, 9, 0, 0, {}}, {4, 0, 2, 1, 55.0}};
        for (const Process& p : processes)
            addPlain(werk->TKostAvg, {{"KostenstelleID", 10},
                                      {"ArbeitsvorgangID", p.av},
                                      {"Bezeichnung", QStringLiteral("AV%1").arg(p.av)},
                                      {"Zuordnung", p.zuordnung},
                                      {"Abhaengigkeit", p.abhaengigkeit},
                                      {"BetragZeit", p.betragZeit},
                                      {"Hauptvorgang", true},
                                      {"Satz", p.satz},
                                      {"Einheit1", 1}});
    }
    TFormBeleg& ed = editor();
    int chooseProcess = 0;  // the work process the choice takes; 0: cancelled
    QStringList choices;
    // The cost centre choice is always cancelled. "K" just records that it was opened.
    windows.onModal("TFormKostenstellen", [&](vx::ui::Form&) {
        choices << QStringLiteral("K");
        return DialogResult::Cancel;
    });
    windows.onModal("TFormArbeitsvorgaenge", [&](vx::ui::Form& f) {
        auto& avg = static_cast<vx::production::TFormArbeitsvorgaenge&>(f);
        // The window title is recorded instead of a fixed mark, because it contains the cost
        // centre the choice was limited to.
        choices << avg.windowTitle();
        if (chooseProcess == 0)
            return DialogResult::Cancel;
        // The process is found by both parts of its key and taken with the form's own button,
        // which sets the result returned here.
        EXPECT_TRUE(avg.table()->locate(QStringLiteral("KostenstelleID;ArbeitsvorgangID"),
                                        {10, chooseProcess}));
        avg.ToolButtonTake->click();
        return avg.modalResult();
    });
    inNewCalculation(ed, [&](TFormKalkulationSorvanta& w) {
        EXPECT_TRUE(w.PageControl->setActivePage(TFormKalkulationSorvanta::TabSheetProduktion));
        w.ButtonNewLine->click();
        vx::ui::DbGrid* grid = w.DBCtrlGridProduktion;
        vx::db::Table& t = w.kalk().TPProduktion;
        const auto column = [grid](const char* field) { return columnOf(grid, field); };
        // A value typed into one key field and the complete state of the line expected afterwards.
        // `chosen` steers the work process choice, `choice` names the window that must open, and
        // `focus` is the column moved to; null in the last two means none expected or not checked.
        struct Case {
            const char* field;
            const char* typed;
            int chosen;
            const char* message;
            QVariant kostenstelle, arbeitsvorgang;
            const char* kostAvg;
            QVariant satz;
            int zuordnung, abhaengigkeit, betragZeit;
            const char* choice;
            const char* focus;
        } cases[] = {
            {"KostenstelleID", "10", 0, nullptr, 10, {}, "Druck", 40.0, 0, 0, 0, nullptr, nullptr},
            {"KostenstelleID", "77", 0, nullptr, 10, {}, "Druck", 40.0, 0, 0, 0, "K", nullptr},
            {"KostenstelleID",
             "ab",
             0,
             "Fehler K-Check",
             10,
             {},
             "Druck",
             40.0,
             0,
             0,
             0,
             nullptr,
             nullptr},
            {"ArbeitsvorgangID", "4", 0, nullptr, 10, 4, "Druck / AV4", 55.0, 0, 2, 1, nullptr,
             nullptr},
            {"ArbeitsvorgangID", "", 0, nullptr, 10, {}, "Druck", 40.0, 0, 0, 0, nullptr, nullptr},
            {"ArbeitsvorgangID",
             "5",
             0,
             nullptr,
             10,
             {},
             "Druck",
             40.0,
             0,
             0,
             0,
             "Arbeitsvorgänge 10",
             nullptr},
            {"ArbeitsvorgangID", "6", 2, nullptr, 10, 2, "Druck / AV2", 40.0, 9, 0, 0,
             "Arbeitsvorgänge 10", "Farben"},
            {"ArbeitsvorgangID", "7", 1, nullptr, 10, 1, "Druck / AV1", 40.0, 3, 1, 0,
             "Arbeitsvorgänge 10", "Wert1"},
        };
        // All cases work on the same line, each starting from the result before. Process "4"
        // raises the rate to 55 and sets dependency 2 and the time flag; the empty entry after it
        // must bring back 40 and zeros. Unknown "5" is cancelled and stays empty, while "6" and
        // "7" take process 2 and 1 from the choice. Reordering the cases changes their meaning.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + "=" + c.typed);
            choices.clear();
            chooseProcess = c.chosen;
            if (c.message)
                dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
            // The cursor is parked on a column that no case expects as its target, so a matching
            // column afterwards shows that the entry moved it.
            grid->setCurrentIndex(grid->model()->index(0, column("KostAvg")));
            // The entry is made through the model, as the grid's editor does it. It returns true
            // for refused values too: the check then puts the earlier key back, so success has to
            // be read from the fields.
            EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, column(c.field)),
                                               QString::fromUtf8(c.typed)));
            dialogs.verifyAllUsed();
            EXPECT_EQ(choices, c.choice ? QStringList{QString::fromUtf8(c.choice)} : QStringList());
            EXPECT_EQ(t.fieldByName("KostenstelleID").value().toInt(), c.kostenstelle.toInt());
            // Null is compared separately because toInt() gives 0 for an empty key as well, so the
            // number alone could not tell "none" from 0.
            EXPECT_EQ(t.fieldByName("ArbeitsvorgangID").isNull(), c.arbeitsvorgang.isNull());
            EXPECT_EQ(t.fieldByName("ArbeitsvorgangID").value().toInt(), c.arbeitsvorgang.toInt());
            EXPECT_EQ(t.fieldByName("KostAvg").asString(), QString::fromUtf8(c.kostAvg));
            EXPECT_DOUBLE_EQ(t.fieldByName("Satz").asFloat(), c.satz.toDouble());
            EXPECT_EQ(t.fieldByName("Zuordnung").asInteger(), c.zuordnung);
            EXPECT_EQ(t.fieldByName("Abhaengigkeit").asInteger(), c.abhaengigkeit);
            EXPECT_EQ(t.fieldByName("BetragZeit").asInteger(), c.betragZeit);
            if (c.focus) {
                EXPECT_EQ(grid->cursorModel()->fieldOf(grid->currentIndex().column()),
                          QString::fromUtf8(c.focus));
            }
        }
    });
}

// An article typed into a material line is taken when of type 1 or 2: its text, its sheet as the
// line's size, its purchase price per price unit as the rate, and its sheet in every print-sheet
// format still empty; another type is refused and the line kept; an unknown one opens the choice.
TEST_F(VorkalkulationImProgrammTest, AnArticleTypedIntoAMaterialLineIsTakenByItsType) {
    // The price unit covers 1000 pieces, so the purchase price of 450.00 becomes a rate of 450 /
    // 1000 = 0.45 per piece.
    addPlain(*dm->TPreiseinheiten, {{"IDa", "T"}, {"Bezeichnung", "pro 1000"}, {"Menge", 1000}});
    // Multiplikator and AufmassTypID carry the two sides of this article's sheet, 1000 by 700,
    // which the line takes as Bogen1 and Bogen2.
    addPlain(*dm->TArtikel, {{"IDa", "KARTON"},
                             {"ArtikelTyp", 2},
                             {"Bezeichnung", "Karton"},
                             {"EKNetto", 450.0},
                             {"MengenEinheitIDa", "T"},
                             {"Multiplikator", 1000.0},
                             {"AufmassTypID", 700}});
    // A type that calculations do not accept, used for the refusal.
    addPlain(*dm->TArtikel, {{"IDa", "LEISTUNG"}, {"ArtikelTyp", 5}, {"Bezeichnung", "Leistung"}});
    TFormBeleg& ed = editor();
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel")));
    int articleChoices = 0;
    windows.onModal("TFormArtikel", [&](vx::ui::Form&) {
        ++articleChoices;
        return DialogResult::Cancel;
    });
    inNewCalculation(ed, [&](TFormKalkulationSorvanta& w) {
        vx::db::Table& h = w.kalk().TVorkalkulation;
        // In the field name the first digit is the run and the second the side, so 21 is the first
        // side of run 2. Filling it makes that format count as set.
        h.fieldByName("DruckBogen21").setValue(500);  // run 2 has a sheet of its own
        w.ButtonMNewLine->click();
        vx::ui::DbGrid* grid = w.DBCtrlGridMaterial;
        vx::db::Table& m = w.kalk().TPMaterial;
        const QModelIndex cell = grid->model()->index(0, 0);
        EXPECT_EQ(grid->cursorModel()->fieldOf(0), QStringLiteral("ArtikelIDa"));
        // Typed in small letters on purpose: the article is found and its number is stored as
        // "KARTON".
        EXPECT_TRUE(grid->model()->setData(cell, QStringLiteral("karton")));
        EXPECT_EQ(m.fieldByName("ArtikelIDa").asString(), QStringLiteral("KARTON"));
        EXPECT_EQ(m.fieldByName("ArtikelTyp").asInteger(), 2);
        EXPECT_DOUBLE_EQ(m.fieldByName("Satz").asFloat(), 0.45);
        EXPECT_EQ(m.fieldByName("Bogen1").asInteger(), 1000);
        EXPECT_EQ(m.fieldByName("Bogen2").asInteger(), 700);
        EXPECT_EQ(m.fieldByName("Abhaengigkeit").asInteger(), 1);
        // Runs 1, 3 and 4 were empty and take the article's 1000 by 700. Run 2 keeps its 500, and
        // its second side stays 0: a format partly filled is not completed from the article. The
        // field number is run times 10 plus side.
        const int sheets[][2] = {{1000, 700}, {500, 0}, {1000, 700}, {1000, 700}};
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(h.fieldByName(QStringLiteral("DruckBogen%1").arg(n * 10 + 1)).asInteger(),
                      sheets[n - 1][0]);
            EXPECT_EQ(h.fieldByName(QStringLiteral("DruckBogen%1").arg(n * 10 + 2)).asInteger(),
                      sheets[n - 1][1]);
        }
        // The error is queued before the entry because it is shown while the value is being set.
        // Afterwards number and type must still be those of KARTON.
        dialogs.expect(
            MessageKind::Error,
            QStringLiteral("Artikel des Typs 5 können nicht in Kalkulationen verwendet werden!"));
        EXPECT_TRUE(grid->model()->setData(cell, QStringLiteral("LEISTUNG")));
        dialogs.verifyAllUsed();
        EXPECT_EQ(m.fieldByName("ArtikelIDa").asString(), QStringLiteral("KARTON"));
        EXPECT_EQ(m.fieldByName("ArtikelTyp").asInteger(), 2);
        // No error is expected for an unknown number. The article choice opens once instead, and
        // cancelling it keeps the line's article.
        EXPECT_TRUE(grid->model()->setData(cell, QStringLiteral("GIBTSNICHT")));
        EXPECT_EQ(articleChoices, 1);
        EXPECT_EQ(m.fieldByName("ArtikelIDa").asString(), QStringLiteral("KARTON"));
    });
}

// Ctrl+Home and Ctrl+End move the current line of the grid that has the focus; Page Up above a
// grid's first line and Page Down below its last leave the grid for the field above or below.
TEST_F(VorkalkulationImProgrammTest, TheLineKeysMoveLinesAndLeaveTheGrids) {
    TFormBeleg& ed = editor();
    inNewCalculation(ed, [&](TFormKalkulationSorvanta& w) {
        TDatenModulSorvantaKalk& k = w.kalk();
        // The lines hold nothing but a text, so the calculation is kept quiet while they are
        // added.
        k.CalcEventsActive = false;
        for (const char* text : {"A", "B"}) {
            k.TPProduktion.append();
            k.TPProduktion.fieldByName("Kostenstelle").setValue(text);
            k.TPProduktion.post();
            k.TPMaterial.append();
            k.TPMaterial.fieldByName("Bezeichnung").setValue(text);
            k.TPMaterial.post();
        }
        k.CalcEventsActive = true;
        // Reads the line order as one string, such as "AB". It walks the table to its end and so
        // moves the current line, which is why each case below positions its table afresh.
        const auto order = [](vx::db::Table& t, const char* field) {
            QString text;
            for (t.first(); !t.eof(); t.next())
                text += t.fieldByName(field).asString();
            return text;
        };
        const auto key = [&w](Qt::Key code, Qt::KeyboardModifiers mods) {
            QKeyEvent e(QEvent::KeyPress, code, mods);
            return w.previewKeyDown(e);
        };
        // `row` is the current line before the key, and `production` and `material` are the orders
        // expected in both tables after it. Checking both shows that a key moves lines only in the
        // grid with the focus.
        struct Case {
            vx::ui::DbGrid* grid;
            int row;
            Qt::Key code;
            Qt::KeyboardModifiers mods;
            const char* production;
            const char* material;
            QWidget* focus;  // nullptr: stays in the grid
        } cases[] = {
            {w.DBCtrlGridMaterial, 1, Qt::Key_Home, Qt::ControlModifier, "AB", "BA", nullptr},
            {w.DBCtrlGridProduktion, 0, Qt::Key_End, Qt::ControlModifier, "BA", "BA", nullptr},
            {w.DBCtrlGridProduktion, 0, Qt::Key_PageUp, Qt::NoModifier, "BA", "BA",
             w.EditRohFormat1},
            {w.DBCtrlGridProduktion, 1, Qt::Key_PageDown, Qt::NoModifier, "BA", "BA",
             w.EditAufschlagProduktion},
            {w.DBCtrlGridMaterial, 1, Qt::Key_PageDown, Qt::NoModifier, "BA", "BA",
             w.EditAufschlagMaterial},
            {w.DBCtrlGridMaterial, 1, Qt::Key_PageUp, Qt::NoModifier, "BA", "BA", nullptr},
        };
        // The order carries over from case to case. Ctrl+Home on material line B turns "AB" into
        // "BA" and leaves production alone; Ctrl+End on production line A then does the same
        // there. The remaining keys must change no order: Page Up on the second material line just
        // stays in the grid.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.code) + "@" + std::to_string(c.row));
            vx::db::Table& t = *c.grid->dataSource()->dataSet();
            // The grid's page has to be in front before the grid can take the focus.
            w.PageControl->setActivePage(c.grid == w.DBCtrlGridProduktion
                                             ? TFormKalkulationSorvanta::TabSheetProduktion
                                             : TFormKalkulationSorvanta::TabSheetMaterial);
            t.first();
            if (c.row == 1)
                t.next();
            c.grid->setFocus();
            EXPECT_TRUE(key(c.code, c.mods));
            EXPECT_EQ(order(k.TPProduktion, "Kostenstelle"), QString::fromUtf8(c.production));
            EXPECT_EQ(order(k.TPMaterial, "Bezeichnung"), QString::fromUtf8(c.material));
            // This is the form's own record of its focused child. Unlike the application-wide
            // focus it does not depend on the window being active.
            EXPECT_EQ(w.focusWidget(), c.focus ? c.focus : c.grid);
        }
    });
}

// The grids open an editor only on what is typed: the prices, and a material line's text and
// rate, are shown only. A material line that follows the sheets shows its run switches in its
// value cells, a manual one does not.
TEST_F(VorkalkulationImProgrammTest, TheGridsEditTypedValuesOnlyAndColourFollowingMaterial) {
    TFormBeleg& ed = editor();
    inNewCalculation(ed, [&](TFormKalkulationSorvanta& w) {
        TDatenModulSorvantaKalk& k = w.kalk();
        k.CalcEventsActive = false;
        k.TPProduktion.append();
        k.TPProduktion.post();
        // Row 0 depends on the sheets, row 1 does not. Both have run 2 switched off, so the
        // dependency alone accounts for the different colouring.
        for (const int abhaengigkeit : {1, 0}) {
            k.TPMaterial.append();
            k.CalcEventsActive = false;  // a new line turns the notices on again
            k.TPMaterial.fieldByName("Abhaengigkeit").setValue(abhaengigkeit);
            k.TPMaterial.fieldByName("AufschlagID").setValue(1);
            k.TPMaterial.fieldByName("Use2").setValue(0);
            k.TPMaterial.post();
        }
        k.TPFremdleistung.append();
        k.TPFremdleistung.post();
        k.CalcEventsActive = true;
        const auto column = &columnOf;
        struct Case {
            vx::ui::DbGrid* grid;
            const char* field;
            bool editor;
        } cases[] = {
            {w.DBCtrlGridProduktion, "Wert1", true},
            {w.DBCtrlGridProduktion, "Preis1", false},
            {w.DBCtrlGridProduktion, "Preis4", false},
            {w.DBCtrlGridMaterial, "ArtikelIDa", true},
            {w.DBCtrlGridMaterial, "Bezeichnung", false},
            {w.DBCtrlGridMaterial, "Satz", false},
            {w.DBCtrlGridMaterial, "Wert2", true},
            {w.DBCtrlGridMaterial, "Preis2", false},
            {w.DBCtrlGridFremd, "Wert3", true},
            {w.DBCtrlGridFremd, "Preis3", false},
        };
        // A value or price column of each grid is tried, and the column must exist, since an index
        // of -1 would yield no editor for the wrong reason.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.field);
            const int col = column(c.grid, c.field);
            EXPECT_GE(col, 0);
            QStyleOptionViewItem option;
            // The delegate is asked directly, without starting an edit in the grid. It returns
            // null for a column that is shown only.
            QWidget* editor = c.grid->itemDelegate()->createEditor(c.grid->viewport(), option,
                                                                   c.grid->model()->index(0, col));
            EXPECT_EQ(editor != nullptr, c.editor);
            // The editor made here belongs to the caller and would otherwise stay on the viewport
            // until the grid goes. Deleting null is allowed, so the columns without an editor need
            // no branch.
            delete editor;
        }
        vx::ui::DbGrid* m = w.DBCtrlGridMaterial;
        // Use1 was not set above and counts as on, so Wert1 is green beside the red Wert2. Row 1
        // and the rate column stay without a colour.
        const QColor on = m->cellStyle(0, column(m, "Wert1"), false, false).background;
        const QColor off = m->cellStyle(0, column(m, "Wert2"), false, false).background;
        EXPECT_TRUE(on.isValid() && on.green() > on.red());
        EXPECT_TRUE(off.isValid() && off.red() > off.green());
        EXPECT_FALSE(m->cellStyle(1, column(m, "Wert1"), false, false).background.isValid());
        EXPECT_FALSE(m->cellStyle(0, column(m, "Satz"), false, false).background.isValid());
    });
}

// F5 in the production grid opens the selection of the line's first key missing, or of the key
// it stands on; in the material grid F5 and F6 open the article choice on the article number.
TEST_F(VorkalkulationImProgrammTest, TheSelectionKeysOpenTheChoiceOfTheKeyToFill) {
    addPlain(*dm->TKostenstellen, {{"ID", 10}, {"Bezeichnung", "Druck"}, {"Satz", 40}});
    TFormBeleg& ed = editor();
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel")));
    QStringList shown;
    // Each script keeps its own copy of `name`, since the loop variable is gone by the time a
    // window opens, while `shown` is shared by all three. Every choice is cancelled, so no key
    // gets filled and the cases do not affect each other that way.
    for (const char* name : {"TFormKostenstellen", "TFormArbeitsvorgaenge", "TFormArtikel"})
        windows.onModal(name, [&shown, name](vx::ui::Form&) {
            shown << QString::fromUtf8(name);
            return DialogResult::Cancel;
        });
    inNewCalculation(ed, [&](TFormKalkulationSorvanta& w) {
        EXPECT_TRUE(w.PageControl->setActivePage(TFormKalkulationSorvanta::TabSheetProduktion));
        w.ButtonNewLine->click();
        // The new line gets a value and is posted, so the cases below can put a stored record into
        // edit.
        w.kalk().TPProduktion.fieldByName("Satz").setValue(1);
        w.kalk().TPProduktion.post();
        w.ButtonMNewLine->click();
        // The cost centre the line holds, the column the cursor stands on and the key pressed,
        // followed by the window that must open and the column the cursor must end on.
        struct Case {
            vx::ui::DbGrid* grid;
            QVariant kostenstelle;
            const char* at;
            Qt::Key key;
            const char* window;  // nullptr: the key is not taken
            const char* focus;
        } cases[] = {
            {w.DBCtrlGridProduktion,
             {},
             "Wert1",
             Qt::Key_F5,
             "TFormKostenstellen",
             "KostenstelleID"},
            {w.DBCtrlGridProduktion, 10, "LeistungID", Qt::Key_F5, "TFormArbeitsvorgaenge",
             "ArbeitsvorgangID"},
            {w.DBCtrlGridProduktion, 10, "Satz", Qt::Key_F5, "TFormKostenstellen",
             "KostenstelleID"},
            {w.DBCtrlGridMaterial, {}, "ArtikelIDa", Qt::Key_F5, "TFormArtikel", "ArtikelIDa"},
            {w.DBCtrlGridMaterial, {}, "ArtikelIDa", Qt::Key_F6, "TFormArtikel", "ArtikelIDa"},
            {w.DBCtrlGridMaterial, {}, "Wert1", Qt::Key_F5, nullptr, "Wert1"},
        };
        // Without a cost centre F5 asks for that first, even from Wert1. With cost centre 10 but
        // no process, F5 on LeistungID opens the work processes, because a service needs one. On
        // Satz it opens the cost centres. In each of these the cursor moves to the key being
        // chosen.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.at) + " " + std::to_string(c.key));
            shown.clear();
            if (c.grid == w.DBCtrlGridProduktion) {
                vx::db::Table& t = w.kalk().TPProduktion;
                w.kalk().DSPProduktion()->edit();
                // The cost centre is set with the events off so that only this field changes; the
                // check of a typed key is not wanted here. An empty value makes the field null
                // again.
                w.kalk().CalcEventsActive = false;
                t.fieldByName("KostenstelleID").setValue(c.kostenstelle);
                w.kalk().CalcEventsActive = true;
                t.post();
            }
            c.grid->setCurrentIndex(c.grid->model()->index(0, columnOf(c.grid, c.at)));
            c.grid->setFocus();
            QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier);
            // On a material value F5 is not taken: the handler returns false, no window opens and
            // the cursor stays on Wert1.
            EXPECT_EQ(w.previewKeyDown(e), c.window != nullptr);
            EXPECT_EQ(shown, c.window ? QStringList{QString::fromUtf8(c.window)} : QStringList());
            EXPECT_EQ(c.grid->cursorModel()->fieldOf(c.grid->currentIndex().column()),
                      QString::fromUtf8(c.focus));
        }
    });
}

}  // namespace
