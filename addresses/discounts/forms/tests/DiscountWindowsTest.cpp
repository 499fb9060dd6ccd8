/*
 * Drives the discount page and the entry window as a user would, on real tables with scripted
 * windows and messages. A click on the page opens the window modally, so the script for it is
 * registered beforehand with onModal; the script fills in the window and saves, and the test then
 * checks the stored record. The fixture wires rules, check, editor and page together, and its
 * destructor takes them apart in the opposite order.
 */
#include "addresses/discounts/DiscountRules.h"
#include "addresses/discounts/forms/DiscountPage.h"
#include "addresses/discounts/forms/DiscountRegistration.h"
#include "addresses/discounts/forms/TFormRabattErfassen.h"
#include "addresses/forms/TFormAdresse.h"
#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Discounts on, the editor with its "Rabatte" page on a saved address; article K1 at 100.
class DiscountWindowsTest : public vx::test::AddressFixture {
protected:
    // The rules are installed before the page is attached, because the page works with them. The
    // address is saved before the editor is created, and the page gets plain pointers to rules and
    // check, which the fixture owns.
    DiscountWindowsTest() : AddressFixture("Rabatte=1") {
        rules = std::make_unique<vx::addresses::DiscountRules>(*dm);
        rules->install();
        check = std::make_unique<vx::addresses::AdressInfoPruefung>(*dm);
        vx::test::addPlain(*dm->TArtikel,
                           {{"IDa", "K1"}, {"Bezeichnung", "Kugellager"}, {"VKNetto", 100.0}});
        vx::test::addPlain(*dm->TWarengruppen, {{"IDa", "G1"}, {"Bezeichnung", "Schrauben"}});
        adresse = saveAddress();
        editor = std::make_unique<TFormAdresse>();
        page = vx::addresses::attachDiscountPage(*editor, rules.get(), check.get());
        editor->show();
        // The "Rabatte" tab must be the active one: the list's texts are worked out only while it
        // is, as the first test shows.
        editor->PageControl->setActivePage(TFormAdresse::TabSheetRabatte);
    }
    ~DiscountWindowsTest() override {
        // The page goes first, while the rules and the check it was given still exist. The data
        // module belongs to the base fixture and outlives this body.
        vx::addresses::detachDiscountPage();
        editor.reset();
        check.reset();
        rules.reset();
    }
    vx::db::Table& rabatte() { return *dm->TRabatte; }
    vx::db::Field& r(const char* n) { return rabatte().fieldByName(QLatin1String(n)); }

    std::unique_ptr<vx::addresses::DiscountRules> rules;
    std::unique_ptr<vx::addresses::AdressInfoPruefung> check;
    std::unique_ptr<TFormAdresse> editor;
    vx::addresses::DiscountPage* page = nullptr;
    vx::test::ScriptedWindows windows;
    int adresse = 0;
};

TEST_F(DiscountWindowsTest, NewGroupDiscountFromTheEditorPage) {
    // Has to be registered before the click further down, which does not return until the window
    // is closed.
    windows.onModal(QStringLiteral("TFormRabattErfassen"), [this](vx::ui::Form& f) {
        auto& w = static_cast<TFormRabattErfassen&>(f);
        EXPECT_TRUE(w.PageControl1->isTabVisible(TFormRabattErfassen::TabSheetWarengruppe));
        EXPECT_TRUE(w.PageControl1->isTabVisible(TFormRabattErfassen::TabSheetArtikel));
        EXPECT_EQ(w.PageControl1->currentIndex(), int(TFormRabattErfassen::TabSheetWarengruppe));
        // Sets the field directly instead of using the combo box, while the discount is typed into
        // its edit and so also tests the flush on saving.
        r("WarengruppeIDa").setValue(QStringLiteral("G1"));
        vx::test::type(w.EditRabattW, QStringLiteral("5"));
        w.ButtonSpeichern->click();
        return DialogResult::Ok;
    });
    page->SpeedButtonNeuerRabatt->click();
    ASSERT_EQ(rabatte().recordCount(), 1);
    rabatte().first();
    // Kind 0 is the first discount on a group; the address had none for G1 before.
    EXPECT_EQ(r("RabattArt").asInteger(), 0);
    EXPECT_DOUBLE_EQ(r("Rabatt").asFloat(), 5);
    EXPECT_EQ(r("RabattArtundNummer").asString(), QStringLiteral("Warengruppe G1: Schrauben"));
    EXPECT_EQ(r("AdressID").asInteger(), adresse);

    // Away from the page the list's texts are not worked out.
    editor->PageControl->setActivePage(TFormAdresse::TabSheetCom);
    EXPECT_FALSE(rules->calcAttached());
    editor->PageControl->setActivePage(TFormAdresse::TabSheetRabatte);
    EXPECT_TRUE(rules->calcAttached());
}

