/*
 * Tests the client settings form on its own and as part of MandantEinstellungenBearbeiten, the run
 * that opens the form, stores changed counters, loads the settings again and asks the follow-up
 * questions. On its own, the form works on a client record that the fixture has already put into
 * editing, and the tests act on its controls directly. In the run the call returns only after the
 * form is finished, so the tests register a script with windows beforehand, and that script
 * operates the form while it is open. Both kinds judge the result by the client table's state, the
 * counters and the scripted messages.
 */
#include "core/records/NumberRanges.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/PageControl.h"
#include "shell/einstellungen/Folgearbeiten.h"
#include "shell/einstellungen/NaechsteNummern.h"
#include "shell/einstellungen/forms/EinstellungenLauf.h"
#include "shell/einstellungen/forms/TDlgBelegNummern.h"
#include "shell/einstellungen/forms/TFormEinstellungen.h"
#include "shell/einstellungen/tests/EinstellungenFixture.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using vx::db::State;
using vx::shell::EinstellungenSeite;
using vx::test::ctl;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class EinstellungenFormTest : public vx::test::EinstellungenFixture {
protected:
    // The order matters: the form takes a reference to dialog, so dialog is built first, and the
    // client record is in Edit before the form is created on it.
    EinstellungenFormTest() {
        dialog = std::make_unique<TDlgBelegNummern>(*dm->dataSource(&nummern()));
        mandanten().edit();
        form = std::make_unique<TFormEinstellungen>(*dm, *dialog);
        // The order is employee, address, debtor, creditor. These values are the baseline that
        // geaenderteNummern() compares the edits with; -1 means there is no counter and gives an
        // empty edit.
        form->setNaechsteNummern({1, 100, 10000, -1});
        form->show();
    }
    // Takes the form down before the dialog it refers to. Tests that ended with OK or cancel have
    // already left Edit, so the record is cancelled only where it is still being edited.
    ~EinstellungenFormTest() override {
        form.reset();
        dialog.reset();
        if (mandanten().state() != State::Browse)
            mandanten().cancel();
    }
    QLineEdit* nummer(const char* name) {
        return ctl<QLineEdit>(form.get(), QString::fromLatin1(name));
    }
    // The index is also the stored value: choosing index 1 and pressing OK leaves 1 in
    // FiBuSchnittstelle.
    void exportFormat(int index) {
        ctl<QComboBox>(form.get(), QStringLiteral("ComboBoxFiBuSchnittstelle"))
            ->setCurrentIndex(index);
    }

    std::unique_ptr<TDlgBelegNummern> dialog;
    std::unique_ptr<TFormEinstellungen> form;
};

// Empty strings switch parts of a case off: without edit no number is typed, and without error the
// form is expected to save. The page is compared only when an error is expected, so it has no
// effect in the "saves" row.
struct OkFall {
    const char* name;
    const char* edit;
    const char* text;
    int format;
    const char* land;
    const char* error;
    EinstellungenSeite page;
};

class OkButton : public EinstellungenFormTest, public ::testing::WithParamInterface<OkFall> {};

TEST_P(OkButton, ShowsFirstFailureAndStaysOpen) {
    const OkFall& c = GetParam();
    if (*c.edit)
        nummer(c.edit)->setText(QString::fromUtf8(c.text));
    exportFormat(c.format);
    mandanten().fieldByName(QStringLiteral("LandIDa")).setAsString(QString::fromUtf8(c.land));
    // Exactly one message is scripted, so a form that reported a second failure after the first
    // would fail the test.
    if (*c.error)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
    ctl<QPushButton>(form.get(), QStringLiteral("ButtonOK"))->click();
    if (*c.error) {
        EXPECT_TRUE(form->isVisible()) << c.name;
        EXPECT_EQ(form->pages()->activePageIndex(), int(c.page)) << c.name;
        // The record must stay in Edit after a refusal, otherwise the user could not correct the
        // entry and press OK again.
        EXPECT_EQ(mandanten().state(), State::Edit);
        if (*c.edit) {
            // Asks the form for its focus widget instead of asking the edit for hasFocus(), so the
            // check also holds when the window is not active.
            EXPECT_EQ(form->focusWidget(), nummer(c.edit)) << c.name;
        }
    } else {
        EXPECT_FALSE(form->isVisible()) << c.name;
        EXPECT_EQ(form->modalResult(), DialogResult::Ok);
        EXPECT_EQ(mandanten().state(), State::Browse);
        EXPECT_EQ(mandanten().fieldByName(QStringLiteral("FiBuSchnittstelle")).asInteger(),
                  c.format);
    }
}

