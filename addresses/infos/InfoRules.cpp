/*
 * Attaches the rules of the notes table as event handlers and supplies the ranges and option reads
 * that the check and the notes page build on. install must run before the page relies on defaults,
 * rights and index; the destructor takes the handlers off again by key, because several of them
 * capture this. The range functions work on the one shared table, so the last call decides which
 * notes its users see.
 */
#include "addresses/infos/InfoRules.h"

#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/TableRules.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

const QString kRule = QStringLiteral("addresses.infos");
const QString kIndex = QStringLiteral("AdresseIdx");

Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

InfoRules::InfoRules(TDatenModul& dm) : dm_(dm) {}

InfoRules::~InfoRules() {
    if (Table* t = dm_.TAdresseInfos) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete})
            e->remove(kRule);
        t->afterOpen.remove(kRule);
        // The audit stamps are taken off under a key of their own, separate from kRule.
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
    }
}

void InfoRules::install() {
    Table& t = *dm_.TAdresseInfos;
    core::TableRules(t).auditStamps();
    t.onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    for (auto* e : {&t.beforePost, &t.beforeDelete})
        e->add(kRule, db::RulePhase::Check, [this](Table&) { checkRight(); });
    // The field objects are made anew when the table opens on another layout.
    auto requireFields = [](Table& r) {
        for (const char* name : {"Datum", "Bezeichnung"})
            if (Field* required = r.findField(QString::fromLatin1(name)))
                required->setRequired(true);
    };
    // Called directly as well, because a table that is already open would not raise afterOpen
    // until it is opened again.
    requireFields(t);
    t.afterOpen.add(kRule, db::RulePhase::After, requireFields);
    struct Name {
        const char *field, *key, *label;
    };
    for (const Name& n : {Name{"ErfasstBenutzerName", "ErfasstBenutzerID", "Erfaßt von"},
                          Name{"GeaendertBenutzerName", "GeaendertBenutzerID", "Geändert von"}}) {
        // A field that exists already is kept, so a second install does not add it twice; without
        // the user table there is nothing to look up in.
        if (t.findField(QString::fromLatin1(n.field)) || !dm_.TBenutzerLink)
            continue;
        t.addLookupField(QString::fromLatin1(n.field), db::FieldType::String, 30,
                         {dm_.TBenutzerLink, QString::fromLatin1(n.key), QStringLiteral("ID"),
                          QStringLiteral("Name")})
            .setDisplayLabel(QString::fromUtf8(n.label));
    }
    t.setIndexName(kIndex);
    // Notes are changed only through the note window's actions.
    if (db::DataSource* s = dm_.dataSource(&t))
        s->setAutoEdit(false);
}

// Fills a note that has just been appended. The address comes from the current row of TAdressen;
// if that table is closed or empty, AdresseID is left as it is. Erledigt is set to 0, the value
// showOpenNotesOf selects by.
void InfoRules::newRecord(Table& t) {
    f(t, "Datum").setValue(core::Clock::today());
    if (dm_.TAdressen && dm_.TAdressen->isOpen() && !dm_.TAdressen->isEmpty())
        f(t, "AdresseID").setValue(dm_.TAdressen->fieldByName(QStringLiteral("ID")).value());
    f(t, "Erledigt").setValue(0);
}

void InfoRules::checkRight() {
    checkRecordRight(dm_, benutzer_);
}

void InfoRules::showNotesOf(Table& t, int adresse) {
    if (t.indexName() != kIndex)
        t.setIndexName(kIndex);
    // Bounds just the address, so open and done notes both lie in the range.
    t.setRange({adresse}, {adresse});
}

void InfoRules::showOpenNotesOf(Table& t, int adresse) {
    if (t.indexName() != kIndex)
        t.setIndexName(kIndex);
    // The second bound is the done mark: address 42 gives the range (42, 0) to (42, 0). It stays
    // on the table after the check, which is why the page sets its own range again through
    // afterCheck.
    t.setRange({adresse, 0}, {adresse, 0});
}

bool InfoRules::toggleDone() {
    Table& t = *dm_.TAdresseInfos;
    if (!t.isOpen() || t.isEmpty())
        return false;
    t.edit();
    Field& done = f(t, "Erledigt");
    // Only 1 counts as done; any other value becomes 1.
    done.setValue(done.asInteger() == 1 ? 0 : 1);
    // Must be alive while post runs, so it is declared ahead of it and lasts to the end of the
    // method.
    core::SkipNextEditStamp noStamp;
    t.post();
    return true;
}

InfoOptions InfoRules::options(Table& t) {
    return InfoOptionFields(t).read();
}

InfoOptionFields::InfoOptionFields(Table& t) {
    for (size_t i = 0; i < option_.size(); ++i)
        option_[i] = &t.fieldByName(QStringLiteral("Option%1").arg(i + 1));
    // The order matters: infoApplies indexes the groups by moment, so these must stay the fields
    // of moments 0, 1 and 2.
    const char* sets[] = {"Belege1", "Belege2", "BelegeAktion"};
    for (size_t i = 0; i < groups_.size(); ++i)
        groups_[i] = &f(t, sets[i]);
}

InfoOptions InfoOptionFields::read() const {
    InfoOptions o;
    for (size_t i = 0; i < option_.size(); ++i)
        o.option[i] = option_[i]->asInteger();
    for (size_t i = 0; i < groups_.size(); ++i)
        o.groups[i] = groups_[i]->asInteger();
    return o;
}

}  // namespace vx::addresses
