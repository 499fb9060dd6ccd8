/*
 * Tests what stops the deletion of an article and what goes with it when nothing does. The refusal
 * cases pile up obstacles, so the single message that appears tells which check came first. The
 * cascade tests give K1 rows in each dependent table and compare the counts before and after:
 * zeros after a success, the starting counts after a failure. Answers to message boxes are queued
 * before deleteRecord, which asks during the call and throws Aborted when the delete does not
 * happen.
 */
#include "articles/tests/ArticleFixture.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

using vx::test::addPlain;

struct RefusalCase {
    const char* name;
    int level;  // this refusal and every later one hold
    MessageKind kind;
    const char* text;  // nullptr: the refusing module told the user itself
};

class DeleteRefusalTest : public vx::test::ArticleFixture,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DeleteRefusalTest, FirstRefusalInOrderStopsTheDelete) {
    // Level 0 meets every obstacle at once and level 4 just the question about the elements. With
    // level 2, for example, the file link, the use in two sets and the three elements all hold,
    // and the link has to win.
    const RefusalCase& c = GetParam();
    saveArticle(QStringLiteral("E1"), {{"ArtikelTyp", 5}});
    // These three rows make E1 a parent and supply the number in the question "hat 3 Elemente".
    // They exist at every level because that question is the last of the checks.
    for (const char* element : {"X1", "X2", "X3"})
        addPlain(*dm->TBaugruppen, {{"ArtikelIDa", "E1"}, {"UnterArtikelIDa", element}});
    // Here E1 is the element instead of the parent. The two sets account for "2 Mal" in the
    // expected text.
    if (c.level <= 3) {
        for (const char* set : {"S1", "S2"})
            addPlain(*dm->TBaugruppen, {{"ArtikelIDa", set}, {"UnterArtikelIDa", "E1"}});
    }
    addPlain(*dm->TArtikelGehoertZu, {{"ArtikelIDa", "E1"}, {"GehoertZuIDa", "S1"}});
    if (c.level <= 2)
        rules->hooks().checkLinks = [](const QString& ida) { return ida == u"E1"; };
    if (c.level <= 1) {
        editArticle(QStringLiteral("E1"));
        f("Shop").setValue(1);
        f("ShopStatusA").setValue(1);
        artikel().post();
    }
    // The login comes after the setup, which still has to write articles and dependent rows.
    if (c.level == 0)
        login(1, true, true);
    // With a null text no message is expected, as for the file links, where the hook simply
    // returns true. The confirmation is answered with No, which turns the question into a refusal
    // like the others.
    if (c.text)
        dialogs.expect(c.kind, QString::fromUtf8(c.text),
                       c.kind == MessageKind::Confirmation ? DialogResult::No : DialogResult::Ok);
    ASSERT_TRUE(artikel().findKey({QStringLiteral("E1")}));
    EXPECT_THROW(artikel().deleteRecord(), vx::db::Aborted);
    EXPECT_TRUE(artikel().findKey({QStringLiteral("E1")}));
    // A refusal must come before any dependent row is touched, or leave no trace of it: the three
    // elements and the link of E1 are still there.
    EXPECT_EQ(rowsOf(*dm->TBaugruppen, "ArtikelIDa", QStringLiteral("E1")), 3);
    EXPECT_EQ(rowsOf(*dm->TArtikelGehoertZu, "ArtikelIDa", QStringLiteral("E1")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Order, DeleteRefusalTest,
    ::testing::Values(
        RefusalCase{"ReadOnly", 0, MessageKind::Error, "Sie haben Nur-Lese-Status!"},
        RefusalCase{"InTheShop", 1, MessageKind::Error,
                    "Dieser Artikel befindet sich im WebShop und kann nicht gelöscht werden!"},
        RefusalCase{"FileLinks", 2, MessageKind::Error, nullptr},
        RefusalCase{"UsedAsElement", 3, MessageKind::Error,
                    "Dieser Artikel wird 2 Mal als Element verwendet!\nLöschen nicht möglich."},
        RefusalCase{"SetElementsKept", 4, MessageKind::Confirmation,
                    "Der Artikel hat 3 Elemente!\nWollen Sie den Artikel wirklich löschen?"}),
    [](const auto& info) { return std::string(info.param.name); });

using ArticleDeleteTest = vx::test::ArticleFixture;

TEST_F(ArticleDeleteTest, ArticleStillInTheShopWaitsForAnExport) {
    // ShopStatusA is set here without Shop, which leads to a different message from the refusal
    // case that sets both fields.
    saveArticle(QStringLiteral("W1"), {{"ShopStatusA", 1}});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Dieser Artikel befindet sich derzeit noch im WebShop und kann "
                                  "deshalb erst nach einem WebShop-Export gelöscht werden!"));
    EXPECT_THROW(artikel().deleteRecord(), vx::db::Aborted);
    EXPECT_TRUE(artikel().findKey({QStringLiteral("W1")}));
}

// All switches of the dependent tables on.
class ArticleCascadeTest : public vx::test::ArticleFixture {
protected:
    ArticleCascadeTest()
        : ArticleFixture("MultiLieferant=1\nRabatte=1\nArtikelLose=1\nSprachen=1") {}

