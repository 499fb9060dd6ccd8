/*
 * Tests the smaller document dialogs: choosing a group, taking over a remark, listing and marking
 * open services or contracts, and choosing what to print. The tests drive the dialogs through
 * clicks and keys and read back modal results, stored marks and cell colours. Two fixtures prepare
 * state: one keeps the global read rights intact, the other fills three open services. The same
 * dialog object is often shown several times, since what it keeps or resets between showings is
 * part of what is tested.
 */
#include "addresses/forms/TFormAdressen.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "document_editor/forms/AdressUebersichtBefehle.h"
#include "document_editor/forms/TDlgAdresseLeistungen.h"
#include "document_editor/forms/TDlgBelegBemerkung.h"
#include "document_editor/forms/TDlgBelegGruppe.h"
#include "document_editor/forms/TDlgDruck.h"
#include "document_editor/forms/tests/GespeicherteMarken.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <array>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Hands the key straight to the form's preview handler and returns whether the form used it, which
// a simulated key press would not tell.
bool taste(vx::ui::Form& f, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mod);
    return f.previewKeyDown(e);
}

void zeichen(QWidget* w, char c) {
    QTest::keyClick(w, c);
}

class BelegDialogeTest : public vx::test::BelegFixture {
protected:
    // The read rights are global, so the fixture saves them here and its destructor puts them
    // back; otherwise a changed right would leak into later tests.
    BelegDialogeTest() : lesen(vx::core::BenutzerRechte().BelegLesen) {}
    ~BelegDialogeTest() override { vx::core::BenutzerRechte().BelegLesen = lesen; }

    // The index is the group number itself, so group 10 needs an eleventh entry.
    std::array<bool, 11> lesen;
};

TEST_F(BelegDialogeTest, GroupsWithoutReadRightAreNotChosenByClickOrKey) {
    auto& rechte = vx::core::BenutzerRechte().BelegLesen;
    rechte.fill(true);
    // Rights count from the group number and buttons from 0, so groups 4 and 5 are Buttons[3] and
    // Buttons[4].
    rechte[4] = rechte[5] = false;
    // The dialog is created after the rights are set, so its buttons start out with them.
    TDlgBelegGruppe dlg;
    dlg.show();
    EXPECT_FALSE(dlg.Buttons[3]->isEnabled());
    EXPECT_FALSE(dlg.Buttons[4]->isEnabled());
    EXPECT_TRUE(dlg.Buttons[2]->isEnabled());
    QTest::mouseClick(dlg.Buttons[3], Qt::LeftButton);
    // These keys belong to the two locked groups and must do nothing, just as the click above does
    // nothing.
    for (char c : {'+', 'v', 'o'})
        zeichen(&dlg, c);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.GewaehlteGruppe(), 0);
    dlg.hide();

    // The same dialog object is used on, so the next showing has to pick up the changed rights.
    rechte[4] = rechte[5] = true;
    struct Fall {
        char taste;
        int gruppe;
    };
    // Group 4 has two keys, '+' and 'v'; group 5 answers to 'o'.
    for (const Fall& f : {Fall{'+', 4}, Fall{'v', 4}, Fall{'o', 5}}) {
        SCOPED_TRACE(f.taste);
        // A choice hides the dialog, so it is shown again for each key.
        dlg.show();
        zeichen(&dlg, f.taste);
        EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
        EXPECT_EQ(dlg.GewaehlteGruppe(), f.gruppe);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(BelegDialogeTest, TheGroupComesFromTheHintAndTheFocusStaysOnTheLastChoice) {
    vx::core::BenutzerRechte().BelegLesen.fill(true);
    TDlgBelegGruppe dlg;
    EXPECT_EQ(dlg.Buttons[9]->text(), QStringLiteral("Schnell-Br&ief"));
    // The tool tip holds the group number as text, and the click below gives that same number, 10.
    EXPECT_EQ(dlg.Buttons[9]->toolTip(), QStringLiteral("10"));
    dlg.show();
    dlg.Buttons[9]->click();
    EXPECT_EQ(dlg.GewaehlteGruppe(), 10);

    dlg.show();
    dlg.Buttons[2]->click();
    EXPECT_EQ(dlg.GewaehlteGruppe(), 3);
    // Showing the dialog again clears the choice to 0 but keeps the focus on the last button, so
    // Return alone repeats group 3.
    dlg.show();
    EXPECT_EQ(dlg.GewaehlteGruppe(), 0);
    ASSERT_EQ(dlg.focusWidget(), dlg.Buttons[2]);
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_EQ(dlg.GewaehlteGruppe(), 3);

    // Esc chooses nothing and leaves the focus where it was.
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.modalResult(), DialogResult::Cancel);
    EXPECT_EQ(dlg.GewaehlteGruppe(), 0);
    dlg.show();
    // The focus is on the button of group 3 again, although the showing before ended without a
    // choice.
    EXPECT_EQ(dlg.focusWidget(), dlg.Buttons[2]);
}

