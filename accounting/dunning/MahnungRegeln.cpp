/*
 * Ties the letters table to its open items, so that deleting a letter undoes what it did to its
 * item. After install() a deletion runs in a fixed order: vorLoeschen() copies the letter into
 * geloescht_, opens the transaction and has zurueckgeben() write the item, then the row is deleted
 * and nachLoeschen() commits. A failure while writing the item rolls back and throws, which ends
 * the deletion. The later steps work from geloescht_, because the row itself is gone by the time
 * nachLoeschen() runs.
 */
#include "accounting/dunning/MahnungRegeln.h"

#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/SaveTransaction.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::dunning {

namespace {

using db::Table;

const QString kMahnRegel = QStringLiteral("accounting.dunning");

db::Field& mFeld(Table& t, const char* name) {
    return t.fieldByName(name);
}

void mDatum(Table& t, const char* name, const QDate& d) {
    if (d.isValid())
        mFeld(t, name).setValue(d);
    else
        mFeld(t, name).clear();
}

}  // namespace

MahnungRegeln::MahnungRegeln(TDatenModul& dm) : dm_(dm) {}

MahnungRegeln::~MahnungRegeln() {
    save_.reset();
    if (Table* t = dm_.TMahnungen) {
        // The handlers capture this, so they must be off the table before the object is gone.
        t->onNewRecord.remove(kMahnRegel);
        t->beforeDelete.remove(kMahnRegel);
        t->afterDelete.remove(kMahnRegel);
    }
}

void MahnungRegeln::install() {
    Table* t = dm_.TMahnungen;
    if (!t)
        return;
    t->onNewRecord.add(kMahnRegel, db::RulePhase::Check, [](Table& r) {
        mFeld(r, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    });
    // Last, after every check that may refuse the deletion: it opens the transaction.
    t->beforeDelete.add(kMahnRegel, db::RulePhase::After, [this](Table& r) { vorLoeschen(r); });
    t->afterDelete.add(kMahnRegel, db::RulePhase::After, [this](Table&) { nachLoeschen(); });
    // A deletion retried after a failed write restores the item again in its new transaction.
    save_ = std::make_unique<core::SaveTransaction>(*t, kMahnRegel, [this](Table&) {
        // This path does not pass through vorLoeschen(); the values still in geloescht_ are
        // written again.
        save_->begin();
        zurueckgeben();
    });
}

void MahnungRegeln::vorLoeschen(Table& t) {
    geloescht_ = {};
    geloescht_.OffenePostenID = mFeld(t, "OffenePostenID").asInteger();
    geloescht_.Datum = mFeld(t, "Datum").asDate();
    geloescht_.MahnStufe = mFeld(t, "MahnStufe").asInteger();
    geloescht_.NaechsteFaelligkeit = mFeld(t, "NaechsteFaelligkeit").asDate();
    geloescht_.NaechsteMahnung = mFeld(t, "NaechsteMahnung").asDate();
    const db::Field& gezaehlt = mFeld(t, "Gezaehlt");
    // An empty flag means counted; only a stored false leaves the item's counter alone.
    geloescht_.Gezaehlt = gezaehlt.isNull() || gezaehlt.asBoolean();
    save_->begin();
    // The rollback comes before the report, so the transaction is not held open meanwhile; Aborted
    // then ends the deletion.
    const auto scheitern = [this](const QString& text) {
        save_->rollback();
        core::ReportError(QStringLiteral("TMahnungenAfterDelete"),
                          QString::number(geloescht_.OffenePostenID), text);
        throw db::Aborted();
    };
    try {
        zurueckgeben();
    } catch (const db::Aborted&) {
        // The item's rules have told the user already.
        save_->rollback();
        throw;
    } catch (const db::DbError& e) {
        scheitern(e.message());
    } catch (const std::exception& e) {
        scheitern(QString::fromUtf8(e.what()));
    }
}

// Writes the item as it was before the letter; the letters left are read without the one
// being deleted.
void MahnungRegeln::zurueckgeben() {
    // With the item rules installed now.
    std::unique_ptr<Table> posten = records::regelCursor(*dm_.TOffenePosten);
    if (!mahnungen_)
        mahnungen_ = printforms::ownCursor(*dm_.TMahnungen);
    Table& m = *mahnungen_;
    m.setIndexName({});
    m.setRange({geloescht_.OffenePostenID}, {geloescht_.OffenePostenID});
    QDate letzte;
    QVariant letzteStufe;
    for (m.first(); !m.eof(); m.next()) {
        const QDate datum = mFeld(m, "Datum").asDate();
        const db::Field& gezaehlt = mFeld(m, "Gezaehlt");
        // The letter being deleted is still in the table here and is recognised by its date.
        // Uncounted letters do not become the item's last one either. With letters of 1 March
        // (level 1) and 15 March (level 2), deleting that of 1 April leaves 15 March and level 2.
        if (datum == geloescht_.Datum || !(gezaehlt.isNull() || gezaehlt.asBoolean()))
            continue;
        if (!letzte.isValid() || datum > letzte) {
            letzte = datum;
            letzteStufe = mFeld(m, "MahnStufe").value();
        }
    }
    Table& op = *posten;
    // A missing item does not stop the deletion: nothing is written and the letter still goes.
    if (!op.locate(QStringLiteral("ID"), {geloescht_.OffenePostenID}))
        return;
    op.edit();
    db::Field& anzahl = mFeld(op, "Mahnungen");
    // A counter of 3 becomes 2; an empty or zero one stays, so it never turns negative here.
    if (geloescht_.Gezaehlt && anzahl.asInteger() > 0)
        anzahl.setValue(anzahl.asInteger() - 1);
    mFeld(op, "MahnStufe").setValue(geloescht_.MahnStufe);
    mDatum(op, "NaechsteFaelligkeit", geloescht_.NaechsteFaelligkeit);
    mDatum(op, "NaechsteMahnung", geloescht_.NaechsteMahnung);
    mDatum(op, "LetzteMahnung", letzte);
    if (letzteStufe.isNull())
        mFeld(op, "LetzteMahnStufe").clear();
    else
        mFeld(op, "LetzteMahnStufe").setValue(letzteStufe);
    op.post();
}

void MahnungRegeln::nachLoeschen() {
    save_->commit();
    // The list shows the item as restored.
    Table* liste = dm_.TOffenePosten;
    // A refresh is made only in Browse, so an edit under way is left alone, and only if the list
    // stands on this item.
    if (liste && liste->isOpen() && liste->state() == db::State::Browse && !liste->isEmpty() &&
        mFeld(*liste, "ID").asInteger() == geloescht_.OffenePostenID)
        liste->refreshRecord();
}

}  // namespace vx::accounting::dunning
