#include "accounting/payments/EingabePruefungen.h"
#include "accounting/payments/forms/TDlgGebuehren.h"

#include "core/tools/Clock.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace p = vx::accounting::payments;

const QDate kStornoHeute(2025, 6, 30);

class TDlgGebuehrenTest : public ::testing::Test {
protected:
    vx::core::FixedClock clock{kStornoHeute};
    vx::test::ScriptedDialogs dialogs;
    TDlgGebuehren dlg;
};

// The payment type sets the mode: a direct debit and a card payment offer to stop collecting,
// each in its own words; any other payment does not.
TEST_F(TDlgGebuehrenTest, ThePaymentTypeDecidesWhatIsOffered) {
    struct Case {
        const char* art;
        QString titel;
        QString bankeinzug;  // empty: hidden
    };
    const Case cases[] = {
        {"BEZ", " Offene Posten - Bankeinzug stornieren", "Keinen weiteren Bankeinzug durchführen"},
        {"KK", " Offene Posten - Zahlungseingang stornieren",
         "Keine weitere Kreditkartenabbuchung durchführen"},
        {"UEB", " Offene Posten - Zahlungseingang stornieren", {}},
        {"", " Offene Posten - Zahlungseingang stornieren", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art);
        TDlgGebuehren d;
        EXPECT_EQ(d.Modus, -1);
        EXPECT_EQ(d.LabelGebuehren->text(), u"Rücklastschriftgebühren");
        d.SetModus(p::GebuehrenModus(QString::fromLatin1(c.art)));
        EXPECT_EQ(d.windowTitle(), c.titel);
        EXPECT_EQ(d.LabelGebuehren->text(), u"Gebühren");
        EXPECT_EQ(d.CheckBoxBankeinzug->isHidden(), c.bankeinzug.isEmpty());
        if (!c.bankeinzug.isEmpty()) {
            EXPECT_EQ(d.CheckBoxBankeinzug->text(), c.bankeinzug);
        }
        EXPECT_EQ(d.helpCode(), 85300);
    }
}

// A fee must be a number above 0 or nothing; the cancellation date of an exported payment must
// be given, be a date, and is asked about when it lies more than 90 days back.
TEST_F(TDlgGebuehrenTest, FeeAndDateAreChecked) {
    dlg.SetModus(1);
    for (const auto& [text, ok] : {std::pair{"0", false}, {"", true}, {"5,00", true}}) {
        dlg.EditGebuehren->setText(QString::fromLatin1(text));
        EXPECT_EQ(dlg.ButtonOK->isEnabled(), ok) << text;
    }
    dlg.EditDatum->clear();
    dialogs.expect(MessageKind::Error, "Geben Sie ein Datum ein!");
    EXPECT_FALSE(dlg.ButtonOKClick());
    dlg.EditDatum->setText(QStringLiteral("31.02.2025"));
    dialogs.expect(MessageKind::Error, "Ungültiges Datum!");
    EXPECT_FALSE(dlg.ButtonOKClick());
    dlg.EditDatum->setText(kStornoHeute.addDays(-90).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(dlg.ButtonOKClick());
    EXPECT_EQ(dlg.StornoDatum, kStornoHeute.addDays(-90));
    const QString frage = "Sind Sie sicher, dass das Datum \"31.03.2025\" stimmt?";
    dlg.EditDatum->setText(QStringLiteral("31.03.2025"));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    EXPECT_FALSE(dlg.ButtonOKClick());
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    EXPECT_TRUE(dlg.ButtonOKClick());
    dialogs.verifyAllUsed();

    // Without the accounting group nothing about the date is asked.
    TDlgGebuehren ohne;
    ohne.SetModus(0);
    ohne.HideFibuGroup();
    EXPECT_TRUE(ohne.ButtonOKClick());
    EXPECT_FALSE(ohne.StornoDatum.isValid());
}

}  // namespace
