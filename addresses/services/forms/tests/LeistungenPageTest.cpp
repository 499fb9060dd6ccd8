/*
 * Drives the services page of the address form through its buttons and keys and checks the
 * resulting rows, dialogs and colours. ScriptedDialogs holds the expected message boxes with their
 * answers, while ScriptedWindows runs a handler that plays the user on the real modal form. Both
 * have to be prepared before the click that opens them, because the click returns only after the
 * dialog is done. The fixture attaches the page to one address, and tests replace its callbacks
 * where they need other articles or an invoice editor.
 */
#include "addresses/forms/TFormAdressen.h"
#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/infos/InfoRules.h"
#include "addresses/services/LeistungArtikel.h"
#include "addresses/services/LeistungenAbrechnen.h"
#include "addresses/services/forms/LeistungErfassung.h"
#include "addresses/services/forms/LeistungenPage.h"
#include "addresses/services/forms/LeistungenRegistration.h"
#include "addresses/services/forms/TDlgAdresseLeistung.h"
#include "addresses/services/forms/TDlgLeistungZeit.h"
#include "addresses/services/forms/TDlgLeistungenBerechnen.h"
#include "addresses/services/tests/ServiceFixture.h"
#include "core/tools/Clock.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using vx::test::ScriptedDialogs;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The address list with its "Leistungen" page on the first address.
class LeistungenPageTest : public vx::test::ServiceFixture {
protected:
    // The form has to exist before the page is attached, and the address has to be current before
    // SetServiceRange, which takes no address of its own. The callbacks are replaced so that tests
    // depend neither on stored standard articles nor on a logged-in employee.
    LeistungenPageTest() {
        kunde = saveAddress({{"Entfernung", 42}});
        form = std::make_unique<TFormAdressen>();
        form->PageControl->setCurrentIndex(TFormAdressen::TabSheetLeistungen);
        page = vx::addresses::attachLeistungenPage(*form, services.get(), nullptr);
        erfassung = page->findChild<vx::addresses::LeistungErfassung*>();
        erfassung->standardArtikel = [] { return QStringList(); };
        erfassung->mitarbeiter = [] { return std::optional<QString>(QStringLiteral("Meier")); };
        dm->TAdressen->findKey({kunde});
        page->SetServiceRange();
    }
    ~LeistungenPageTest() override {
        // The page hangs on the form and is detached before the form goes. Resetting the form here
        // also destroys it while windows still exists, which as the last member would otherwise be
        // destroyed first. A test may already have detached the page itself, so this can be the
        // second call.
        vx::addresses::detachLeistungenPage();
        form.reset();
    }
    void key(QChar c) { page->DBGridLeistungenKeyPress(c); }
    int current() { return v("ID").asInteger(); }

    int kunde = 0;
    std::unique_ptr<TFormAdressen> form;
    vx::addresses::LeistungenPage* page = nullptr;
    vx::addresses::LeistungErfassung* erfassung = nullptr;
    vx::test::ScriptedWindows windows;
};

