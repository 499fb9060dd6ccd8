/*
 * Checks the discount rules without windows, against the fixture's tables and with scripted
 * answers to the questions they ask. Most tests store discounts directly, then change a record and
 * call save or deleteCurrent, and compare the remaining rows. Four kinds run through all of this:
 * 0 and 1 are the first discount on a group or an article, 2 and 3 the second one on the same
 * target. The price functions are tested on their own, with tiers, dates and texts as input.
 */
#include "addresses/discounts/DiscountRules.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::addressTierPrice;
using vx::addresses::ArticleTierPrices;
using vx::addresses::DiscountRules;
using vx::addresses::leadingNumber;
using vx::addresses::priceText;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

const QString kUngueltig = QStringLiteral("Ungültiger Rabatt!");
const QString kSonder = QStringLiteral("Es existiert bereits ein Sonderrabatt!");
// The placeholder directly follows "diese", so it carries the ending as well: "diesen Artikel" or
// "diese Warengruppe".
QString weitererRabatt(bool artikel) {
    return QStringLiteral(
               "Es existiert bereits ein Rabatt für diese%1.\nSoll ein weiterer "
               "Rabatt eingeräumt werden?")
        .arg(artikel ? QStringLiteral("n Artikel") : QStringLiteral(" Warengruppe"));
}

// Discounts switched on; article K1 at 100 (tier 3: 50) and group G1 "Schrauben".
class DiscountTest : public vx::test::AddressFixture {
protected:
    // The article's name has two lines on purpose, as the list texts expected below show just the
    // first. The groups share one name, so they can be told apart by their keys alone.
    DiscountTest() : AddressFixture("Rabatte=1") {
        discounts = std::make_unique<DiscountRules>(*dm);
        discounts->install();
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "K1"},
                                           {"Bezeichnung", "Kugellager\r\nzweite Zeile"},
                                           {"VKNetto", 100.0},
                                           {"StaffelPreis3", 50.0}});
        for (const char* g : {"G1", "G2", "G3"})
            vx::test::addPlain(*dm->TWarengruppen, {{"IDa", g}, {"Bezeichnung", "Schrauben"}});
        adresse = saveAddress();
    }
    // The rules work on the base fixture's data module and must go before it does.
    ~DiscountTest() override { discounts.reset(); }

    Table& rabatte() { return *dm->TRabatte; }
    vx::db::Field& r(const char* name) { return rabatte().fieldByName(QString::fromLatin1(name)); }
    // A discount of the current address saved past the window's questions.
    void stored(int kind, const char* target, double rabatt) {
        // The low bit of the kind picks the target field: 1 and 3 are articles, 0 and 2 groups.
        const bool artikel = kind & 1;
        vx::test::addPlain(rabatte(), {{"AdressID", adresse},
                                       {"RabattArt", kind},
                                       {artikel ? "ArtikelIDa" : "WarengruppeIDa", target},
                                       {"Rabatt", rabatt}});
        rabatte().refresh();
    }
    // The kinds of the address's discounts with their targets, in key order.
    std::vector<QString> rows() {
        std::vector<QString> out;
        rabatte().refresh();
        // One of the two targets is empty in a valid row, so joining them gives entries such as "2
        // G3". The loop leaves the table at its end, so callers must position it again before
        // reading fields.
        for (rabatte().first(); !rabatte().eof(); rabatte().next())
            out.push_back(QString::number(r("RabattArt").asInteger()) + u' ' +
                          r("ArtikelIDa").asString() + r("WarengruppeIDa").asString());
        return out;
    }
    std::unique_ptr<DiscountRules> discounts;
    int adresse = 0;
};

// One attempt to save a new discount. The answer None means that no question may come up, and kind
// -1 marks a refused case, where it is not read.
struct DiscountSaveCase {
    const char* name;
    bool articlePage;
    double rabatt;
    std::vector<int> before;  // kinds already stored for the target
    DialogResult answer;      // to the question whether a further discount is given
    bool saved;
    int kind;
    const char* error;
    const char* text;
};

