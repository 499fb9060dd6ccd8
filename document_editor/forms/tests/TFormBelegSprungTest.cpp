/*
 * Runs the document list and the editor side by side on one table, to test jumps between linked
 * documents and the search. The fixture stores offer 11, order 21 taken from it and invoice 41
 * taken from the order. It registers both windows in a catalogue and has the module registry
 * create them, as the program start does. Keys go straight to previewKeyDown of either window, and
 * the current record, read by aktuell, shows where both have arrived.
 */
#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/BelegEditorSeam.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "shell/search/forms/TDlgGeneralSuche.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The document list and the editor as the start makes them: an offer in the open view, its
// order and the order's invoice.
class TFormBelegSprungTest : public vx::test::BelegFixture {
protected:
    TFormBelegSprungTest() {
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        // The last numbers form a chain: 21 comes from document 11 of kind 1, and 41 comes from
        // document 21 of kind 2.
        doc(1, 11, {}, 0, "Gerüst");
        doc(2, 21, 1, 11, "Schrauben");
        doc(4, 41, 2, 21, "Nadel");
        vx::documents::registerDocumentList(catalogue);
        vx::beleg::registerDocumentEditor(catalogue, [this] { return &module; });
        // The registry is one shared instance, so whatever is created here stays in it until the
        // destructor clears it.
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        registry.create(QStringLiteral("TFormBelege"));
        registry.create(QStringLiteral("TFormBeleg"));
        // Fetched only after both create calls, since the accessors hand out the windows made
        // there.
        liste = vx::documents::formBelege();
        editor = vx::beleg::formBeleg();
    }
    // Shuts the windows down and empties the shared registry, so the next test starts with none.
    // This runs before the members, the catalogue among them, are destroyed.
    ~TFormBelegSprungTest() override {
        vx::shell::ModuleRegistry::instance().runShutdown();
        vx::shell::ModuleRegistry::instance().clear();
    }
    // Adds a document whose kind equals its group. An ausId of 0 is stored as null, meaning taken
    // over from nothing. The date is 1 January plus id days, so number 11 gets 12 January and a
    // higher number a later date.
    void doc(int gruppe, int id, QVariant ausArt, int ausId, const char* betreff) {
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe},
                                      {"AdresseID", 1000},
                                      {"Status", 1},
                                      {"StatusGruppe", 1},
                                      {"Belegdatum", QDate(2026, 1, 1).addDays(id)},
                                      {"Betreff", betreff},
                                      {"UebernommenAusArtID", ausArt},
                                      {"UebernommenAusID", ausId ? QVariant(ausId) : QVariant()}});
    }
    // Ctrl+Left and Ctrl+Right jump while the positions cannot be edited, as on a booked
    // document.
    bool key(int k, Qt::KeyboardModifiers mods) {
        // Set on every call, so each key meets positions that are not open for editing.
        dm->dataSource(dm->TBelegPositionen)->setAutoEdit(false);
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return editor->previewKeyDown(e);
    }
    int aktuell() { return f("ID").asInteger(); }

    vx::ui::Catalogue catalogue;
    TFormBelege* liste = nullptr;
    TFormBeleg* editor = nullptr;
    vx::test::ScriptedDialogs dialogs;
    vx::test::ScriptedWindows windows;
};

TEST_F(TFormBelegSprungTest, CtrlRightAndLeftInTheEditorLeaveTheListOnItsOpenViewAgain) {
    ASSERT_TRUE(liste && editor);
    // Starts in the offers with the open view chosen, which is the state the last two checks
    // expect to find again.
    liste->SwitchToBelegGruppe(1);
    liste->ButtonAnzeigeOffene->setChecked(true);
    liste->ButtonAnzeigeClick();
    ASSERT_TRUE(belege().locate("GruppeID;ID", {1, 11}));
    editor->show();
    EXPECT_TRUE(key(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_EQ(aktuell(), 21);
    // The jump moves the list too: it now shows all documents and has group 2 checked.
    EXPECT_TRUE(liste->ButtonAnzeigeAlle->isChecked());
    EXPECT_EQ(liste->GetCheckedGruppe(), 2);
    // The list's own key goes on to the invoice.
    QKeyEvent weiter(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    liste->previewKeyDown(weiter);
    EXPECT_EQ(aktuell(), 41);
    EXPECT_TRUE(liste->ButtonAnzeigeAlle->isChecked());
    // Two steps back, 41 to 21 to 11. On the offer where the jumps began, the list returns to its
    // open view and to group 1.
    EXPECT_TRUE(key(Qt::Key_Left, Qt::ControlModifier));
    EXPECT_TRUE(key(Qt::Key_Left, Qt::ControlModifier));
    EXPECT_EQ(aktuell(), 11);
    EXPECT_TRUE(liste->ButtonAnzeigeOffene->isChecked());
    EXPECT_EQ(liste->GetCheckedGruppe(), 1);
}

// Ctrl+F asks the criteria in the search dialog, F3 goes on, also in the list; the list's menu
// command starts the same search.
TEST_F(TFormBelegSprungTest, CtrlFFindsBySubjectAndF3GoesOn) {
    ASSERT_TRUE(liste && editor);
    liste->SwitchToBelegGruppe(1);
    // A second offer whose subject matches, so that F3 has somewhere to go.
    doc(1, 12, {}, 0, "Gerüst neu");
    int gefragt = 0;
    // Fills in the search dialog in place of a user and counts how often it is asked. The
    // lower-case text must still find "Gerüst".
    windows.onModal(QStringLiteral("TDlgGeneralSuche"), [&gefragt](vx::ui::Form& f) {
        ++gefragt;
        vx::test::ctl<QLineEdit>(&f, QStringLiteral("EditSuchtext1"))
            ->setText(QStringLiteral("gerüst"));
        vx::test::ctl<QCheckBox>(&f, QStringLiteral("CheckBoxBetreff"))->setChecked(true);
        vx::test::ctl<QPushButton>(&f, QStringLiteral("ButtonSuchen"))->click();
        return f.modalResult();
    });
    // Answers the question for the group with 1, so no selection window opens.
    liste->setGruppeWahl([](QWidget*) { return 1; });
    editor->show();
    // Expected messages are queued before the key that raises them, because the message is
    // answered while the key is still being handled.
    dialogs.expect(MessageKind::Information, "Fundstelle: Betreff\nWeitersuchen mit [F3].");
    key(Qt::Key_F, Qt::ControlModifier);
    // The later offer 12 is found first, and F3 then goes on to 11.
    EXPECT_EQ(aktuell(), 12);
    dialogs.expect(MessageKind::Information, "Fundstelle: Betreff\nWeitersuchen mit [F3].");
    key(Qt::Key_F3, Qt::NoModifier);
    EXPECT_EQ(aktuell(), 11);
    // No third offer matches, so the next F3, this time pressed in the list, ends with this
    // message.
    dialogs.expect(MessageKind::Information, "Kein weiterer Datensatz gefunden!");
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    liste->previewKeyDown(f3);
    EXPECT_FALSE(editor->kontext().auswahl.EscVerbraucht);

    dialogs.expect(MessageKind::Information, "Fundstelle: Betreff\nWeitersuchen mit [F3].");
    EXPECT_TRUE(catalogue.run(QStringLiteral("GeneralSuche1"), liste));
    // The menu command asks for the criteria again, while neither F3 did. The new search starts
    // over and finds 12 once more.
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(aktuell(), 12);
}

}  // namespace
