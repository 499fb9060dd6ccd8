/*
 * Drives the contact-person window and its overview window with keys, clicks and scripted dialog
 * answers, then checks table state, stored rows and recorded birthdays. Setup saves an address,
 * installs the contact-person rules with a hook that appends to a list, adds two persons and
 * empties that list, so each test counts from zero. Expected dialogs are queued before the key or
 * click that raises them. The contact window and the tests work on the same person table, so
 * cursor position and edit state carry over between them.
 */
#include "addresses/ContactPersonRules.h"
#include "addresses/forms/ContactWindowsRegistration.h"
#include "addresses/forms/TFormAnsprechpartner.h"
#include "addresses/forms/TFormAnsprechpartnerSuche.h"
#include "addresses/tests/AddressFixture.h"
#include "core/records/OwnCursor.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <vector>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;
using State = vx::db::State;

// One call of the birthday hook, cut down to the arguments the tests compare; the hook's remaining
// arguments are dropped.
struct BirthdayRow {
    int id;
    QString name;
    bool melden;
};

// One address with two contact persons ("Abel" and "Berg"), the contact-person rules with a
// birthday list that records what it got, and the contact window over the address.
class TFormAnsprechpartnerTest : public vx::test::AddressFixture {
protected:
    // The order matters: the rules must be installed before the persons are saved so that they
    // apply to both, and the list is cleared last so that nothing these two saves reported is
    // counted by a test.
    TFormAnsprechpartnerTest() {
        adresse = saveAddress({{"Name1", QStringLiteral("Firma")},
                               {"Telefon1", QStringLiteral("0911-4711")},
                               {"EMail", QStringLiteral("info@firma.de")}});
        if (!personen().isOpen())
            personen().open();
        vx::addresses::ContactPersonHooks hooks;
        // The hook captures this and writes to birthdays, which is declared after contacts and so
        // would be destroyed before it. The destructor therefore resets contacts by hand while the
        // list still exists.
        hooks.postGeburtstag = [this](int, int id, const QString& name, const QString&,
                                      const QDate&, bool melden, bool) {
            birthdays.push_back({id, name, melden});
        };
        contacts = std::make_unique<vx::addresses::ContactPersonRules>(*dm, hooks);
        contacts->install();
        abel = person(QStringLiteral("Abel"));
        berg = person(QStringLiteral("Berg"));
        birthdays.clear();
    }
    // Teardown runs from the outside in: the extra table hook, the windows, the catalogue, and
    // last the rules. The hook has to go because its lambda holds this, while the table is reached
    // through the base fixture's data module. The name must match the one used where it is added.
    ~TFormAnsprechpartnerTest() override {
        personen().afterPost.remove(QStringLiteral("test.otherStation"));
        form.reset();
        overview.reset();
        // Covers a contact window that the test did not own through form, such as one opened by
        // the picker. Deleting null does nothing, but the call must come after form.reset(), so
        // that a window already destroyed is not deleted twice.
        delete vx::addresses::formAnsprechpartner();
        vx::ui::catalogue().clear();
        contacts.reset();
    }
    vx::db::Table& personen() { return *dm->TAnsprechpartner; }
    vx::db::Field& p(const char* name) { return personen().fieldByName(QLatin1String(name)); }
    // Saves an active-table row with the reminder switched on and returns its number, read from
    // the cursor after the post. The address is not set here, yet the tests count both persons
    // under adresse.
    int person(const QString& name) {
        personen().append();
        p("Name").setValue(name);
        p("Geburtstag").setValue(QDate(1970, 5, 1));
        p("GeburtstagMelden").setValue(true);
        personen().post();
        return p("ID").asInteger();
    }
    // Builds the window on first use and shows the same one again on later calls. Data, login or
    // hooks that must be in place when the window is built therefore have to be set up before the
    // first call.
    TFormAnsprechpartner& show() {
        if (!form)
            form = std::make_unique<TFormAnsprechpartner>();
        form->show();
        return *form;
    }
    // Hands the key press directly to the window's handler, without the event queue or keyboard
    // focus playing a part. It dereferences form, so show() must have run first.
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return form->previewKeyDown(e);
    }

    std::unique_ptr<vx::addresses::ContactPersonRules> contacts;
    std::unique_ptr<TFormAnsprechpartner> form;
    std::unique_ptr<TFormAnsprechpartnerSuche> overview;
    std::vector<BirthdayRow> birthdays;
    // Second cursor on the person table, filled through ownCursor(). Kept here so that rows can be
    // written without moving the cursor the window is using.
    std::unique_ptr<vx::db::Table> other;
    vx::test::ScriptedWindows windows;
    int adresse = 0, abel = 0, berg = 0;
};

