#include "platform/db/Table.h"
#include "printforms/bodies/BodySteps.h"
#include "printforms/bodies/ListBodies.h"
#include "printforms/bodies/ListSteps.h"

#include <optional>

namespace vx::printforms {

namespace {

constexpr int kKategorien = 115;
constexpr int kArtikelKategorien = 116;

bool webShopBodiesOn(const std::function<bool()>& f) {
    return f && f();
}

bool select(BodyContext& c, const ListBodyHooks& h, int index) {
    return h.selectFile && h.selectFile(c, index);
}

// The category a picture is taken from: the one ranking higher of two.
class CategoryChoice {
public:
    CategoryChoice(BodyContext& c, const ListBodyHooks& h) : c_(c), h_(h) {}
    void offer(int category) {
        if (!h_.categoryHasPicture || !h_.categoryHasPicture(c_, category))
            return;
        if (!any_ || (h_.categoryRanksAbove && h_.categoryRanksAbove(c_, category, chosen_))) {
            chosen_ = category;
            any_ = true;
        }
    }
    std::optional<int> chosen() const { return any_ ? std::optional<int>(chosen_) : std::nullopt; }

private:
    BodyContext& c_;
    const ListBodyHooks& h_;
    // A plain pair: the optimiser took an empty optional's value for one read uninitialised.
    int chosen_ = 0;
    bool any_ = false;
};

// The header of a side file, when that file is open.
void printFileHeader(BodyContext& c, const ListBodyHooks& h, int index, int area) {
    if (!select(c, h, index))
        return;
    c.engine.PageDirty = true;
    printArea(c, h.printArea, area);
}

// One pass of an exported shop article: its pictures, its categories and, without a picture of
// its own, the picture of its best category (chosen in pass 1). Pass 2 is the pseudo article of
// the promotion.
void printArticlePass(BodyContext& c, const ListBodyHooks& h, db::Table& article, db::Table& links,
                      int pass, CategoryChoice& choice) {
    bool ownPicture = false;
    if (select(c, h, 2) && h.articlePictures) {
        c.run.markUsed(118);
        c.run.markUsed(119);
        ownPicture = h.articlePictures(c, article, [&] {
            printArea(c, h.printArea, 3 * pass + 3);
            return c.engine.Running;
        });
    }
    if (select(c, h, 1)) {
        const QVariantList key{fieldText(article, "IDa")};
        links.setRange(key, key);
        for (links.first(); c.engine.Running && !links.eof(); links.next()) {
            printArea(c, h.printArea, 4 * pass);
            if (pass == 1 && !ownPicture)
                choice.offer(fieldNumber(links, "KategorieID"));
        }
        links.cancelRange();
    }
    if (!ownPicture && choice.chosen() && h.locateCategoryPicture &&
        h.locateCategoryPicture(c, *choice.chosen()) && select(c, h, 2))
        printArea(c, h.printArea, 3 * pass + 3);
}

// Each article the form exports, with its categories and pictures in the side files; the form
// decides in area 2 whether an article is exported. There is no last area.
void PrintArtikelExport(BodyContext& c, const ListTables& t, const ListBodyHooks& h) {
    if (!checkAreas(c, webShopBodiesOn(h.pseudoAktion)))
        return;
    EngineState& e = c.engine;
    db::Table* links = h.moduleTable ? h.moduleTable(c, kArtikelKategorien) : nullptr;
    if (!links || !links->isOpen()) {
        missingDataSource(c, kArtikelKategorien);
        return;
    }
    if (!t.artikel) {
        e.Running = false;
        return;
    }
    db::Table& articles = *t.artikel;
    db::ViewGuard linksView(*links);
    links->setMasterSource(nullptr);
    links->setIndexName({});
    if (h.resetCategoryNumber)
        h.resetCategoryNumber(c);
    c.run.markUsed(20);
    c.run.markUsed(kArtikelKategorien);
    c.run.CurrentTableNumber = 20;
    c.run.HeaderTableNumber = 20;
    printFileHeader(c, h, 1, 3);
    printFileHeader(c, h, 2, 5);
    select(c, h, 0);
    for (articles.first(); e.Running && !articles.eof(); articles.next()) {
        ++e.RecordCounter;
        stepList(h);
        reset(c, h);
        const bool action = h.actionPriceValid && h.actionPriceValid(c, articles);
        e.OutputProduced = false;
        printArea(c, h.printArea, 2);
        if (e.Running && e.OutputProduced) {
            if (h.articleExported)
                h.articleExported(c, articles);
            if (action || fieldNumber(articles, "ShopStatusA") == 2)
                printArea(c, h.printArea, 7);
            // The category picture chosen in the first pass serves the second as well.
            CategoryChoice choice(c, h);
            if (fieldNumber(articles, "Shop") == 1)
                for (int pass = 1; pass <= (action ? 2 : 1) && e.Running; ++pass)
                    printArticlePass(c, h, articles, *links, pass, choice);
        }
        select(c, h, 0);
    }
}

// Each category the form exports, with the picture of its archive link copied into the
// export's pictures folder. The form's stop does not end the walk: every category is offered.
void PrintKategorienExport(BodyContext& c, const ListBodyHooks& h) {
    if (!checkAreas(c))
        return;
    EngineState& e = c.engine;
    db::Table* categories = h.moduleTable ? h.moduleTable(c, kKategorien) : nullptr;
    if (!categories || !categories->isOpen()) {
        missingDataSource(c, kKategorien);
        return;
    }
    if (h.resetCategoryNumber)
        h.resetCategoryNumber(c);
    c.run.markUsed(kKategorien);
    c.run.CurrentTableNumber = kKategorien;
    c.run.HeaderTableNumber = kKategorien;
    const QString folder = h.picturesFolder ? h.picturesFolder() : QString();
    for (categories->first(); e.Running && !categories->eof(); categories->next()) {
        ++e.RecordCounter;
        stepList(h);
        reset(c, h);
        e.OutputProduced = false;
        const bool picture = h.linkFiles && h.linkFiles(c, kKategorien, *categories);
        c.run.TableUsed[118] = picture;
        c.run.TableUsed[119] = picture;
        printArea(c, h.printArea, 2);
        if (e.Running && e.OutputProduced && picture && !folder.isEmpty() && h.copyPicture)
            h.copyPicture(c, *categories, folder);
    }
}

}  // namespace

void addWebShopBodies(BodyRegistry& registry, ListTables t, ListBodyHooks h) {
    registry.add(24, [t, h](BodyContext& c) { PrintArtikelExport(c, t, h); });
    registry.add(31, [h](BodyContext& c) { PrintKategorienExport(c, h); });
}

}  // namespace vx::printforms
