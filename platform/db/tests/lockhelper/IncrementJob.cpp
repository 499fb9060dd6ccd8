#include "platform/db/tests/lockhelper/IncrementJob.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QThread>

namespace vx::db::test {

int incrementInTransactions(Database& db, const QString& table, int id, const QString& field,
                            int times) {
    Table t(db);
    t.setTableName(table);
    t.open();
    int done = 0;
    // Bounded, so that a fault shows as a failed test rather than a hung one.
    for (int attempt = 0; done < times && attempt < 1000000; ++attempt) {
        try {
            const bool editFirst = done % 2 == 0;
            if (editFirst) {
                if (!t.findKey({id}))
                    return done;
                t.edit();
            }
            Transaction tx(db);
            if (!editFirst) {
                if (!t.findKey({id}))
                    return done;
                t.edit();
            }
            Field& f = t.fieldByName(field);
            f.setValue(f.asInteger() + 1);
            t.post();
            // More work of the same transaction after the save, as the field protocol writes
            // its entry: time in which another process could take the record.
            for (t.first(); !t.eof(); t.next()) {
            }
            tx.commit();
            ++done;
        } catch (const DbError& e) {
            t.cancel();
            if (e.code() != ErrorCode::RecordLocked && e.code() != ErrorCode::StoreBusy &&
                e.code() != ErrorCode::Sql)
                throw;
            QThread::yieldCurrentThread();  // the other process holds the record or the store
        }
    }
    return done;
}

}  // namespace vx::db::test
