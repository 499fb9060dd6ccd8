/*
 * Checks the rules installed on TPreisfindung: the defaults of a new scheme, the refusal of a
 * mutual net and gross basis, the duplicate key and the factor texts. neu() starts a row, the
 * tests fill it, and a refusal shows in the expected box, the table's state or the focus counter.
 */
#include "articles/pricing/SchemeRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using vx::ui::MessageKind;

namespace {

class SchemeRulesTest : public vx::test::ClientFixture {
protected:
    SchemeRulesTest() : rules(*dm, [this] { ++focus; }) { rules.install(); }

    vx::db::Table& t() { return *dm->TPreisfindung; }
    vx::db::Field& f(const char* name) { return t().fieldByName(QString::fromLatin1(name)); }
    void neu(const char* ida) {
        t().append();
        f("IDa").setValue(QString::fromLatin1(ida));
        f("Bezeichnung").setValue(QStringLiteral("Schema"));
    }
    // Swallows the abort so that a test can look at the table after a refusal. Where a post must
    // succeed the tests call t().post() directly, so an abort there fails them.
    void post() {
        try {
            t().post();
        } catch (const vx::db::Aborted&) {
            // refused after its box
        }
    }

    vx::articles::SchemeRules rules;
    int focus = 0;
};

TEST_F(SchemeRulesTest, ANewSchemeChangesNothing) {
    neu("S1");
    EXPECT_FALSE(f("Checked").asBoolean());
    for (const char* name : {"Code1", "Code5", "Basis1", "Basis5", "BasisNetto", "BasisBrutto"})
        EXPECT_EQ(f(name).value(), QVariant(0)) << name;
    t().post();
    EXPECT_FALSE(f("ErfasstDatum").isNull());
}

TEST_F(SchemeRulesTest, NetAndGrossMayNotBeBasedOnEachOther) {
    neu("S1");
    f("BasisNetto").setValue(3);
    f("BasisBrutto").setValue(3);
    dialogs.expect(MessageKind::Error,
                   "Netto VK und Brutto VK können nicht gegenseitig als Basis verwendet werden!");
    post();
    EXPECT_EQ(t().state(), vx::db::State::Insert);
    EXPECT_EQ(focus, 1);
    // The refused row is still being inserted, so correcting one side is enough to post it.
    f("BasisBrutto").setValue(1);
    t().post();
    EXPECT_TRUE(t().findKey({QStringLiteral("S1")}));
}

TEST_F(SchemeRulesTest, ADuplicateKeyIsRefusedWithTheSharedMessage) {
    neu("S1");
    t().post();
    neu("S1");
    dialogs.expect(MessageKind::Error, "Es existiert bereits ein Eintrag mit dieser Kennung!");
    post();
    EXPECT_NE(t().state(), vx::db::State::Browse);
    t().cancel();
}

TEST_F(SchemeRulesTest, FactorTextsShowOnlyTheFactorsABasisUses) {
    neu("S1");
    f("BasisNetto").setValue(1);
    f("FaktorNetto").setValue(1.5);
    f("Faktor1").setValue(2.0);  // Basis1 0: not used
    // Basis2 is set but no factor is entered for it, so its text stays empty as well; 1.5 with
    // BasisNetto 1 shows as 1,5.
    f("Basis2").setValue(4);
    t().post();
    EXPECT_EQ(f("FaktorTextN").asString(), QStringLiteral("1,5"));
    EXPECT_EQ(f("FaktorText1").asString(), QString());
    EXPECT_EQ(f("FaktorText2").asString(), QString());
    EXPECT_EQ(f("FaktorTextN").displayLabel(), QStringLiteral("F-N"));
}

}  // namespace
