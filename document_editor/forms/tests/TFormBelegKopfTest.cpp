#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFocusEvent>

namespace {

// The editor on an invoice of address 1000, with address 2000 to type in.
class TFormBelegKopfTest : public vx::test::BelegFixture {
protected:
    TFormBelegKopfTest() {
        dm->Mandant.LandIDa = QStringLiteral("D");
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000},
                                            {"MatchCode", "MUSTER"},
                                            {"Name1", "Muster GmbH"},
                                            {"Strasse", "Domstr. 1"},
                                            {"Plz", "50667"},
                                            {"Ort", "Köln"},
                                            {"LandIDa", "D"}});
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink})
            t->refresh();
        beleg();
        belege().cancel();
    }
    ~TFormBelegKopfTest() override { form.reset(); }

    TFormBeleg& show() {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        return *form;
    }
    static void focus(QWidget* w, QEvent::Type type) {
        QFocusEvent e(type);
        QApplication::sendEvent(w, &e);
    }
    QString text(const char* name) {
        auto* e = qobject_cast<vx::ui::DbEdit*>(form->control(QString::fromLatin1(name)));
        return e ? e->text() : QStringLiteral("<none>");
    }

    std::unique_ptr<TFormBeleg> form;
};

TEST_F(TFormBelegKopfTest, AnAddressNumberTypedIntoTheHeaderFillsTheAddressBlock) {
    TFormBeleg& ed = show();
    belege().edit();
    focus(ed.EditAdresseID, QEvent::FocusIn);
    ed.EditAdresseID->selectAll();
    vx::test::type(ed.EditAdresseID, QStringLiteral("2000"));
    focus(ed.EditAdresseID, QEvent::FocusOut);
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    EXPECT_EQ(f("MatchCode").asString(), QStringLiteral("MUSTER"));
    EXPECT_EQ(text("EditZeile2"), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(text("EditZeile4"), QStringLiteral("Domstr. 1"));
    EXPECT_EQ(text("EditZeile6"), QStringLiteral("50667 Köln"));
    EXPECT_TRUE(dialogs.transcript().empty());

    // Entering and leaving the field again takes nothing a second time.
    f("Zeile2").setValue(QStringLiteral("von Hand"));
    focus(ed.EditAdresseID, QEvent::FocusIn);
    focus(ed.EditAdresseID, QEvent::FocusOut);
    EXPECT_EQ(text("EditZeile2"), QStringLiteral("von Hand"));
    belege().cancel();
}

// The same with the focus really moving, as the user's Tab does: the entry text is taken in
// the form the exit compares, so an untouched field takes nothing.
TEST_F(TFormBelegKopfTest, TabbingThroughTheAddressNumberTakesOnlyAChangedNumber) {
    TFormBeleg& ed = show();
    QApplication::setActiveWindow(&ed);
    belege().edit();
    f("Zeile2").setValue(QStringLiteral("von Hand"));
    ed.EditAdresseID->setFocus();
    ASSERT_TRUE(ed.EditAdresseID->hasFocus());
    ed.EditMatchCode->setFocus();
    EXPECT_EQ(text("EditZeile2"), QStringLiteral("von Hand"));

    ed.EditAdresseID->setFocus();
    ed.EditAdresseID->selectAll();
    vx::test::type(ed.EditAdresseID, QStringLiteral("2000"));
    ed.EditMatchCode->setFocus();
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    EXPECT_EQ(text("EditZeile2"), QStringLiteral("Muster GmbH"));
    belege().cancel();
}

}  // namespace