// The parameter is the user's answer to the reminder question, so the same steps run once for Yes
// and once for No.
class InactivePersonWindowTest : public TFormAnsprechpartnerTest,
                                 public ::testing::WithParamInterface<DialogResult> {};

// A person set inactive in the window keeps its reminder only when the user says so.
TEST_P(InactivePersonWindowTest, AsksBeforeReminding) {
    show();
    ASSERT_TRUE(personen().locate(QStringLiteral("ID"), {abel}));
    key(Qt::Key_F8);
    ASSERT_EQ(personen().state(), State::Edit);
    p("Aktiv").setValue(false);
    // The answer must be queued before F2, because the question comes up while that key press is
    // still being handled.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Ansprechpartner ist inaktiv!\n"
                                  "Soll sein Geburtstag dennoch gemeldet werden?"),
                   GetParam());
    key(Qt::Key_F2);
    EXPECT_EQ(personen().state(), State::Browse);
    const bool melden = GetParam() == DialogResult::Yes;
    ASSERT_EQ(birthdays.size(), 1u);
    EXPECT_EQ(birthdays[0].id, abel);
    EXPECT_EQ(birthdays[0].melden, melden);
    // Both persons start with the reminder on. Yes leaves abel's in place, giving 2 rows; No
    // switches it off, leaving only berg's, giving 1.
    EXPECT_EQ(rowsOf(personen(), "GeburtstagMelden", true), melden ? 2 : 1);
    // Saved inactive, the person has left the active-only view.
    EXPECT_FALSE(personen().locate(QStringLiteral("ID"), {abel}));
    form->ButtonAlle->click();
    EXPECT_TRUE(personen().locate(QStringLiteral("ID"), {abel}));
    // The button widened the view to inactive persons; closing must leave the shared table
    // filtered for whoever uses it next.
    form->close();
    EXPECT_TRUE(personen().filtered());
}

// The lambda supplies the last part of the test name, so the runs end in /Yes and /No instead of
// /0 and /1.
INSTANTIATE_TEST_SUITE_P(Answer, InactivePersonWindowTest,
                         ::testing::Values(DialogResult::Yes, DialogResult::No),
                         [](const auto& info) {
                             return std::string(info.param == DialogResult::Yes ? "Yes" : "No");
                         });

// A person typed into the window gets its birthday row under the number its own insert
// returned, while another station inserts a person in between.
TEST_F(TFormAnsprechpartnerTest, NewPersonsBirthdayUnderItsOwnId) {
    // Runs inside the post of the new person and inserts another row before that save is finished.
    // If the new person is number 3, the other row becomes 4, and rules that looked up the latest
    // number would file the birthday under 4 instead of 3.
    personen().afterPost.add(
        QStringLiteral("test.otherStation"), vx::db::RulePhase::Check, [this](vx::db::Table& t) {
            vx::db::Table& o = vx::core::ownCursor(other, t);
            o.append();
            o.fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("Fremd"));
            o.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
            o.post();
        });
    show();
    // F2 has two meanings: from Browse it starts a new person, and during an insert or edit it
    // saves, as the second press below does.
    key(Qt::Key_F2);
    ASSERT_EQ(personen().state(), State::Insert);
    EXPECT_EQ(form->focusWidget(), form->ComboBoxAnrede);
    EXPECT_EQ(p("AdresseID").asInteger(), adresse);
    p("Name").setValue(QStringLiteral("Neu"));
    p("Geburtstag").setValue(QDate(1980, 2, 3));
    p("GeburtstagMelden").setValue(true);
    key(Qt::Key_F2);
    ASSERT_EQ(personen().state(), State::Browse);
    const int id = p("ID").asInteger();
    EXPECT_EQ(p("Name").asString(), QStringLiteral("Neu"));
    // Exactly one entry: the row from the other station must not report a birthday through these
    // rules.
    ASSERT_EQ(birthdays.size(), 1u);
    EXPECT_EQ(birthdays[0].id, id);
    EXPECT_EQ(birthdays[0].name, QStringLiteral("Neu"));
    EXPECT_EQ(rowsOf(personen(), "Name", QStringLiteral("Fremd")), 1);
}

