/*
 * Tests the address editor: suggested texts, match code, duplicate check, keys, closing, and the
 * controls that depend on rights, switches or services. The editor works on the current record of
 * the shared address table, so a test drives it from both sides: it changes fields through f(),
 * calls fieldEntered, fieldLeft or key on the form, and then looks at the record, its state and
 * the widgets. Message boxes are answered by dialogs and modal windows by windows, and both must
 * be prepared before the action that opens them. Derived fixtures change the switches, the login
 * or the stored records before show() builds the form.
 */
#include "addresses/forms/PickerBinding.h"
#include "addresses/forms/TFormAdresse.h"
#include "addresses/forms/TFormAdresseDoppelt.h"
#include "addresses/tests/AddressFixture.h"
#include "core/tools/NameText.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/PageControl.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <vector>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;
using State = vx::db::State;

// One saved address at "12345 Bad Neustadt, Lindenweg 12" and the editor over the addresses.
class TFormAdresseTest : public vx::test::AddressFixture {
protected:
    // The switches go to the base fixture, and the address is stored before any editor exists.
    explicit TFormAdresseTest(const QByteArray& switches = {}) : AddressFixture(switches) {
        vorhanden = saveAddress({{"Name1", QStringLiteral("Lindner KG")},
                                 {"Plz", QStringLiteral("12345")},
                                 {"Ort", QStringLiteral("Bad Neustadt")},
                                 {"Strasse", QStringLiteral("Lindenweg 12")}});
    }
    // windows is declared after form and would be destroyed before it; the explicit reset makes
    // the form go first.
    ~TFormAdresseTest() override { form.reset(); }

    // Builds the editor on the first call only, which gives the constructors of derived fixtures
    // time to log in or add records.
    TFormAdresse& show() {
        if (!form)
            form = std::make_unique<TFormAdresse>();
        form->show();
        return *form;
    }
    // Hands the key straight to the form's preview handler and returns whether it was consumed.
    // show() must have been called before, because form is used unchecked.
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return form->previewKeyDown(e);
    }
    // A new address typed into the editor at the existing one's postal address.
    void newAtSameAddress() {
        // Leaves the table in insert state; nothing is stored until a test saves.
        startAddress({{"Name1", QStringLiteral("Neu GmbH")},
                      {"Plz", QStringLiteral("12345")},
                      {"Ort", QStringLiteral("Bad Neustadt")},
                      {"Strasse", QStringLiteral("Lindenweg 12")}});
    }
    // 1 means that only the address from the constructor is stored at this postcode, 2 that a
    // duplicate was saved beside it.
    int count() { return rowsOf(adressen(), "Plz", QStringLiteral("12345")); }

    std::unique_ptr<TFormAdresse> form;
    vx::test::ScriptedWindows windows;
    int vorhanden = 0;
};

// edit is the object name of the input, field the database field behind it. source and sourceValue
// fill the field the suggestion is taken from, and put is the text expected.
struct SuggestionCase {
    const char* name;
    const char* edit;
    const char* field;
    const char* source;
    const char* sourceValue;
    const char* put;
};

class SuggestionTest : public TFormAdresseTest,
                       public ::testing::WithParamInterface<SuggestionCase> {};