TEST_F(DiscountTest, NewDiscountGetsItsKindOrIsRefused) {
    // The first discount on a target needs no question, a second one needs a Yes and gets its kind
    // raised by 2, and a third is refused even after a Yes. The smallest discount accepted is
    // 0.001.
    const DiscountSaveCase cases[] = {
        {"below the smallest",
         false,
         0.0009,
         {},
         DialogResult::None,
         false,
         -1,
         "Ungültiger Rabatt!",
         ""},
        {"smallest",
         false,
         0.001,
         {},
         DialogResult::None,
         true,
         0,
         nullptr,
         "Warengruppe G1: Schrauben"},
        {"group, second",
         false,
         5,
         {0},
         DialogResult::Yes,
         true,
         2,
         nullptr,
         "SR Warengruppe G1: Schrauben"},
        {"group, second declined", false, 5, {0}, DialogResult::No, false, -1, nullptr, ""},
        {"group, third",
         false,
         5,
         {0, 2},
         DialogResult::Yes,
         false,
         -1,
         "Es existiert bereits ein Sonderrabatt!",
         ""},
        {"article",
         true,
         5,
         {},
         DialogResult::None,
         true,
         1,
         nullptr,
         "Artikelnummer K1: Kugellager"},
        {"article, second",
         true,
         5,
         {1},
         DialogResult::Yes,
         true,
         3,
         nullptr,
         "SR Artikelnummer K1: Kugellager"},
        {"article, third",
         true,
         5,
         {1, 3},
         DialogResult::Yes,
         false,
         -1,
         "Es existiert bereits ein Sonderrabatt!",
         ""},
    };
    for (const DiscountSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new address for each case, so the discounts of earlier cases do not count towards the
        // limit.
        adresse = saveAddress();
        for (int k : c.before)
            stored(k, c.articlePage ? "K1" : "G1", 3);
        // Messages must be scripted before save runs. Where a case has both, the question comes
        // before the error.
        if (c.answer != DialogResult::None)
            dialogs.expect(MessageKind::Warning, weitererRabatt(c.articlePage), c.answer);
        if (c.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
        rabatte().append();
        // Both pages show for a new discount: the other page's target is dropped.
        r("ArtikelIDa").setValue(QStringLiteral("K1"));
        r("WarengruppeIDa").setValue(QStringLiteral("G1"));
        r("Rabatt").setValue(c.rabatt);
        EXPECT_EQ(discounts->save(c.articlePage), c.saved);
        // A refused save leaves the record in Insert, so the user can correct it in the window.
        EXPECT_EQ(rabatte().state(), c.saved ? vx::db::State::Browse : vx::db::State::Insert);
        if (!c.saved) {
            rabatte().cancel();
            // After the cancel just the discounts stored beforehand are left, so the refused save
            // wrote nothing.
            EXPECT_EQ(rows().size(), c.before.size());
            continue;
        }
        const QString target = QString::fromLatin1(c.articlePage ? "K1" : "G1");
        ASSERT_TRUE(rabatte().locate(QStringLiteral("RabattArt"), {c.kind}));
        // Joined, the two fields must equal the one target, which also proves that the other
        // page's field was emptied.
        EXPECT_EQ(r("ArtikelIDa").asString() + r("WarengruppeIDa").asString(), target);
        EXPECT_EQ(r("RabattArtundNummer").asString(), QString::fromUtf8(c.text));
        // The test sets no date; a new discount gets today's.
        EXPECT_EQ(r("Vereinbarungsdatum").asDate(), vx::core::Clock::today());
        EXPECT_TRUE(discounts->exists(adresse, c.kind, c.articlePage ? target : QString(),
                                      c.articlePage ? QString() : target));
    }
}

// The discount follows from the typed price and the customer price: 1500 at 2000 gives (1 - 1500 /
// 2000) * 100 = 25. The list then works from the article's own price, so the same 25 percent show
// as 75 of 100. A customer price of zero gives discount 0 instead of a division by zero.
TEST_F(DiscountTest, SpecialPriceSetsTheDiscount) {
    struct Case {
        const char* name;
        double vk;
        const char* typed;
        double rabatt;      // afterwards
        const char* shown;  // nullptr: refused as no number
        int saves;          // 1 saved, 0 refused, -1 not tried
        double berechnet;   // in the list, from the article's own price 100
    } cases[] = {
        {"80 of 100", 100, "80", 20, "80,00 EUR", 1, 80},
        {"Enter again on the shown price", 100, "80,00 EUR", 20, "80,00 EUR", 1, 80},
        {"thousands", 2000, "1.500,00 EUR", 25, "1500,00 EUR", 1, 75},
        {"equal to the price", 100, "100", 0, "100,00 EUR", 0, 0},
        {"above the price", 100, "120", -20, "120,00 EUR", 0, 0},
        {"no customer price", 0, "80", 0, "80,00 EUR", 0, 0},
        {"no number", 100, "abc", 7, nullptr, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rabatte().append();
        r("ArtikelIDa").setValue(QStringLiteral("K1"));
        // Start values that no case expects as a result, except the one with "abc", which must
        // leave the 7 untouched. The Preis of 60 makes visible that an accepted price clears it.
        r("Rabatt").setValue(7.0);
        r("Preis").setValue(60.0);
        if (!c.shown)
            dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("abc")));
        const std::optional<QString> shown =
            discounts->applySpecialPrice(QString::fromUtf8(c.typed), c.vk, QStringLiteral("EUR"));
        EXPECT_EQ(shown.value_or(QString()), QString::fromUtf8(c.shown ? c.shown : ""));
        EXPECT_DOUBLE_EQ(r("Rabatt").asFloat(), c.rabatt);
        if (c.shown) {
            EXPECT_TRUE(r("Preis").isNull());
        }
        // A discount of 0 or -20 can be computed and shown, but saving refuses it as below the
        // smallest.
        if (c.saves == 0)
            dialogs.expect(MessageKind::Error, kUngueltig);
        if (c.saves >= 0) {
            EXPECT_EQ(discounts->save(true), c.saves == 1);
        }
        if (c.saves == 1) {
            EXPECT_EQ(rows(), std::vector<QString>{QStringLiteral("1 K1")});
            // rows() has left the table at its end, so it goes back to the record before the
            // calculated fields are read.
            rabatte().first();
            EXPECT_DOUBLE_EQ(r("VK").asFloat(), 100);
            EXPECT_DOUBLE_EQ(r("PreisBerechnet").asFloat(), c.berechnet);
            // Without this the next case would find a first discount on K1, and save would ask
            // about a second one.
            rabatte().deleteRecord();
        } else {
            rabatte().cancel();
        }
    }
}

