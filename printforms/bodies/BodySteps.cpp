/*
 * Holds the small steps from which the bodies build a run: reading fields, checking the areas,
 * zeroing counters, printing an area and closing. They share the run through BodyContext, and
 * engine.Running is the common stop switch: once it is false, printArea does nothing.
 */
#include "printforms/bodies/BodySteps.h"

#include "core/settings/Switches.h"
#include "platform/ui/DialogService.h"
#include "printforms/bodies/AreaCheck.h"
#include "printforms/engine/FormularError.h"

#include <algorithm>

namespace vx::printforms {

int fieldNumber(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

double fieldFloat(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asFloat();
}

QString fieldText(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

// A table this program part does not have: the run stops as a binding of it would.
void missingDataSource(BodyContext& c, int tableNumber) {
    const QString n = QString::number(tableNumber);
    FormularError(c.engine,
                  QStringLiteral("Unbekannte Tabelle (") + n +
                      QStringLiteral(") für Liste oder zugehöriges Datenmodul an dieser Stelle "
                                     "von Velmarix nicht verfügbar"),
                  n, true);
}

bool checkAreas(BodyContext& c, bool pseudoAktion) {
    const QString message = areaCheckMessage(c.run.FormType, c.engine.AreaCount,
                                             core::switches().EditionSorvanta, pseudoAktion);
    if (message.isEmpty())
        return true;
    ui::showError(message);
    // Clearing the flag as well as returning false stops the run even for a caller that ignores
    // the result.
    c.engine.Running = false;
    return false;
}

void countersToZero(BodyContext& c) {
    c.engine.RecordCounter = 0;
    c.run.PositionNumber = 0;
    // Just these slots are cleared; other counters and totals, such as RunTotal[33], keep their
    // values.
    for (int i : {13, 14, 15})
        c.run.RunCounter[std::size_t(i)] = 0;
    for (int i : {1, 2, 3})
        c.run.RunTotal[std::size_t(i)] = 0;
}

void printArea(BodyContext& c, const AreaPrinter& print, int area) {
    if (c.engine.Running && print)
        print(c, area);
}

void closeRun(BodyContext& c, const AreaPrinter& print) {
    c.run.LastPage = true;
    // Taking the larger value moves the cursor down to the footer but never back up over content
    // already printed below its start.
    c.engine.CursorY = std::max(c.engine.CursorY, c.engine.FooterStartY);
    printArea(c, print, c.engine.AreaCount);
}

}  // namespace vx::printforms
