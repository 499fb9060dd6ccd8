#include "platform/db/Table.h"
#include "printforms/bodies/BodySteps.h"
#include "printforms/bodies/ListBodies.h"
#include "printforms/bodies/ListSteps.h"

namespace vx::printforms {

namespace {

constexpr int kKategorien = 115;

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

void addWebShopBodies(BodyRegistry& registry, ListBodyHooks h) {
    registry.add(31, [h](BodyContext& c) { PrintKategorienExport(c, h); });
}

}  // namespace vx::printforms
