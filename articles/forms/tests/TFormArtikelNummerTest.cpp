/*
 * Runs the article number window over a handful of level rows and checks what each level shows and
 * lets one type, and how picks at successive levels join into one number. The level lives in the
 * rules object as NummernStufe, and the table TArtikelNummer shows only the rows of that level, so
 * window, rules and table change together. The second test goes through the catalogue, which opens
 * the window modally while a script plays the user.
 */
#include "articles/ArticleNumberRules.h"
#include "articles/forms/ArticleNumberRegistration.h"
#include "articles/forms/TFormArtikelNummer.h"
#include "articles/tests/ArticleFixture.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

using vx::ui::DialogResult;

// The area ART (separator "-", key lengths 2 and 3, level 3 unused) with its keys.
class TFormArtikelNummerTest : public vx::test::ArticleFixture {
protected:
    TFormArtikelNummerTest() : numbers(*dm, runner.get()) {
        numbers.install();
        // The level 0 row defines the area: it carries the key lengths, the level titles and the
        // separator. It gives no length for a third level, and SetLevel(3) is refused.
        vx::test::addPlain(*dm->TArtikelNummer, {{"Stufe", 0},
                                                 {"IDa", "ART"},
                                                 {"Bezeichnung", "Artikel"},
                                                 {"UnterLaenge1", 2},
                                                 {"UnterLaenge2", 3},
                                                 {"UnterBezeichnung1", "Farbe"},
                                                 {"UnterBezeichnung2", "Größe"},
                                                 {"Trennzeichen", "-"}});
        for (const auto& [stufe, key] : {std::pair{1, "RT"}, {1, "GN"}, {2, "XL"}})
            vx::test::addPlain(
                *dm->TArtikelNummer,
                {{"Stufe", stufe}, {"IDa", "ART"}, {"UnterIDa", key}, {"Bezeichnung", key}});
        dm->TArtikelNummer->refresh();
    }
    // The registry is a singleton and outlives the test, so its entries are dropped before the
    // next fixture is built.
    ~TFormArtikelNummerTest() override { vx::shell::ModuleRegistry::instance().clear(); }

    vx::articles::ArticleNumberRules numbers;
    vx::test::ScriptedWindows windows;
};

// The grid's column titles.
QStringList titles(const TFormArtikelNummer& form) {
    QStringList t;
    const QAbstractItemModel* m = form.DBGrid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        t << m->headerData(c, Qt::Horizontal).toString();
    return t;
}

TEST_F(TFormArtikelNummerTest, LevelsShowTheAreaAndItsKeys) {
    TFormArtikelNummer form(numbers);
    form.show();
    EXPECT_EQ(form.helpCode(), 20300);
    EXPECT_EQ(form.windowTitle(), " Vorgaben Artikelnummer");
    EXPECT_EQ(dm->TArtikelNummer->recordCount(), 1);
    ASSERT_TRUE(form.SetLevel(2));
    EXPECT_EQ(form.windowTitle(), " ART-Artikel / 2-Größe");
    EXPECT_EQ(form.LabelNummer->text(), "Kennung");
    EXPECT_TRUE(form.GroupBoxUnter->isHidden());
    // Four rows are stored, but only XL is a key of level 2; RT and GN belong to level 1.
    EXPECT_EQ(dm->TArtikelNummer->recordCount(), 1);
    EXPECT_EQ(numbers.NummernStufe, 2);
    EXPECT_EQ(titles(form), QStringList({"Kennung", "Bezeichnung"}));
    EXPECT_EQ(form.EditNummer->dataField(), "UnterIDa");
    // A new key row belongs to the area shown; its key has the level's length at most.
    dm->TArtikelNummer->append();
    EXPECT_EQ(dm->TArtikelNummer->fieldByName(QStringLiteral("IDa")).asString(), "ART");
    // UnterLaenge2 is 3, so the fourth letter is dropped, and the rest is put in capitals: "abcd"
    // becomes "ABC".
    QTest::keyClicks(form.EditNummer, QStringLiteral("abcd"));
    EXPECT_EQ(form.EditNummer->text(), "ABC");
    dm->TArtikelNummer->cancel();
    EXPECT_FALSE(form.SetLevel(3));
    ASSERT_TRUE(form.SetLevel(0));
    EXPECT_EQ(form.LabelNummer->text(), "Bereichskennung");
    EXPECT_FALSE(form.GroupBoxUnter->isHidden());
    EXPECT_EQ(titles(form), QStringList({"Bereichskennung", "Bezeichnung", "U1", "U2", "U3"}));
    EXPECT_EQ(form.EditNummer->dataField(), "IDa");
}

// The selection takes the area and then a key of each level in use, after the separator.
TEST_F(TFormArtikelNummerTest, SelectionComposesTheNumber) {
    vx::articles::registerArticleNumbers(vx::ui::catalogue(), [this] { return &numbers; });
    QStringList captions;
    const QStringList choose = {"ART", "RT", "XL"};
    // The script runs once per opening. The caption is added before the key is chosen, so the
    // number of captions less one is the index into the keys: ART at the first opening, RT at the
    // second, XL at the third.
    windows.onModal(QStringLiteral("TFormArtikelNummer"), [&](vx::ui::Form& w) {
        auto& form = static_cast<TFormArtikelNummer&>(w);
        captions << form.windowTitle();
        vx::db::Table& t = *dm->TArtikelNummer;
        const QString key = choose.value(int(captions.size()) - 1);
        // Leaves the cursor on the wanted row, which take() then picks up. Areas are told apart by
        // IDa, keys by UnterIDa, because every key row carries the same IDa.
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(numbers.NummernStufe == 0 ? QStringLiteral("IDa")
                                                        : QStringLiteral("UnterIDa"))
                    .asString() == key)
                break;
        form.take();
        return DialogResult::Ok;
    });
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("ArtikelNummerKennungWaehlen"),
                                       {nullptr, true, {}}),
              std::optional<QString>("ART-RT-XL"));
    EXPECT_EQ(captions.size(), 2 + 1);
    // The selection went up to level 2 and has to put the shared rules back to the areas.
    EXPECT_EQ(numbers.NummernStufe, 0);
}

}  // namespace