TEST_F(DiscountTest, PriceAndDiscountFollowEachOther) {
    stored(1, "K1", 10);
    rabatte().first();
    rabatte().edit();
    // A price of 80 at a VK of 100 sets the discount to 20. That change of Rabatt must not clear
    // the Preis that caused it, whereas a discount entered directly does.
    r("Preis").setValue(80.0);
    EXPECT_DOUBLE_EQ(r("Rabatt").asFloat(), 20);
    EXPECT_DOUBLE_EQ(r("Preis").asFloat(), 80);
    r("Rabatt").setValue(15.0);
    EXPECT_TRUE(r("Preis").isNull());
    rabatte().cancel();

    // Away from the discount page there is no customer price: the agreed discount stays.
    discounts->setCalcAttached(false);
    rabatte().first();
    EXPECT_TRUE(r("VK").isNull());
    EXPECT_TRUE(r("RabattArtundNummer").isNull());
    rabatte().edit();
    r("Preis").setValue(80.0);
    EXPECT_DOUBLE_EQ(r("Rabatt").asFloat(), 10);
    rabatte().post();
    rabatte().first();
    EXPECT_DOUBLE_EQ(r("Rabatt").asFloat(), 10);
    EXPECT_DOUBLE_EQ(r("Preis").asFloat(), 80);
}