// The text put in on entering an empty field goes again when the field is left untouched.
TEST_P(SuggestionTest, PutInAndEmptiedWhenUntouched) {
    const SuggestionCase& c = GetParam();
    show();
    // Only the source field is given here, so the target field is empty, which is the condition
    // for a suggestion.
    startAddress({{c.source, QString::fromUtf8(c.sourceValue)}});
    auto* edit = form->findChild<vx::ui::DbEdit*>(QLatin1String(c.edit));
    ASSERT_NE(edit, nullptr);
    // For the "Fax" case the source "0911-4711" gives "0911-", the part up to and including the
    // dash. It is expected in the record and in the input alike.
    form->fieldEntered(edit);
    EXPECT_EQ(f(c.field).asString(), QString::fromUtf8(c.put));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.put));
    EXPECT_EQ(form->suggestion().field(), QLatin1String(c.field));
    // Nothing was typed in between, so the suggestion is withdrawn and the form forgets which
    // field it had filled.
    form->fieldLeft(edit);
    EXPECT_TRUE(f(c.field).asString().isEmpty());
    EXPECT_TRUE(form->suggestion().field().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SuggestionTest,
    ::testing::Values(
        SuggestionCase{"Telefon2", "EditTelefon2", "Telefon2", "Telefon1", "0911-4711", "0911-"},
        SuggestionCase{"Fax", "EditFax", "Fax", "Telefon1", "0911-4711", "0911-"},
        SuggestionCase{"Homepage", "EditHomepage1", "Homepage", "EMail", "a@firma.de",
                       "www.firma.de"},
        SuggestionCase{"Homepage2", "EditHomepage2", "Homepage2", "EMail2", "b@haus.de",
                       "www.haus.de"},
        SuggestionCase{"EMail", "EditEmail1", "EMail", "Homepage", "www.firma.de/x", "@firma.de"},
        SuggestionCase{"EMail2", "EditEmail2", "EMail2", "Homepage2", "www.haus.de", "@haus.de"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TFormAdresseTest, TypedSuggestionStays) {
    show();
    startAddress({{"Telefon1", QStringLiteral("0911-4711")}});
    form->fieldEntered(form->EditTelefon2);
    // The digits must land behind the suggested "0911-" and not replace it, giving "0911-12".
    QTest::keyClicks(form->EditTelefon2, QStringLiteral("12"));
    form->fieldLeft(form->EditTelefon2);
    // Typed text may still be held by the input, so it is pushed into the record before the field
    // is read.
    form->EditTelefon2->link()->updateRecord();
    EXPECT_EQ(f("Telefon2").asString(), QStringLiteral("0911-12"));
}

TEST_F(TFormAdresseTest, WebSuggestionNoLongerSelectedStays) {
    show();
    startAddress({{"EMail", QStringLiteral("a@firma.de")}});
    form->fieldEntered(form->EditHomepage1);
    // A web suggestion counts as untouched while it is still selected. Removing the selection
    // without typing is enough to keep it.
    form->EditHomepage1->deselect();
    form->fieldLeft(form->EditHomepage1);
    EXPECT_EQ(f("Homepage").asString(), QStringLiteral("www.firma.de"));
}

TEST_F(TFormAdresseTest, FilledFieldGetsNoSuggestion) {
    show();
    startAddress({{"Telefon1", QStringLiteral("0911-4711")}, {"Fax", QStringLiteral("0911-9")}});
    form->fieldEntered(form->EditFax);
    // No field is remembered, so leaving the input has nothing to withdraw and "0911-9" survives.
    EXPECT_TRUE(form->suggestion().field().isEmpty());
    form->fieldLeft(form->EditFax);
    EXPECT_EQ(f("Fax").asString(), QStringLiteral("0911-9"));
}

// The match code follows a changed name, and only a changed one.
TEST_F(TFormAdresseTest, MatchCodeRebuiltOnlyAfterChange) {
    show();
    startAddress({{"Ort", QStringLiteral("Köln")}});
    // A value that the rebuild would not produce, so any rebuild on leaving the unchanged name
    // would show.
    f("MatchCode").setValue(QStringLiteral("VORHER"));
    form->fieldEntered(form->EditName1);
    form->fieldLeft(form->EditName1);
    EXPECT_EQ(f("MatchCode").asString(), QStringLiteral("VORHER"));

    f("MatchCode").clear();
    form->fieldEntered(form->EditName1);
    QTest::keyClicks(form->EditName1, QStringLiteral("X"));
    form->fieldLeft(form->EditName1);
    // startAddress fills in "Müller GmbH" when no name is given; the typed "X" is added at its
    // end.
    EXPECT_EQ(f("Name1").asString(), QStringLiteral("Müller GmbHX"));
    EXPECT_EQ(f("MatchCode").asString(),
              vx::core::BuildMatchCode(QStringLiteral("Müller GmbHX"), QString(),
                                       QStringLiteral("Köln"), false, QString()));
    // Guards the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(f("MatchCode").asString().isEmpty());
}

// "Weiter erfassen" keeps the new record; the same key is not checked twice, a changed one is.
TEST_F(TFormAdresseTest, TownExitChecksOncePerKey) {
    show();
    int shown = 0;
    // The script presses the button as a user would and returns the modal result the window has
    // set by then. The counter tells how often the check found a duplicate.
    windows.onModal(QStringLiteral("TFormAdresseDoppelt"), [&](vx::ui::Form& f) {
        ++shown;
        static_cast<TFormAdresseDoppelt&>(f).ButtonWeiter->click();
        return f.modalResult();
    });
    newAtSameAddress();
    form->fieldLeft(form->EditOrt);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(adressen().state(), State::Insert);
    // Both town inputs run the same check, and the unchanged key keeps either of them from asking
    // again.
    form->fieldLeft(form->EditOrt);
    form->fieldLeft(form->EditPostfachOrt);
    EXPECT_EQ(shown, 1);
    // Another street: another key, and no address there.
    f("Strasse").setValue(QStringLiteral("Hauptstraße 1"));
    form->fieldLeft(form->EditOrt);
    EXPECT_EQ(shown, 1);
    // Only the last key is remembered. The other street replaced it, so going back to the first
    // street is checked again and the count rises to 2.
    f("Strasse").setValue(QStringLiteral("Lindenweg 12"));
    form->fieldLeft(form->EditOrt);
    EXPECT_EQ(shown, 2);
    // A new insert checks anew.
    adressen().cancel();
    // The address data is the same as before, so only the reset of the remembered key can explain
    // the third window.
    newAtSameAddress();
    EXPECT_TRUE(form->lastCheckedKey().isEmpty());
    form->fieldLeft(form->EditOrt);
    EXPECT_EQ(shown, 3);
}

TEST_F(TFormAdresseTest, EingabeAbbrechenShowsExistingAddress) {
    show();
    windows.onModal(QStringLiteral("TFormAdresseDoppelt"), [&](vx::ui::Form& f) {
        static_cast<TFormAdresseDoppelt&>(f).ButtonAbbruch->click();
        return f.modalResult();
    });
    newAtSameAddress();
    form->fieldLeft(form->EditOrt);
    // The new record is given up and the table moves to the address found, so the count stays at
    // 1.
    EXPECT_EQ(adressen().state(), State::Browse);
    EXPECT_EQ(f("ID").asInteger(), vorhanden);
    EXPECT_EQ(count(), 1);
}

TEST_F(TFormAdresseTest, EditingExistingAddressNeverChecks) {
    show();
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {vorhanden}));
    // The record stands at the very postal address that the check looks for, so a check while
    // editing would find the record itself.
    adressen().edit();
    form->fieldLeft(form->EditOrt);
    EXPECT_TRUE(windows.shown().isEmpty());
}

