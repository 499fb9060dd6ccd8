/*
 * Walks the stored positions whose document number is null through a second cursor on the same
 * table, deletes and logs them one by one, and then brings the shared positions cursor up to date.
 */
#include "documents/PositionenOhneBeleg.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <exception>

namespace vx::documents {

int PositionenOhneBelegEntfernen(TDatenModul& dm) {
    if (!dm.TBelegPositionen || !dm.TBelegPositionen->isOpen())
        return 0;
    int entfernt = 0;
    try {
        // A cursor of its own, past the position rules: there is no document to update.
        db::Table p(*dm.database());
        p.setFolder(dm.TBelegPositionen->folder());
        p.setTableName(dm.TBelegPositionen->tableName());
        p.open();
        // The store finds them: a start does not read every position of the client.
        p.setFilter(QStringLiteral("BelegID=Null"));
        p.setFiltered(true);
        // No next() here: after a deletion the cursor already stands on the following row, and a
        // further step would skip one.
        for (p.first(); !p.eof();) {
            // The text is built before the deletion, while the fields can still be read.
            const QString text =
                QStringLiteral("Position ohne Beleg entfernt: Gruppe %1, Position %2, Artikel %3")
                    .arg(p.fieldByName(QStringLiteral("BelegGruppeID")).asString(),
                         p.fieldByName(QStringLiteral("ID")).asString(),
                         p.fieldByName(QStringLiteral("ArtikelIDa")).asString());
            p.deleteRecord();
            ++entfernt;
            core::ReportError(QStringLiteral("PositionenOhneBeleg"),
                              QStringLiteral("TBelegPositionen"), text, true);
        }
    } catch (const std::exception& e) {
        // An error ends the run but is only logged; the rows deleted so far still count in the
        // result.
        core::ReportError(QStringLiteral("PositionenOhneBeleg"), QStringLiteral("TBelegPositionen"),
                          QString::fromLocal8Bit(e.what()), true);
    }
    // A shared cursor in the middle of an edit or insert is not refreshed.
    if (entfernt > 0 && dm.TBelegPositionen->state() == db::State::Browse)
        dm.TBelegPositionen->refresh();
    return entfernt;
}

}  // namespace vx::documents