TEST_F(DiscountTest, CustomerPriceIsThatOfTheDiscountsAddress) {
    const int staffel3 = saveAddress({{"PreisStaffel", 3}});
    // Makes the tier 0 address current again. The price of 50 for the other one then proves that
    // the tier comes from the address passed in and not from the current row.
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {adresse}));
    EXPECT_DOUBLE_EQ(discounts->customerPrice(adresse, QStringLiteral("K1")).price, 100);
    EXPECT_DOUBLE_EQ(discounts->customerPrice(staffel3, QStringLiteral("K1")).price, 50);
    // An article that does not exist gives price 0 rather than an error.
    EXPECT_DOUBLE_EQ(discounts->customerPrice(adresse, QStringLiteral("K9")).price, 0);
}

// Index 0 is the basic price and the others are the tiers, so tier 3 reads 50, or 45 once the new
// prices apply. An empty new price falls back to the current one and is not marked as new. Tiers
// outside the six values, here 6 and -1, give 0.
TEST(DiscountPricesTest, TierPrice) {
    const QVariant none;
    struct Case {
        const char* name;
        bool apply;
        QVariant neu3;
        int tier;
        double price;
        bool neu;
    } cases[] = {
        {"new prices valid", true, 45.0, 3, 45, true},
        {"new price empty", true, none, 3, 50, false},
        {"new prices not yet valid", false, 45.0, 3, 50, false},
        {"basic price", true, 45.0, 0, 100, false},
        {"empty price", false, none, 4, 0, false},
        {"no such tier", true, 45.0, 6, 0, false},
        {"negative tier", true, 45.0, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleTierPrices p;
        p.current = {100.0, 10.0, 20.0, 50.0, none, 70.0};
        p.neu[3] = c.neu3;
        p.newPricesApply = c.apply;
        const vx::addresses::TierPrice t = addressTierPrice(p, c.tier);
        EXPECT_DOUBLE_EQ(t.price, c.price);
        EXPECT_EQ(t.neu, c.neu);
    }
}

// NeuePreiseAbMandant chooses the date that counts: false takes the article's own, null in the
// third case the client's. Each of these cases gives the other date a value or leaves it empty so
// that a wrong choice would show. Once the date has passed, tier 3 costs 45 instead of 50; with no
// date the old price stays.
TEST_F(DiscountTest, TierPriceFromTheArticleByItsNewPriceDate) {
    const QDate today = vx::core::Clock::today();
    struct Case {
        const char* name;
        QVariant abMandant;
        QDate articleDate, clientDate;
        double price;
    } cases[] = {
        {"own date passed", false, today.addDays(-1), {}, 45},
        {"own date in the future", false, today.addDays(1), today.addDays(-1), 50},
        {"client's date passed", QVariant(), today.addDays(1), today.addDays(-1), 45},
        {"no date", true, {}, {}, 50},
    };
    Table& a = *dm->TArtikel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(a.locate(QStringLiteral("IDa"), {QStringLiteral("K1")}));
        a.edit();
        a.fieldByName(QStringLiteral("NeuePreiseAbMandant")).setValue(c.abMandant);
        // An empty date is stored as null, which is not the same as a date in the past.
        a.fieldByName(QStringLiteral("NeuePreiseAb"))
            .setValue(c.articleDate.isValid() ? QVariant(c.articleDate) : QVariant());
        a.fieldByName(QStringLiteral("NeuStaffelPreis3")).setValue(45.0);
        a.post();
        const auto t = vx::addresses::GetAddressTierPrice(a, 3, c.clientDate, today);
        EXPECT_DOUBLE_EQ(t.price, c.price);
    }
}

// Dots group thousands and the comma starts the decimals, so "1.234,50 EUR" is 1234.5. The number
// must come first apart from blanks, and text after it is ignored. This is why a price that
// priceText has written can be read again on the next Enter.
TEST(DiscountPricesTest, LeadingNumberAndPriceText) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"80", 80},  {"80,00 EUR", 80}, {"1.234,50 EUR", 1234.5}, {" 7,5", 7.5}, {"-5", -5},
        {"abc", {}}, {"", {}},          {"EUR 80", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(priceText(1234.5, QStringLiteral("EUR")), QStringLiteral("1234,50 EUR"));
}

