#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/bodies/BodySteps.h"
#include "printforms/bodies/ListBodies.h"

#include <array>
#include <optional>

namespace vx::printforms {

namespace {

constexpr int kVerteiler = 90;
constexpr int kPositionen = 91;
constexpr int kMengen = 92;
constexpr int kAnsprechpartner = 93;

// The distribution's addresses, positions and quantities; the quantities follow the current
// position. Their views come back when the run ends, also after an error.
struct DistributionTables {
    db::Table& verteiler;
    db::Table& positionen;
    db::Table& mengen;
    db::ViewGuard keepVerteiler{verteiler};
    db::ViewGuard keepPositionen{positionen};
    db::ViewGuard keepMengen{mengen};
};

// The tables of the distribution module; the run stops when the module is not there.
std::optional<std::array<db::Table*, 3>> distributionTables(BodyContext& c,
                                                            const ListBodyHooks& h) {
    std::array<db::Table*, 3> t{};
    const int numbers[] = {kVerteiler, kPositionen, kMengen};
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i] = h.moduleTable ? h.moduleTable(c, numbers[i]) : nullptr;
        if (!t[i] || !t[i]->isOpen()) {
            missingDataSource(c, numbers[i]);
            return std::nullopt;
        }
    }
    return t;
}

void stop(BodyContext& c, const char* message) {
    ui::showError(QString::fromUtf8(message));
    c.engine.Running = false;
}

// The quantity of the current position for the current address.
bool locateQuantity(BodyContext& c, DistributionTables& t) {
    if (t.mengen.locate(QStringLiteral("Position"),
                        {t.verteiler.fieldByName(QStringLiteral("Position")).value()}))
        return true;
    stop(c, "Fehler beim Lokalisieren der Menge zur Verteiler-Adresse!");
    return false;
}

// The set-up and close the three distribution bodies share around `body`.
template <typename Body>
void runDistribution(BodyContext& c, const ListBodyHooks& h, int currentTable, int headerTable,
                     Body body) {
    if (!checkAreas(c))
        return;
    c.run.RunGruppeID = 3;
    countersToZero(c);
    for (int used : {30, 31, kVerteiler, kPositionen, kMengen, kAnsprechpartner})
        c.run.markUsed(used);
    c.run.CurrentTableNumber = currentTable;
    c.run.HeaderTableNumber = headerTable;
    const auto tables = distributionTables(c, h);
    if (!tables)
        return;
    DistributionTables t{*(*tables)[0], *(*tables)[1], *(*tables)[2]};
    body(t);
    c.run.CurrentTableNumber = 30;
    if (c.engine.Running)
        closeRun(c, h.printArea);
}

// Every address with its quantity of each position and its shipping, then the positions.
void PrintGesamtVerteiler(BodyContext& c, const ListBodyHooks& h) {
    runDistribution(c, h, kMengen, kPositionen, [&](DistributionTables& t) {
        loopOver(c, t.verteiler, [&] {
            ++c.engine.RecordCounter;
            ++c.run.PositionNumber;
            printArea(c, h.printArea, 3);
            loopOver(c, t.positionen, [&] {
                if (locateQuantity(c, t))
                    printArea(c, h.printArea, 4);
            });
            if (!c.engine.Running)
                return;
            printArea(c, h.printArea, 5);
            c.run.RunTotal[1] += fieldFloat(t.verteiler, "Versand");
        });
        printArea(c, h.printArea, 6);
        c.engine.RecordCounter = 0;
        loopOver(c, t.positionen, [&] {
            ++c.engine.RecordCounter;
            printArea(c, h.printArea, 7);
        });
    });
}

// The quantities of the current position, each with its address.
void PrintEinzelVerteiler(BodyContext& c, const ListBodyHooks& h) {
    runDistribution(c, h, kMengen, kVerteiler, [&](DistributionTables& t) {
        loopOver(c, t.mengen, [&] {
            if (!t.verteiler.locate(
                    QStringLiteral("ID"),
                    {t.mengen.fieldByName(QStringLiteral("VerteilerID")).value()})) {
                stop(c, "Fehler beim Lokalisieren der Verteiler-Adresse!");
                return;
            }
            ++c.engine.RecordCounter;
            ++c.run.PositionNumber;
            printArea(c, h.printArea, 3);
            c.run.RunTotal[1] += fieldFloat(t.mengen, "Menge");
        });
    });
}

// The positions marked for printing with the current address's quantity.
void PrintVerteilerLieferschein(BodyContext& c, const ListBodyHooks& h) {
    runDistribution(c, h, kPositionen, 30, [&](DistributionTables& t) {
        loopOver(c, t.positionen, [&] {
            if (fieldNumber(t.positionen, "Drucken") != 1 || !locateQuantity(c, t))
                return;
            ++c.engine.RecordCounter;
            ++c.run.PositionNumber;
            printArea(c, h.printArea, 3);
        });
    });
}

}  // namespace

void addDistributionBodies(BodyRegistry& registry, ListBodyHooks h) {
    registry.add(15, [h](BodyContext& c) { PrintGesamtVerteiler(c, h); });
    registry.add(16, [h](BodyContext& c) { PrintEinzelVerteiler(c, h); });
    registry.add(17, [h](BodyContext& c) { PrintVerteilerLieferschein(c, h); });
}

}  // namespace vx::printforms