// "abc" comes with format 0, where the missing country is no failure. 99999999999 does not fit
// into an int, and its row also lacks a country although format 1 exports; the number is reported
// because numbers are checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkButton,
    ::testing::Values(
        OkFall{"saves", "", "", 1, "D", "", EinstellungenSeite::Mandant},
        OkFall{"employee abc", "EditNummerBenutzer", "abc", 0, "",
               "Ungültiger Wert für nächste Benutzernummer!", EinstellungenSeite::Allgemein},
        OkFall{"creditor too large before country", "EditNummerKreditor", "99999999999", 1, "",
               "Ungültiger Wert für nächstes Kreditorenkonto!", EinstellungenSeite::Adressen},
        OkFall{"country", "", "", 2, "",
               "Zum Exportieren von Buchungen an eine Fibu, muß der Adresse des Mandanten eine "
               "Länderkennung zugewiesen sein!",
               EinstellungenSeite::Mandant}));

// Measured against the baseline 1, 100, 10000, -1: typing the same 1 again is no change, 20000 in
// place of 10000 is one, and the creditor edit, empty from the start, yields nothing.
TEST_F(EinstellungenFormTest, ChangedNumbersOnly) {
    nummer("EditNummerBenutzer")->setText(QStringLiteral("1"));
    nummer("EditNummerAdresse")->clear();
    nummer("EditNummerDebitor")->setText(QStringLiteral("20000"));
    const auto changed = form->geaenderteNummern();
    EXPECT_EQ(changed[0], std::nullopt);
    // An emptied edit leaves its counter as it is.
    EXPECT_EQ(changed[1], std::nullopt);
    EXPECT_EQ(changed[2], 20000);
    EXPECT_EQ(changed[3], std::nullopt);
}

TEST_F(EinstellungenFormTest, VarialControlsFollowTheExportFormat) {
    auto* inkl = ctl<vx::ui::DbCheckBox>(form.get(), QStringLiteral("CheckBoxFibuVarialKontoInkl"));
    auto* nr = ctl<QWidget>(form.get(), QStringLiteral("EditFibuStSatzNrOhneMwSt"));
    // isVisible() is false for controls on a page that is not showing, so the page has to be
    // active before the format is switched.
    form->pages()->setActivePage(int(EinstellungenSeite::Fibu));
    // Goes from 3 to 1, so that the controls are first seen to appear and then to disappear.
    exportFormat(3);
    EXPECT_TRUE(inkl->isVisible());
    EXPECT_TRUE(nr->isVisible());
    exportFormat(1);
    EXPECT_FALSE(inkl->isVisible());
    EXPECT_FALSE(nr->isVisible());
}

// The button beside the client's default scheme asks the scheme list (the program's chooser
// "PreisfindungWaehlen") and takes its answer.
TEST_F(EinstellungenFormTest, ThePreisfindungButtonAsksTheSchemeListAndTakesItsAnswer) {
    QStringList gefragt;
    EinstellungenAuswahl auswahl;
    auswahl.waehlen = [&gefragt](const QString& liste) {
        gefragt << liste;
        return QStringLiteral("HANDEL");
    };
    // The fixture's form was built without a chooser, so it is replaced. The old one goes first,
    // which keeps two forms from working on the same client record.
    form.reset();
    form = std::make_unique<TFormEinstellungen>(*dm, *dialog, auswahl);
    form->show();
    ctl<QPushButton>(form.get(), QStringLiteral("ButtonPreisfindung"))->click();
    // Comparing the whole list also proves that the chooser was asked exactly once.
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Preisfindung")});
    EXPECT_EQ(mandanten().fieldByName(QStringLiteral("PreisFindungIDa")).asString(),
              QStringLiteral("HANDEL"));
}

