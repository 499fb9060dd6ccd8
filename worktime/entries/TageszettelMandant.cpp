/*
 * Keeps one client open for day-sheet bookings and hands out its cursors for orders and positions.
 * For the active client the two pointers lead to the data module's cursors, for another client to
 * cursors owned here. Opening a different client closes the one before, so pointers taken earlier
 * must not be used after that.
 */
#include "worktime/entries/TageszettelMandant.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::worktime {

namespace {

// `like` lends only its object and table name. When the folder has no such table the cursor comes
// back closed rather than as nullptr, so users have to test isOpen().
std::unique_ptr<db::Table> mandantCursor(TDatenModul& dm, const db::Table& like,
                                         const QString& folder) {
    auto t = std::make_unique<db::Table>(*dm.database(), like.objectName() + QStringLiteral("Tz"));
    t->setFolder(folder);
    t->setTableName(like.tableName());
    t->setIndexName(QString());
    if (dm.database()->tableExists(folder, like.tableName()))
        t->open();
    return t;
}

}  // namespace

TageszettelMandant::TageszettelMandant(TDatenModul& dm) : dm_(dm) {}

TageszettelMandant::~TageszettelMandant() = default;

void TageszettelMandant::Schliessen() {
    mandant_ = 0;
    bezeichnung_.clear();
    // The plain pointers are cleared before their owners, so they never point at a destroyed
    // cursor.
    belege_ = positionen_ = nullptr;
    eigeneBelege_.reset();
    eigenePositionen_.reset();
}

bool TageszettelMandant::Oeffnen(int id) {
    // The cursors stay as they are here, so pointers handed out before remain valid when the same
    // client is opened again.
    if (id == mandant_ && id > 0) {
        // The name may have changed meanwhile.
        bezeichnung_ =
            dm_.TMandanten->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Bezeichnung"))
                .value(0)
                .toString();
        return true;
    }
    // A local cursor does the search, which leaves the record position of the shared TMandanten
    // alone.
    db::Table mandanten(*dm_.database());
    mandanten.setFolder(dm_.TMandanten->folder());
    mandanten.setTableName(dm_.TMandanten->tableName());
    mandanten.open();
    if (id < 1 || !mandanten.findKey({id})) {
        Schliessen();
        ui::showError(QStringLiteral("Ungültige Mandantennummer (%1)!").arg(id));
        return false;
    }
    // Has to come before the new values are set, since it resets the number and name as well as
    // the cursors.
    Schliessen();
    mandant_ = id;
    bezeichnung_ = mandanten.fieldByName("Bezeichnung").asString();
    // These cursors are borrowed: the owning pointers stay empty, and a later Schliessen() just
    // forgets them.
    if (id == dm_.Mandant.ID) {
        belege_ = dm_.TBelegeLink;
        positionen_ = dm_.TBelegPosSumme;
        return true;
    }
    core::MandantOrdnerDaten d;
    d.ID = id;
    d.DatenVerzeichnis = mandanten.fieldByName("DatenVerzeichnis").value();
    d.EigeneDatenbank = mandanten.fieldByName("EigeneDatenbank").asBoolean();
    d.EigeneAdressen = mandanten.fieldByName("EigeneAdressen").asBoolean();
    d.EigeneArtikel = mandanten.fieldByName("EigeneArtikel").asBoolean();
    // The folder is worked out from the client's own record, with its data directory and the flags
    // for a database, addresses and articles of its own.
    const QString folder =
        core::computeMandantVerzeichnisse(dm_.programDir(), d, false).clientFolder();
    eigeneBelege_ = mandantCursor(dm_, *dm_.TBelegeLink, folder);
    eigenePositionen_ = mandantCursor(dm_, *dm_.TBelegPosSumme, folder);
    belege_ = eigeneBelege_.get();
    positionen_ = eigenePositionen_.get();
    return true;
}

}  // namespace vx::worktime