// A read-only employee sees no navigator buttons that change, and the keys that would are inert.
TEST_F(TFormAnsprechpartnerTest, ReadOnlyEmployee) {
    login(1, false, true);
    show();
    ASSERT_TRUE(personen().locate(QStringLiteral("ID"), {abel}));
    for (auto b :
         {vx::ui::DbNavigator::Insert, vx::ui::DbNavigator::Delete, vx::ui::DbNavigator::Edit})
        EXPECT_FALSE(form->DBNavigator->button(b)->isVisible()) << int(b);
    // Each key is checked on its own, with its code printed on failure. The row count afterwards
    // also shows that none of them deleted abel or berg.
    for (int k : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F7, Qt::Key_F8}) {
        key(k);
        EXPECT_EQ(personen().state(), State::Browse) << k;
    }
    EXPECT_EQ(rowsOf(personen(), "AdresseID", adresse), 2);
}

// Escape during an insert asks first. Cancel keeps the window open with the insert still pending,
// which is why a second Escape can ask again; No closes the window and discards the row.
TEST_F(TFormAnsprechpartnerTest, SaveQuestionOnEscape) {
    show();
    // Without the appointment calendar its button stays away.
    EXPECT_FALSE(form->ButtonKalender->isVisible());
    key(Qt::Key_F2);
    p("Name").setValue(QStringLiteral("Offen"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Ansprechpartner speichern?"),
                   DialogResult::Cancel);
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(personen().state(), State::Insert);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Ansprechpartner speichern?"),
                   DialogResult::No);
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rowsOf(personen(), "Name", QStringLiteral("Offen")), 0);
}

// Typing in the search field goes to the nearest person of the address; Down steps on.
TEST_F(TFormAnsprechpartnerTest, IncrementalSearch) {
    show();
    form->EditSuchtext->setFocus();
    QTest::keyClicks(form->EditSuchtext, QStringLiteral("b"));
    EXPECT_EQ(p("ID").asInteger(), berg);
    // Without clearing, the next key would make the search text "ba" instead of "a".
    form->EditSuchtext->clear();
    QTest::keyClicks(form->EditSuchtext, QStringLiteral("a"));
    EXPECT_EQ(p("ID").asInteger(), abel);
    // Down has to start from abel, the row just found, for the step to berg to prove anything.
    key(Qt::Key_Down);
    EXPECT_EQ(p("ID").asInteger(), berg);
}