TEST_F(EinstellungenFormTest, AccountPickerNeedsAnExportFormat) {
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie zuerst ein Export-Format!"));
    // Index 0 stands for no export format, so the picker has nothing to choose accounts for and
    // sends the user to the combo box instead.
    exportFormat(0);
    ctl<QPushButton>(form.get(), QStringLiteral("ButtonFibuKonto"))->click();
    EXPECT_EQ(form->focusWidget(),
              ctl<QComboBox>(form.get(), QStringLiteral("ComboBoxFiBuSchnittstelle")));
}

TEST_F(EinstellungenFormTest, CancelGivesTheChangesUp) {
    mandanten().fieldByName(QStringLiteral("Name1")).setAsString(QStringLiteral("Geändert"));
    ctl<QPushButton>(form.get(), QStringLiteral("ButtonAbbrechen"))->click();
    // The cancel button here yields Abort, whereas the number range dialog's cancel button yields
    // Cancel.
    EXPECT_EQ(form->modalResult(), DialogResult::Abort);
    EXPECT_EQ(mandanten().state(), State::Browse);
    EXPECT_NE(mandanten().fieldByName(QStringLiteral("Name1")).asString(),
              QStringLiteral("Geändert"));
}

// One answer to the save question and its effect. saved is looked at only when the record has left
// editing, so its value in the Cancel row has no influence.
struct CloseCase {
    DialogResult answer;
    bool closes;
    State after;
    bool saved;
};