TEST_F(BelegDialogeTest, TheRemarkIsTakenByF2AloneAndLeftByEsc) {
    beleg({{"Bemerkung", "Nur vormittags liefern"}});
    TDlgBelegBemerkung dlg;
    dlg.SetMode(1);
    EXPECT_EQ(dlg.LabelText->text(),
              QStringLiteral("Der übernommene Beleg enthält folgende Info:"));
    dlg.show();
    EXPECT_EQ(dlg.MemoBelegBemerkung->toPlainText(), QStringLiteral("Nur vormittags liefern"));
    EXPECT_EQ(dlg.focusWidget(), dlg.MemoBelegBemerkung);
    // F2 together with a modifier must not close the dialog; the plain key below does.
    for (Qt::KeyboardModifiers mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        taste(dlg, Qt::Key_F2, mod);
        EXPECT_TRUE(dlg.isVisible());
    }
    EXPECT_TRUE(taste(dlg, Qt::Key_F2));
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Cancel);

    dlg.SetMode(2);
    EXPECT_EQ(dlg.Modus(), 2);
    EXPECT_EQ(dlg.LabelText->text(), QStringLiteral("Der Auftrag enthält folgende Kommentar:"));

    vx::test::ScriptedWindows fenster;
    // The helper opens its own dialog, so the script checks from inside that it runs in mode 1.
    // Cancel there has to come back as false.
    fenster.onModal(QStringLiteral("TDlgBelegBemerkung"), [](vx::ui::Form& f) {
        EXPECT_EQ(static_cast<TDlgBelegBemerkung&>(f).Modus(), 1);
        return DialogResult::Cancel;
    });
    EXPECT_FALSE(BelegBemerkungUebernehmen(nullptr));
}

// Open services L1 to L3 of customers 1001 to 1003, the second marked, in the take-over range.
class AdresseLeistungenTest : public vx::test::BelegFixture {
protected:
    // The rows differ in address and article: row 1 is L1 of 1001, row 2 is L2 of 1002 and so on.
    // Only the second is marked, so a mark that moves or is lost can be seen.
    AdresseLeistungenTest() {
        for (int id = 1; id <= 3; ++id)
            vx::test::addPlain(*dm->TBelegPositionen,
                               {{"BelegGruppeID", 4},
                                {"BelegID", -1},
                                {"ID", id},
                                {"AdresseID", 1000 + id},
                                {"ArtikelIDa", QStringLiteral("L%1").arg(id)},
                                {"Checked", id == 2},
                                {"MwStSatzID", 1}});
        vx::db::Table& s = summe();
        // With the master source in place the table would follow the current document. Detached,
        // it shows the services added above.
        s.setMasterSource(nullptr);
        s.setIndexName(QStringLiteral("LeistungIdx"));
        s.refresh();
        s.first();
    }
    vx::db::Table& summe() { return *dm->TBelegPosSumme; }
    // Reads the marks from the stored table and not from the dialog, so a mark that was merely
    // painted would not pass.
    QList<bool> marken() { return vx::test::gespeicherteMarken(*dm->database(), summe().folder()); }
    void klick(TDlgAdresseLeistungen& dlg, int row) {
        // Column 2 is clicked because column 0 is hidden in take-over mode and has no area to hit.
        QTest::mouseClick(
            dlg.DBGrid->viewport(), Qt::LeftButton, {},
            dlg.DBGrid->visualRect(dlg.DBGrid->cursorModel()->index(row, 2)).center());
    }
};

