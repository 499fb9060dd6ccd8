/*
 * Drives the working-time list windows through scripted modal handlers and checks what they
 * return, show and store. A test registers a handler under the form's name, calls the Show
 * function or the menu item that opens it, and the handler then acts as the user inside the
 * running window. Message boxes and colour choices are scripted beforehand in the same way, and
 * verifyAllUsed afterwards proves that they were really asked for. Results are read from the
 * module's tables, which the windows share with the test, so a handler that opens an edit also
 * ends it.
 */
#include "worktime/forms/ArbeitszeitFenster.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/UserRegistry.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "worktime/forms/TFormAZGrenzen.h"
#include "worktime/forms/TFormAZMeldeCode.h"
#include "worktime/forms/TFormAZRundung.h"
#include "worktime/forms/TFormAZZeiten.h"
#include "worktime/forms/TFormAZZuschlag.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::worktime::test {
namespace {

// Adds two report codes, one general (BF) and one personal (U), and one time model to the worktime
// module; the tests refer to them by these keys.
class AZFenster : public WorktimeModule {
protected:
    AZFenster() {
        add(az->TAZMeldeCode, {{"IDa", "BF"},
                               {"Bezeichnung", "Betriebsferien"},
                               {"Verrechnung", 1},
                               {"Allgemein", true}});
        // The colour number holds red in its lowest byte: 0xFFFF00 has red 00, green FF and blue
        // FF, which is the QColor(0, 255, 255) the colour panel test expects. BF gets no colour,
        // so that test can also see the panel of a code without one.
        add(az->TAZMeldeCode, {{"IDa", "U"},
                               {"Bezeichnung", "Urlaub"},
                               {"Verrechnung", 1},
                               {"Allgemein", false},
                               {"Farbe", 0xFFFF00},
                               {"TextWeiss", false}});
        add(az->TAZZeiten, {{"IDa", "VZ"}, {"Bezeichnung", "Vollzeit"}});
        // The height is static and outlives a window, so a test that enlarged the list would
        // otherwise change the starting height in the next test of the same process.
        TFormAZZeiten::StoredHeight = 0;
    }
    // Objects given to deleteLater wait for an event loop, and none runs between tests. Their
    // deletion is delivered here, while the fixture's base with the module still exists.
    ~AZFenster() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Reads the keys in table order and through a filter that is set at the time. It moves the
    // table's own cursor and leaves it at the end, so a caller that needs a record must locate it
    // again.
    static QStringList keys(db::Table& t) {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("IDa").asString();
        return out;
    }