// F2 while the town field has the focus: its exit rules run before the save, and a duplicate
// chosen then ends the save silently with the existing address shown.
TEST_F(TFormAdresseTest, SaveKeyInTownFieldWithDuplicateEndsSilently) {
    show();
    windows.onModal(QStringLiteral("TFormAdresseDoppelt"), [&](vx::ui::Form& f) {
        static_cast<TFormAdresseDoppelt&>(f).ButtonAbbruch->click();
        return f.modalResult();
    });
    newAtSameAddress();
    // The key handler runs the exit rules of the focused input, so the town field must really have
    // the focus; the assertion below makes sure of it.
    form->EditOrt->setFocus();
    ASSERT_EQ(form->focusWidget(), form->EditOrt);
    EXPECT_TRUE(key(Qt::Key_F2));
    // One entry means that the save did not run the duplicate check a second time.
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormAdresseDoppelt")});
    EXPECT_EQ(adressen().state(), State::Browse);
    EXPECT_EQ(f("ID").asInteger(), vorhanden);
    EXPECT_EQ(count(), 1);
    // Giving up the insert leaves nothing to save, and the user must not get a message about that.
    EXPECT_TRUE(dialogs.transcript().empty());
}

TEST_F(TFormAdresseTest, SaveKeyInTownFieldWeiterErfassenSaves) {
    show();
    windows.onModal(QStringLiteral("TFormAdresseDoppelt"), [&](vx::ui::Form& f) {
        static_cast<TFormAdresseDoppelt&>(f).ButtonWeiter->click();
        return f.modalResult();
    });
    newAtSameAddress();
    form->EditOrt->setFocus();
    EXPECT_TRUE(key(Qt::Key_F2));
    EXPECT_EQ(adressen().state(), State::Browse);
    // A different ID and a count of 2 show that the new address was stored beside the old one.
    EXPECT_NE(f("ID").asInteger(), vorhanden);
    EXPECT_EQ(count(), 2);
}