class CloseQuestion : public EinstellungenFormTest,
                      public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestion, AsksToSave) {
    const CloseCase& c = GetParam();
    mandanten().fieldByName(QStringLiteral("Name1")).setAsString(QStringLiteral("Neu"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderungen speichern?"), c.answer);
    // close() may be refused by the window itself: with the answer Cancel the form stays visible
    // and the record stays in Edit.
    form->close();
    EXPECT_EQ(!form->isVisible(), c.closes);
    EXPECT_EQ(mandanten().state(), c.after);
    // While the record is still being edited, the field holds the pending "Neu" and says nothing
    // about what was saved.
    if (c.after == State::Browse) {
        EXPECT_EQ(
            mandanten().fieldByName(QStringLiteral("Name1")).asString() == QStringLiteral("Neu"),
            c.saved);
    }
    // Holds for Yes as well: the record is saved, yet the result is not Ok. The modal result
    // therefore does not tell whether the client record was stored.
    EXPECT_NE(form->modalResult(), DialogResult::Ok);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestion,
                         ::testing::Values(CloseCase{DialogResult::Yes, true, State::Browse, true},
                                           CloseCase{DialogResult::No, true, State::Browse, false},
                                           CloseCase{DialogResult::Cancel, false, State::Edit,
                                                     false}));

TEST_F(EinstellungenFormTest, RangeDeleteAsksTwice) {
    // Posts a liability range (code 3) so that the delete button has a stored record to work on.
    nummern().append();
    nummern().fieldByName(QStringLiteral("MandantID")).setAsInteger(1);
    nummern().fieldByName(QStringLiteral("Code")).setAsInteger(3);
    nummern().fieldByName(QStringLiteral("AbDatum")).setAsDate(QDate(2024, 1, 1));
    nummern().post();
    form->pages()->setActivePage(int(EinstellungenSeite::OffenePosten));
    // Checked after the page switch, so that the empty table at the end can only come from the
    // delete.
    ASSERT_FALSE(nummern().isEmpty());
    // The second question asks whether the user has changed their mind after all, so No is the
    // answer that goes ahead with the delete. Scripting Yes twice would describe a different path.
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Verbindlichkeiten-Nummernkreis wirklich löschen?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::No);
    ctl<QPushButton>(form.get(), QStringLiteral("ButtonLoeschenVerb"))->click();
    EXPECT_TRUE(nummern().isEmpty());
}

// The whole run from the main window.
class EinstellungenRunTest : public vx::test::EinstellungenFixture {
protected:
    // Prepares a run whose settings load succeeds. The callbacks capture the fixture and only
    // count or note their calls; tests that need a failing load replace setEinstellungen.
    EinstellungenRunTest() : ranges(nummern(), vx::core::NummernKontext{1, 1, false, {}}) {
        umgebung.dm = dm.get();
        umgebung.nummern = &ranges;
        umgebung.setEinstellungen = [this] {
            ++loads;
            return true;
        };
        umgebung.hauptfensterSchliessen = [this] { closed = true; };
        // The employee counter starts at 5 while the address counter is left without a value, so
        // the tests have one filled and one empty edit to begin with.
        ranges.NummerVergeben(vx::core::NummerSetzen, vx::core::NummernMitarbeiter, 1,
                              QDate::currentDate(), 5);
        // A client with its own database is one that the bank follow-up is offered for. The change
        // is posted so that the run starts from a record in Browse.
        mandanten().edit();
        mandanten().fieldByName(QStringLiteral("EigeneDatenbank")).setAsBoolean(true);
        mandanten().post();
    }
    // Reads the counter as stored now; -1 comes back when there is none, as for the address
    // counter at the start.
    int counter(int code, int index) {
        return ranges.NummerVergeben(vx::core::NummerLesen, code, index, QDate::currentDate());
    }

    vx::core::NumberRanges ranges;
    EinstellungenLaufUmgebung umgebung;
    vx::test::ScriptedWindows windows;
    int loads = 0;
    bool closed = false;
};

TEST_F(EinstellungenRunTest, OkStoresChangedNumbersLoadsAndAsksTheFollowUps) {
    // Runs while the form is open modally. The script has to press a button itself, and the result
    // it returns is what the run gets as the outcome of the form.
    windows.onModal(QStringLiteral("TFormEinstellungen"), [](vx::ui::Form& f) {
        EXPECT_EQ(ctl<QLineEdit>(&f, QStringLiteral("EditNummerBenutzer"))->text(),
                  QStringLiteral("5"));
        EXPECT_EQ(ctl<QLineEdit>(&f, QStringLiteral("EditNummerAdresse"))->text(), QString());
        ctl<QLineEdit>(&f, QStringLiteral("EditNummerBenutzer"))->setText(QStringLiteral("77"));
        ctl<QLineEdit>(&f, QStringLiteral("EditNummerAdresse"))->setText(QStringLiteral("1000"));
        // Switching the box on is what causes the question about moving the bank accounts into the
        // list, scripted below.
        ctl<vx::ui::DbCheckBox>(&f, QStringLiteral("CheckBoxMultiBank"))->click();
        ctl<QPushButton>(&f, QStringLiteral("ButtonOK"))->click();
        return f.modalResult();
    });
    // Answered with No, so the question is checked without any job having to run.
    dialogs.expect(MessageKind::Confirmation,
                   vx::shell::folgeAuftrag(vx::shell::Folge::BankInListe).frage, DialogResult::No);
    MandantEinstellungenBearbeiten(umgebung);
    EXPECT_EQ(counter(vx::core::NummernMitarbeiter, 1), 77);
    EXPECT_EQ(counter(vx::core::NummernStamm, 1), 1000);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(mandanten().fieldByName(QStringLiteral("MultiBank")).asBoolean());
    EXPECT_EQ(mandanten().state(), State::Browse);
}

TEST_F(EinstellungenRunTest, CancelStoresNoNumberButLoadsAnyway) {
    // A failing load shows two things at once: the settings are loaded even after a cancel, and a
    // failure there closes the main window.
    umgebung.setEinstellungen = [this] {
        ++loads;
        return false;
    };
    windows.onModal(QStringLiteral("TFormEinstellungen"), [](vx::ui::Form& f) {
        ctl<QLineEdit>(&f, QStringLiteral("EditNummerBenutzer"))->setText(QStringLiteral("77"));
        ctl<QPushButton>(&f, QStringLiteral("ButtonAbbrechen"))->click();
        return f.modalResult();
    });
    MandantEinstellungenBearbeiten(umgebung);
    // The 77 typed before the cancel must not arrive; the counter keeps the 5 from the fixture.
    EXPECT_EQ(counter(vx::core::NummernMitarbeiter, 1), 5);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(mandanten().state(), State::Browse);
}

// Queried counter and entered text -> the counter afterwards; an emptied edit never writes.
TEST_F(EinstellungenRunTest, OkWritesOnlyNumbersTheUserChanged) {
    struct Case {
        const char* edit;
        int code, index;
        int queried;
        const char* entered;
        int written;
    };
    const Case cases[] = {
        {"EditNummerBenutzer", vx::core::NummernMitarbeiter, 1, 5, "5", 5},
        {"EditNummerBenutzer", vx::core::NummernMitarbeiter, 1, 5, "7", 7},
        {"EditNummerAdresse", vx::core::NummernStamm, 1, -1, "", -1},
        {"EditNummerBenutzer", vx::core::NummernMitarbeiter, 1, 5, "", 5},
    };
    // The cases share one fixture, so counters carry over from case to case. The second leaves 7
    // behind, and the fourth sets 5 again before it starts. The third needs an address counter
    // that no earlier case has written, because a queried -1 is not set but only asserted.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.entered);
        if (c.queried >= 0)
            ranges.NummerVergeben(vx::core::NummerSetzen, c.code, c.index, QDate::currentDate(),
                                  c.queried);
        ASSERT_EQ(counter(c.code, c.index), c.queried);
        // Registered anew for each case, since the script works with the edit and text of its own
        // case.
        windows.onModal(QStringLiteral("TFormEinstellungen"), [&c](vx::ui::Form& f) {
            auto* edit = ctl<QLineEdit>(&f, QString::fromUtf8(c.edit));
            // The form must open with the queried counter: "5" for 5 and an empty text for -1.
            EXPECT_EQ(edit->text(), vx::shell::nummerText(c.queried));
            edit->setText(QString::fromUtf8(c.entered));
            ctl<QPushButton>(&f, QStringLiteral("ButtonOK"))->click();
            return f.modalResult();
        });
        MandantEinstellungenBearbeiten(umgebung);
        EXPECT_EQ(counter(c.code, c.index), c.written);
    }
}