TEST_F(LeistungenPageTest, KeysMarkAndMoveAndMarkedRowsAreRed) {
    for (int id : {1, 2, 3})
        plainService(kunde, id);
    // The services were added after the constructor had set the range, so it is set again to bring
    // them into the list and update the buttons.
    page->SetServiceRange();
    EXPECT_EQ(page->StaticTextEntfernung->text(), QStringLiteral("42"));
    EXPECT_TRUE(page->ButtonLDelete->isEnabled());
    view().first();
    ScriptedDialogs dialogs;
    // The first change from the keyboard asks; No changes nothing.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie die Markierung der Leistung ändern?"),
                   DialogResult::No);
    key(u' ');
    EXPECT_EQ(marks(), (QList<bool>{false, false, false}));
    // Going back to the first row makes the next step independent of where the refused key left
    // the cursor.
    view().first();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie die Markierung der Leistung ändern?"),
                   DialogResult::Yes);
    // Service 1 is marked after the Yes and the cursor moves to 2. No further question is
    // scripted, so the later changes have to pass without one.
    key(u'+');
    EXPECT_EQ(current(), 2);
    // "-" on an unmarked service and "+" on a marked one only move on.
    key(u'-');
    // The "-" found service 2 unmarked and went on to 3 without changing it.
    EXPECT_EQ(current(), 3);
    view().first();
    key(u'+');
    EXPECT_EQ(current(), 2);
    // Space toggles: service 2 was still unmarked and becomes marked, which gives true, true,
    // false.
    key(u' ');
    EXPECT_EQ(marks(), (QList<bool>{true, true, false}));
    // The first row is marked and gets red text or a light red background, depending on the two
    // flags. The third is unmarked, and an invalid QColor means that it brings no colour of its
    // own.
    EXPECT_EQ(page->DBGridLeistungen->cellStyle(0, 1, false, true).foreground, QColor(Qt::red));
    EXPECT_EQ(page->DBGridLeistungen->cellStyle(0, 1, true, false).background,
              QColor(255, 153, 153));
    EXPECT_FALSE(page->DBGridLeistungen->cellStyle(2, 1, false, true).foreground.isValid());
    view().first();
    // The popup handler sets the menu texts for the current service, so the checks below make
    // sense only if it returned true.
    ASSERT_TRUE(page->PopupMenuLeistungenPopup());
    EXPECT_EQ(page->MenuLeistungMarkieren->text(),
              QStringLiteral("Markierung der Leistung entfernen [-]"));
    EXPECT_EQ(page->MenuLeistungAuto->text(),
              QStringLiteral("Automatische Übernahme deaktivieren"));
    page->ButtonDown->click();
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
}

TEST_F(LeistungenPageTest, DeletingAsksTwiceAndOnlyThenDeletes) {
    plainService(kunde, 1);
    page->SetServiceRange();
    ScriptedDialogs dialogs;
    // The second question asks whether the user has changed their mind, so its answers work the
    // other way round: Yes keeps the service, No deletes it.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diese Leistung wirklich löschen?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                   DialogResult::Yes);
    page->ButtonLDelete->click();
    EXPECT_EQ(allOpen().size(), 1);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Diese Leistung wirklich löschen?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                   DialogResult::No);
    page->ButtonLDelete->click();
    EXPECT_TRUE(allOpen().isEmpty());
    // The only service is gone, so there is nothing left to delete and the button is off.
    EXPECT_FALSE(page->ButtonLDelete->isEnabled());
}

// A new service from two time rows and a standard article whose text repeats per row.
TEST_F(LeistungenPageTest, ANewServiceTakesTheHoursAndTheTextOfItsTimeRows) {
    vx::test::addPlain(*dm->TArtikel,
                       {{"IDa", "WART"}, {"ArtikelTyp", 6}, {"SuchBegriff", "Wartung"}});
    erfassung->standardArtikel = [] { return QStringList{"WART"}; };
    // Takes the place of the article editor and fills the row. In the text #N becomes the
    // employee, and the line with #D and #M is repeated for each time row with its date and
    // quantity.
    erfassung->artikel().setPositionArtikel = [this](vx::db::Table& a) {
        v("ArtikelIDa").setValue(a.fieldByName(QStringLiteral("IDa")).value());
        v("Bezeichnung").setValue(QStringLiteral("Wartung #N\r\n#D: #M Std."));
        v("EinzelPreis").setValue(50.0);
    };
    windows.onModal(QStringLiteral("TDlgLeistungZeit"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgLeistungZeit&>(f);
        // The radio shows the article's "SuchBegriff", not the number "WART" that standardArtikel
        // returned.
        EXPECT_EQ(d.RadioArtikel.value(0)->text(), QStringLiteral("Wartung"));
        d.EditDatum[0]->setText(QStringLiteral("01.03.2026"));
        d.EditZeitVon[0]->setText(QStringLiteral("8:00"));
        // 61 minutes are about 1.02 hours and come out as 1,1; the two hours of the second row
        // stay 2. setText emits no editingFinished, so these values count only because "Weiter"
        // reads the edits itself.
        d.EditZeitBis[0]->setText(QStringLiteral("9:01"));
        d.EditDatum[1]->setText(QStringLiteral("02.03.2026"));
        d.EditZeitVon[1]->setText(QStringLiteral("10:00"));
        d.EditZeitBis[1]->setText(QStringLiteral("12:00"));
        d.ButtonWeiter->click();
        return d.modalResult();
    });
    // Kept outside the handler so that the text can be compared after the dialog has closed.
    QString text;
    windows.onModal(QStringLiteral("TDlgAdresseLeistung"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgAdresseLeistung&>(f);
        text = d.MemoBezeichnung->toPlainText();
        EXPECT_EQ(d.EditDatum->text(), QStringLiteral("01.03.2026"));
        d.ButtonSave->click();
        return d.modalResult();
    });
    page->ButtonLNew->click();
    // The first line appears once and the second once per time row. The \r\n of the template reads
    // as \n because toPlainText returns plain line feeds.
    EXPECT_EQ(text, QStringLiteral("Wartung Meier\n01.03.2026: 1,1 Std.\n02.03.2026: 2 Std."));
    EXPECT_EQ(numbers(), (QList<int>{1}));
    view().first();
    // 1.1 and 2 hours add up to 3.1, and at a price of 50 that makes 155. The date is that of the
    // first time row.
    EXPECT_DOUBLE_EQ(v("Menge").asFloat(), 3.1);
    EXPECT_DOUBLE_EQ(v("GesamtPreis").asFloat(), 155);
    EXPECT_EQ(v("FixDatum").asDate(), QDate(2026, 3, 1));
}

