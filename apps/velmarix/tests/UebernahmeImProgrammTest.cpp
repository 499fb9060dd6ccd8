// Taking a document over in the program: the list and the editor the start creates, the
// take-over's dialogs answered from a script.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Drives the real list and editor without a user: modal windows are answered by handlers in
// windows, message boxes by the expectations in dialogs. Both have to be set up before the action
// is triggered, because the action opens them in nested calls and returns only when the last one
// is closed.
class UebernahmeImProgrammTest : public vx::test::ClientFixture {
protected:
    // The fixed day lies after the offers' date of 1 April and after the start of the number range
    // entered below, so the result doesn't depend on the day the test runs.
    UebernahmeImProgrammTest() : clock(QDate(2026, 4, 10)), client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::core::toolsGlobals().CurrentUserID = 1;
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen, {{"ID", 1000},
                                  {"GruppeIDa", "LK"},
                                  {"DebitorenKonto", 10000},
                                  {"MatchCode", "MUSTER"},
                                  {"Name1", "Muster GmbH"}});
        addPlain(
            *dm->TArtikel,
            {{"IDa", "1000"}, {"Bezeichnung", "Schrauben"}, {"ArtikelTyp", 2}, {"MwStSatzID", 1}});
        addPlain(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                                        {"Code", 2},
                                        {"AbDatum", QDate(2026, 1, 1)},
                                        {"Nummer2", 500}});
        vx::test::registerProgramWindows();
    }
    // The body of a destructor runs before the members and the base are destroyed, so the windows
    // end while the client and its tables still exist.
    ~UebernahmeImProgrammTest() override { vx::test::endProgramWindows(); }

    // Adds an offer with a single position. Document and position both start with status 1, which
    // lets the test see whether a take-over changes the two together.
    void angebot(int id) {
        addPlain(*dm->TBelege, {{"GruppeID", 1},
                                {"ID", id},
                                {"ArtID", 1},
                                {"Typ", 1},
                                {"AdresseID", 1000},
                                {"MatchCode", "MUSTER"},
                                {"Status", 1},
                                {"StatusGruppe", 1},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"},
                                {"Positionen", 1}});
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 1},
                                         {"BelegID", id},
                                         {"ID", 1},
                                         {"ArtikelIDa", "1000"},
                                         {"ArtikelTyp", 2},
                                         {"MwStSatzID", 1},
                                         {"BelegStatus", 1},
                                         {"Bezeichnung", "Schrauben"},
                                         {"Menge", 2.0},
                                         {"EinzelPreis", 10.0}});
    }
    // Asks TBelegeLink because TBelege is itself in the middle of an insert while the editor is
    // open. If no row is found, value(0) gives an invalid QVariant and toInt() yields 0, which
    // matches neither status expected below.
    QVariant wert(int gruppe, int id, const char* feld) {
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, id}, QString::fromLatin1(feld))
            .value(0);
    }

    // The document status each position of a document carries.
    QList<int> positionenStatus(int gruppe, int id) {
        // A cursor of its own leaves the data module's position table where the editor has put it.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        // Equal bounds on both key fields limit the loop to the positions of this one document.
        // Comparing the whole list with {13} therefore also fails if a position is missing or
        // there is one too many.
        t.setRange({gruppe, id}, {gruppe, id});
        QList<int> out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("BelegStatus")).asInteger();
        return out;
    }

    // Declared before client, so it is in place when the client is built and outlives it.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// F4 on an offer while the list shows "Offene Belege": answering "Angebot erledigt?" takes the
// offer out of that view; the take-over finds it again and the editor holds the new order.
TEST_F(UebernahmeImProgrammTest, TakingAnOfferOverFromTheOpenDocumentsViewMakesTheOrder) {
    angebot(1);
    // The second offer is the control: it is in the same view but isn't selected, and must keep
    // status 1 throughout.
    angebot(2);
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    liste->show();
    liste->SwitchToBelegGruppe(1);
    liste->ButtonAnzeigeOffene->setChecked(true);
    // setChecked() doesn't emit clicked(), so the handler that switches the view is called
    // directly.
    liste->ButtonAnzeigeClick();
    vx::db::Table& b = *dm->TBelege;
    // The list works on this table's current row, so this selects the offer that F4 takes over.
    ASSERT_TRUE(b.locate("GruppeID;ID", {1, 1}));

    windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& f) {
        // Chooses the kind of the new document; the editor check below for group 2 confirms that
        // it is an order.
        f.findChild<QPushButton*>(QStringLiteral("ButtonArt2"))->click();
        return f.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"))->click();
        return dlg.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Angebot erledigt?"),
                   DialogResult::Yes);
    // The link to the source, asked in the shared choice dialog: "Neu".
    QStringList gewaehlt;
    windows.onModal(QStringLiteral("TDlgSelect"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::ui::TDlgSelect&>(f);
        gewaehlt << d.PanelHeadline->text() + u'|' + d.Button1->text() + u'|' + d.Button2->text() +
                        u'|' + d.Button3->text();
        d.Button1->click();
        return d.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Position übernehmen?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Positionen übernommen!"));
    // Shows that the editor handler ran; if the editor never opened, the expectations inside it
    // would be skipped without a failure.
    bool imEditor = false;
    windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form& form) {
        auto& editor = static_cast<TFormBeleg&>(form);
        imEditor = true;
        // The list has left the view of open documents, since the offer with status 13 no longer
        // appears there.
        EXPECT_TRUE(liste->ButtonAnzeigeAlle->isChecked());
        // At this point the order exists only as an unposted insert, while the offer and its
        // position already have their new status in the tables.
        EXPECT_EQ(b.state(), vx::db::State::Insert);
        EXPECT_EQ(b.fieldByName(QStringLiteral("GruppeID")).asInteger(), 2);
        EXPECT_EQ(wert(1, 1, "Status").toInt(), 13);
        EXPECT_EQ(positionenStatus(1, 1), QList<int>{13});
        EXPECT_EQ(wert(1, 2, "Status").toInt(), 1);
        EXPECT_EQ(positionenStatus(1, 2), QList<int>{1});
        // Saves before the window closes; the Cancel returned afterwards only ends the modal call
        // and must not undo the saved order.
        editor.ButtonSpeichern->click();
        return DialogResult::Cancel;
    });
    liste->ButtonF4->defaultAction()->trigger();
    // An unexpected box (the lost source's error among them) has failed the test already.
    dialogs.verifyAllUsed();
    ASSERT_TRUE(imEditor);
    EXPECT_EQ(gewaehlt, QStringList{QStringLiteral("Beleg-Verknüpfung|&Neu|&Erhalten|&Keine")});

    // Saved, the order stands beside its offer, which keeps its status.
    EXPECT_EQ(b.state(), vx::db::State::Browse);
    // The number is read from the saved row instead of being assumed, so the test doesn't depend
    // on how the number range counts.
    const int auftrag = b.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(b.fieldByName(QStringLiteral("GruppeID")).asInteger(), 2);
    // The 1 is the ID of the offer, the link that results from answering "Neu".
    EXPECT_EQ(wert(2, auftrag, "UebernommenAusID").toInt(), 1);
    // The full key names exactly one position, and its quantity of 2 must be that of the offer.
    EXPECT_EQ(dm->TBelegPositionen->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"),
                                           {2, auftrag, 1}, QStringLiteral("Menge")),
              QVariantList{2.0});
    // Checked again because saving the order writes to the tables once more and must not reset the
    // offer.
    EXPECT_EQ(wert(1, 1, "Status").toInt(), 13);
    EXPECT_EQ(positionenStatus(1, 1), QList<int>{13});
}

}  // namespace
