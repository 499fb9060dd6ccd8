/*
 * Drives the display upkeep against a view that records calls instead of drawing. The list rows
 * are registered under a name, and each data change then runs the rows for the changed field, or
 * those of the whole record when no field is given. The rows take their values from the article,
 * calculated fields included, and pass texts, marks or page updates to the view, where the tests
 * compare them. The calculator is installed before the article is stored and read.
 */
#include "articles/ArticleCalcFields.h"
#include "articles/ArticleDisplayUpkeep.h"
#include "articles/tests/ArticleFixture.h"

#include <gtest/gtest.h>
#include <QMap>

namespace {

// Records what the upkeep asked of it.
class FakeView : public vx::articles::ArticleView {
public:
    void setPanelText(const QString& control, const QString& text) override {
        // Texts, marks and page updates go into one list, so a test also sees the order between
        // them.
        calls << control;
        texts[control] = text;
    }
    void setMarkVisible(const QString& control, bool visible) override {
        calls << control;
        marks[control] = visible;
    }
    void rangeDetailPages() override { calls << QStringLiteral("rangeDetailPages"); }
    void elementeSeiteEinrichten() override { calls << QStringLiteral("elementeSeiteEinrichten"); }
    void updateDateiAblageImage() override { calls << QStringLiteral("updateDateiAblageImage"); }

    QStringList calls;
    QMap<QString, QString> texts;
    QMap<QString, bool> marks;
};

class DisplayUpkeepTest : public vx::test::ArticleFixture {
protected:
    DisplayUpkeepTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        calc.install();
        // The rows fetch the settings through this callback, so a test can change werte after
        // registration.
        upkeep.addRows(QStringLiteral("list"), vx::articles::listRows(view, [this] { return werte; }));
        saveArticle(QStringLiteral("A1"), {{"Gewicht", 1.5},
                                           {"Bestand", 12.0},
                                           {"VKNetto", 10.0},
                                           {"NeuVKNetto", 11.0},
                                           {"NeuePreiseAbMandant", false},
                                           {"NeuePreiseAb", QDate::currentDate()},
                                           {"EKNetto", 1234.5},
                                           {"MwStSatzID", 1}});
    }
    void change(const char* field) {
        // Only the calls start afresh; texts and marks pile up and are checked after the loop.
        view.calls.clear();
        upkeep.DSArtikelDataChange(artikel(), &f(field));
    }

    vx::articles::TArtikelCalcFields calc{*dm};
    vx::articles::ArticleDisplayUpkeep upkeep;
    vx::articles::UpkeepWerte werte;
    FakeView view;
};

TEST_F(DisplayUpkeepTest, AFieldChangeCallsOnlyItsRows) {
    const struct {
        const char* field;
        QStringList calls;
    } cases[] = {
        {"Gewicht", {"StaticTextGewicht"}},
        {"Bestand", {"StaticTextBestand"}},
        {"IDa", {"rangeDetailPages"}},
        {"ArtikelTyp", {"elementeSeiteEinrichten"}},
        {"VKNettoBerechnet", {"LabelNNeu", "StaticTextVKNetto"}},
        {"Bezeichnung", {}},
    };
    for (const auto& c : cases) {
        change(c.field);
        EXPECT_EQ(view.calls, c.calls) << c.field;
    }
    EXPECT_EQ(view.texts["StaticTextGewicht"], "1,500 kg ");
    EXPECT_EQ(view.texts["StaticTextVKNetto"], "11,00 EUR ");
    EXPECT_TRUE(view.marks["LabelNNeu"]);
}

TEST_F(DisplayUpkeepTest, ARecordChangeRunsEveryRowAndThePriceDisplayCodes) {
    view.calls.clear();
    upkeep.DSArtikelDataChange(artikel(), nullptr);
    EXPECT_TRUE(view.calls.contains("StaticTextMwStSatz"));
    EXPECT_TRUE(view.calls.contains("rangeDetailPages"));
    EXPECT_FALSE(view.calls.contains("updateDateiAblageImage"));
    EXPECT_EQ(view.texts["StaticTextMwStSatz"], "1 = 19 % ");
    EXPECT_EQ(view.texts["StaticTextEKNetto"], "1.234,50 EUR ");
    werte.preisAnzeige = 1;
    werte.dateiAblage = true;
    // With a price code and this display mode the digits of 1234.50 are no longer shown, so the
    // "1" seen above must be gone.
    dm->Mandant.PreisCode = QStringLiteral("ABCDEFGHIJ");
    calc.invalidate();
    view.calls.clear();
    upkeep.DSArtikelDataChange(artikel(), nullptr);
    EXPECT_TRUE(view.calls.contains("updateDateiAblageImage"));
    EXPECT_FALSE(view.texts["StaticTextEKNetto"].contains(QLatin1String("1")));
    // Removal goes by the name used at registration and must leave no row behind.
    upkeep.removeRows(QStringLiteral("list"));
    view.calls.clear();
    upkeep.DSArtikelDataChange(artikel(), nullptr);
    EXPECT_TRUE(view.calls.isEmpty());
}

}  // namespace
