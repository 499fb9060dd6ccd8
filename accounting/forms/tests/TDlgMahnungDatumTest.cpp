/*
 * Checks the mode dialog mostly without a modal run: a test calls SetMode, puts text into the
 * edit, calls ButtonDruckenClick directly and compares the return value with the stored one.
 * Expected message boxes and their answers are queued before the click that raises them. A fixed
 * clock pins today, so the 30-day limit gives the same result on each run. The last test goes
 * through MahnungDatumWaehlen with a scripted modal window instead.
 */
#include "accounting/forms/TDlgMahnungDatum.h"

#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const QDate kHeute(2026, 6, 15);

class MahnungDatumTest : public ::testing::Test {
protected:
    // Gives the edit text for a day before kHeute: 0 is 15.06.2026 and 30 is 16.05.2026.
    QString datum(int tageZurueck) const {
        return kHeute.addDays(-tageZurueck).toString(QStringLiteral("dd.MM.yyyy"));
    }

    // Members are built in this order and destroyed in reverse, so the clock and the scripted
    // dialogs exist for the whole life of dlg.
    vx::core::FixedClock clock{kHeute};
    vx::test::ScriptedDialogs dialogs;
    TDlgMahnungDatum dlg;
};

TEST_F(MahnungDatumTest, TheAgreementDateModeNamesItsDateAndItsPriceBox) {
    dlg.SetMode(40);
    EXPECT_EQ(dlg.windowTitle(), u" Rabatt Vereinbarungsdatum setzen ...");
    EXPECT_EQ(dlg.LabelDatum->text(), u"Neues Vereinbarungsdatum");
    EXPECT_EQ(dlg.CheckBoxAsk->text(), u"aktuellen VK errechnen");
    // isHidden is asked rather than isVisible, because a child of a window that was not shown is
    // not visible even when its mode shows it.
    EXPECT_FALSE(dlg.CheckBoxAsk->isHidden());
    EXPECT_TRUE(dlg.DatumPruefen);
    EXPECT_EQ(dlg.helpCode(), 87800);
    dlg.EditDatum->setText(datum(0));
    EXPECT_TRUE(dlg.ButtonDruckenClick());
    EXPECT_EQ(dlg.Datum, kHeute);
    // A mode outside the table keeps caption and label.
    dlg.SetMode(33);
    EXPECT_EQ(dlg.windowTitle(), u" Rabatt Vereinbarungsdatum setzen ...");
    EXPECT_EQ(dlg.mode(), 33);
}

