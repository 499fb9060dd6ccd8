/*
 * Checks the rules behind the header controls of the invoice editor: currency, language, gross
 * prices, collecting delivery notes and the F6 price conversion. The fixture stores a delivery
 * note and an invoice, opens the editor and puts the invoice in edit; a test then queues the
 * dialog answers, works a control and compares fields, positions and controls. Pickers are
 * registered in the shared window catalogue, which is emptied after each test.
 */
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The editor on an invoice of customer 1000 with one position of A1 at 10.00, and a delivery
// note of the customer released for a collective invoice.
class TFormBelegKopfRegelnTest : public vx::test::UebernahmeFixture {
protected:
    TFormBelegKopfRegelnTest() {
        lieferschein = dokument(3, 6, {{"A2", 3, 2.0}});
        // The invoice is created last and is the document the editor works on. Both numbers are
        // kept, as the tests read the stored records back by them.
        rechnung = dokument(4, 1, {{"A1", 1, 10.0}});
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        belege().edit();
    }
    ~TFormBelegKopfRegelnTest() override {
        // A test may end with the document in edit or not, so the cancel depends on the state.
        // Clearing the catalogue drops pickers that refer to locals of a finished test.
        if (vx::documents::bearbeitet(belege()))
            belege().cancel();
        form.reset();
        vx::ui::catalogue().clear();
    }
    // A missing control or one of another class gives null after a failure that names it, so
    // callers that go on using the pointer assert it first or rely on the name being right.
    template <class W>
    W* control(const char* name) {
        W* w = qobject_cast<W*>(form->control(QString::fromLatin1(name)));
        EXPECT_TRUE(w) << name;
        return w;
    }

    std::unique_ptr<TFormBeleg> form;
    int lieferschein = 0, rechnung = 0;
};

TEST_F(TFormBelegKopfRegelnTest, TheCurrencyAndLanguageButtonsTakeTheChoice) {
    vx::ui::Catalogue& c = vx::ui::catalogue();
    QStringList geoeffnet;
    c.addPicker(QStringLiteral("WaehrungWaehlen"), [&geoeffnet](const vx::ui::PickRequest&) {
        geoeffnet << QStringLiteral("Waehrung");
        return std::optional<QString>(QStringLiteral("CHF"));
    });
    // This picker serves several lists and is told which by "art"; the language button must ask
    // for "3".
    c.addPicker(QStringLiteral("EingabeListeWaehlen"), [&geoeffnet](const vx::ui::PickRequest& r) {
        geoeffnet << r.args.value(QStringLiteral("art")).toString();
        return std::optional<QString>(QStringLiteral("E"));
    });
    // No concerns the positions only: the document still changes to CHF.
    dialogs.expect(MessageKind::Confirmation,
                   "Sie haben die Beleg-Währung von EUR nach CHF geändert.\nSollen die Positionen "
                   "umgerechnet werden?",
                   DialogResult::No);
    control<QPushButton>("ButtonWaehrungen")->click();
    control<QPushButton>("ButtonSprache")->click();
    EXPECT_EQ(geoeffnet, (QStringList{"Waehrung", "3"}));
    EXPECT_EQ(f("WaehrungIDa").asString(), QStringLiteral("CHF"));
    EXPECT_EQ(f("SpracheIDa").asString(), QStringLiteral("E"));
    dialogs.verifyAllUsed();
}

TEST_F(TFormBelegKopfRegelnTest, TheGrossSwitchAsksAndCancelPutsTheBoxBack) {
    auto* box = control<QCheckBox>("CheckBoxBruttopreise");
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    dialogs.expect(MessageKind::Confirmation, "Preise der Positionen umrechnen?",
                   DialogResult::Cancel);
    // The click has already ticked the box when the question comes, so Cancel must untick it as
    // well as leave the field alone.
    box->click();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(f("Bruttopreise").asBoolean());
    EXPECT_FALSE(control<QCheckBox>("CheckBoxMwStfrei")->isEnabled())
        << "VAT-free needs gross prices";

    dialogs.expect(MessageKind::Confirmation, "Preise der Positionen umrechnen?",
                   DialogResult::Yes);
    box->click();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(f("Bruttopreise").asBoolean());
    vx::db::Table& p = form->kontext().TBelegPositionen;
    p.refresh();
    p.first();
    // With 19 % VAT the net 10.00 becomes 10.00 * 1.19 = 11.90.
    EXPECT_NEAR(p.fieldByName(QStringLiteral("EinzelPreis")).asFloat(), 11.90, 1e-9);
    EXPECT_TRUE(control<QCheckBox>("CheckBoxMwStfrei")->isEnabled());
}

TEST_F(TFormBelegKopfRegelnTest, TheDeliveryNotesButtonCollectsIntoTheInvoice) {
    auto* knopf = control<QPushButton>("ButtonLieferscheine");
    ASSERT_TRUE(knopf);
    EXPECT_TRUE(form->isShown(knopf)) << "an invoice shows it";
    dialogs.expect(MessageKind::Confirmation,
                   "Positionen aus Lieferscheinen des Status \"Sammelrechnung erlaubt\" dieses "
                   "Kunden übernehmen.",
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "1 Position aus 1 Lieferschein übernommen.");
    knopf->click();
    dialogs.verifyAllUsed();
    // The collected position is appended as number 2 behind the existing one, and the delivery
    // note's status changes with it.
    EXPECT_EQ(positionen(4, rechnung, {"ID", "ArtikelIDa"}), (QStringList{"1|A1", "2|A2"}));
    EXPECT_EQ(kopf(3, lieferschein, "Status").toInt(), 13);
}

// F6 in the unit price of an editable position turns the net price into the gross one once
// the user agrees.
TEST_F(TFormBelegKopfRegelnTest, F6InTheUnitPriceInvertsIt) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    form->EditEinzelPreis->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->EditEinzelPreis);
    const double vorher = form->kontext().TBelegPositionen.fieldByName("EinzelPreis").asFloat();
    // No comes first and must leave the price alone, so Yes starts from the same 10.00. 10.00 /
    // 1.19 is 8.403, kept as 8.40 to two places.
    for (const auto& [antwort, preis] :
         {std::pair{DialogResult::No, vorher}, std::pair{DialogResult::Yes, 8.40}}) {
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Preis Brutto/Netto umrechnen?"),
                       antwort);
        // The key goes straight to the form's preview handler, which goes by the focused field,
        // hence the focus check above. It reports the key as handled after No as well as after
        // Yes.
        QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
        EXPECT_TRUE(form->previewKeyDown(f6));
        dialogs.verifyAllUsed();
        EXPECT_NEAR(form->kontext().TBelegPositionen.fieldByName("EinzelPreis").asFloat(), preis,
                    1e-9);
    }
}

}  // namespace