// G1 has a first and a second discount. A second cannot stand without its first, so deleting kind
// 0 removes kind 2 of the same group too, while the article's discount stays.
TEST_F(DiscountTest, DeletingAFirstDiscountTakesItsSecond) {
    stored(0, "G1", 5);
    stored(2, "G1", 3);
    stored(1, "K1", 4);
    const QString frage = QStringLiteral(
        "Soll der Rabatt auf\n\"Warengruppe G1: Schrauben\"\nfür diesen Kunden gelöscht werden?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    rabatte().first();
    // After a No the three rows are still there.
    EXPECT_FALSE(discounts->deleteCurrent());
    EXPECT_EQ(rows().size(), 3u);

    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    // Counting the rows has moved the table, so the discount to delete must be located again.
    ASSERT_TRUE(rabatte().locate(QStringLiteral("RabattArt"), {0}));
    EXPECT_TRUE(discounts->deleteCurrent());
    EXPECT_EQ(rows(), std::vector<QString>{QStringLiteral("1 K1")});
}

TEST_F(DiscountTest, ChangedTargetIsCheckedAgain) {
    stored(0, "G1", 5);
    stored(2, "G1", 3);
    stored(0, "G3", 2);
    // The first discount of G1 moves to G2: its second stays behind as G1's first.
    ASSERT_TRUE(
        rabatte().locate(QStringLiteral("RabattArt;WarengruppeIDa"), {0, QStringLiteral("G1")}));
    // Changing the target of a stored discount affects two groups: the one it leaves and the one
    // it joins. Here G2 has no discount yet, so kind 0 is kept, and G1's former second moves up
    // from 2 to 0.
    rabatte().edit();
    r("WarengruppeIDa").setValue(QStringLiteral("G2"));
    EXPECT_TRUE(discounts->save(false));
    EXPECT_EQ(rows(), (std::vector<QString>{QStringLiteral("0 G1"), QStringLiteral("0 G2"),
                                            QStringLiteral("0 G3")}));

    // G1 moves to G3, which has a first: after the question it becomes G3's second.
    dialogs.expect(MessageKind::Warning, weitererRabatt(false), DialogResult::Yes);
    ASSERT_TRUE(rabatte().locate(QStringLiteral("WarengruppeIDa"), {QStringLiteral("G1")}));
    rabatte().edit();
    r("WarengruppeIDa").setValue(QStringLiteral("G3"));
    EXPECT_TRUE(discounts->save(false));
    EXPECT_EQ(rows(), (std::vector<QString>{QStringLiteral("0 G2"), QStringLiteral("0 G3"),
                                            QStringLiteral("2 G3")}));

    // G2 to G3 again: first and second exist there.
    dialogs.expect(MessageKind::Warning, weitererRabatt(false), DialogResult::Yes)
        .expect(MessageKind::Error, kSonder);
    ASSERT_TRUE(rabatte().locate(QStringLiteral("WarengruppeIDa"), {QStringLiteral("G2")}));
    rabatte().edit();
    r("WarengruppeIDa").setValue(QStringLiteral("G3"));
    EXPECT_FALSE(discounts->save(false));
    // The refused record stays in Edit with its new target until the cancel restores G2.
    EXPECT_EQ(rabatte().state(), vx::db::State::Edit);
    rabatte().cancel();
}

TEST_F(DiscountTest, ListTexts) {
    // Stored directly, which allows targets that exist in neither table. A missing group gives an
    // empty text, a missing article still shows its number with a note, and its VK stays null
    // instead of 0.
    stored(0, "G9", 1);  // the group no longer exists
    stored(1, "K9", 1);  // nor the article
    rabatte().first();
    EXPECT_EQ(r("RabattArtundNummer").asString(), QString());
    rabatte().next();
    EXPECT_EQ(r("RabattArtundNummer").asString(),
              QStringLiteral("Artikelnummer K9: - nicht gefunden -"));
    EXPECT_TRUE(r("VK").isNull());
}

}  // namespace