    vx::test::ScriptedWindows windows;
};

// The windows the employee form opens, by its item, with their captions in both modes.
struct Launcher {
    const char* form;
    int item;
    // The bool chooses the mode: true opens the list for selection, false as a plain list.
    std::function<QString(TDatenModulArbeitszeit&, bool)> show;
    const char* auswahl;
    const char* liste;
    int help;
};

// Four lists are opened twice each, once for selection and once from the menu item, and the
// rounding window once: 4 * 2 + 1 = 9 windows, the number checked at the end.
TEST_F(AZFenster, EachListOpensCaptionedByModeAndClosedWithoutTakingReturnsNothing) {
    const Launcher launchers[] = {
        {"TFormAZZeiten", 4, [](auto& a, bool s) { return ShowFormAZZeiten(a, nullptr, s); },
         "Arbeitszeitmodell auswählen", "Arbeitszeitmodelle", 1300},
        {"TFormAZZuschlag", 5, [](auto& a, bool s) { return ShowFormAZZuschlag(a, nullptr, s); },
         "Zuschlagsmodell auswählen", "Zuschlagsmodelle", 1310},
        {"TFormAZGrenzen", 6, [](auto& a, bool s) { return ShowFormAZGrenzen(a, nullptr, s); },
         "Grenzen auswählen", "Grenzen", 1320},
        {"TFormAZMeldeCode", 7,
         [](auto& a, bool s) { return ShowFormAZMeldeCode(a, nullptr, s, 0); },
         "Melde-Code auswählen", "Melde-Codes", 850},
    };
    for (const Launcher& l : launchers) {
        SCOPED_TRACE(l.form);
        QString title;
        bool takeVisible = true;
        int help = 0;
        // This one handler serves both openings of the list. It tells the modes apart by the take
        // action, which is visible in selection mode only, and writes what it saw to the locals
        // outside, because the form may be gone once the call returns.
        windows.onModal(l.form, [&](ui::Form& f) {
            title = f.windowTitle();
            takeVisible = static_cast<shell::ListForm&>(f).takeAction()->isVisible();
            help = f.helpCode();
            // Esc in selection mode, the close box in plain mode.
            if (takeVisible)
                vx::test::pressInWindow(&f, Qt::Key_Escape);
            else
                f.close();
            return f.modalResult();
        });
        EXPECT_EQ(l.show(*az, true), QString());
        EXPECT_EQ(title, QString::fromUtf8(l.auswahl));
        EXPECT_TRUE(takeVisible);
        EXPECT_EQ(help, l.help);
        // Clearing the caption makes sure that the next check sees the one of the second opening
        // and not a leftover from the first.
        title.clear();
        // The employee form's item opens the plain list.
        ZeitenOeffnen(*az, l.item, 0);
        EXPECT_EQ(title, QString::fromUtf8(l.liste));
        EXPECT_FALSE(takeVisible);
    }
    QString title;
    windows.onModal("TFormAZRundung", [&](ui::Form& f) {
        title = f.windowTitle();
        return DialogResult::Cancel;
    });
    ZeitenOeffnen(*az, 8, 0);
    EXPECT_EQ(title, QStringLiteral("Arbeitszeit Rundung"));
    EXPECT_EQ(windows.shown().size(), 9);
}

// Filter 1 lists the general codes, 2 the personal ones and 0 both. So BF is missing only under 2
// and U only under 1. The key FT is in the whole table but not in the list of filter 1, which
// holds BF alone.
TEST_F(AZFenster, TheCodeFilterListsGeneralOrPersonalCodesAndIsGoneAfterClosing) {
    for (int filter : {1, 2, 0}) {
        SCOPED_TRACE(filter);
        QStringList shown;
        windows.onModal("TFormAZMeldeCode", [&](ui::Form& f) {
            shown = keys(*static_cast<TFormAZMeldeCode&>(f).table());
            return DialogResult::Cancel;
        });
        ShowFormAZMeldeCode(*az, nullptr, true, filter);
        EXPECT_EQ(shown.contains(QStringLiteral("BF")), filter != 2);
        EXPECT_EQ(shown.contains(QStringLiteral("U")), filter != 1);
        if (filter == 1) {
            EXPECT_EQ(shown, QStringList{QStringLiteral("BF")});
        }
        // The window works on the module's own table, so a filter left behind would hide codes
        // from its other users. The full key list shows that the records are back as well as the
        // flag cleared.
        EXPECT_FALSE(az->TAZMeldeCode.filtered());
        EXPECT_EQ(keys(az->TAZMeldeCode), (QStringList{"BF", "FT", "U"}));
    }
}

// Take on a record still being inserted has to post it first, or the returned key would name a
// model that is not in the table. The Browse state and the locate together prove the post.
TEST_F(AZFenster, TakingWhileInsertingSavesTheNewModelAndReturnsItsKey) {
    windows.onModal("TFormAZZeiten", [](ui::Form& f) {
        auto& form = static_cast<TFormAZZeiten&>(f);
        db::Table& t = *form.table();
        t.insert();
        t.fieldByName("IDa").setValue(QStringLiteral("TZ"));
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Teilzeit"));
        form.ToolButtonTake->click();
        return f.modalResult();
    });
    EXPECT_EQ(ShowFormAZZeiten(*az, nullptr, true), QStringLiteral("TZ"));
    EXPECT_EQ(az->TAZZeiten.state(), State::Browse);
    EXPECT_TRUE(az->TAZZeiten.locate(QStringLiteral("IDa"), {QStringLiteral("TZ")}));
    // Plain mode returns nothing even after Enter on the grid.
    windows.onModal("TFormAZZeiten", [](ui::Form& f) {
        auto& form = static_cast<TFormAZZeiten&>(f);
        form.DBGrid->setFocus();
        vx::test::pressInWindow(&f, Qt::Key_Return);
        vx::test::pressInWindow(&f, Qt::Key_Escape);
        return f.modalResult();
    });
    EXPECT_EQ(ShowFormAZZeiten(*az, nullptr, false), QString());
}

// U exists from the fixture, so F2, which tries to save, meets a duplicate key. The record must
// stay in Insert with its values, so that the user can correct the key; the test then cancels it
// itself.
TEST_F(AZFenster, ASecondCodeWithAnExistingKeyIsRefusedAndStaysInInsert) {
    windows.onModal("TFormAZMeldeCode", [this](ui::Form& f) {
        auto& form = static_cast<TFormAZMeldeCode&>(f);
        db::Table& t = *form.table();
        t.insert();
        t.fieldByName("IDa").setValue(QStringLiteral("U"));
        t.fieldByName("Verrechnung").setAsInteger(2);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
        vx::test::pressInWindow(&f, Qt::Key_F2);
        EXPECT_EQ(t.state(), State::Insert);
        t.cancel();
        return DialogResult::Cancel;
    });
    ShowFormAZMeldeCode(*az, nullptr, false, 0);
    dialogs.verifyAllUsed();
}

// The answer to the question chooses the last day filled: No fills Tuesday to Saturday and leaves
// Sunday alone, Cancel fills nothing. The question belongs to Monday's edit during an edit of the
// record, so the steps outside edit and on Tuesday expect none.
TEST_F(AZFenster, F5InTheMondayRowFillsTheFollowingDaysUpToTheChosenOne) {
    windows.onModal("TFormAZZeiten", [this](ui::Form& f) {
        auto& form = static_cast<TFormAZZeiten&>(f);
        db::Table& t = *form.table();
        EXPECT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("VZ")}));
        // Outside edit F5 does nothing (no question is scripted).
        form.timeEdit(QStringLiteral("SollStunden"), 1)->setFocus();
        vx::test::pressInWindow(&f, Qt::Key_F5);
        EXPECT_EQ(t.state(), State::Browse);

