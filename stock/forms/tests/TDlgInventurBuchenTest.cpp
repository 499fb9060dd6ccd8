/*
 * Checks the dialog that asks for the booking date of a stocktaking and for what happens to
 * articles without a counted stock. The first tests call ButtonOKClick directly and script the
 * messages it raises; the last goes through InventurBuchenWaehlen with a scripted window. A fixed
 * clock supplies today's date, on which the limits for future and backdated bookings depend.
 */
#include "stock/forms/TDlgInventurBuchen.h"

#include "core/tools/Clock.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const QDate kHeute(2026, 3, 10);

class InventurBuchenDialog : public ::testing::Test {
protected:
    // Members are built in this order, so the fixed date and the scripted messages are already in
    // force when the dialog is constructed.
    vx::core::FixedClock clock{kHeute};
    vx::test::ScriptedDialogs dialogs;
    TDlgInventurBuchen dlg;
};

TEST_F(InventurBuchenDialog, RefusesAMissingOrFutureDateAndAMissingChoice) {
    EXPECT_EQ(dlg.windowTitle(), u" Inventur buchen");
    EXPECT_EQ(dlg.helpCode(), 86500);
    EXPECT_EQ(dlg.altbestand(), -1) << "no item is preselected";
    // No choice is made in any row, yet the first three report the date: it is checked before the
    // choice. 11.03. is one day ahead of the clock, while 10.03. is today and gets through to the
    // last check.
    const struct {
        const char* text;
        const char* fehler;
    } faelle[] = {
        {"", "Geben Sie ein Datum für die Buchung der Inventur ein!"},
        {"xy", "Geben Sie ein Datum für die Buchung der Inventur ein!"},
        {"11.03.2026", "Die Buchung darf nicht in der Zukunft liegen!"},
        {"10.03.2026",
         "Wählen Sie, was mit Artikel-Beständen passieren soll, bei denen kein Inventur-Bestand "
         "eingetragen ist!"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        dlg.EditInventurDatum->setText(QLatin1String(f.text));
        dialogs.expect(MessageKind::Error, QString::fromUtf8(f.fehler));
        EXPECT_FALSE(dlg.ButtonOKClick());
    }
    dialogs.verifyAllUsed();
}

TEST_F(InventurBuchenDialog, OnlyABookingMoreThanTwoDaysBackIsConfirmed) {
    dlg.RadioLoeschen->setChecked(true);
    // A date without a year is completed and written back in full. The 8th is two days before the
    // 10th, still within the limit, so no question comes.
    dlg.EditInventurDatum->setText(QStringLiteral("8.3."));
    EXPECT_TRUE(dlg.ButtonOKClick());
    EXPECT_EQ(dlg.EditInventurDatum->text(), u"08.03.2026");
    EXPECT_EQ(dlg.Datum, QDate(2026, 3, 8));
    // 10 - 7 = 3 days back, one more than is accepted silently; the question names that number.
    dlg.EditInventurDatum->setText(QStringLiteral("07.03.2026"));
    const QString frage =
        QStringLiteral("Sind Sie sicher, dass Sie die Buchung 3 Tage rückdatieren wollen?");
    dialogs.expect(MessageKind::Warning, frage, DialogResult::No);
    EXPECT_FALSE(dlg.ButtonOKClick());
    dialogs.expect(MessageKind::Warning, frage, DialogResult::Yes);
    EXPECT_TRUE(dlg.ButtonOKClick());
    dialogs.verifyAllUsed();
}

TEST(InventurBuchenWaehlen, HandsBackTheDateAndWhetherTheStocksAreDeleted) {
    vx::core::FixedClock clock(kHeute);
    vx::test::ScriptedWindows windows;
    for (const bool loeschen : {false, true}) {
        windows.onModal(QStringLiteral("TDlgInventurBuchen"), [loeschen](vx::ui::Form& f) {
            auto& d = static_cast<TDlgInventurBuchen&>(f);
            EXPECT_EQ(d.EditInventurDatum->text(), u"10.03.2026");
            (loeschen ? d.RadioLoeschen : d.RadioUebernehmen)->setChecked(true);
            d.ButtonOK->click();
            return d.modalResult();
        });
        const auto w = InventurBuchenWaehlen(kHeute);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->first, kHeute);
        // The second value is true for RadioLoeschen and false for RadioUebernehmen.
        EXPECT_EQ(w->second, loeschen);
    }
    windows.onModal(QStringLiteral("TDlgInventurBuchen"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    EXPECT_FALSE(InventurBuchenWaehlen(kHeute));
}

}  // namespace