TEST_F(TFormAdresseTest, DuplicateListNeedsAChoice) {
    TFormAdresseDoppelt list(nullptr);
    list.show();
    dialogs.expect(MessageKind::Error, QStringLiteral("Treffen Sie eine Auswahl!"));
    // Closing without a choice is refused with the message; the button counts as a choice and ends
    // the window with Ok.
    list.close();
    EXPECT_TRUE(list.isVisible());
    list.ButtonWeiter->click();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.modalResult(), DialogResult::Ok);
}

TEST_F(TFormAdresseTest, ImportModeRelabels) {
    TFormAdresseDoppelt list(nullptr);
    // Import mode uses the same window and buttons with other wording, since the choice is then
    // between using the listed address and creating a new one.
    list.SetMode(TFormAdresseDoppelt::ModeImport);
    EXPECT_EQ(list.ButtonAbbruch->text(), QStringLiteral("Adresse verwenden"));
    EXPECT_EQ(list.ButtonWeiter->text(), QStringLiteral("Adresse neu anlegen"));
    EXPECT_EQ(list.LabelWeiter->text(),
              QStringLiteral("... nicht in der Liste, so wählen Sie um den Import fortzusetzen:"));
}

// Esc while editing: an unchanged record is given up silently, a changed one asked about; the
// window stays open either way.
TEST_F(TFormAdresseTest, EscapeWhileEditing) {
    show();
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {vorhanden}));
    adressen().edit();
    // The record is in edit state but unchanged, so no dialog is queued and one appearing would be
    // unexpected.
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(adressen().state(), State::Browse);
    EXPECT_TRUE(form->isVisible());

    adressen().edit();
    f("Name2").setValue(QStringLiteral("geändert"));
    // Cancel keeps both the change and the edit state, so the user can go on where he was.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::Cancel);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(adressen().state(), State::Edit);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TFormAdresseTest, CloseQueryOfNewAddressSaves) {
    show();
    // The postcode occurs in no other record of this fixture, so the count at the end finds just
    // this address.
    startAddress({{"Plz", QStringLiteral("99999")}});
    // A new record has its own question, different from the one for a changed address. After Yes
    // the record is saved and the window closes.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neue Adresse speichern?"),
                   DialogResult::Yes);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(adressen().state(), State::Browse);
    EXPECT_EQ(rowsOf(adressen(), "Plz", QStringLiteral("99999")), 1);
}

TEST_F(TFormAdresseTest, RelatedListsNeedASavedAddress) {
    show();
    startAddress();
    dialogs.expect(MessageKind::Error, QStringLiteral("Speichern Sie zuerst die Adresse!"));
    // Alt+F2 leads to the related lists, which need a stored address. The key is consumed, but the
    // insert goes on unchanged.
    EXPECT_TRUE(key(Qt::Key_F2, Qt::AltModifier));
    EXPECT_EQ(adressen().state(), State::Insert);
}

