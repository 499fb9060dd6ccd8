/*
 * Drives the note dialogs and the "Infos" page through their real widgets, with scripted answers
 * in place of a user. Handlers registered by window name run when a modal window opens, click its
 * buttons and return a result, while message boxes are expected in order through dialogs. The
 * fixture builds rules, check and one address; tests add notes with note() and then start either
 * the check or the page. Results are read from the table as well as from the windows, so that the
 * way from tick to stored bit is covered.
 */
#include "addresses/forms/TFormAdressen.h"
#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/infos/InfoRules.h"
#include "addresses/infos/forms/InfoPage.h"
#include "addresses/infos/forms/InfoRegistration.h"
#include "addresses/infos/forms/TDlgAdresseInfo.h"
#include "addresses/infos/forms/TDlgInfoBelegGruppe.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Bit 3 of Option1, which matches the moment 3 passed to AdressInfoPruefen. This moment does not
// depend on document groups, so the tests pass group 0.
constexpr int kRabattMoment = 1 << 3;

// The note rules, the check with the note dialog, and the address list with its "Infos" page.
class InfoWindowsTest : public vx::test::AddressFixture {
protected:
    InfoWindowsTest() {
        infos = std::make_unique<vx::addresses::InfoRules>(*dm);
        infos->install();
        check = std::make_unique<vx::addresses::AdressInfoPruefung>(*dm);
        // Without this the check would not open the note dialog that the handlers below wait for.
        vx::addresses::installInfoDialog(*check);
        adresse =
            saveAddress({{"Name1", "Berger"}, {"LandIDa", "D"}, {"Plz", "50667"}, {"Ort", "Köln"}});
    }
    ~InfoWindowsTest() override {
        // The page was built with references to the rules and the check, so it goes first, then
        // the form, and the rules last.
        vx::addresses::detachInfoPage();
        form.reset();
        check.reset();
        infos.reset();
    }
    vx::db::Table& notes() { return *dm->TAdresseInfos; }
    // Adds a note for the fixture's address and returns its ID; daysAgo = 3 dates it three days
    // before today.
    int note(const char* title, int daysAgo, int option1) {
        // A range left by a page or an earlier check is lifted first, so that the insert works on
        // the whole table.
        notes().cancelRange();
        vx::test::add(notes(), {{"AdresseID", adresse},
                                {"Datum", vx::core::Clock::today().addDays(-daysAgo)},
                                {"Bezeichnung", QString::fromUtf8(title)},
                                {"Option1", option1}});
        return notes().fieldByName(QStringLiteral("ID")).asInteger();
    }
    // The form is kept in the fixture because the returned page is attached to it; a second call
    // replaces the form and with it the page.
    vx::addresses::InfoPage& page() {
        form = std::make_unique<TFormAdressen>();
        form->PageControl->setCurrentIndex(TFormAdressen::TabSheetInfos);
        return *vx::addresses::attachInfoPage(*form, infos.get(), check.get());
    }

    std::unique_ptr<vx::addresses::InfoRules> infos;
    std::unique_ptr<vx::addresses::AdressInfoPruefung> check;
    std::unique_ptr<TFormAdressen> form;
    vx::test::ScriptedWindows windows;
    int adresse = 0;
};

// Both notes fit the moment, but Cancel on the newest ends the walk, so the older one is never
// opened and the check answers false.
TEST_F(InfoWindowsTest, CheckShowsEachNoteInViewModeAndStopsOnCancel) {
    note("Neuer", 0, kRabattMoment);
    note("Alter", 3, kRabattMoment);
    QStringList seen;
    windows.onModal(QStringLiteral("TDlgAdresseInfo"), [&](vx::ui::Form& f) {
        // The cast relies on the name given to onModal, which is the name the dialog passes to
        // Form.
        auto& d = static_cast<TDlgAdresseInfo&>(f);
        seen << d.EditBezeichnung->text();
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Adress-Info: Berger, D-50667 Köln"));
        EXPECT_EQ(d.ButtonOK->text(), QStringLiteral("Weiter"));
        // View mode swaps the controls: the options disappear and the edit button shows.
        EXPECT_FALSE(d.GroupBoxOptionen->isVisible());
        EXPECT_TRUE(d.ButtonEdit->isVisible());
        d.ButtonAbbrechen->click();
        return DialogResult::Cancel;
    });
    EXPECT_FALSE(check->AdressInfoPruefen(adresse, 3, 0));
    EXPECT_EQ(seen, QStringList{QStringLiteral("Neuer")});
}