TEST_F(AdresseLeistungenTest, InTakeOverModeClicksMarkAndTheMarkedAreTaken) {
    TDlgAdresseLeistungen dlg;
    dlg.SetMode(2);
    dlg.show();
    EXPECT_TRUE(dlg.ButtonAll->isVisible());
    EXPECT_TRUE(dlg.ButtonNone->isVisible());
    EXPECT_FALSE(dlg.ButtonGeheZu->isVisible());
    EXPECT_EQ(dlg.ButtonBerechnen->text(), QStringLiteral("Übernehmen"));
    EXPECT_TRUE(dlg.DBGrid->isColumnHidden(0));
    // The marks start as false, true, false; the click on the first row adds its mark and leaves
    // the second alone.
    klick(dlg, 0);
    EXPECT_EQ(marken(), (QList<bool>{true, true, false}));
    // A marked row has a blue background, while the third row, still unmarked, keeps black text.
    EXPECT_EQ(dlg.DBGrid->cellStyle(0, 1, false, false).background, QColor(Qt::blue));
    EXPECT_EQ(dlg.DBGrid->cellStyle(2, 1, false, false).foreground, QColor(Qt::black));
    dlg.ButtonAll->click();
    EXPECT_EQ(marken(), (QList<bool>{true, true, true}));
    dlg.ButtonNone->click();
    EXPECT_EQ(marken(), (QList<bool>{false, false, false}));
    // No jump in this mode.
    Q_EMIT dlg.DBGrid->doubleClicked(dlg.DBGrid->cursorModel()->index(1, 2));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.ErgebnisAdresse(), 0);

    const QString frage = QStringLiteral("Markierte Leistungen in aktuelle Rechnung übernehmen?");
    // No to the question keeps the dialog open, so the marks can still be changed.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    EXPECT_TRUE(taste(dlg, Qt::Key_F2));
    EXPECT_TRUE(dlg.isVisible());
    // No question is expected here: F2 with Shift is not used by the dialog.
    EXPECT_FALSE(taste(dlg, Qt::Key_F2, Qt::ShiftModifier));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dlg.ButtonBerechnen->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Yes);
}

TEST_F(AdresseLeistungenTest, InListModeTheJumpNamesTheAddressAndCancelNone) {
    TDlgAdresseLeistungen dlg;
    dlg.SetMode(1);
    dlg.show();
    EXPECT_FALSE(dlg.ButtonBerechnen->isVisible());
    EXPECT_FALSE(dlg.ButtonAll->isVisible());
    // Marking is off in this mode, so neither the command nor the click changes the stored marks.
    dlg.ToggleMark();
    klick(dlg, 0);
    EXPECT_EQ(marken(), (QList<bool>{false, true, false}));
    dlg.ButtonAbbrechen->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Abort);
    EXPECT_EQ(dlg.ErgebnisAdresse(), 0);
    // The dialog is shown a second time to test the jump after the cancel, which must leave no
    // address behind.
    dlg.show();
    // Row 2 is the third service, and its address 1000 + 3 is the one the jump has to name.
    ASSERT_TRUE(dlg.DBGrid->cursorModel()->moveTo(2));
    Q_EMIT dlg.DBGrid->doubleClicked(dlg.DBGrid->cursorModel()->index(2, 2));
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_EQ(dlg.ErgebnisAdresse(), 1003);
}

// The address list's "Offene Leistungen anzeigen": the dialog over the open services of every
// address; its jump makes the address current on its services page.
TEST_F(AdresseLeistungenTest, TheListsOverviewGoesToTheChosenAddress) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1003}, {"MatchCode", "DRITTE"}});
    for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink})
        t->refresh();
    // The fixture detached the master source; it is attached again here because the command has to
    // lift it for its list and put it back afterwards.
    summe().setMasterSource(dm->dataSource(dm->TBelege));
    vx::ui::Catalogue catalogue;
    vx::beleg::registerAddressOverviews(catalogue);
    TFormAdressen list;
    vx::test::ScriptedWindows windows;
    // Starts at -1, so the check below also fails if the dialog was not shown at all.
    qint64 zeilen = -1;
    windows.onModal(QStringLiteral("TDlgAdresseLeistungen"), [&](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgAdresseLeistungen&>(f);
        // Counted while the dialog is open: three rows show that the list is not tied to a single
        // document.
        zeilen = summe().recordCount();
        EXPECT_TRUE(summe().locate(QStringLiteral("AdresseID"), {1003}));
        dlg.ButtonGeheZu->click();
        return dlg.modalResult();
    });
    ASSERT_TRUE(catalogue.run(QStringLiteral("OffeneLeistungenanzeigen1"), &list));
    EXPECT_EQ(zeilen, 3);
    EXPECT_EQ(dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger(), 1003);
    EXPECT_EQ(list.PageControl->currentIndex(), int(TFormAdressen::TabSheetLeistungen));
    // The positions follow the documents again.
    EXPECT_EQ(summe().masterSource(), dm->dataSource(dm->TBelege));
}