// The payments export offers older years, unchecked, to the first employee only.
TEST_F(MahnungDatumTest, ThePaymentsExportOffersOlderYearsToTheFirstEmployeeOnly) {
    // A reference to the global itself, so assigning to it changes the user that SetMode sees. The
    // old value is put back at the end for the tests that follow.
    int& mitarbeiter = vx::core::toolsGlobals().CurrentUserID;
    const int vorher = mitarbeiter;
    for (const auto& [id, sichtbar] : {std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(id);
        mitarbeiter = id;
        // A new dialog for each user keeps the box state of one pass out of the next.
        TDlgMahnungDatum d;
        d.SetMode(11);
        EXPECT_EQ(d.windowTitle(), u" Zahlungseingänge und -buchungen exportieren");
        EXPECT_EQ(d.CheckBoxAsk->text(), u"Vorhergehende Jahre mit exportieren");
        EXPECT_EQ(!d.CheckBoxAsk->isHidden(), sichtbar);
        EXPECT_FALSE(d.CheckBoxAsk->isChecked());
    }
    mitarbeiter = vorher;
}

TEST_F(MahnungDatumTest, AnEmptyOrWrongDateIsRefused) {
    dlg.SetMode(40);
    // An empty text, a day the calendar lacks and plain letters end in the same refusal, since
    // each leaves Datum invalid.
    for (const char* text : {"", "31.02.", "abc"}) {
        SCOPED_TRACE(text);
        dlg.EditDatum->setText(QLatin1String(text));
        dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie ein Datum ein!"));
        EXPECT_FALSE(dlg.ButtonDruckenClick());
        EXPECT_TRUE(dlg.EditDatum->text().isEmpty()) << "a text that is no date is emptied";
    }
    dialogs.verifyAllUsed();
}

TEST_F(MahnungDatumTest, ADateThirtyDaysBackIsConfirmedOnlyWhereTheModeChecksIt) {
    // Days 29 and 30 sit on either side of the limit. Modes 7 and 13 have the check switched off
    // in the table, so even 45 days back raises no question.
    const struct {
        int mode, tage;
        bool frage;
    } faelle[] = {{40, 29, false}, {40, 30, true}, {2, 45, true}, {7, 45, false}, {13, 45, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.mode << " / " << f.tage);
        dlg.SetMode(f.mode);
        dlg.EditDatum->setText(datum(f.tage));
        if (f.frage) {
            const QString frage = QStringLiteral("Sind Sie sicher, dass das Datum \"") +
                                  datum(f.tage) + QStringLiteral("\" stimmt?");
            // After No the dialog keeps no memory of the answer, so the next click asks again and
            // needs its own queued Yes.
            dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
            EXPECT_FALSE(dlg.ButtonDruckenClick());
            dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
        }
        EXPECT_TRUE(dlg.ButtonDruckenClick());
        EXPECT_EQ(dlg.Datum, kHeute.addDays(-f.tage));
        dialogs.verifyAllUsed();
    }
}

TEST_F(MahnungDatumTest, PlusAndMinusMoveTheDateByADay) {
    dlg.SetMode(40);
    dlg.EditDatum->setText(datum(0));
    // One day forward, one forward, one back and one forward make plus two, which is 17.06.2026.
    // The comparison also shows that none of the keys was typed into the text.
    vx::test::type(dlg.EditDatum, QStringLiteral("++-+"));
    EXPECT_EQ(dlg.EditDatum->text(), kHeute.addDays(2).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(dlg.ButtonDruckenClick());
    EXPECT_EQ(dlg.Datum, kHeute.addDays(2));
}

TEST_F(MahnungDatumTest, TheLotNumberModeRefusesNumbersBelowOne) {
    dlg.SetMode(50);
    EXPECT_EQ(dlg.windowTitle(), u" Artikel-Los suchen ...");
    EXPECT_TRUE(dlg.CheckBoxAsk->isHidden());
    dlg.EditDatum->setText(QStringLiteral("0"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Nummer ungültig!"));
    EXPECT_FALSE(dlg.ButtonDruckenClick());
    dlg.EditDatum->setText(QStringLiteral("x1"));
    // The unreadable text leaves Nummer at the 0 read just before, so the integer message is
    // followed by the range message.
    dialogs.expect(MessageKind::Error, QStringLiteral("\"x1\" ist kein gültiger Integerwert"))
        .expect(MessageKind::Error, QStringLiteral("Nummer ungültig!"));
    EXPECT_FALSE(dlg.ButtonDruckenClick());
    dlg.EditDatum->setText(QStringLiteral(" 42"));
    EXPECT_TRUE(dlg.ButtonDruckenClick());
    EXPECT_EQ(dlg.Nummer, 42);
    dialogs.verifyAllUsed();
}

TEST(MahnungDatumWaehlen, HandsBackTheDateAndTheBoxOnlyAfterOk) {
    vx::test::ScriptedWindows windows;
    const QDate vorgabe(2026, 6, 1);
    windows.onModal(QStringLiteral("TDlgMahnungDatum"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgMahnungDatum&>(f);
        EXPECT_EQ(d.EditDatum->text(), u"01.06.2026");
        d.CheckBoxAsk->setChecked(false);
        // setText sends no editingFinished, so the new date reaches Datum only because the click
        // parses the edit again.
        d.EditDatum->setText(QStringLiteral("03.06.2026"));
        d.ButtonDrucken->click();
        // Passes on what the click decided, so the wrapper sees OK only if the checks let the date
        // through.
        return d.modalResult();
    });
    // Today is set to the preset date, so 03.06.2026 lies ahead and no confirmation is raised;
    // none is scripted here.
    vx::core::FixedClock clock(vorgabe);
    const auto w = MahnungDatumWaehlen(40, vorgabe);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->first, QDate(2026, 6, 3));
    EXPECT_FALSE(w->second);
    windows.onModal(QStringLiteral("TDlgMahnungDatum"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    EXPECT_FALSE(MahnungDatumWaehlen(40, vorgabe));
}

}  // namespace