TEST_F(DiscountWindowsTest, SpecialPriceTypedTwice) {
    windows.onModal(QStringLiteral("TFormRabattErfassen"), [this](vx::ui::Form& f) {
        auto& w = static_cast<TFormRabattErfassen&>(f);
        w.setPage(TFormRabattErfassen::TabSheetArtikel);
        r("ArtikelIDa").setValue(QStringLiteral("K1"));
        // Setting the number in the record does not move TArtikel. The picker's handler would do
        // that, so the test does it before asking for the prices.
        EXPECT_TRUE(dm->TArtikel->locate(QStringLiteral("IDa"), {QStringLiteral("K1")}));
        w.ShowArticlePrices();
        // The form puts a space in front of the price, hence the leading blank.
        EXPECT_EQ(w.StaticTextKundenVK->text(),
                  QStringLiteral(" 100,00 ") + dm->Mandant.WaehrungIDa);
        EXPECT_EQ(w.StaticTextPreisstaffel->text(), QStringLiteral(" Grundpreis"));
        EXPECT_FALSE(w.LabelNeu->isVisible());
        w.EditSonderPreis->setText(QStringLiteral("80"));
        vx::test::press(w.EditSonderPreis, Qt::Key_Return);
        EXPECT_EQ(w.EditSonderPreis->text(), QStringLiteral("80,00 ") + dm->Mandant.WaehrungIDa);
        // The second Enter reads back the formatted text of the first, "80,00" with the currency.
        // It must give the same price and leave the discount at 20 instead of applying it again.
        vx::test::press(w.EditSonderPreis, Qt::Key_Return);
        EXPECT_EQ(w.EditSonderPreis->text(), QStringLiteral("80,00 ") + dm->Mandant.WaehrungIDa);
        EXPECT_DOUBLE_EQ(r("Rabatt").asFloat(), 20);
        EXPECT_TRUE(r("Preis").isNull());
        w.ButtonSpeichern->click();
        return DialogResult::Ok;
    });
    page->SpeedButtonNeuerRabatt->click();
    ASSERT_EQ(rabatte().recordCount(), 1);
    rabatte().first();
    // Saved from the article tab, so the kind is 1. The calculated price is 100 less 20 percent,
    // which is 80.
    EXPECT_EQ(r("RabattArt").asInteger(), 1);
    EXPECT_DOUBLE_EQ(r("PreisBerechnet").asFloat(), 80);
}

TEST_F(DiscountWindowsTest, RefusedBeforeTheWindowOpens) {
    // A note for discounts answered with "Abbrechen".
    struct Cancel final : vx::addresses::InfoViewer {
        vx::addresses::InfoShown show() override { return {true, false}; }
    };
    // The viewer stands in for the note window, so no real window waits for an answer.
    check->setViewer([](const QString&) { return std::make_unique<Cancel>(); });
    vx::test::addPlain(*dm->TAdresseInfos, {{"AdresseID", adresse},
                                            {"Erledigt", 0},
                                            {"Datum", QDate(2026, 1, 2)},
                                            {"Bezeichnung", "Achtung"},
                                            {"Option1", 8}});
    page->SpeedButtonNeuerRabatt->click();
    // The refusal comes before a record is appended: the table is still in Browse and the entry
    // window was not shown.
    EXPECT_EQ(rabatte().state(), vx::db::State::Browse);
    EXPECT_TRUE(windows.shown().isEmpty());

    // With the address itself in edit, the page refuses with this message. No question about
    // deleting is scripted, as it must not get that far.
    adressen().edit();
    dialogs.expect(MessageKind::Error, QStringLiteral("Speichern Sie zuerst die Adresse!"));
    page->SpeedButtonRabattLoeschenClick();
    adressen().cancel();
}

}  // namespace