// The selection routine offers the persons of the address asked for and hands back the one
// taken; nothing when the window closes without taking.
TEST_F(TFormAnsprechpartnerTest, PickerHandsBackTheTakenPerson) {
    vx::addresses::registerContactWindows(vx::ui::catalogue());
    bool takeVisible = false;
    // The handler stands in for the user while the window is modal. It is found by class name,
    // which is what makes the static_cast valid. takeVisible starts as false, so the check below
    // also fails if the handler never ran.
    windows.onModal(QStringLiteral("TFormAnsprechpartner"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormAnsprechpartner&>(f);
        takeVisible = w.takeMode();
        EXPECT_TRUE(w.table()->locate(QStringLiteral("ID"), {berg}));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        w.previewKeyDown(enter);
        return DialogResult::Ok;
    });
    const std::optional<QString> taken =
        vx::ui::catalogue().pick(QStringLiteral("AnsprechpartnerWaehlen"),
                                 {nullptr, true, {{QStringLiteral("adresseId"), adresse}}});
    EXPECT_TRUE(takeVisible);
    // The picker returns the person's number as text, hence the conversion before comparing.
    EXPECT_EQ(taken, QString::number(berg));

    windows.onModal(QStringLiteral("TFormAnsprechpartner"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    // Closing without taking must give an empty optional, not an empty string.
    EXPECT_FALSE(vx::ui::catalogue()
                     .pick(QStringLiteral("AnsprechpartnerWaehlen"), {nullptr, false, {}})
                     .has_value());
}

// One case: name labels the test, edit is the object name of the input, field is the column behind
// it, and put is the expected suggestion in UTF-8.
struct ContactSuggestion {
    const char* name;
    const char* edit;
    const char* field;
    const char* put;
};

class ContactSuggestionTest : public TFormAnsprechpartnerTest,
                              public ::testing::WithParamInterface<ContactSuggestion> {};

// Entering an empty field of a person being edited puts in the text from the address; left
// untouched it goes again.
TEST_P(ContactSuggestionTest, PutInAndEmptiedWhenUntouched) {
    const ContactSuggestion& c = GetParam();
    show();
    key(Qt::Key_F2);
    p("Name").setValue(QStringLiteral("Neu"));
    p("EMail").setValue(QString());
    // The homepage is derived from the person's own mail address, so that case needs one; the
    // others keep it empty, as the mail case requires. Wrapping in QByteArray compares the text,
    // where == on two char pointers would compare addresses.
    if (QByteArray(c.field) == "Homepage")
        p("EMail").setValue(QStringLiteral("neu@haus.de"));
    auto* edit = form->findChild<vx::ui::DbEdit*>(QLatin1String(c.edit));
    ASSERT_NE(edit, nullptr);
    // Entering and leaving are called directly, so the result does not depend on real focus
    // changes. Nothing is typed in between, which is what makes the suggestion count as untouched.
    form->fieldEntered(edit);
    EXPECT_EQ(p(c.field).asString(), QString::fromUtf8(c.put));
    form->fieldLeft(edit);
    EXPECT_TRUE(p(c.field).asString().isEmpty());
    personen().cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Field, ContactSuggestionTest,
    ::testing::Values(ContactSuggestion{"Telefon", "EditTelefon", "Telefon", "0911-"},
                      ContactSuggestion{"Fax", "EditFax", "Fax", "0911-"},
                      ContactSuggestion{"EMail", "EditEMail", "EMail", "@firma.de"},
                      ContactSuggestion{"Homepage", "EditHomepage", "Homepage", "www.haus.de"}),
    [](const auto& info) { return std::string(info.param.name); });

// The own address comes only from the address the list remembered, and only on Yes.
TEST_F(TFormAnsprechpartnerTest, OwnAddressFromTheRememberedOne) {
    show();
    ASSERT_TRUE(personen().locate(QStringLiteral("ID"), {abel}));
    key(Qt::Key_F8);
    // No address has been remembered yet, so the first click only informs. The pattern is anchored
    // at the start alone, leaving the rest of the message open.
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Wählen Sie die Adresse")));
    form->ButtonAdresse->click();
    form->setRememberedAddress([] { return 4711; });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Soll die gemerkte Adresse diesem Ansprechpartner zugeordnet "
                                  "werden?"),
                   DialogResult::Yes);
    form->ButtonAdresse->click();
    EXPECT_EQ(p("EigeneAdresseID").asInteger(), 4711);
    EXPECT_TRUE(form->ButtonDelAdr->isEnabled());
    form->ButtonDelAdr->click();
    // Removing the own address must store null, not 0.
    EXPECT_TRUE(p("EigeneAdresseID").isNull());
    personen().cancel();
}