    void setUpArticle() {
        saveArticle(QStringLiteral("K1"), {{"ArtikelTyp", 5}, {"SuchBegriff", "Kette rostfrei"}});
        addPlain(*dm->TBaugruppen, {{"ArtikelIDa", "K1"}, {"UnterArtikelIDa", "X1"}});
        addPlain(*dm->TArtikelLieferanten, {{"ArtikelIDa", "K1"}, {"LieferantID", 70}});
        addPlain(*dm->TRabatte, {{"AdressID", 70}, {"RabattArt", 1}, {"ArtikelIDa", "K1"}});
        // One finished and one open batch, so that the delete is shown to take both states.
        for (const char* erledigt : {"J", "N"})
            addPlain(*dm->TArtikelLose, {{"ArtikelIDa", "K1"}, {"Erledigt", erledigt}});
        addPlain(*dm->TSprachen, {{"MandantID", dm->Mandant.ArtikelMandantID},
                                  {"Table", 20},
                                  {"IDa", "K1"},
                                  {"SpracheIDa", "EN"}});
        // K1 stands on either side of a link, once as the article and once as the one belonged to.
        // The delete has to search both columns.
        addPlain(*dm->TArtikelGehoertZu, {{"ArtikelIDa", "K1"}, {"GehoertZuIDa", "Z1"}});
        addPlain(*dm->TArtikelGehoertZu, {{"ArtikelIDa", "Z2"}, {"GehoertZuIDa", "K1"}});
        // The same month is booked for two clients, because a delete made under one client must
        // also clear the turnover of the other.
        for (int mandant : {1, 2})
            addPlain(*dm->TArtikelUmsatzBook,
                     {{"MandantID", mandant}, {"ArtikelIDa", "K1"}, {"Jahr", 2026}, {"Monat", 1}});
    }
    // The dependent rows of K1 in the order the delete removes them.
    std::vector<int> dependents() {
        const QString k = QStringLiteral("K1");
        // The position in the list matters, since the tests compare it as a whole with fixed
        // numbers. The two directions of the links are added into one entry.
        return {rowsOf(*dm->TBaugruppen, "ArtikelIDa", k),
                rowsOf(*dm->TArtikelLieferanten, "ArtikelIDa", k),
                rowsOf(*dm->TRabatte, "ArtikelIDa", k),
                rowsOf(*dm->TArtikelLose, "ArtikelIDa", k),
                rowsOf(*dm->TSprachen, "IDa", k),
                rowsOf(*dm->TArtikelGehoertZu, "ArtikelIDa", k) +
                    rowsOf(*dm->TArtikelGehoertZu, "GehoertZuIDa", k),
                rowsOf(*dm->TArtikelUmsatzBook, "ArtikelIDa", k),
                rowsOf(*dm->TArtikelIndex, "IDa", k)};
    }
    void expectQuestion() {
        dialogs.expect(
            MessageKind::Confirmation,
            QStringLiteral("Der Artikel hat 1 Elemente!\nWollen Sie den Artikel wirklich "
                           "löschen?"),
            DialogResult::Yes);
    }
};

TEST_F(ArticleCascadeTest, DeleteRemovesEverythingAttachedOfAllClients) {
    setUpArticle();
    // The entries of 2 are the batches J and N, the links in both directions, the turnover of
    // clients 1 and 2, and the index words "Kette" and "rostfrei". The index rows come from saving
    // the article, not from an insert in the setup. Checking this first keeps the zeros below from
    // passing on empty tables.
    ASSERT_EQ(dependents(), (std::vector<int>{1, 1, 1, 2, 1, 2, 2, 2}));
    expectQuestion();
    ASSERT_TRUE(artikel().findKey({QStringLiteral("K1")}));
    artikel().deleteRecord();
    EXPECT_FALSE(artikel().findKey({QStringLiteral("K1")}));
    EXPECT_EQ(dependents(), (std::vector<int>(8, 0)));
}

TEST_F(ArticleCascadeTest, FailureAtTheTurnoverStepLeavesEveryRow) {
    setUpArticle();
    // Turnover is near the end of the delete order, so the rows of the earlier tables have had
    // their turn when this rule throws. The final comparison therefore shows that their removal is
    // undone as well.
    dm->TArtikelUmsatzBook->beforeDelete.add(
        QStringLiteral("test"), vx::db::RulePhase::Check, [](vx::db::Table&) {
            throw vx::db::DbError(vx::db::ErrorCode::Sql, QStringLiteral("Platte voll"));
        });
    expectQuestion();
    // The pattern asks just for the cause somewhere in the message, so the text around it may
    // change. The caller sees Aborted instead of the DbError, because the user has been told by
    // then.
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Platte voll")));
    ASSERT_TRUE(artikel().findKey({QStringLiteral("K1")}));
    EXPECT_THROW(artikel().deleteRecord(), vx::db::Aborted);
    dm->TArtikelUmsatzBook->beforeDelete.remove(QStringLiteral("test"));
    EXPECT_TRUE(artikel().findKey({QStringLiteral("K1")}));
    EXPECT_EQ(dependents(), (std::vector<int>{1, 1, 1, 2, 1, 2, 2, 2}));
}

}  // namespace
