/*
 * Builds the product group list over two groups and reads the text of its levy column back through
 * the grid's model. The rules are installed before any row is written, and the column is found by
 * its caption, so its position may change freely.
 */
#include "articles/ProductGroupRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "shell/lists/forms/TFormWarengruppen.h"
#include "testsupport/client/ClientFixture.h"

#include <QAbstractItemModel>
#include <QCoreApplication>

namespace {

class ProductGroupListTest : public vx::test::ClientFixture {
protected:
    ProductGroupListTest() : rules(*dm) { rules.install(); }
    ~ProductGroupListTest() override {
        // Deferred deletions are carried out here, while the rules and the base fixture still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    vx::articles::ProductGroupRules rules;
};

TEST_F(ProductGroupListTest, TheListShowsEachGroupsLevyInWords) {
    vx::db::Table& g = *dm->TWarengruppen;
    add(g, {{"IDa", "A"}, {"Bezeichnung", "Fix"}, {"AbgabeCode", 7}});
    add(g, {{"IDa", "B"}, {"Bezeichnung", "ohne"}});
    // The code is cleared explicitly, so the second row tests a null code whatever `add` left
    // there.
    g.edit();
    g.fieldByName(QStringLiteral("AbgabeCode")).clear();
    g.post();
    TFormWarengruppen form;
    form.show();
    QAbstractItemModel* m = form.DBGrid->model();
    int spalte = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == u"Abgabe")
            spalte = c;
    // Without the column the index stays -1 and the cell checks would mean nothing.
    ASSERT_GE(spalte, 0);
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, spalte).data().toString(), QStringLiteral("Netto zzgl. Fix"));
    EXPECT_EQ(m->index(1, spalte).data().toString(), QString());
}

}  // namespace