// Settings that fail to load end the program before any follow-up job is offered.
TEST_F(EinstellungenRunTest, FailedSettingsOfferNoFollowUp) {
    umgebung.setEinstellungen = [this] {
        ++loads;
        return false;
    };
    windows.onModal(QStringLiteral("TFormEinstellungen"), [](vx::ui::Form& f) {
        ctl<vx::ui::DbCheckBox>(&f, QStringLiteral("CheckBoxMultiBank"))->click();
        ctl<QPushButton>(&f, QStringLiteral("ButtonOK"))->click();
        return f.modalResult();
    });
    MandantEinstellungenBearbeiten(umgebung);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(closed);
    // The same click leads to the bank question in the OK test above. Here no message of any kind
    // may have been shown, because the load failed first.
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

}  // namespace

// The window opens again at the size the user left it at.
TEST_F(EinstellungenFormTest, OpensAgainAtTheSizeItWasLeftAt) {
    // Picks a size 40 by 30 smaller but not below the minimum, which the form could not take on.
    const QSize left = (form->size() - QSize(40, 30)).expandedTo(form->minimumSize());
    // If the form already stood at its minimum size, nothing would change and the test would prove
    // nothing, so it stops here.
    ASSERT_NE(left, form->size());
    form->resize(left);
    // Leaves through cancel, so the size has to be remembered even when the changes are given up.
    ctl<QPushButton>(form.get(), QStringLiteral("ButtonAbbrechen"))->click();
    ASSERT_FALSE(form->isVisible());
    form.reset();
    // The cancel ended editing, and the second form expects a record in Edit just like the first
    // one.
    mandanten().edit();
    form = std::make_unique<TFormEinstellungen>(*dm, *dialog);
    form->show();
    EXPECT_EQ(form->size(), left);
}