TEST_F(TFormAdresseTest, ClearButtonsFollowTheirFields) {
    show();
    startAddress();
    auto* del = form->findChild<QToolButton*>(QStringLiteral("ButtonDelWaehrung"));
    ASSERT_NE(del, nullptr);
    // A new address already has a currency, so there is something to clear. The button goes
    // inactive as soon as the field is null.
    EXPECT_TRUE(del->isEnabled());
    del->click();
    EXPECT_TRUE(f("WaehrungIDa").isNull());
    EXPECT_FALSE(del->isEnabled());
    adressen().cancel();
    // Outside editing a clear button changes nothing.
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {vorhanden}));
    // Calls the clearing directly, past the button, to show that the check on the edit state sits
    // behind it too.
    form->pickers().clear(QStringLiteral("WaehrungIDa"));
    EXPECT_EQ(f("WaehrungIDa").asString(), QStringLiteral("EUR"));
}

// The group box offers the address groups while its drop-down is open, opened as a user opens
// it (its list has the focus), and keeps the group clicked there.
TEST_F(TFormAdresseTest, GroupClickedInTheOpenDropDownStays) {
    show();
    startAddress();
    form->activateWindow();
    // The drop-down list can take the focus only in an active window, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* gruppe = form->findChild<vx::ui::DbLookupComboBox*>(QStringLiteral("ComboBoxAdresseIDa"));
    ASSERT_NE(gruppe, nullptr);
    gruppe->setFocus(Qt::MouseFocusReason);
    // showPopup is virtual, so the call through QComboBox still reaches an override of the box.
    static_cast<QComboBox*>(gruppe)->showPopup();
    QAbstractItemView* liste = gruppe->view();
    ASSERT_TRUE(liste->isVisible());
    QStringList keys;
    // If "LK" is not offered this stays -1, the model index becomes invalid and the assertion
    // below stops the test before the click.
    int lkZeile = -1;
    for (int i = 0; i < gruppe->count(); ++i) {
        // Keys are trimmed because the stored group can carry trailing blanks; the field is
        // trimmed the same way at the end.
        keys << gruppe->itemData(i, Qt::UserRole).toString().trimmed();
        if (keys.last() == u"LK")
            lkZeile = i;
    }
    // Sorted so that the test does not depend on the order of the entries.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"E", "K", "L", "LK"}));
    const QModelIndex lk = liste->model()->index(lkZeile, gruppe->modelColumn());
    ASSERT_TRUE(lk.isValid());
    liste->setCurrentIndex(lk);
    // The click goes to the viewport, since visualRect gives positions in its coordinates.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(lk).center());
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(f("GruppeIDa").asString().trimmed(), u"LK");
}

TEST_F(TFormAdresseTest, CopyWarnsOfCopiedAccounts) {
    show();
    startAddress({{"DebitorenKonto", 10001}});
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Beachten Sie, dass Debitoren- und Kreditorenkonto mitkopiert "
                                  "wurden!"));
    form->WarnAccountsCopied();
}

// A read-only employee has no navigator buttons that change, and the keys that would are inert.
class ReadOnlyEditorTest : public TFormAdresseTest {
protected:
    // The login is set here, before show() builds the editor.
    ReadOnlyEditorTest() { login(1, false, true); }
};

TEST_F(ReadOnlyEditorTest, NoChangingButtonsAndInertKeys) {
    show();
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {vorhanden}));
    for (auto b :
         {vx::ui::DbNavigator::Insert, vx::ui::DbNavigator::Delete, vx::ui::DbNavigator::Edit})
        EXPECT_FALSE(form->DBNavigator->button(b)->isVisible()) << int(b);
    // Moving between records stays possible; only the changing buttons are hidden.
    EXPECT_TRUE(form->DBNavigator->button(vx::ui::DbNavigator::Next)->isVisible());
    for (int k : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F7, Qt::Key_F8}) {
        // The return value is left unchecked on purpose: what matters is that the table stays in
        // browse state. The count and ID below show that nothing was added, deleted or moved
        // either.
        key(k);
        EXPECT_EQ(adressen().state(), State::Browse) << k;
    }
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(f("ID").asInteger(), vorhanden);
}