// A double click on a word of the note offers its links, to an employee who uses them.
TEST_F(InfoWindowsTest, ADoubleClickOnANoteWordOffersItsLinks) {
    note("Rückruf", 0, kRabattMoment);
    notes().edit();
    // The text is written to the stored note beforehand, so the memo shows it as soon as the
    // dialog opens.
    notes().fieldByName(QStringLiteral("Notizen")).setValue(QStringLiteral("an info@berger.de"));
    notes().post();
    // The two employees differ only in MemoQuickLink, so a difference in behaviour can come only
    // from that field.
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 7}, {"Aktiv", 1}, {"MemoQuickLink", 1}});
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 8}, {"Aktiv", 1}, {"MemoQuickLink", 0}});
    dm->TBenutzerLink->refresh();
    // A reference to the global, so assigning to benutzer switches the current employee while the
    // dialog is open. The old value is put back at the end, as the global outlives this test.
    int& benutzer = vx::core::toolsGlobals().CurrentUserID;
    const int vorher = benutzer;
    windows.onModal(QStringLiteral("TDlgAdresseInfo"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgAdresseInfo&>(f);
        QTextCursor c = d.MemoNotizen->textCursor();
        // "an " takes positions 0 to 2, so position 6 lies inside "info". The double click must
        // still pick up the whole address, not just that part.
        c.setPosition(6);
        const QPoint wo = d.MemoNotizen->cursorRect(c).center();
        benutzer = 8;
        QTest::mouseDClick(d.MemoNotizen->viewport(), Qt::LeftButton, {}, wo);
        EXPECT_TRUE(dialogs.transcript().empty()) << "not for an employee without memo links";
        benutzer = 7;
        // The expected message is registered only now; during the first click no message was
        // planned, so one appearing there would not go unnoticed.
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Markierter Text:\ninfo@berger.de"), DialogResult::Cancel);
        QTest::mouseDClick(d.MemoNotizen->viewport(), Qt::LeftButton, {}, wo);
        dialogs.verifyAllUsed();
        d.ButtonOK->click();
        return DialogResult::Ok;
    });
    EXPECT_TRUE(check->AdressInfoPruefen(adresse, 3, 0));
    benutzer = vorher;
}

TEST_F(InfoWindowsTest, DoneInViewModeSavesAndShowsTheNextNote) {
    const int first = note("Neuer", 0, kRabattMoment);
    note("Alter", 3, kRabattMoment);
    QStringList seen;
    windows.onModal(QStringLiteral("TDlgAdresseInfo"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgAdresseInfo&>(f);
        seen << d.EditBezeichnung->text();
        // The first note is marked as done, which saves it and ends its dialog with Ok; the second
        // is merely passed with the OK button.
        if (seen.size() == 1) {
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Diese Info als \"Erledigt\" vermerken?"),
                           DialogResult::Yes);
            d.CheckBoxErledigt->click();
            return DialogResult::Ok;
        }
        d.ButtonOK->click();
        return DialogResult::Ok;
    });
    EXPECT_TRUE(check->AdressInfoPruefen(adresse, 3, 0));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Neuer"), QStringLiteral("Alter")}));
    // Exactly one row may be done: passing the second note with "Weiter" must not store anything
    // as done.
    EXPECT_EQ(rowsOf(notes(), "Erledigt", 1), 1);
    // A range still in force could hide the finished note from locate.
    notes().cancelRange();
    ASSERT_TRUE(notes().locate(QStringLiteral("ID"), {first}));
    EXPECT_EQ(notes().fieldByName(QStringLiteral("Erledigt")).asInteger(), 1);
}

