/*
 * Prints the post-calculation of one position: its time records first, then, depending on the
 * edition, its material. Both passes range their table on a key built from the position and add to
 * counters and totals in `c.run` that the form's areas can read, so these are zeroed once before
 * the times and not between the passes. A stop, seen as `Running` being false after the times or
 * after area 4, ends the body before the material.
 */
#include "printforms/bodies/PostCalcBody.h"

#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "platform/db/Table.h"
#include "printforms/bodies/BodySteps.h"

#include <algorithm>
#include <optional>

namespace vx::printforms {

namespace {

// A field the time records carry only while their rules are installed: 0 without it.
double postCalcValue(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f ? f->asFloat() : 0.0;
}

// The order of the values has to match the fields of the index the range is set on: the client,
// where there is one, comes before group, document and barcode.
QVariantList positionKey(db::Table& position, std::optional<int> client) {
    QVariantList key{fieldNumber(position, "BelegGruppeID"), fieldNumber(position, "BelegID"),
                     fieldNumber(position, "Barcode")};
    if (client)
        key.prepend(*client);
    return key;
}

void printTimes(BodyContext& c, db::Table& position, db::Table& times, const PostCalcHooks& h) {
    const core::Switches& s = core::switches();
    // Stays nullptr when the switch is off or the hook is empty; the records then print without a
    // lookup in table 58.
    db::Table* pairs = s.System.ArbVorgaenge && h.moduleTable ? h.moduleTable(c, 58) : nullptr;
    const int decimals = h.priceDecimals ? h.priceDecimals() : 2;
    db::ViewGuard view(times);
    times.setMasterSource(nullptr);
    times.setIndexName(QStringLiteral("NachkalkIdx"));
    const QVariantList key =
        positionKey(position, s.System.ZeitGlobal ? std::optional(h.clientId ? h.clientId() : 0)
                                                  : std::nullopt);
    // The same key as lower and upper bound leaves just the records of this position.
    times.setRange(key, key);
    const bool breaks = s.System.AnAbMelden && h.breakMinutes;
    if (breaks && h.resetBreaks)
        h.resetBreaks();
    loopOver(c, times, [&] {
        int minutes =
            int(postCalcValue(times, "Stunden")) * 60 + int(postCalcValue(times, "Minuten"));
        if (breaks) {
            const std::optional<int> pause = h.breakMinutes();
            if (!pause) {
                // No break value ends the whole run, before this record is printed or added to the
                // sums.
                c.engine.Running = false;
                return;
            }
            minutes -= *pause;
        }
        // The record's own minutes and amount are set before area 3 prints. With 1 h 30 min, a
        // break of 15 and a rate of 40, that is 75 minutes and 40 / 60 * 75 = 50.
        c.run.RunCounter[3] = minutes;
        c.run.RunTotal[34] =
            core::RundeWert(decimals, postCalcValue(times, "StundenSatz") / 60 * minutes);
        ++c.engine.RecordCounter;
        if (pairs && fieldNumber(times, "ArbeitsvorgangID") != 0 &&
            pairs->locate(
                QStringLiteral("KostenstelleID;ArbeitsvorgangID"),
                {fieldNumber(times, "KostenstelleID"), fieldNumber(times, "ArbeitsvorgangID")}))
            c.run.markUsed(58);
        printArea(c, h.printArea, 3);
        if (!c.engine.Running)
            return;
        // Added after the print, so area 3 sees the sums of the records before it, and a record
        // that stopped the run is not counted.
        c.run.RunCounter[14] += c.run.RunCounter[3];
        c.run.RunTotal[1] += c.run.RunTotal[34];
        // The minutes carry into whole hours as they add up.
        if (c.run.RunCounter[14] > 59) {
            // With 50 minutes held and 95 added, 145 becomes 2 more hours and 25 minutes. The
            // division has to come before the remainder overwrites the counter.
            c.run.RunCounter[13] += c.run.RunCounter[14] / 60;
            c.run.RunCounter[14] %= 60;
        }
    });
}

// The material of the position in the run's table `number`, ranged on it by `index`.
void printMaterial(BodyContext& c, db::Table& position, db::Table& material, int number,
                   const QString& index, std::optional<int> client, const PostCalcHooks& h) {
    c.run.markUsed(number);
    c.run.CurrentTableNumber = number;
    {
        db::ViewGuard view(material);
        material.setMasterSource(nullptr);
        material.setIndexName(index);
        const QVariantList key = positionKey(position, client);
        material.setRange(key, key);
        // The order material's value is its computed total; the screen-printing lines keep it.
        const char* value =
            material.findField(QStringLiteral("GesamtPreis")) ? "GesamtPreis" : "Wert";
        loopOver(c, material, [&] {
            ++c.engine.RecordCounter;
            printArea(c, h.printArea, 5);
            // Summed after area 5, so the total is complete only when area 6 prints.
            c.run.RunTotal[2] += postCalcValue(material, value);
        });
    }
    printArea(c, h.printArea, 6);
    // Moves the cursor down to the footer for the last area, but never back up when the material
    // already reached past it.
    c.engine.CursorY = std::max(c.engine.CursorY, c.engine.FooterStartY);
    c.run.CurrentTableNumber = 5;
    printArea(c, h.printArea, c.engine.AreaCount);
}

void PrintNachkalkulation(BodyContext& c, const PostCalcTables& t, const PostCalcHooks& h) {
    if (!checkAreas(c))
        return;
    if (!t.positionen || !t.zeiterfassung || !t.zeiterfassung->isOpen()) {
        missingDataSource(c, t.positionen ? 5 : 31);
        return;
    }
    db::Table& position = *t.positionen;
    countersToZero(c);
    for (int n : {30, 31, 32, 33, 5})
        c.run.markUsed(n);
    c.run.CurrentTableNumber = 5;
    c.run.HeaderTableNumber = 5;
    c.engine.FormTableNumber = 5;
    printTimes(c, position, *t.zeiterfassung, h);
    if (!c.engine.Running)
        return;
    c.run.LastPage = true;
    printArea(c, h.printArea, 4);
    if (!c.engine.Running)
        return;
    const core::Switches& s = core::switches();
    if (s.EditionAuftrag) {
        // Without the module's table the printout ends with area 4; area 6 and the last area
        // belong to the material pass.
        if (db::Table* material = h.moduleTable ? h.moduleTable(c, 35) : nullptr)
            printMaterial(c, position, *material, 35, QStringLiteral("BelegIdx"), std::nullopt, h);
    } else if (s.EditionSorvanta) {
        if (db::Table* material = h.moduleTable ? h.moduleTable(c, 37) : nullptr)
            printMaterial(
                c, position, *material, 37, QStringLiteral("BelegIdx"),
                s.System.ZeitGlobal ? std::optional(h.clientId ? h.clientId() : 0) : std::nullopt,
                h);
    }
}

}  // namespace

void addPostCalcBody(BodyRegistry& registry, PostCalcTables tables, PostCalcHooks hooks) {
    // The lambda holds its own copies of the tables and hooks, but the tables are pointers, so
    // what they point to must still exist whenever the body runs.
    registry.add(7, [tables, hooks](BodyContext& c) { PrintNachkalkulation(c, tables, hooks); });
}

}  // namespace vx::printforms