        t.edit();
        // Sunday gets a value of its own, so that a fill going one day too far would show: it must
        // still be 60 at the end.
        t.fieldByName("SollStunden7").setAsInteger(60);
        ui::DbEdit* montag = form.timeEdit(QStringLiteral("SollStunden"), 1);
        montag->setFocus();
        montag->selectAll();
        // The comma typed becomes a colon, and 7:5 is read as 7 hours and 5 minutes: 7 * 60 + 5 =
        // 425, the value expected on days 1 to 6.
        vx::test::type(montag, QStringLiteral("7,5"));
        EXPECT_EQ(montag->text(), QStringLiteral("7:5"));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Ausfüllen bis ..."),
                       DialogResult::No);
        vx::test::pressInWindow(&f, Qt::Key_F5);
        // A Tuesday edit asks nothing.
        form.timeEdit(QStringLiteral("SollStunden"), 2)->setFocus();
        vx::test::pressInWindow(&f, Qt::Key_F5);
        // Cancel fills nothing.
        form.timeEdit(QStringLiteral("GleitZeitVon"), 1)->setFocus();
        t.fieldByName("GleitZeitVon1").setAsInteger(420);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Ausfüllen bis ..."),
                       DialogResult::Cancel);
        vx::test::pressInWindow(&f, Qt::Key_F5);
        for (int d = 1; d <= 6; ++d)
            EXPECT_EQ(t.fieldByName(QStringLiteral("SollStunden%1").arg(d)).asInteger(), 425) << d;
        EXPECT_EQ(t.fieldByName("SollStunden7").asInteger(), 60);
        // Monday's 420 must not have reached Tuesday, whose field was never set and so is still
        // null after Cancel.
        EXPECT_TRUE(t.fieldByName("GleitZeitVon2").isNull());
        t.cancel();
        return DialogResult::Cancel;
    });
    ShowFormAZZeiten(*az, nullptr, false);
    dialogs.verifyAllUsed();
}

// A read-only login hides the buttons that change records and also has to disarm their keys, since
// a key works without its button. The limits table starts without records here, so it being empty
// at the end shows that no key inserted one.
TEST_F(AZFenster, AReadOnlyEmployeeOnlyMovesThroughTheList) {
    login(1, true, true);
    windows.onModal("TFormAZGrenzen", [](ui::Form& f) {
        auto& form = static_cast<TFormAZGrenzen&>(f);
        for (auto b : {ui::DbNavigator::Insert, ui::DbNavigator::Delete, ui::DbNavigator::Edit})
            EXPECT_FALSE(form.DBNavigator->button(b)->isVisible()) << b;
        EXPECT_TRUE(form.DBNavigator->button(ui::DbNavigator::Next)->isVisible());
        for (int key : {Qt::Key_F2, Qt::Key_F8, Qt::Key_F4, Qt::Key_F7}) {
            vx::test::pressInWindow(&f, key);
            EXPECT_EQ(form.table()->state(), State::Browse) << key;
        }
        return DialogResult::Cancel;
    });
    ShowFormAZGrenzen(*az, nullptr, false);
    EXPECT_TRUE(az->TAZGrenzen.isEmpty());
}

// The first window is made 80 pixels higher than its design and closed; the second must open with
// that height. The limits list must stay below it, which it would not if the lists shared one
// stored height.
TEST_F(AZFenster, AnEnlargedHeightComesBackInTheSameRunOnly) {
    int design = 0, second = 0;
    windows.onModal("TFormAZZeiten", [&](ui::Form& f) {
        design = f.height();
        f.resize(f.width(), design + 80);
        f.close();
        return f.modalResult();
    });
    ShowFormAZZeiten(*az, nullptr, false);
    windows.onModal("TFormAZZeiten", [&](ui::Form& f) {
        second = f.height();
        return DialogResult::Cancel;
    });
    ShowFormAZZeiten(*az, nullptr, false);
    EXPECT_EQ(second, design + 80);
    // Nothing is kept on disk, so the next run starts with the design height.
    EXPECT_FALSE(vx::os::userRegistry()->contains(QStringLiteral("FormAZZeiten")));
    // Another list keeps its own height.
    int grenzen = 0;
    windows.onModal("TFormAZGrenzen", [&](ui::Form& f) {
        grenzen = f.height();
        return DialogResult::Cancel;
    });
    ShowFormAZGrenzen(*az, nullptr, false);
    EXPECT_LT(grenzen, design + 80);
}

