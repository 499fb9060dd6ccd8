/*
 * Checks what a key press does that was noted earlier and is carried out later: F2 makes or saves
 * a document, F4 takes one over, F8 edits, and a separate code opens the positions page. Each test
 * brings the document table into a state, browsing or editing, passes one key through taste() and
 * looks at the resulting state. Saving and setting up the editor are hooks that merely record
 * their calls.
 */
#include "document_editor/VorgemerkteTaste.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include "core/employees/EmployeeRights.h"

#include <gtest/gtest.h>
#include <Qt>
#include <vector>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class VorgemerkteTasteTest : public vx::test::UebernahmeFixture {
protected:
    VorgemerkteTasteTest() {
        // Saving is only counted and nothing is posted, so the document stays in its edit state.
        // eingerichtet keeps the group of each setup call in order.
        hooks.speichern = [this] { ++gespeichert; };
        hooks.einrichten = [this](int g) { eingerichtet.push_back(g); };
    }
    // The routine takes the noted key by reference and must reset it to 0, also for keys it
    // ignores; otherwise the same key would run again at the next opportunity.
    void taste(int t) {
        int vorgemerkt = t;
        vx::beleg::VorgemerkteTasteAusfuehren(vorgemerkt, kontext, view, takeOver, hooks);
        EXPECT_EQ(vorgemerkt, 0);
        dialogs.verifyAllUsed();
    }
    vx::beleg::VorgemerkteTasteHooks hooks;
    int gespeichert = 0;
    std::vector<int> eingerichtet;
};

TEST_F(VorgemerkteTasteTest, F2MakesANewDocumentOrSavesTheOneBeingEdited) {
    zielArt = 1;
    taste(Qt::Key_F2);
    ASSERT_EQ(belege().state(), State::Insert);
    EXPECT_EQ(f("ArtID").asInteger(), 1);
    EXPECT_EQ(gespeichert, 0);
    // The document is in insert state by now, so the same key saves instead of starting another
    // one.
    taste(Qt::Key_F2);
    EXPECT_EQ(gespeichert, 1);
    belege().cancel();
}

TEST_F(VorgemerkteTasteTest, F4TakesOverOnlyAStoredDocument) {
    // Nothing has been stored yet, so there is no document to take over and the table stays in
    // browse state.
    dialogs.expect(MessageKind::Information, QStringLiteral("Kein Beleg zum kopieren vorhanden!"));
    taste(Qt::Key_F4);
    EXPECT_EQ(belege().state(), State::Browse);
    const int id = dokument(1, 13, {{"A1", 1, 1.0}});
    // A stored document that is being edited is refused as well, since its changes are not saved
    // yet.
    belege().edit();
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Bevor Sie einen Beleg übernehmen können, müssen Sie diesen "
                                  "zuerst speichern!"));
    taste(Qt::Key_F4);
    belege().cancel();
    stehen(1, id);
    zielArt = 2;
    taste(Qt::Key_F4);
    ASSERT_EQ(belege().state(), State::Insert);
    // The new order remembers the offer it came from.
    EXPECT_EQ(f("UebernommenAusID").asInteger(), id);
    belege().cancel();
}

TEST_F(VorgemerkteTasteTest, F8EditsByTheDocumentsOwnGroupAndStatus) {
    struct Fall {
        int status;
        const char* meldung;
        MessageKind art;
        State danach;
        bool editierbar, preise;
    };
    // The higher the booking, the less may change: status 1 leaves all open, 3 locks articles and
    // quantities, 8 locks prices too. At status 20 editing never starts, so both switches keep the
    // true they were given.
    const Fall faelle[] = {
        {1, "", MessageKind::Information, State::Edit, true, true},
        {3, "Dieser Beleg wurde bereits gebucht.\nArtikelnummern und Mengen nicht änderbar.",
         MessageKind::Information, State::Edit, false, true},
        {8,
         "Dieser Beleg wurde bereits gebucht.\nArtikelnummern, Mengen und Preise nicht änderbar.",
         MessageKind::Information, State::Edit, false, false},
        {20, "Dieser Beleg wurde storniert.\nÄndern nicht möglich!", MessageKind::Error,
         State::Browse, true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.status);
        // Reset in each round, because the cases before may have switched them off.
        kontext.schalter.BelegEditierbar = kontext.schalter.PreiseEditierbar = true;
        eingerichtet.clear();
        dokument(4, fall.status, {});
        if (*fall.meldung)
            dialogs.expect(fall.art, QString::fromUtf8(fall.meldung));
        taste(Qt::Key_F8);
        EXPECT_EQ(belege().state(), fall.danach);
        EXPECT_EQ(kontext.schalter.BelegEditierbar, fall.editierbar);
        EXPECT_EQ(kontext.schalter.PreiseEditierbar, fall.preise);
        // The editor is set up once, for the document's group 4, and not at all when editing is
        // refused.
        EXPECT_EQ(eingerichtet,
                  fall.danach == State::Edit ? std::vector<int>{4} : std::vector<int>{});
        if (belege().state() != State::Browse)
            belege().cancel();
    }
}

TEST_F(VorgemerkteTasteTest, F8WithoutTheWriteRightOfTheDocumentsGroupDoesNothing) {
    dokument(4, 1, {});
    // The list may show another group the employee may write; the document's own group counts.
    module.zustand().BelegGruppeAktuell = 2;
    // Only group 4 loses its right. No dialog is queued, as the key is dropped without a message.
    vx::core::BenutzerRechte().BelegSchreiben[4] = false;
    taste(Qt::Key_F8);
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_TRUE(eingerichtet.empty());
}

TEST_F(VorgemerkteTasteTest, TheDeferredPositionsCommandOpensThePositionsPage) {
    int gewechselt = 0;
    hooks.seitenwechsel = [&] { ++gewechselt; };
    // The page is switched in the view, and the hook is told once so that the caller can follow.
    taste(vx::beleg::kTastePositionen);
    EXPECT_EQ(view.aktiveSeite(), vx::beleg::EditorView::Seite::Positionen);
    EXPECT_EQ(gewechselt, 1);
    taste(Qt::Key_F9);
    EXPECT_EQ(belege().state(), State::Browse) << "other keys do nothing";
}

}  // namespace
