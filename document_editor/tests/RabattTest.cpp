/*
 * Checks how a customer's discount is weighed against that of a purchasing association, and how
 * the question to the user is worded. Small helpers build the article, group and association
 * rates; RabattErmitteln picks or combines them, and RabattFrage turns such a result into text.
 */
#include "document_editor/RabattWahl.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::RabattErgebnis;
using vx::beleg::RabattErmitteln;
using vx::beleg::RabattSaetze;
using vx::beleg::VerbandRabatt;

// The group rates stay unset, which is not the same as 0: a record of 0 % still counts as found,
// while no record at all sets keiner.
RabattSaetze artikel(double a, double a2 = 0) {
    RabattSaetze s;
    s.artikel = a;
    s.artikel2 = a2;
    return s;
}
RabattSaetze gruppe(double g, double g2 = 0) {
    RabattSaetze s;
    s.gruppe = g;
    s.gruppe2 = g2;
    return s;
}
VerbandRabatt verband(RabattSaetze s, std::optional<double> extra = {}, int code = 0) {
    return {s, extra, code};
}

TEST(RabattWahl, TheDiscountOfCustomerAndAssociation) {
    struct Case {
        const char* name;
        RabattSaetze kunde;
        std::optional<VerbandRabatt> verband;
        double rabatt;
        bool vomVerband, warengruppe, keiner;
    };
    // Two rates apply one after the other and are not added: 10 and 5 give 100 - 100 * 0.90 * 0.95
    // = 14.5. The extra works the same way, so 10 with an extra of 10 gives 19. With code 3 the
    // customer's 14.5 becomes 100 - 85.5 * 0.9 = 23.05, above the association's 20, and the result
    // still counts as the customer's.
    const Case cases[] = {
        {"article pair", artikel(10, 5), {}, 14.5, false, false, false},
        {"group pair", gruppe(20, 10), {}, 28, false, true, false},
        {"article record of 0 % still counts", artikel(0), {}, 0, false, false, false},
        {"no record at all", {}, {}, 0, false, false, true},
        {"code 2, equal: extra added", artikel(10), verband(artikel(10), 10, 2), 19, false, false,
         false},
        {"code 1, equal: no extra", artikel(10), verband(artikel(10), 10, 1), 10, false, false,
         false},
        {"code 3, short of the extra", artikel(10, 5), verband(gruppe(20), 10, 3), 23.05, false,
         false, false},
        {"the association's is higher", artikel(10), verband(gruppe(20)), 20, true, true, false},
        {"another code grants nothing", artikel(10), verband(artikel(5), 10, 4), 10, false, false,
         false},
        {"only the association's group record", {}, verband(gruppe(5)), 5, true, true, false},
    };
    for (const Case& c : cases) {
        const RabattErgebnis r = RabattErmitteln(c.kunde, c.verband);
        // The rates are products of fractions, so they are compared with a tolerance.
        EXPECT_NEAR(r.rabatt, c.rabatt, 1e-9) << c.name;
        EXPECT_EQ(r.vomVerband, c.vomVerband) << c.name;
        EXPECT_EQ(r.warengruppe, c.warengruppe) << c.name;
        EXPECT_EQ(r.keiner, c.keiner) << c.name;
    }
}

TEST(RabattWahl, TheQuestionNamesWhoGrantsItForWhat) {
    RabattErgebnis kunde{12.5, false, false, false};
    // The second argument sets the decimals, 12,500 with three and 0,00 with two, written with a
    // comma.
    EXPECT_EQ(vx::beleg::RabattFrage(kunde, 3),
              QStringLiteral("Beim Kunden ist für diesen Artikel ein Rabatt von 12,500 % "
                             "hinterlegt!\nWie soll der Rabatt übernommen werden?"));
    RabattErgebnis verbandGruppe{0, true, true, false};
    EXPECT_EQ(vx::beleg::RabattFrage(verbandGruppe, 2),
              QStringLiteral("Beim Einkaufsverband ist für diese Warengruppe ein Rabatt von 0,00 "
                             "% hinterlegt!\nWie soll der Rabatt übernommen werden?"));
}

}  // namespace