// Yes in the close question with a save that fails keeps the dialog and what was typed.
TEST_F(LeistungenPageTest, AFailedSaveFromTheCloseQuestionKeepsTheDialogOpen) {
    // Refuses exactly one save: the first post finds 1 and throws, the second finds 0 and goes
    // through.
    int refused = 1;
    view().beforePost.add(QStringLiteral("test.refuse"), vx::db::RulePhase::Check,
                          [&refused](vx::db::Table&) {
                              if (refused-- > 0)
                                  throw vx::db::Aborted();
                          });
    ScriptedDialogs dialogs;
    // Noted inside the handler, because the state between the two attempts can no longer be seen
    // once the dialog has closed.
    bool offen = false;
    windows.onModal(QStringLiteral("TDlgAdresseLeistung"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgAdresseLeistung&>(f);
        v("Menge").setValue(2.0);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neue Leistung speichern?"),
                       DialogResult::Yes);
        d.ButtonAbbrechen->click();
        // After the refused save the form must still be visible and the row still in insert, or
        // the typed quantity would be lost.
        offen = d.isVisible() && view().state() == vx::db::State::Insert;
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neue Leistung speichern?"),
                       DialogResult::Yes);
        // The second attempt passes the rule, so the same question with the same answer now saves
        // and closes.
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    page->ButtonLNew->click();
    // The rule refers to the local variable refused and must not outlive this test; its name is
    // the handle for removing it.
    view().beforePost.remove(QStringLiteral("test.refuse"));
    EXPECT_TRUE(offen);
    EXPECT_EQ(numbers(), (QList<int>{1}));
}