// The stored number is red + 256 * green + 65536 * blue, so choosing pure red writes 255.
// TextWeiss turns the text white. BF has no colour, which reads as 0 and gives a black panel.
TEST_F(AZFenster, TheColourPanelShowsTheCodesColourAndChangesItOnlyWhileEditing) {
    windows.onModal("TFormAZMeldeCode", [this](ui::Form& f) {
        auto& form = static_cast<TFormAZMeldeCode&>(f);
        db::Table& t = *form.table();
        EXPECT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("U")}));
        const QPalette p = form.PanelFarbe->palette();
        EXPECT_EQ(p.color(QPalette::Window), QColor(0, 255, 255));
        EXPECT_EQ(p.color(QPalette::WindowText), QColor(Qt::black));
        // Browsing: no colour dialog (none is scripted).
        form.PanelFarbeClick();
        t.edit();
        t.fieldByName("TextWeiss").setAsBoolean(true);
        dialogs.expectColor(QColor(255, 0, 0));
        form.PanelFarbeClick();
        EXPECT_EQ(t.fieldByName("Farbe").asInteger(), 255);
        EXPECT_EQ(form.PanelFarbe->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(form.PanelFarbe->palette().color(QPalette::WindowText), QColor(Qt::white));
        t.post();
        // Moving to another code repaints the panel.
        EXPECT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("BF")}));
        EXPECT_EQ(form.PanelFarbe->palette().color(QPalette::Window), QColor(0, 0, 0));
        return DialogResult::Cancel;
    });
    ShowFormAZMeldeCode(*az, nullptr, false, 0);
    dialogs.verifyAllUsed();
}

// Two rules, from 2023 and from 2024, differ only in PauseBisArt (1 and 2). The typed day finds
// the newest rule that starts on or before it: 15.06.2024 gives the one of 2024, 31.12.2023 the
// one of 2023.
TEST_F(AZFenster, TheRoundingListJumpsToADateAndStoresTheKindAsItemPlusOne) {
    for (const auto& [ab, art] : {std::pair{QDate(2023, 1, 1), 1}, std::pair{QDate(2024, 1, 1), 2}})
        add(az->TAZRundung, {{"DatumAb", ab},
                             {"ZeitVonArt", 1},
                             {"ZeitVonWertIG", 15},
                             {"ZeitVonWertAG", 5},
                             {"ZeitBisArt", 2},
                             {"ZeitBisWertIG", 15},
                             {"ZeitBisWertAG", 5},
                             {"PauseVonArt", 1},
                             {"PauseVonWert", 5},
                             {"PauseBisArt", art},
                             {"PauseBisWert", 5}});
    windows.onModal("TFormAZRundung", [](ui::Form& f) {
        auto& form = static_cast<TFormAZRundung&>(f);
        db::Table& t = *form.table();
        EXPECT_FALSE(form.ToolButtonTake->isVisible());
        form.EditDatum->setFocus();
        // The rule in force on the typed day: the rules run newest first.
        form.EditDatum->setText(QStringLiteral("15.06.2024"));
        vx::test::pressInWindow(&f, Qt::Key_Return);
        EXPECT_EQ(t.fieldByName("DatumAb").asDate(), QDate(2024, 1, 1));
        // "Beginn der Pause" is the rule of the clock-out into a break.
        EXPECT_EQ(form.ComboBoxPauseBisArt->currentIndex(), 1);
        EXPECT_FALSE(form.ComboBoxPauseBisArt->isEnabled());
        form.EditDatum->setText(QStringLiteral("31.12.2023"));
        vx::test::pressInWindow(&f, Qt::Key_Return);
        EXPECT_EQ(t.fieldByName("DatumAb").asDate(), QDate(2023, 1, 1));
        EXPECT_EQ(form.ComboBoxPauseBisArt->currentIndex(), 0);
        t.edit();
        EXPECT_TRUE(form.ComboBoxPauseBisArt->isEnabled());
        form.ComboBoxPauseBisArt->setCurrentIndex(2);
        // setCurrentIndex from code does not emit activated, which Qt keeps for a choice by the
        // user. The test emits it by hand so that the form sees the choice.
        Q_EMIT form.ComboBoxPauseBisArt->activated(2);
        t.post();
        EXPECT_EQ(t.fieldByName("PauseBisArt").asInteger(), 3);
        return DialogResult::Cancel;
    });
    ShowFormAZRundung(*az, nullptr);
}

}  // namespace
}  // namespace vx::worktime::test
