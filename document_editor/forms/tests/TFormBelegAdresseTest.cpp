/*
 * Drives the form for a document's deviating address the way a user reaches it, through the button
 * on the document editor. oeffnen() creates the document, brings it into the wanted state, shows
 * the editor and presses the button; the handler passed in runs while the address form is open,
 * works its controls and checks the record through abw(). The address list is a picker that
 * answers with `wahl`, so a test sets `wahl` before the step that opens the list. What must hold
 * after closing is checked once oeffnen() has returned.
 */
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/TFormBelegAdresse.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The editor on an invoice of address 1000; address 2000 bears its match code alone, 2001 and
// 2002 share one. The address list is a fake that remembers where it opened.
class TFormBelegAdresseTest : public vx::test::BelegFixture {
protected:
    TFormBelegAdresseTest() {
        adresse(1000, "EIGEN", "Eigene Kundschaft");
        adresse(2000, "MUSTER", "Muster GmbH");
        adresse(2001, "DOPPELT", "Erste Doppelt");
        adresse(2002, "DOPPELT", "Zweite Doppelt");
        // Both tables are reread so that the new addresses are found through either of them.
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink})
            t->refresh();
        // The lambda holds `this`, so the entry must not outlive the fixture; the destructor
        // clears the catalogue for that reason.
        vx::ui::catalogue().addPicker(
            QStringLiteral("AdresseWaehlen"), [this](const vx::ui::PickRequest&) {
                // Read at the moment of the call: the ID of the record the address table stands on
                // when the list would open.
                geoeffnetBei << dm->TAdressen->fieldByName("ID").asInteger();
                return wahl;
            });
    }
    ~TFormBelegAdresseTest() override {
        // The editor goes first, while the catalogue and the base fixture's tables still exist.
        form.reset();
        vx::ui::catalogue().clear();
    }

    void adresse(int id, const char* match, const char* name) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", id},
                                            {"MatchCode", match},
                                            {"Name1", name},
                                            {"Strasse", "Domstr. 1"},
                                            {"Plz", "50667"},
                                            {"Ort", "Köln"},
                                            {"LandIDa", "D"}});
    }
    // The editor on a new document of `gruppe`, edited or not, and its button pressed with
    // `handler` driving the address form.
    void oeffnen(int gruppe, bool bearbeiten, vx::test::ScriptedWindows::Handler handler) {
        // Group 4 comes from the base fixture's own helper; other groups get a record built here,
        // with the group doubling as ArtID.
        if (gruppe == 4) {
            beleg();
        } else {
            // Counted up before the record is added, so a caller can prepare rows for the coming
            // document under nr + 1.
            ++nr;
            add(belege(), {{"GruppeID", gruppe},
                           {"ID", nr},
                           {"ArtID", gruppe},
                           {"AdresseID", 1000},
                           {"Belegdatum", QDate(2026, 4, 1)},
                           {"WaehrungIDa", "EUR"}});
            ASSERT_TRUE(belege().locate("GruppeID;ID", {gruppe, nr}));
        }
        // The record may arrive here open or posted. For looking only, an open one is cancelled;
        // for editing, a posted one is opened and one already open stays as it is.
        if (!bearbeiten && belege().state() != vx::db::State::Browse)
            belege().cancel();
        if (bearbeiten && belege().state() == vx::db::State::Browse)
            belege().edit();
        // On a second call the new editor is constructed before the assignment destroys the
        // previous one.
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        vx::test::ScriptedWindows windows;
        // The handler has to be in place before the click, because the click runs the modal form
        // and returns only after it has closed.
        windows.onModal(QStringLiteral("TFormBelegAdresse"), std::move(handler));
        form->ButtonBelegAdresse->click();
        EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormBelegAdresse")});
    }
    // Types into a field and leaves it, since leaving is what starts the lookup. The focus events
    // are sent straight to the control and handled at once, so no real window focus is needed;
    // selecting everything first makes the text replace the old content.
    static void verlassen(vx::ui::DbEdit* edit, const QString& text) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(edit, &in);
        edit->selectAll();
        vx::test::type(edit, text);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
    }
    // A field of the deviating address the table stands on, not of the document, which f() reads.
    vx::db::Field& abw(const char* name) {
        return dm->TBelegAdressen->fieldByName(QString::fromLatin1(name));
    }

    std::unique_ptr<TFormBeleg> form;
    // What the list answers: an ID as text, or nothing, which stands for closing it without a
    // choice.
    std::optional<QString> wahl;
    // One entry for each opening of the list, so its size also tells how often it opened.
    QList<int> geoeffnetBei;
};

