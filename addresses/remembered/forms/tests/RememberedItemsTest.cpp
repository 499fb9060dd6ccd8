/*
 * Drives the items of the address list through their actions and checks what the user would see
 * and what gets stored. The first fixture attaches the items to a window over two saved addresses,
 * and its tests trigger actions and script the expected messages. The second registers the command
 * in the shared catalogue instead, so that a window's own action leads through the catalogue to
 * the items and on to a replaced period dialog. Both read the outcome back from the address and
 * contact-person tables.
 */
#include "addresses/ContactPersonRules.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/remembered/RememberedAddress.h"
#include "addresses/remembered/forms/RememberedItems.h"
#include "addresses/remembered/forms/RememberedRegistration.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"
#include "shell/search/ScanResult.h"

#include <gtest/gtest.h>
#include <QAction>

namespace {

using vx::ui::MessageKind;

// The address list with its remembered-address items over two addresses.
class RememberedItemsTest : public vx::test::AddressFixture {
protected:
    // The contact-person rules are installed before the addresses are saved and the window is
    // built, so both run with the rules in place.
    RememberedItemsTest() {
        if (!dm->TAnsprechpartner->isOpen())
            dm->TAnsprechpartner->open();
        contacts = std::make_unique<vx::addresses::ContactPersonRules>(*dm);
        contacts->install();
        a = saveAddress({{"Name1", "Berger"}, {"Ort", "Köln"}});
        b = saveAddress({{"Name1", "Huber"}, {"Ort", "Bonn"}});
        form = std::make_unique<TFormAdressen>();
        items = vx::addresses::attachRememberedItems(*form);
    }
    // The window goes first and takes the items along as its child; the rules they work with go
    // after it.
    ~RememberedItemsTest() override {
        form.reset();
        contacts.reset();
    }
    // ASSERT_TRUE needs a void function, and a failure leaves only this helper: the test itself
    // goes on from wherever the table stands.
    void standOn(int id) { ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {id})); }

    std::unique_ptr<vx::addresses::ContactPersonRules> contacts;
    std::unique_ptr<TFormAdressen> form;
    vx::addresses::RememberedItems* items = nullptr;
    int a = 0, b = 0;
};

TEST_F(RememberedItemsTest, RememberThenStoreAtTheRememberedAddress) {
    // The fixture has attached the items already, so a second call has to hand back the same
    // object.
    EXPECT_EQ(vx::addresses::attachRememberedItems(*form), items);
    EXPECT_FALSE(items->ChangeAdresse->isEnabled());
    EXPECT_FALSE(items->BeiGemerktAns->isEnabled());
    EXPECT_EQ(items->ChangeAdresse->text(), QStringLiteral("Wechseln zu:"));
    standOn(a);
    items->MerkeAdresse->trigger();
    EXPECT_EQ(items->ChangeAdresse->text(), QStringLiteral("Wechseln zu: \"Berger, Köln\""));
    EXPECT_EQ(items->AnsZuAdresseVerlegen->text(), QStringLiteral("Verlegen zu: \"Berger, Köln\""));
    EXPECT_TRUE(items->BeiGemerktAns->isEnabled());
    // Remembering also reaches the shell's own remembered record, with kind 10 and the number of
    // the address.
    EXPECT_EQ(vx::shell::rememberedRecord().Kind, 10);
    EXPECT_EQ(vx::shell::rememberedRecord().Number, a);

    // The current address B becomes a person of the remembered A, so the new row is counted under
    // A's number.
    standOn(b);
    dialogs.expect(MessageKind::Information, QStringLiteral("Ansprechpartner \"Huber\" angelegt."));
    items->BeiGemerktAns->trigger();
    EXPECT_EQ(rowsOf(*dm->TAnsprechpartner, "AdresseID", a), 1);
    items->ChangeAdresse->trigger();
    EXPECT_EQ(f("ID").asInteger(), a);
}

TEST_F(RememberedItemsTest, ReadOnlyEmployeeCannotStore) {
    // The login precedes the remembering, so the enabled states are worked out for the read-only
    // employee. Switching only moves the list and stays possible; both ways of storing do not.
    login(1, true, true);
    standOn(a);
    items->MerkeAdresse->trigger();
    EXPECT_TRUE(items->ChangeAdresse->isEnabled());
    EXPECT_FALSE(items->BeiGemerktAns->isEnabled());
    EXPECT_FALSE(items->GemerktHierAns->isEnabled());
}

// The change of representatives, shown with every module: every address of the old number gets
// the new one; the numbers come from the period dialog.
class RememberedRepresentativesTest : public vx::test::AddressFixture {
protected:
    RememberedRepresentativesTest() {
        vx::addresses::registerRememberedCommands(vx::ui::catalogue());
    }
    // The catalogue is shared beyond this fixture, so the command is taken out again.
    ~RememberedRepresentativesTest() override {
        vx::ui::catalogue().removeCommand(QStringLiteral("VertreterZuweisungndern1"));
    }
};

TEST_F(RememberedRepresentativesTest, TheNumbersOfThePeriodDialogMoveTheAddresses) {
    const int a = saveAddress({{"Name1", "Berger"}, {"MitarbeiterID", 5}});
    const int b = saveAddress({{"Name1", "Huber"}, {"MitarbeiterID", 6}});
    // Attaching twice to one window is harmless, which lets the test call this repeatedly. The
    // result is null when the window has no action of that name.
    const auto item = [](TFormAdressen& form) {
        vx::addresses::attachRememberedItems(form);
        return form.findChild<QAction*>(QStringLiteral("VertreterZuweisungndern1"));
    };
    {
        TFormAdressen form;
        ASSERT_TRUE(item(form));
        EXPECT_FALSE(item(form)->isVisible());
    }
    // The switch is set before the second window is built; the first one, built without it, has
    // the action but hides it.
    setSystemSwitches("AllIn=1\n");
    TFormAdressen form;
    QAction* aendern = item(form);
    ASSERT_TRUE(aendern);
    EXPECT_TRUE(aendern->isVisible());
    QList<int> modes;
    // Stands in for the dialog: it notes the requested mode and answers with 5 as the old and 9 as
    // the new number.
    vx::ui::setPeriodDialog([&](const vx::ui::PeriodRequest& r) {
        modes << r.mode;
        vx::ui::Period p;
        p.firstNumbers = QStringLiteral("5");
        p.secondNumbers = QStringLiteral("9");
        return std::optional<vx::ui::Period>(p);
    });
    aendern->trigger();
    // The replacement refers to the local list of modes, so it must be gone before the test
    // returns.
    vx::ui::setPeriodDialog(nullptr);
    EXPECT_EQ(modes, QList<int>{2});
    const auto vertreter = [this](int id) {
        return adressen()
            .lookup(QStringLiteral("ID"), {id}, QStringLiteral("MitarbeiterID"))
            .value(0)
            .toInt();
    };
    // A had the old number 5 and moves to 9; B had 6 and keeps it.
    EXPECT_EQ(vertreter(a), 9);
    EXPECT_EQ(vertreter(b), 6);
}

}  // namespace
