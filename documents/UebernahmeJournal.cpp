/*
 * Keeps a journal of take-overs, in which a source document changes status while a target document
 * is created from it, so that one left half done can be undone. eintragen notes the source with
 * its old and new status, zielSetzen adds the target, and austragen and zielAustragen drop rows
 * again. Rows still there are settled by zurueck, called for one source by zuruecknehmen and for
 * the whole journal by UebernahmenReparieren. The methods open their own cursors and do nothing
 * when the journal table is not there.
 */
#include "documents/UebernahmeJournal.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegRegeln.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/LockService.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <exception>
#include <memory>

namespace vx::documents {

namespace {

const QString kJournal = QStringLiteral("UebernahmeOffen");
const QString kQuelle = QStringLiteral("QuelleGruppeID;QuelleID");

db::Field& spalte(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// A cursor of its own on a client table, past the record rules: the rows it touches are the
// journal's or what a take-over left, no document being edited.
std::unique_ptr<db::Table> cursor(TDatenModul& dm, const db::Table& wie, const QString& name) {
    // `wie` lends its folder and must be open; null tells the caller that there is no table to
    // work on.
    if (!wie.isOpen() || !dm.database()->tableExists(wie.folder(), name))
        return nullptr;
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(wie.folder());
    t->setTableName(name);
    t->open();
    return t;
}

std::unique_ptr<db::Table> journal(TDatenModul& dm) {
    return dm.TBelege ? cursor(dm, *dm.TBelege, kJournal) : nullptr;
}

void melden(const QString& text) {
    core::ReportError(QStringLiteral("UebernahmeOffen"), QStringLiteral("TBelege"), text, true);
}

// Deletes the rows of `table` under one document (its key fields first); each is logged.
int entfernen(TDatenModul& dm, const db::Table& wie, const QString& name, int gruppe, int id,
              const QString& was) {
    const auto t = cursor(dm, wie, name);
    if (!t)
        return 0;
    t->setRange({gruppe, id}, {gruppe, id});
    int n = 0;
    // Deleting moves the cursor to the next row of the range, so the loop has no next().
    for (t->first(); !t->eof();) {
        melden(was.arg(gruppe).arg(id));
        t->deleteRecord();
        ++n;
    }
    return n;
}

// The positions carry their document's status again.
void statusAnPositionen(TDatenModul& dm, int gruppe, int id, int status) {
    const auto p = cursor(dm, *dm.TBelegPositionen, QStringLiteral("BelegPositionen"));
    if (!p)
        return;
    p->setRange({gruppe, id}, {gruppe, id});
    for (p->first(); !p->eof(); p->next()) {
        // A null status is always written, even where it would read as the same number; rows that
        // already carry the status are not touched.
        if (!spalte(*p, "BelegStatus").isNull() && spalte(*p, "BelegStatus").asInteger() == status)
            continue;
        p->edit();
        spalte(*p, "BelegStatus").setValue(status);
        p->post();
    }
}

// Takes back one row the journal cursor stands on; true when the source went back.
bool zurueck(TDatenModul& dm, db::Table& j) {
    const int quelleGruppe = spalte(j, "QuelleGruppeID").asInteger();
    const int quelleId = spalte(j, "QuelleID").asInteger();
    const int zielGruppe = spalte(j, "ZielGruppeID").asInteger();
    const int zielId = spalte(j, "ZielID").asInteger();
    const auto belege = cursor(dm, *dm.TBelege, QStringLiteral("Belege"));
    // Whether the target really exists decides everything below: a target that stands means the
    // take-over went through, and the source keeps its new status.
    bool zielDa = false;
    if (zielId > 0 && belege->findKey({zielGruppe, zielId})) {
        zielDa = true;
        // A head that counts positions none of which was stored is half a copy.
        const auto p = cursor(dm, *dm.TBelegPositionen, QStringLiteral("BelegPositionen"));
        p->setRange({zielGruppe, zielId}, {zielGruppe, zielId});
        // A head counting 3 positions with none stored is deleted; one counting 0 is complete
        // without any and stays.
        if (spalte(*belege, "Positionen").asInteger() > 0 && p->isEmpty()) {
            melden(QStringLiteral("Beleg ohne Positionen entfernt: Gruppe %1, Beleg %2")
                       .arg(zielGruppe)
                       .arg(zielId));
            belege->deleteRecord();
            zielDa = false;
        }
    }
    bool zurueckgesetzt = false;
    if (!zielDa) {
        // With the head gone, positions and addresses stored under its number belong to nothing
        // and go too. A row without a target number has no such remains.
        if (zielId > 0) {
            entfernen(dm, *dm.TBelegPositionen, QStringLiteral("BelegPositionen"), zielGruppe,
                      zielId, QStringLiteral("Position ohne Beleg entfernt: Gruppe %1, Beleg %2"));
            if (dm.TBelegAdressen)
                entfernen(dm, *dm.TBelegAdressen, QStringLiteral("BelegAdressen"), zielGruppe,
                          zielId,
                          QStringLiteral("Belegadresse ohne Beleg entfernt: Gruppe %1, Beleg %2"));
        }
        const int statusAlt = spalte(j, "StatusAlt").asInteger();
        // The source goes back only if it still carries the status the take-over gave it. With
        // StatusAlt 2 and StatusNeu 5, a source at 5 returns to 2, while one since moved on to 6
        // is left alone. A StatusAlt of 0 means that the row records no status change.
        if (belege->findKey({quelleGruppe, quelleId}) &&
            spalte(*belege, "Status").asInteger() == spalte(j, "StatusNeu").asInteger() &&
            statusAlt > 0) {
            belege->edit();
            spalte(*belege, "Status").setValue(statusAlt);
            // The status group is derived from document kind and status, so it has to be set again
            // along with the status.
            spalte(*belege, "StatusGruppe")
                .setValue(GetStatusForBelegArt(spalte(*belege, "ArtID").asInteger(), statusAlt));
            belege->post();
            statusAnPositionen(dm, quelleGruppe, quelleId, statusAlt);
            melden(QStringLiteral("Übernahme ohne neuen Beleg: Gruppe %1, Beleg %2 wieder auf "
                                  "Status %3")
                       .arg(quelleGruppe)
                       .arg(quelleId)
                       .arg(statusAlt));
            zurueckgesetzt = true;
        }
    }
    // The row goes whatever the outcome. Both callers rely on it: their loops move on only because
    // the row they stand on disappears.
    j.deleteRecord();
    return zurueckgesetzt;
}

}  // namespace

void UebernahmeJournal::eintragen(int quelleGruppe, int quelleId, int statusAlt, int statusNeu,
                                  int zielGruppe, int zielId) {
    const auto j = journal(dm_);
    if (!j)
        return;
    j->append();
    spalte(*j, "QuelleGruppeID").setValue(quelleGruppe);
    spalte(*j, "QuelleID").setValue(quelleId);
    spalte(*j, "StatusAlt").setValue(statusAlt);
    spalte(*j, "StatusNeu").setValue(statusNeu);
    // The target may not be known yet; zielSetzen fills it in later.
    if (zielId > 0) {
        spalte(*j, "ZielGruppeID").setValue(zielGruppe);
        spalte(*j, "ZielID").setValue(zielId);
    }
    spalte(*j, "Zeitpunkt").setValue(core::Clock::now());
    spalte(*j, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    j->post();
}

void UebernahmeJournal::zielSetzen(int quelleGruppe, int quelleId, int zielGruppe, int zielId) {
    const auto j = journal(dm_);
    if (!j)
        return;
    // Without a row for this source, one with status 0 is added: zurueck can then clear away what
    // is left of the target, but leaves the source's status as it is.
    if (!j->locate(kQuelle, {quelleGruppe, quelleId})) {
        eintragen(quelleGruppe, quelleId, 0, 0, zielGruppe, zielId);
        return;
    }
    if (spalte(*j, "ZielGruppeID").asInteger() == zielGruppe &&
        spalte(*j, "ZielID").asInteger() == zielId)
        return;
    j->edit();
    spalte(*j, "ZielGruppeID").setValue(zielGruppe);
    spalte(*j, "ZielID").setValue(zielId);
    j->post();
}

void UebernahmeJournal::austragen(int quelleGruppe, int quelleId) {
    const auto j = journal(dm_);
    if (!j)
        return;
    // eintragen appends without looking for an earlier row, so one source can have several; all of
    // them go.
    while (j->locate(kQuelle, {quelleGruppe, quelleId}))
        j->deleteRecord();
}

void UebernahmeJournal::zielAustragen(int zielGruppe, int zielId, bool gesetzte) {
    const auto j = journal(dm_);
    if (!j || j->isEmpty())
        return;
    for (j->first(); !j->eof();) {
        // Without `gesetzte`, only rows that record no status change go: for the same target, a
        // row with StatusAlt 0 is deleted and one with StatusAlt 2 stays. The cursor steps on only
        // past rows it keeps.
        if (spalte(*j, "ZielGruppeID").asInteger() == zielGruppe &&
            spalte(*j, "ZielID").asInteger() == zielId &&
            (gesetzte || spalte(*j, "StatusAlt").asInteger() <= 0))
            j->deleteRecord();
        else
            j->next();
    }
}

void UebernahmeJournal::zuruecknehmen(int quelleGruppe, int quelleId) {
    const auto j = journal(dm_);
    if (!j)
        return;
    // All rows of the source share one transaction, committed after the last. Unlike in
    // UebernahmenReparieren, an error goes on to the caller.
    db::Transaction tx(*dm_.database());
    while (j->locate(kQuelle, {quelleGruppe, quelleId}))
        zurueck(dm_, *j);
    tx.commit();
}

int UebernahmenReparieren(TDatenModul& dm) {
    int zurueckgesetzt = 0, erledigt = 0;
    try {
        const auto j = journal(dm);
        if (!j || j->isEmpty())
            return 0;
        // Another program's take-over may still be running: its rows wait for a start alone.
        db::Database& db = *dm.database();
        if (db::LockService* locks = db.lockService();
            locks && locks->inUseByOthers(db.folderOfStore(db.storeOf(dm.TBelege->folder(), false)),
                                          QStringLiteral("belege")))
            return 0;
        for (j->first(); !j->eof();) {
            // One transaction per row: those committed before an error stay settled, and the
            // remaining rows wait in the journal for the next run.
            db::Transaction tx(*dm.database());
            const bool zurueck1 = zurueck(dm, *j);
            tx.commit();
            // Two counts: sources set back, which is the result, and rows settled, which decides
            // about the refresh, since a row can delete records without setting a source back.
            zurueckgesetzt += zurueck1 ? 1 : 0;
            ++erledigt;
        }
    } catch (const std::exception& e) {
        melden(QString::fromLocal8Bit(e.what()));
    }
    // After an error too, the shared cursors are refreshed if a row was settled, except one that
    // is being edited.
    for (db::Table* t : {dm.TBelege, dm.TBelegPositionen})
        if (erledigt > 0 && t && t->isOpen() && t->state() == db::State::Browse)
            t->refresh();
    return zurueckgesetzt;
}

}  // namespace vx::documents
