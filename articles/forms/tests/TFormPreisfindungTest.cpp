/*
 * These tests drive the pricing scheme form through its named child widgets and check the outcome
 * in the TPreisfindung table, in the drop-down texts and in what is visible. The fixture installs
 * the scheme rules and then adds record S1, and each test shows the form before it moves the table
 * to S1. Changes run between edit() and cancel(), so nothing a test enters is posted.
 */
#include "articles/forms/TFormPreisfindung.h"
#include "articles/pricing/SchemeRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/client/ClientFixture.h"

#include <QComboBox>
#include <QCoreApplication>

using vx::ui::MessageKind;

namespace {

class TFormPreisfindungTest : public vx::test::ClientFixture {
protected:
    TFormPreisfindungTest() : rules(*dm) {
        rules.install();
        add(t(), {{"IDa", "S1"}, {"Bezeichnung", "Schema"}, {"Code2", 1}, {"Basis2", 4}});
    }
    // Runs the pending deleteLater() calls now, because this body executes before the rules member
    // and the base fixture with its data module are destroyed.
    ~TFormPreisfindungTest() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    vx::db::Table& t() { return *dm->TPreisfindung; }
    template <class W>
    W* child(QWidget& form, const char* name) {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    vx::articles::SchemeRules rules;
};

TEST_F(TFormPreisfindungTest, ChangingACodeShowsItsQuantityAndTheNetBasisTexts) {
    TFormPreisfindung form;
    form.show();
    ASSERT_TRUE(t().findKey({QStringLiteral("S1")}));
    QComboBox* code = child<QComboBox>(form, "Code2");
    QComboBox* basis = child<QComboBox>(form, "Basis2");
    QWidget* menge = child<QWidget>(form, "EditMenge2");
    EXPECT_EQ(code->currentText(), QStringLiteral("Brutto"));
    EXPECT_FALSE(menge->isVisible());
    EXPECT_EQ(basis->currentText(), QStringLiteral("Brutto VK"));

    // The edit must be open first; without it the drop-down returns to the stored value.
    t().edit();
    code->setCurrentIndex(3);
    EXPECT_EQ(t().fieldByName(QStringLiteral("Code2")).asInteger(), 3);
    EXPECT_TRUE(menge->isVisible());
    // The stored basis number stays and reads in the net list now.
    EXPECT_EQ(t().fieldByName(QStringLiteral("Basis2")).asInteger(), 4);
    // The text depends on both numbers: basis 4 reads "Brutto VK" under code 1 and "Brutto VK
    // exkl. MwSt" under code 3.
    EXPECT_EQ(basis->currentText(), QStringLiteral("Brutto VK exkl. MwSt"));
    t().cancel();
}

TEST_F(TFormPreisfindungTest, ADropDownSnapsBackOutsideAnEdit) {
    TFormPreisfindung form;
    form.show();
    ASSERT_TRUE(t().findKey({QStringLiteral("S1")}));
    QComboBox* code = child<QComboBox>(form, "Code2");
    // No edit() came before, so index 4 is dropped and the box shows the stored 1 again.
    code->setCurrentIndex(4);
    EXPECT_EQ(code->currentIndex(), 1);
    EXPECT_EQ(t().fieldByName(QStringLiteral("Code2")).asInteger(), 1);
}

TEST_F(TFormPreisfindungTest, FixedPricesOnlyHideTheFactor) {
    TFormPreisfindung form;
    form.show();
    ASSERT_TRUE(t().findKey({QStringLiteral("S1")}));
    t().edit();
    // Basis 4 keeps the amount visible without the factor, while basis 0 below hides the amount as
    // well.
    child<QComboBox>(form, "BasisNetto")->setCurrentIndex(4);
    EXPECT_FALSE(child<QWidget>(form, "EditFaktorNetto")->isVisible());
    EXPECT_TRUE(child<QWidget>(form, "EditBetragNetto")->isVisible());
    child<QComboBox>(form, "BasisNetto")->setCurrentIndex(0);
    EXPECT_FALSE(child<QWidget>(form, "EditBetragNetto")->isVisible());
    t().cancel();
}

TEST_F(TFormPreisfindungTest, BothBasesThreeAreRefused) {
    TFormPreisfindung form;
    form.show();
    ASSERT_TRUE(t().findKey({QStringLiteral("S1")}));
    t().edit();
    child<QComboBox>(form, "BasisNetto")->setCurrentIndex(3);
    child<QComboBox>(form, "BasisBrutto")->setCurrentIndex(3);
    // The message appears during post(), so it has to be expected beforehand.
    dialogs.expect(MessageKind::Error,
                   "Netto VK und Brutto VK können nicht gegenseitig als Basis verwendet werden!");
    EXPECT_THROW(t().post(), vx::db::Aborted);
    // The refused post leaves the record in its edit, which cancel() then ends.
    EXPECT_EQ(t().state(), vx::db::State::Edit);
    t().cancel();
}

}  // namespace