// With couple salutations a couple's salutation shows the second person's page.
class CoupleEditorTest : public TFormAdresseTest {
protected:
    // One salutation for a couple and one for a single person, so the test can switch the layout
    // in both directions.
    CoupleEditorTest() : TFormAdresseTest("PaarAnrede=1") {
        add(*dm->TAnreden, {{"IDa", QStringLiteral("EP")},
                            {"Anrede", QStringLiteral("Eheleute")},
                            {"PaarAnrede", true}});
        add(*dm->TAnreden, {{"IDa", QStringLiteral("F")},
                            {"Anrede", QStringLiteral("Frau")},
                            {"PaarAnrede", false}});
    }
};

TEST_F(CoupleEditorTest, LayoutFollowsTheSalutation) {
    show();
    startAddress({{"Name2", QStringLiteral("Meier, Hans")}});
    EXPECT_FALSE(form->PageControl->isPageVisible(TFormAdresse::TabSheetPA));
    // Setting the field alone must change the layout, without any call on the form.
    f("AnredeIDa").setValue(QStringLiteral("EP"));
    EXPECT_TRUE(form->PageControl->isPageVisible(TFormAdresse::TabSheetPA));
    EXPECT_EQ(form->LabelName1->text(), QStringLiteral("&Name der Frau"));
    EXPECT_EQ(form->LabelName2->text(), QStringLiteral("Name des Mannes"));
    // The title of the second person's page is built from Name2.
    EXPECT_EQ(form->PageControl->tabText(TFormAdresse::TabSheetPA),
              vx::core::JoinNameList(QStringLiteral("Meier, Hans")));
    // The page is made active before it disappears, so the test also covers the move to
    // TabSheetCom.
    ASSERT_TRUE(form->PageControl->setActivePage(TFormAdresse::TabSheetPA));
    f("AnredeIDa").setValue(QStringLiteral("F"));
    EXPECT_FALSE(form->PageControl->isPageVisible(TFormAdresse::TabSheetPA));
    EXPECT_EQ(form->PageControl->activePageIndex(), TFormAdresse::TabSheetCom);
    EXPECT_EQ(form->LabelName1->text(), QStringLiteral("&Name-1"));
    EXPECT_EQ(form->PageControl->tabText(TFormAdresse::TabSheetCom),
              QStringLiteral("Persönliche Angaben"));
}

// The account buttons draw through the account service only while the field is empty; without
// the service they stay disabled.
TEST_F(TFormAdresseTest, AccountButtonsDrawIntoEmptyFields) {
    setCounter(2, 10000);
    setCounter(3, 70000);
    show();
    startAddress();
    // The record is in insert state and the field is empty, so only the missing service can keep
    // the button disabled.
    EXPECT_FALSE(form->ButtonDebKonto->isEnabled());
    TFormAdresse::Services services;
    // The flag selects the receivables account when true and the payables account when false.
    services.kontoZiehen = [this](bool debitor) {
        return debitor ? rules->DebitorenKontoZiehen() : rules->KreditorenKontoZiehen();
    };
    form->setServices(services);
    EXPECT_TRUE(form->ButtonDebKonto->isEnabled());
    form->ButtonDebKonto->click();
    EXPECT_EQ(f("DebitorenKonto").asInteger(), 10000);
    // An account entered by hand must survive the button; drawing would replace 55 with 70000.
    f("KreditorenKonto").setValue(55);
    form->ButtonKredKonto->click();
    EXPECT_EQ(f("KreditorenKonto").asInteger(), 55);
    // The field is filled by now. A second draw would put 10001 here.
    form->ButtonDebKonto->click();
    EXPECT_EQ(f("DebitorenKonto").asInteger(), 10000);
    adressen().cancel();
    EXPECT_FALSE(form->ButtonDebKonto->isEnabled());
}