TEST_F(AdresseLeistungenTest, ContractsAreColouredByTheirDueState) {
    // Today is fixed to 4 May 2026 for the whole test, as the colours depend on how the due date
    // compares with it.
    const vx::core::FixedClock heute(QDate(2026, 5, 4));
    struct Vertrag {
        int id;
        QDate naechste;
        int letzterJahr;  // 0: open-ended
    };
    // Contract 1 is due today and contract 2 on 1 June, both open-ended. Contract 3 was due on 1
    // May, but its last month is December 2025, before its next period of May 2026, so it has
    // ended.
    for (const Vertrag& v : {Vertrag{1, QDate(2026, 5, 4), 0}, Vertrag{2, QDate(2026, 6, 1), 0},
                             Vertrag{3, QDate(2026, 5, 1), 2025}})
        vx::test::addPlain(
            *dm->TBelege,
            {{"GruppeID", -4},
             {"ID", v.id},
             {"ArtID", -4},
             {"Typ", 2},
             {"AdresseID", 2000 + v.id},
             {"VertragNext", v.naechste},
             {"VertragMonat", 5},
             {"VertragJahr", 2026},
             {"VertragLetzterMonat", v.letzterJahr ? QVariant(12) : QVariant()},
             {"VertragLetzterJahr", v.letzterJahr ? QVariant(v.letzterJahr) : QVariant()}});
    vx::db::Table& b = belege();
    b.setIndexName(QString());
    // The range keeps the table to group -4, so the three contracts are rows 0 to 2 in the order
    // of their numbers.
    b.setRange({-4}, {-4});
    b.first();
    TDlgAdresseLeistungen dlg;
    dlg.SetMode(10);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Übersicht Verträge"));
    // The dialog is not shown yet, when isVisible would be false for any button; isVisibleTo asks
    // whether it would appear with the dialog.
    EXPECT_FALSE(dlg.ButtonBerechnen->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.DBGrid->dataSource(), dm->dataSource(dm->TBelege));
    dlg.show();
    struct Farbe {
        QColor schrift, auswahl;
    };
    // One pair per row: due today is blue, due later green, ended red. The second colour is the
    // background of the selected row, whose text is black in all three cases.
    const Farbe farben[] = {
        {Qt::blue, Qt::yellow}, {QColor(0, 128, 0), QColor(0, 255, 0)}, {Qt::red, Qt::red}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dlg.DBGrid->cellStyle(row, 0, false, false).foreground, farben[row].schrift);
        EXPECT_EQ(dlg.DBGrid->cellStyle(row, 0, true, false).background, farben[row].auswahl);
        EXPECT_EQ(dlg.DBGrid->cellStyle(row, 0, true, false).foreground, QColor(Qt::black));
    }
    // Row 1 is contract 2, whose address is 2000 + 2.
    ASSERT_TRUE(dlg.DBGrid->cursorModel()->moveTo(1));
    dlg.ButtonGeheZu->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_EQ(dlg.ErgebnisAdresse(), 2002);
}

// The job-bag dialog: the job-bag layout is three rows shorter, and a number prints only its row.
TEST(TDlgDruckTest, ANumberPrintsOnlyItsRowAndTheJobBagLayoutIsShorter) {
    TDlgDruck dlg;
    vx::beleg::DruckWahlVorgaben v;
    v.angehakt = {true, true, false, true, false, true};
    v.sichtbar.fill(true);
    // Mode 2 with all six rows visible gives the height against which the shorter layout is
    // measured.
    dlg.SetMode(2, v);
    const int lang = dlg.height();
    // Rows 4 to 6 are hidden while rows 4 and 6 stay ticked in the defaults, so the key check
    // below also covers ticks on hidden rows.
    v.sichtbar = {true, true, true, false, false, false};
    v.kurz = true;
    dlg.SetMode(1, v);
    EXPECT_LT(dlg.height(), lang);
    EXPECT_TRUE(dlg.CheckBox[3]->isHidden());
    EXPECT_TRUE(dlg.Button[5]->isHidden());
    QChar sechs(u'6');
    EXPECT_FALSE(dlg.previewKeyPress(sechs)) << "a hidden row has no key";
    QChar drei(u'3');
    EXPECT_TRUE(dlg.previewKeyPress(drei));
    std::array<bool, 6> angehakt{};
    for (size_t i = 0; i < 6; ++i)
        angehakt[i] = dlg.CheckBox[i]->isChecked();
    // The key 3 ticks row 3, which was not ticked before, clears the preset ticks of the others
    // and closes the dialog with Ok.
    EXPECT_EQ(angehakt, (std::array<bool, 6>{false, false, true, false, false, false}));
    EXPECT_EQ(dlg.modalResult(), vx::ui::DialogResult::Ok);
}

}  // namespace
