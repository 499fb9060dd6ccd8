/*
 * Keeps the rules of the supplier price rows and runs the two jobs that clear them. install()
 * hangs three handlers on the table: one fills a new row, one stamps and rounds before a post, one
 * builds the supplier text for display. The jobs share one walk over the rows of a single
 * supplier, and its posts pass through the same table events.
 */
#include "articles/suppliers/SupplierRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/AuditStamp.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

using db::Table;

// The handlers are added and removed under this one name, so install() and the destructor must
// both use it.
const QString kRule = QStringLiteral("suppliers");

db::Field& field(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

SupplierRules::SupplierRules(TDatenModul& dm, std::function<QString(int)> adresseText)
    : dm_(dm), adresseText_(std::move(adresseText)) {}

// The handlers hold `this`; left on the table they would call a dead object. The data module must
// still exist here, as its table is read.
SupplierRules::~SupplierRules() {
    if (Table* t = dm_.TArtikelLieferanten) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->onCalcFields})
            e->remove(kRule);
    }
}

void SupplierRules::install() {
    Table* t = dm_.TArtikelLieferanten;
    if (!t)
        return;
    // Added only if missing, so a table that already has the field does not get it twice.
    if (!t->findField(QStringLiteral("Lieferant")))
        t->addCalculatedField(QStringLiteral("Lieferant"), db::FieldType::String, 120);
    // A table not yet open has no stored fields to label.
    const auto label = [t](const QString& name, const QString& text) {
        if (db::Field* f = t->findField(name))
            f->setDisplayLabel(text);
    };
    label(QStringLiteral("Prioritaet"), QStringLiteral("P"));
    label(QStringLiteral("Aktiv"), QStringLiteral("A"));
    label(QStringLiteral("PreisNetto"), QStringLiteral("Preis"));
    label(QStringLiteral("LieferantIDa"), QStringLiteral("Fremd-Nr."));
    for (int n = 1; n <= 5; ++n) {
        label(QStringLiteral("StaffelMenge%1").arg(n), QStringLiteral("Menge-%1").arg(n));
        label(QStringLiteral("StaffelPreis%1").arg(n), QStringLiteral("Preis-%1").arg(n));
    }
    t->onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t->beforePost.add(kRule, db::RulePhase::Stamp, [this](Table& r) { beforePost(r); });
    t->onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& r) { calcFields(r); });
}

void SupplierRules::newRecord(Table& t) {
    // The row is tied to the article the article cursor stands on at this moment, so that cursor
    // must be positioned before the append.
    field(t, "ArtikelIDa").setValue(dm_.TArtikel->fieldByName(QStringLiteral("IDa")).asString());
    field(t, "Aktiv").setValue(1);
    for (int n = 1; n <= 5; ++n)
        t.fieldByName(QStringLiteral("StaffelCode%1").arg(n)).setValue(1);
    core::SetAuditFields(t, false);
}

void SupplierRules::beforePost(Table& t) {
    core::SetEditUser(t);
    // A factor is rounded like a price; the net and promotional prices stay as typed.
    for (int n = 1; n <= 5; ++n) {
        db::Field& p = t.fieldByName(QStringLiteral("StaffelPreis%1").arg(n));
        // An empty scale price stays null; without the check it would be written back as a number.
        if (!p.isNull())
            p.setValue(core::RundeWert(dm_.Mandant.NachKommaPreis, p.asFloat()));
    }
}

void SupplierRules::calcFields(Table& t) {
    const db::Field& id = field(t, "LieferantID");
    QString text;
    // Supplier 17 gives "17 - " followed by its address text, or just "17 - " if no text function
    // was passed. Without a supplier the text is empty.
    if (!id.isNull())
        text = id.asString() + QStringLiteral(" - ") +
               (adresseText_ ? adresseText_(id.asInteger()) : QString());
    field(t, "Lieferant").setValue(text);
}

void ClearLieferantenArtikel(batch::JobContext& job, Table& t, bool loeschen) {
    t.first();
    if (t.eof())
        return;
    // Kept as a copy, because the row it comes from may be the first to be deleted.
    const QVariant lieferant = field(t, "LieferantID").value();
    db::SnapshotWalk walk(t);
    job.SetMaximum(walk.size());
    while (job.jobOk() && walk.next()) {
        // The walk ends at the first row of another supplier, so rows of the wanted one further on
        // would be missed unless the view keeps them together.
        if (field(t, "LieferantID").value() != lieferant)
            break;
        job.Step();
        if (loeschen) {
            t.deleteRecord();
            ++job.state().Counter1;
            continue;
        }
        // Inactive rows are not posted again and so keep their edit stamp. With three rows, one of
        // them inactive, Counter1 grows by 2 and Counter2 by 3; deleting the same rows adds 3 to
        // Counter1 only.
        if (field(t, "Aktiv").asInteger() == 1) {
            t.edit();
            field(t, "Aktiv").setValue(0);
            t.post();
            ++job.state().Counter1;
        }
        ++job.state().Counter2;
    }
}

bool registerSupplierJobs(batch::ActionRegistry& registry, TDatenModul& dm) {
    bool ok = true;
    // add() stands before `&& ok`, so the second job is registered even if the first was refused.
    // The table is looked up when the job runs; without one the job does nothing.
    for (const int code : {kAktionLieferantenPreiseDeaktivieren, kAktionLieferantenArtikelLoeschen})
        ok = registry.add(code, batch::actionOwner(code),
                          [&dm, code](batch::JobContext& job) {
                              if (dm.TArtikelLieferanten)
                                  ClearLieferantenArtikel(
                                      job, *dm.TArtikelLieferanten,
                                      code == kAktionLieferantenArtikelLoeschen);
                          }) == batch::ActionRegistry::Refusal::None &&
             ok;
    return ok;
}

void removeSupplierJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionLieferantenPreiseDeaktivieren);
    registry.remove(kAktionLieferantenArtikelLoeschen);
}

}  // namespace vx::articles
