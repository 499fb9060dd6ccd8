/*
 * Keeps the batch records of TArtikelLose consistent and fills their display columns. install()
 * hooks newRecord, beforePost and calcFields into the table's events and ties stateChange to its
 * data source; from then on the table drives them. The handlers hold `this`, so the destructor
 * takes them off again by name.
 */
#include "articles/batches/BatchRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ExportCoding.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

using db::Table;

// Rules are added and removed under this one name, so both sides must use it.
const QString kRule = QStringLiteral("batches");

db::Field& field(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

BatchRules::BatchRules(TDatenModul& dm, core::LinkCheck archivLinks,
                       std::function<bool()> losListeOffen)
    : dm_(dm), archivLinks_(std::move(archivLinks)), losListeOffen_(std::move(losListeOffen)) {}

BatchRules::~BatchRules() {
    QObject::disconnect(state_);
    if (Table* t = dm_.TArtikelLose) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->onCalcFields})
            e->remove(kRule);
        // The link check is held under a name of its own and is not covered by kRule.
        t->beforeDelete.remove(QString::fromLatin1(core::rule::Links));
    }
}

void BatchRules::install() {
    Table* t = dm_.TArtikelLose;
    if (!t)
        return;
    for (const char* name : {"EKSumme", "VKNettoSumme", "VKBruttoSumme"}) {
        // The test allows a second install() and leaves fields that already exist as they are.
        if (!t->findField(QString::fromLatin1(name)))
            t->addCalculatedField(QString::fromLatin1(name), db::FieldType::Float);
    }
    // The 80 is also the limit that calcFields passes to TextToOneLine; change both together.
    for (const auto& [name, size] :
         {std::pair{"BezeichnungGrid", 80}, {"EKNettoCode", 10}, {"EKSummeCode", 10}}) {
        if (!t->findField(QString::fromLatin1(name)))
            t->addCalculatedField(QString::fromLatin1(name), db::FieldType::String, size);
    }
    field(*t, "BezeichnungGrid").setDisplayLabel(QStringLiteral("Bezeichnung"));
    t->onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t->beforePost.add(kRule, db::RulePhase::Check, [this](Table& r) { beforePost(r); });
    t->onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& r) { calcFields(r); });
    core::TableRules(*t).linkCheck(core::RecordKind::ArtikelLos, [this](int kind, Table& r) {
        return archivLinks_ && archivLinks_(kind, r);
    });
    QObject::disconnect(state_);
    state_ = QObject::connect(dm_.dataSource(t), &db::DataSource::stateChanged, [this, t] {
        // Asked at each state change. Without a losListeOffen_ callback the fields are not locked
        // at all.
        if (!StateChangeAusgesetzt && losListeOffen_ && losListeOffen_())
            stateChange(*t);
    });
}

void BatchRules::newRecord(Table& t) {
    field(t, "InventurGebucht").setValue(false);
    field(t, "Checked").setValue(0);
    field(t, "Aktiv").setValue(1);
    field(t, "AktivKopie").setValue(1);
}

// The order matters: Erledigt is derived first, Aktiv may be corrected by it, and AktivKopie then
// copies the corrected value.
void BatchRules::beforePost(Table& t) {
    db::Field& menge = field(t, "Menge");
    // A null quantity stays null instead of being saved as 0.
    if (!menge.isNull())
        menge.setValue(core::RundeWert(dm_.Mandant.NachKommaMenge, menge.asFloat()));
    // The margin absorbs rounding remainders: 0.0005 free counts as used up, 0.001 does not.
    const bool erledigt = field(t, "MengeFrei").asFloat() < 0.001;
    field(t, "Erledigt").setValue(erledigt ? QStringLiteral("J") : QStringLiteral("N"));
    // A batch with free quantity cannot be saved as inactive; one that is used up keeps its 0.
    if (field(t, "Aktiv").asInteger() == 0 && !erledigt)
        field(t, "Aktiv").setValue(1);
    // During such a rebooking the copy keeps the value it had before.
    if (!BestandsUmbuchung)
        field(t, "AktivKopie").setValue(field(t, "Aktiv").asInteger());
    // The mark survives a save only if the batch is used up and has no new inventory stock
    // entered.
    if (field(t, "Checked").asInteger() == 1 &&
        !(erledigt && field(t, "InventurBestandNeu").isNull()))
        field(t, "Checked").setValue(0);
}

void BatchRules::calcFields(Table& t) {
    const int decimals = dm_.Mandant.NachKommaPreis;
    const QString& code = dm_.Mandant.PreisCode;
    field(t, "BezeichnungGrid")
        .setValue(core::TextToOneLine(field(t, "Bezeichnung").asString(), 80));
    const double ek = field(t, "EKNetto").asFloat();
    // The purchase sum covers the whole quantity, the sales sums only the free one: with Menge 10,
    // MengeFrei 4, EKNetto 2 and VKNetto 3, EKSumme is 20 and VKNettoSumme 12.
    const double ekSumme = ek * field(t, "Menge").asFloat();
    const double frei = field(t, "MengeFrei").asFloat();
    field(t, "EKSumme").setValue(ekSumme);
    field(t, "VKNettoSumme").setValue(field(t, "VKNetto").asFloat() * frei);
    field(t, "VKBruttoSumme").setValue(field(t, "VKBrutto").asFloat() * frei);
    field(t, "EKNettoCode")
        .setValue(core::ZiffernCodieren(core::FormatNumber(ek, decimals), code));
    field(t, "EKSummeCode")
        .setValue(core::ZiffernCodieren(core::FormatNumber(ekSumme, decimals), code));
}

void BatchRules::stateChange(Table& t) {
    // Only editing an existing record with a BelegID locks the four fields; a new one stays
    // writable. Any other state writes false, which releases the lock and also overrides a
    // read-only setting made elsewhere.
    const bool sperren =
        t.state() == db::State::Edit && !field(t, "BelegID").isNull();
    for (const char* name : {"Datum", "EKNetto", "Menge", "MengeFrei"})
        field(t, name).setReadOnly(sperren);
}

}  // namespace vx::articles