TEST_F(TFormBelegAdresseTest, TheCaptionAndButtonsFollowTheDocumentAndItsState) {
    struct Case {
        int gruppe;
        bool bearbeiten;
        const char* titel;
        // `speichern` covers both the save and the delete button, which are shown or hidden
        // together.
        bool speichern, zusatz, ansprechpartner;
    };
    // The last document is only looked at; its stored record names an additional address.
    const Case cases[] = {{3, true, " abweichende Rechnungsadresse", true, true, true},
                          {4, true, " abweichende Lieferadresse", true, true, true},
                          {2, false, " abweichende Lieferadresse", false, true, false}};
    for (const Case& c : cases) {
        // The row must exist before the form opens. With nr at 5 it is stored for document 6, the
        // number oeffnen() then gives the new document of group 2.
        if (!c.bearbeiten)
            vx::test::addPlain(*dm->TBelegAdressen, {{"BelegGruppeID", c.gruppe},
                                                     {"BelegID", nr + 1},
                                                     {"Zeile1", "Lager"},
                                                     {"ZusatzadressID", 5}});
        oeffnen(c.gruppe, c.bearbeiten, [&c](vx::ui::Form& f) {
            auto& a = static_cast<TFormBelegAdresse&>(f);
            EXPECT_EQ(a.windowTitle(), QString::fromUtf8(c.titel));
            EXPECT_EQ(a.ButtonSpeichern->isVisible(), c.speichern) << c.titel;
            EXPECT_EQ(a.ButtonLoeschen->isVisible(), c.speichern) << c.titel;
            // A new record has nothing to delete yet.
            EXPECT_FALSE(a.ButtonLoeschen->isEnabled());
            EXPECT_EQ(a.ButtonZusatzAdresse->isEnabled(), c.zusatz) << c.titel;
            EXPECT_EQ(a.ButtonAnsprechpartner->isEnabled(), c.ansprechpartner) << c.titel;
            return DialogResult::Cancel;
        });
        // Ends the edit so that the next round can add its document from the browse state.
        if (belege().state() != vx::db::State::Browse)
            belege().cancel();
    }
}

TEST_F(TFormBelegAdresseTest, AUniqueMatchCodeIsTakenAndASharedOneOpensTheList) {
    oeffnen(4, true, [this](vx::ui::Form& f) {
        auto& a = static_cast<TFormBelegAdresse&>(f);
        // Only address 2000 bears this code, so it is taken without the list, and its Name1
        // arrives in Zeile2.
        verlassen(a.EditMatchCode, QStringLiteral("MUSTER"));
        EXPECT_EQ(abw("AdresseID").asInteger(), 2000);
        EXPECT_EQ(abw("Zeile2").asString(), QStringLiteral("Muster GmbH"));
        EXPECT_TRUE(geoeffnetBei.isEmpty());
        // `wahl` is still empty here, so the list opens once and ends without a choice, which
        // empties both number and match code.
        verlassen(a.EditMatchCode, QStringLiteral("DOPPELT"));
        EXPECT_EQ(geoeffnetBei.size(), 1) << "two addresses bear the code";
        EXPECT_TRUE(abw("AdresseID").isNull()) << "nothing chosen clears the number";
        EXPECT_TRUE(abw("Matchcode").isNull());
        // Also the number: an unknown one opens the list, a choice is taken.
        wahl = QStringLiteral("2002");
        // No address has the number 4711; the list answers 2002, and that number and its name
        // replace the typed one.
        verlassen(a.EditAdresseID, QStringLiteral("4711"));
        EXPECT_EQ(abw("AdresseID").asInteger(), 2002);
        EXPECT_EQ(abw("Zeile2").asString(), QStringLiteral("Zweite Doppelt"));
        return DialogResult::Cancel;
    });
    // The base fixture's f() again, reading the document; inside the handler the form parameter of
    // the same name hides it.
    EXPECT_EQ(f("AdresseID").asInteger(), 1000) << "the document keeps its own address";
}

TEST_F(TFormBelegAdresseTest, AnEmptyNumberOpensTheListOnTheDocumentsOwnAddress) {
    oeffnen(4, true, [this](vx::ui::Form& f) {
        auto& a = static_cast<TFormBelegAdresse&>(f);
        // Nothing was typed, so the deviating address has no number to open the list on and the
        // document's 1000 serves instead.
        a.SpeedButtonAdresseID->click();
        return DialogResult::Cancel;
    });
    EXPECT_EQ(geoeffnetBei, QList<int>{1000});
}

TEST_F(TFormBelegAdresseTest, ClosingWithChangesAsksAndCancelKeepsTheForm) {
    oeffnen(4, true, [this](vx::ui::Form& f) {
        auto& a = static_cast<TFormBelegAdresse&>(f);
        // Changes the record directly; without a change there would be nothing to ask about on
        // closing.
        abw("Zeile1").setValue(QStringLiteral("Lager Nord"));
        dialogs
            .expect(MessageKind::Confirmation, QStringLiteral("Neue Belegadresse speichern?"),
                    DialogResult::Cancel)
            .expect(MessageKind::Confirmation, QStringLiteral("Neue Belegadresse speichern?"),
                    DialogResult::Yes);
        // The first press gets the answer Cancel and leaves the form open, the second gets Yes,
        // saves and closes. The answers are used up in the order they were scripted.
        a.ButtonAbbrechen->click();
        EXPECT_TRUE(a.isVisible());
        a.ButtonAbbrechen->click();
        EXPECT_FALSE(a.isVisible());
        return DialogResult::Cancel;
    });
    // Browse shows that the record was posted, and the line checked next that the text survived.
    EXPECT_EQ(dm->TBelegAdressen->state(), vx::db::State::Browse);
    EXPECT_EQ(abw("Zeile1").asString(), QStringLiteral("Lager Nord"));
}

}  // namespace