class OverviewTest : public TFormAnsprechpartnerTest {
protected:
    TFormAnsprechpartnerSuche& showOverview() {
        // Each call builds a fresh window, and the previous one is destroyed only after the new
        // one has been constructed, so both exist for a moment.
        overview = std::make_unique<TFormAnsprechpartnerSuche>();
        overview->show();
        return *overview;
    }
    // A person of no address, written past the rules.
    int orphan() {
        // Written through the second cursor, so the birthday list stays empty and the main cursor
        // stays put. The reminder is on, so that a later entry with melden false can only come
        // from the delete.
        vx::db::Table& o = vx::core::ownCursor(other, personen());
        o.append();
        o.fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("Waise"));
        o.fieldByName(QStringLiteral("AdresseID")).setValue(0);
        o.fieldByName(QStringLiteral("Aktiv")).setValue(true);
        o.fieldByName(QStringLiteral("Geburtstag")).setValue(QDate(1960, 1, 1));
        o.fieldByName(QStringLiteral("GeburtstagMelden")).setValue(true);
        o.post();
        return o.fieldByName(QStringLiteral("ID")).asInteger();
    }
    const QString orphanQuestion = QStringLiteral(
        "Dieser Ansprechpartner ist keiner Adresse zugeordnet!\nSoll er gelöscht werden?");
};

// The overview's delete runs the rules of every contact person: its birthday row goes.
TEST_F(OverviewTest, DeleteOfAPersonWithoutAddressRunsTheRules) {
    const int id = orphan();
    showOverview();
    ASSERT_TRUE(overview->tans()->locate(QStringLiteral("ID"), {id}));
    // Two questions in this order: the offer to delete, then a second confirmation. Both need Yes.
    dialogs.expect(MessageKind::Confirmation, orphanQuestion, DialogResult::Yes)
        .expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::Yes);
    overview->ButtonAdresse->click();
    // After a delete the overview stays open, unlike after a jump to a person, which closes it.
    EXPECT_TRUE(overview->isVisible());
    EXPECT_EQ(rowsOf(personen(), "Name", QStringLiteral("Waise")), 0);
    ASSERT_EQ(birthdays.size(), 1u);
    EXPECT_EQ(birthdays[0].id, id);
    EXPECT_FALSE(birthdays[0].melden);
}

TEST_F(OverviewTest, ReadOnlyEmployeeCannotDelete) {
    const int id = orphan();
    login(1, false, true);
    showOverview();
    ASSERT_TRUE(overview->tans()->locate(QStringLiteral("ID"), {id}));
    // A read-only employee is still asked both questions; the refusal comes only after the second
    // Yes, and the row and the birthday list stay as they were.
    dialogs.expect(MessageKind::Confirmation, orphanQuestion, DialogResult::Yes)
        .expect(MessageKind::Confirmation, QStringLiteral("Sicher?"), DialogResult::Yes)
        .expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    overview->ButtonAdresse->click();
    EXPECT_EQ(rowsOf(personen(), "Name", QStringLiteral("Waise")), 1);
    EXPECT_TRUE(birthdays.empty());
}

// An inactive person's address is shown, the person only reported.
TEST_F(OverviewTest, JumpToAnInactivePersonOnlyReports) {
    ASSERT_TRUE(personen().locate(QStringLiteral("ID"), {berg}));
    personen().edit();
    p("Aktiv").setValue(false);
    // The reminder is switched off together with Aktiv, so this save gives no cause for the
    // question about an inactive person's birthday.
    p("GeburtstagMelden").setValue(false);
    personen().post();
    showOverview();
    overview->EditSuchtext->setText(QStringLiteral("Ab"));
    overview->SpeedButtonTake->click();
    EXPECT_EQ(overview->tans()->fieldByName(QStringLiteral("ID")).asInteger(), abel);
    EXPECT_EQ(overview->tans()->fieldByName(QStringLiteral("Adresse")).asString(),
              QStringLiteral("Firma,   "));
    overview->ButtonAdresse->click();
    EXPECT_FALSE(overview->isVisible());
    // For an active person the jump also moves the main person table to that row.
    EXPECT_EQ(p("ID").asInteger(), abel);

    showOverview();
    ASSERT_TRUE(overview->tans()->locate(QStringLiteral("ID"), {berg}));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der gewählte Ansprechpartner ist nicht aktiv und kann daher "
                                  "nicht direkt angesprungen werden!"));
    overview->ButtonAdresse->click();
    // The error does not keep the overview open: it closes here just as it does for an active
    // person.
    EXPECT_FALSE(overview->isVisible());
}

}  // namespace
