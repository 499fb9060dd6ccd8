/*
 * Reads and changes the `Checked` mark of table records, saving each change at once.
 */
#include "document_editor/Markierung.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::beleg {

bool Markiert(db::Table& t) {
    return t.fieldByName(QStringLiteral("Checked")).asBoolean();
}

void MarkeSetzen(db::Table& t, bool an) {
    // A record already marked as wanted is not edited, so walking a whole table saves only real
    // changes.
    if (!t.isOpen() || t.eof() || Markiert(t) == an)
        return;
    t.edit();
    t.fieldByName(QStringLiteral("Checked")).setValue(an);
    t.post();
}

void MarkeUmschalten(db::Table& t) {
    if (t.isOpen() && !t.eof())
        MarkeSetzen(t, !Markiert(t));
}

void AlleMarkieren(db::Table& t, bool an) {
    if (!t.isOpen())
        return;
    // The walk moves the cursor, so the caller's record is remembered and found again.
    const db::Bookmark hier = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        MarkeSetzen(t, an);
    if (hier.isValid())
        t.gotoBookmark(hier);
}

}  // namespace vx::beleg