// The address's notes for services show before its first new service after each showing of
// the list, not before every one.
TEST_F(LeistungenPageTest, TheNotesForServicesShowOncePerAddressAndShowing) {
    vx::addresses::InfoRules infos(*dm);
    infos.install();
    vx::test::add(*dm->TAdresseInfos, {{"AdresseID", kunde},
                                       {"Datum", vx::core::Clock::today()},
                                       {"Bezeichnung", "Nur mit Auftrag"},
                                       {"Option2", 1}});
    // Counts its showings instead of opening a window. The counter is a reference to a variable of
    // the test, as the factory below makes a new viewer for each request.
    struct Viewer final : vx::addresses::InfoViewer {
        explicit Viewer(int& n) : n_(n) {}
        vx::addresses::InfoShown show() override {
            ++n_;
            return {};
        }
        int& n_;
    };
    int shown = 0;
    vx::addresses::AdressInfoPruefung check(*dm);
    check.setViewer([&shown](const QString&) { return std::make_unique<Viewer>(shown); });
    // The fixture attached its page without a check for notes, so it is attached again with one.
    // The callback has to be set anew on the new page's own LeistungErfassung; the fixture's
    // erfassung still stems from the earlier page.
    vx::addresses::detachLeistungenPage();
    page = vx::addresses::attachLeistungenPage(*form, services.get(), &check);
    page->findChild<vx::addresses::LeistungErfassung*>()->standardArtikel = [] {
        return QStringList();
    };
    dm->TAdressen->findKey({kunde});
    page->SetServiceRange();
    // Cancelling leaves no service behind, so the clicks differ only in whether the notes were
    // already shown.
    windows.onModal(QStringLiteral("TDlgAdresseLeistung"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    page->ButtonLNew->click();
    page->ButtonLNew->click();
    EXPECT_EQ(shown, 1);
    // Showing the form starts a new round, so the next new service brings the notes up a second
    // time.
    form->show();
    page->ButtonLNew->click();
    EXPECT_EQ(shown, 2);
    form->hide();
    // The page refers to check, a local of this test, and so has to go before it; the fixture's
    // destructor would come too late.
    vx::addresses::detachLeistungenPage();
}

// An invoice editor that does just enough for a billing run: it appends a document row, gives it a
// fixed number and remembers which number was to be shown. AssignBelegNummer writes into the row
// that TakeOverBeleg appended, so it relies on being called after it.
class FakeEditor final : public vx::addresses::LeistungsRechnungEditor {
public:
    explicit FakeEditor(TDatenModul& dm) : dm_(dm) {}
    bool verfuegbar() override { return true; }
    void TakeOverBeleg() override {
        dm_.TBelege->append();
        dm_.TBelege->fieldByName(QStringLiteral("GruppeID")).setValue(4);
    }
    void positionsSchalter(bool) override {}
    bool AssignBelegNummer() override {
        dm_.TBelege->fieldByName(QStringLiteral("ID")).setValue(31);
        return true;
    }
    void SetBelegAdresse() override {}
    void KalkBelegSumme() override {}
    // Throws away the row appended by TakeOverBeleg while it is still unsaved.
    void belegVerwerfen(int) override { dm_.TBelege->cancel(); }
    void zeigen(int nummer, bool) override { gezeigt = nummer; }
    int gezeigt = 0;

private:
    TDatenModul& dm_;
};

TEST_F(LeistungenPageTest, BillingAsksForAValidDateAndBillsTheMarkedServices) {
    plainService(kunde, 1);
    plainService(kunde, 2, {{"Checked", true}});
    FakeEditor editor(*dm);
    // No editor has been set yet, so billing is not offered. After the callback is in place,
    // SetServiceRange updates the button and brings in the two services.
    EXPECT_FALSE(page->ButtonLRun->isEnabled());
    page->rechnungsEditor = [&editor] { return &editor; };
    page->SetServiceRange();
    ASSERT_TRUE(page->ButtonLRun->isEnabled());
    ScriptedDialogs dialogs;
    windows.onModal(QStringLiteral("TDlgLeistungenBerechnen"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgLeistungenBerechnen&>(f);
        EXPECT_EQ(d.EditDatum->text(), vx::core::Clock::today().toString(u"dd.MM.yyyy"));
        d.EditDatum->setText(vx::core::Clock::today().addDays(-1000).toString(u"dd.MM.yyyy"));
        // The error appears during the click, so it has to be expected before it. A modal result
        // of None shows that the dialog did not close.
        dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiges Datum!"));
        d.ButtonBerechnen->click();
        EXPECT_EQ(d.modalResult(), DialogResult::None);
        d.EditDatum->setText(QStringLiteral("15.12.2026"));
        // Only service 2 was added as marked, so it is billed and service 1 stays open.
        d.RadioMarkierte->setChecked(true);
        d.ButtonBerechnen->click();
        return d.modalResult();
    });
    page->ButtonLRun->click();
    // 31 is the number given by FakeEditor; 0 would mean that no invoice was shown. The button
    // stays on because service 1 can still be billed.
    EXPECT_EQ(editor.gezeigt, 31);
    EXPECT_EQ(numbers(), (QList<int>{1}));
    EXPECT_TRUE(page->ButtonLRun->isEnabled());
}

}  // namespace