TEST_F(TFormAdresseTest, CheckListChoosersUseTheirService) {
    // Both choosers have something to offer.
    ini->Artikel.TextKennungen = {QStringLiteral("AAnleitung")};
    vx::test::addPlain(*dm->TELLink,
                       {{"Kennung", 25}, {"IDa", QStringLiteral("X")}, {"Bezeichnung", "Extra"}});
    dm->TELLink->refresh();
    show();
    EXPECT_FALSE(form->ButtonBelegArtikelText->isEnabled());
    EXPECT_FALSE(form->ButtonDruckOptionen->isEnabled());
    std::vector<int> uses;
    TFormAdresse::Services services;
    // Records which chooser called and appends "B" to the value it was given, so the results show
    // both that the old value was passed in and that the returned one was stored.
    services.checkList = [&](int use, const QString& value, bool editing, QWidget*) {
        uses.push_back(use);
        EXPECT_TRUE(editing);
        return std::optional<QString>(value + QStringLiteral("B"));
    };
    form->setServices(services);
    startAddress(
        {{"BelegArtikelText", QStringLiteral("A")}, {"DruckOptionen", QStringLiteral("X")}});
    form->ButtonBelegArtikelText->click();
    form->ButtonDruckOptionen->click();
    // Use 1 belongs to the article texts and use 2 to the print options, in the order of the
    // clicks.
    EXPECT_EQ(uses, (std::vector<int>{1, 2}));
    EXPECT_EQ(f("BelegArtikelText").asString(), QStringLiteral("AB"));
    EXPECT_EQ(f("DruckOptionen").asString(), QStringLiteral("XB"));
    adressen().cancel();
}

// Quick edit starts only after its question and ends with Esc in browse state.
TEST_F(TFormAdresseTest, QuickEditAsksAndEndsWithEscape) {
    show();
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {vorhanden}));
    vx::db::DataSource* source = dm->dataSource(dm->TAdressen);
    // autoEdit on the shared data source is what lets typing start an edit, so it must be off
    // unless quick edit is on.
    EXPECT_FALSE(source->autoEdit());
    const QString question =
        QStringLiteral("Möchten Sie die Schnellbearbeitungsfunktion aktivieren?");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    form->ButtonQuickEdit->click();
    EXPECT_FALSE(form->quickEdit());
    // The click has already toggled the button, so after No it must be reset to match the mode.
    EXPECT_FALSE(form->ButtonQuickEdit->isChecked());
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes);
    form->ButtonQuickEdit->click();
    EXPECT_TRUE(form->quickEdit());
    EXPECT_TRUE(source->autoEdit());
    // The first Esc only ends quick edit and keeps the window open; the second one closes it.
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->quickEdit());
    EXPECT_FALSE(source->autoEdit());
    EXPECT_TRUE(form->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

// With purchasing associations the editor offers their choice while editing.
class AssociationEditorTest : public TFormAdresseTest {
protected:
    AssociationEditorTest() : TFormAdresseTest("EKVerband=1") {
        // Group "E" marks a purchasing association; it is stored after the base fixture's address.
        verband = saveAddress({{"Name1", QStringLiteral("Zentral eG")}, {"GruppeIDa", "E"}});
    }
    int verband = 0;
};

TEST_F(AssociationEditorTest, ChoiceWritesTheAssociation) {
    TFormAdresse::Services services;
    services.einkaufsverbaende = [this] { return rules->Einkaufsverbaende(); };
    show();
    // The service has to be set before the list is loaded, as it supplies the associations.
    form->setServices(services);
    form->EinkaufsverbaendeLaden();
    // One entry for no association and one for the association stored above.
    ASSERT_EQ(form->ComboBoxEinkaufsverband->count(), 2);
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {vorhanden}));
    // isHidden looks at the widget's own flag. isVisible would also be false when the page around
    // it is not showing, and so could not tell the two inputs apart.
    EXPECT_TRUE(form->ComboBoxEinkaufsverband->isHidden());
    EXPECT_FALSE(form->EditEKVBAdresse->isHidden());
    adressen().edit();
    EXPECT_FALSE(form->ComboBoxEinkaufsverband->isHidden());
    EXPECT_TRUE(form->EditEKVBAdresse->isHidden());
    // Index 1 is the stored association; index 0 below clears the field to null instead of writing
    // 0.
    form->ComboBoxEinkaufsverbandChange(1);
    EXPECT_EQ(f("EKVBID").asInteger(), verband);
    form->ComboBoxEinkaufsverbandChange(0);
    EXPECT_TRUE(f("EKVBID").isNull());
    adressen().cancel();
}

}  // namespace