// Follows one note from the new button on the page to the check that later shows it, including the
// nested group chooser.
TEST_F(InfoWindowsTest, NewNoteWithPrintingForInvoicesOnly) {
    vx::addresses::InfoPage& p = page();
    windows.onModal(QStringLiteral("TDlgAdresseInfo"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgAdresseInfo&>(f);
        EXPECT_EQ(d.ButtonOK->text(), QStringLiteral("Speichern"));
        EXPECT_TRUE(d.GroupBoxOptionen->isVisible());
        vx::test::type(d.EditBezeichnung, QStringLiteral("Nur per Vorkasse"));
        d.CheckBox[1]->click();
        // A ticked moment without a chosen set already counts for all documents; choosing narrows
        // it down.
        EXPECT_EQ(d.StaticText[1]->text(), QStringLiteral(" alle Belege"));
        d.ButtonGruppen[1]->click();
        EXPECT_EQ(d.StaticText[1]->text(), QStringLiteral(" nur R"));
        d.ButtonOK->click();
        return DialogResult::Ok;
    });
    windows.onModal(QStringLiteral("TDlgInfoBelegGruppe"), [](vx::ui::Form& f) {
        auto& g = static_cast<TDlgInfoBelegGruppe&>(f);
        EXPECT_TRUE(g.ButtonWeiter->isVisible());
        // Box 3 is the invoice, so the set becomes 1 << 3 = 8.
        g.CheckBox[3]->click();
        g.ButtonWeiter->click();
        return DialogResult::Ok;
    });
    p.ButtonInfoNeu->click();
    EXPECT_EQ(notes().state(), vx::db::State::Browse);
    ASSERT_EQ(notes().recordCount(), 1);
    auto v = [this](const char* n) { return notes().fieldByName(QLatin1String(n)).value(); };
    EXPECT_EQ(v("Bezeichnung").toString(), QStringLiteral("Nur per Vorkasse"));
    EXPECT_EQ(v("AdresseID").toInt(), adresse);
    // Only box 1 was ticked, giving 1 << 1 = 2; the set for this moment is kept separately in
    // Belege2.
    EXPECT_EQ(v("Option1").toInt(), 2);
    EXPECT_EQ(v("Belege2").toInt(), 8);
    EXPECT_EQ(v("ErfasstBenutzerID").toInt(), 1);
    // Shown when an invoice is printed, not an offer.
    int shown = 0;
    // This handler takes the place of the first one, so that the check only counts how often a
    // dialog opens.
    windows.onModal(QStringLiteral("TDlgAdresseInfo"), [&](vx::ui::Form&) {
        ++shown;
        return DialogResult::Ok;
    });
    // Group 1 belongs to bit 0, which is missing in 8, so nothing opens; group 4 belongs to bit 3
    // and opens the note. Both checks answer true, as a note that does not apply is no obstacle.
    EXPECT_TRUE(check->AdressInfoPruefen(adresse, 1, 1));
    EXPECT_TRUE(check->AdressInfoPruefen(adresse, 1, 4));
    EXPECT_EQ(shown, 1);
}

// Runs the chooser without a modal loop. The click does toggle box 0, but its handler ticks the
// boxes from the set again, and the set itself stays 8.
TEST_F(InfoWindowsTest, GroupChooserInViewModeOnlyShows) {
    TDlgInfoBelegGruppe g;
    g.setSet(8);
    g.setReadOnly(true);
    g.show();
    EXPECT_FALSE(g.ButtonWeiter->isVisible());
    EXPECT_TRUE(g.CheckBox[3]->isChecked());
    g.CheckBox[0]->click();
    EXPECT_FALSE(g.CheckBox[0]->isChecked());
    EXPECT_EQ(g.set(), 8);
}

TEST_F(InfoWindowsTest, PageButtons) {
    note("Hinweis", 0, kRabattMoment);
    vx::addresses::InfoPage& p = page();
    ASSERT_EQ(notes().recordCount(), 1);
    // Answers are used in this order: the first click marks the note as done, the second offers to
    // reactivate it and is refused, so Erledigt stays 1.
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Diese Info als \"Erledigt\" vermerken?"),
                DialogResult::Yes)
        .expect(MessageKind::Confirmation,
                QStringLiteral("Diese Info ist bereits erledigt!\rReaktivieren?"),
                DialogResult::No);
    p.ButtonInfoBook->click();
    EXPECT_EQ(notes().fieldByName(QStringLiteral("Erledigt")).asInteger(), 1);
    // Marking as done from the page does not fill in who changed the note.
    EXPECT_TRUE(notes().fieldByName(QStringLiteral("GeaendertBenutzerID")).isNull());
    p.PopupMenuInfosPopup();
    EXPECT_EQ(p.InfoAktivieren->text(), QStringLiteral("Info reaktivieren"));
    p.ButtonInfoBook->click();
    EXPECT_EQ(notes().fieldByName(QStringLiteral("Erledigt")).asInteger(), 1);

    const QString frage = QStringLiteral("Möchten Sie diese Info wirklich löschen?");
    // The second question asks whether the user has thought better of it, so Yes keeps the note
    // and No deletes it. The first round therefore ends with one record and the second with none.
    dialogs.expect(MessageKind::Warning, frage, DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, frage, DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::No);
    p.ButtonInfoDelete->click();
    EXPECT_EQ(notes().recordCount(), 1);
    p.ButtonInfoDelete->click();
    EXPECT_EQ(notes().recordCount(), 0);
}

TEST_F(InfoWindowsTest, ReadOnlyEmployeeGetsNoButtons) {
    // The login comes before the page is built, because the button states are read right after
    // building.
    login(1, true, true);
    vx::addresses::InfoPage& p = page();
    EXPECT_FALSE(p.ButtonInfoNeu->isEnabled());
    EXPECT_FALSE(p.ButtonInfoDelete->isEnabled());
}

}  // namespace
