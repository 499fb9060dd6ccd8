#include "batch/jobs/IndexJobs.h"

#include "addresses/IndexUpdates.h"
#include "addresses/PhoneNumbers.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <functional>
#include <memory>

namespace vx::batch {

namespace {

using addresses::IndexNeu;
using db::Table;

// Index entries are written in transactions of this many records: a rebuild does not pay a
// commit per entry, and an abort keeps all that came before.
constexpr int kRecordsPerCommit = 500;

// A cursor of the job's own on the table `like` shows, in primary-key order.
std::unique_ptr<Table> ownCursor(const Table& like) {
    auto t = std::make_unique<Table>(like.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

int intValue(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

// Deletes the rows of `like`'s table for which `remove` holds, in one transaction.
void deleteRows(const Table& like, const std::function<bool(Table&)>& remove) {
    std::unique_ptr<Table> t = ownCursor(like);
    db::Transaction tx(t->database());
    t->first();
    while (!t->eof()) {
        if (remove(*t))
            t->deleteRecord();
        else
            t->next();
    }
    tx.commit();
}

// Runs `index` for every record of `like`'s table while the job is fine, a step of the bar and
// one count each.
void indexAll(JobContext& job, const Table& like, const std::function<void(Table&)>& index) {
    std::unique_ptr<Table> source = ownCursor(like);
    job.SetPosition(0);
    job.SetMaximum(int(source->recordCount()));
    auto tx = std::make_unique<db::Transaction>(source->database());
    int pending = 0;
    for (source->first(); !source->eof() && job.jobOk(); source->next()) {
        job.Step();
        index(*source);
        ++job.state().Counter1;
        if (++pending == kRecordsPerCommit) {
            tx->commit();
            tx = std::make_unique<db::Transaction>(source->database());
            pending = 0;
        }
    }
    tx->commit();
}

}  // namespace

void AdressenSuchindexErstellen(JobContext& job, TDatenModul& dm) {
    job.state().ConfirmAbort = true;
    job.state().ShowRest = true;
    job.SetHeadline(QStringLiteral("Adressen-Suchindex erstellen"));
    deleteRows(*dm.TAdressenIndex, [](Table&) { return true; });
    addresses::IndexUpdates updates(*dm.TAdressenIndex, *dm.TTelefonIndex);
    indexAll(job, *dm.TAdressen, [&](Table& a) {
        updates.UpdateAdressenIndex(IndexNeu, intValue(a, "ID"),
                                    a.fieldByName(QStringLiteral("Name1")).asString() + u' ' +
                                        a.fieldByName(QStringLiteral("Name2")).asString());
    });
}

void TelefonIndexErstellen(JobContext& job, TDatenModul& dm) {
    job.state().ConfirmAbort = true;
    const int owner = dm.Mandant.AdressMandantID;
    // The index is shared by all clients: only the employees' entries and the owner's go.
    deleteRows(*dm.TTelefonIndex, [owner](Table& t) {
        const int mandant = intValue(t, "MandantID");
        return mandant == 0 || mandant == owner;
    });
    addresses::IndexUpdates updates(*dm.TAdressenIndex, *dm.TTelefonIndex);
    struct Step {
        const char* headline;
        const Table* source;
        int kind;
        int mandant;
    };
    const Step steps[] = {
        {"Mitarbeiter", dm.TBenutzer, addresses::TelefonMitarbeiter, 0},
        {"Adressen", dm.TAdressen, addresses::TelefonAdresse, owner},
        {"Ansprechpartner", dm.TAnsprechpartner, addresses::TelefonAnsprechpartner, owner},
        {"Zusatzadressen", dm.TZusatzadressen, addresses::TelefonZusatzadresse, owner},
    };
    for (const Step& s : steps) {
        if (!job.jobOk())
            return;
        job.SetHeadline(QStringLiteral("Telefon-Index ") +
                        StepCaption(int(&s - steps) + 1, 4, QLatin1String(s.headline)));
        indexAll(job, *s.source, [&](Table& r) {
            updates.UpdateTelefonIndex(IndexNeu, s.kind, s.mandant, intValue(r, "ID"),
                                       addresses::SammleTelefonNummern(r, s.kind));
        });
    }
}

}  // namespace vx::batch
