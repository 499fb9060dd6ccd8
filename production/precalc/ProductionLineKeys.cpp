/*
 * Copies names and rates from the master tables into the current production line on three levels
 * that build on one another: cost centre, work process, performance value. A caller puts the
 * master table on the wanted record with a find method, writes the key into the line and then
 * calls the matching routine, which reads from wherever that table stands. Work from the top level
 * down, because resetting the line or taking a work process empties the levels below. The line,
 * the master tables' cursors and the CalcEventsActive flag are shared state.
 */
#include "production/precalc/ProductionLineKeys.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"

namespace vx::production {

ProductionLineKeys::ProductionLineKeys(TDatenModul& dm, TDatenModulArbeitsvorgang* workshop,
                                       TDatenModulSorvantaKalk& kalk, ui::DialogService& dialogs)
    : dm_(dm), workshop_(workshop), kalk_(kalk), dialogs_(dialogs) {}

db::Table& ProductionLineKeys::line() {
    return kalk_.TPProduktion;
}

void ProductionLineKeys::editLine() {
    db::Table& t = line();
    // A line already in edit or insert stays as it is, so the routines can be called in a row on a
    // freshly appended record.
    if (t.state() != db::State::Browse)
        return;
    if (t.isEmpty())
        t.append();
    else
        t.edit();
}

// The flag goes back to the value found, not simply to true, so a caller that has switched the
// events off keeps them off across this call, also when clearing throws.
void ProductionLineKeys::clearQuietly(const char* field) {
    // Emptying a key's companion is no change the window computes on.
    const bool active = kalk_.CalcEventsActive;
    kalk_.CalcEventsActive = false;
    try {
        line().fieldByName(field).clear();
    } catch (...) {
        kalk_.CalcEventsActive = active;
        throw;
    }
    kalk_.CalcEventsActive = active;
}

// A hit moves the cursor of the data module's shared cost centre table; ResetProductionLine and
// LoadCostCentreRate then read from that record.
bool ProductionLineKeys::findCostCentre(const QVariant& id) {
    db::Table* centres = dm_.TKostenstellen;
    return centres && centres->isOpen() && !id.isNull() &&
           centres->locate(QStringLiteral("ID"), {id.toInt()});
}

// A work process number counts only within its cost centre, so both parts are needed to locate it;
// a null part or no workshop gives false.
bool ProductionLineKeys::findWorkProcess(const QVariant& costCentre, const QVariant& id) {
    return workshop_ && !costCentre.isNull() && !id.isNull() &&
           workshop_->TKostAvg.locate(QStringLiteral("KostenstelleID;ArbeitsvorgangID"),
                                      {costCentre.toInt(), id.toInt()});
}

bool ProductionLineKeys::findPerformanceValue(const QVariant& costCentre,
                                              const QVariant& workProcess, const QVariant& id) {
    return workshop_ && !costCentre.isNull() && !workProcess.isNull() && !id.isNull() &&
           workshop_->TLeistungen.locate(QStringLiteral("KostenstelleID;ArbeitsvorgangID;ID"),
                                         {costCentre.toInt(), workProcess.toInt(), id.toInt()});
}

void ProductionLineKeys::ResetProductionLine(bool clear) {
    editLine();
    db::Table& t = line();
    for (const char* f : {"ArbeitsvorgangID", "LeistungID", "Arbeitsvorgang", "Leistung"})
        t.fieldByName(f).clear();
    for (const char* f : {"Zuordnung", "Abhaengigkeit", "BetragZeit"})
        t.fieldByName(f).setValue(0);
    clearQuietly("Farben");
    if (clear) {
        for (const char* f : {"KostenstelleID", "Kostenstelle", "Satz"})
            t.fieldByName(f).clear();
        return;
    }
    // Reads the record the cost centre table stands on, not the line's KostenstelleID, so
    // findCostCentre must have succeeded just before.
    db::Table& centre = *dm_.TKostenstellen;
    t.fieldByName("Satz").setValue(centre.fieldByName("Satz").value());
    t.fieldByName("Kostenstelle").setValue(centre.fieldByName("Bezeichnung").value());
}

void ProductionLineKeys::TakeWorkProcess(bool clear) {
    db::Table& t = line();
    if (t.fieldByName("KostenstelleID").isNull())
        return;
    editLine();
    if (clear) {
        t.fieldByName("ArbeitsvorgangID").clear();
        t.fieldByName("Arbeitsvorgang").clear();
        for (const char* f : {"Zuordnung", "Abhaengigkeit", "BetragZeit"})
            t.fieldByName(f).setValue(0);
        clearQuietly("Farben");
        // The old rate may have been the work process's own, so the cost centre's is fetched
        // again.
        LoadCostCentreRate();
    } else {
        // Needs a workshop whose TKostAvg stands on the wanted record, as after a successful
        // findWorkProcess.
        db::Table& process = workshop_->TKostAvg;
        t.fieldByName("Arbeitsvorgang").setValue(process.fieldByName("Bezeichnung").value());
        for (const char* f : {"Zuordnung", "Abhaengigkeit", "BetragZeit"})
            t.fieldByName(f).setValue(process.fieldByName(f).value());
        // A work process's own rate wins over the cost centre's: with 50 here and 40 there the
        // line gets 50, with null here it gets 40.
        if (!process.fieldByName("Satz").isNull())
            t.fieldByName("Satz").setValue(process.fieldByName("Satz").value());
        else
            LoadCostCentreRate();
    }
    // A performance value belongs to one work process, so the old one cannot stay once that
    // changes.
    clearQuietly("LeistungID");
    clearQuietly("Leistung");
}

void ProductionLineKeys::TakePerformanceValue(bool clear) {
    db::Table& t = line();
    if (t.fieldByName("ArbeitsvorgangID").isNull())
        return;
    editLine();
    if (clear) {
        t.fieldByName("LeistungID").clear();
        t.fieldByName("Leistung").clear();
        return;
    }
    // Only the name is copied; the caller sets LeistungID itself and positions TLeistungen first.
    t.fieldByName("Leistung").setValue(workshop_->TLeistungen.fieldByName("Bezeichnung").value());
}

void ProductionLineKeys::LoadCostCentreRate() {
    db::Table& t = line();
    const QVariant id = t.fieldByName("KostenstelleID").value();
    if (id.isNull()) {
        t.fieldByName("Satz").clear();
        return;
    }
    if (findCostCentre(id)) {
        t.fieldByName("Satz").setValue(dm_.TKostenstellen->fieldByName("Satz").value());
        return;
    }
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Error;
    r.text = QStringLiteral("Kostenstellensatz konnte nicht geladen werden!");
    dialogs_.message(r);
    t.fieldByName("Satz").clear();
}

}  // namespace vx::production
