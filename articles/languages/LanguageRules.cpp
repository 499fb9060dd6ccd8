/*
 * Handlers hooked onto the events of two tables fill in and check new language text records and
 * compute a one-line text for display. install() registers them under one shared name, and the
 * destructor removes them by that name. For TSprachen, the public SprachText members carry the
 * context: the kind is checked before an insert, the key fields are filled from them, and the
 * source text is offered afterwards. They must therefore be set before a record is inserted.
 */
#include "articles/languages/LanguageRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/tools/MarkedText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/LanguageTexts.h"

namespace vx::articles {

namespace {

using db::Table;

// Adding and removing handlers must use the same name, or the destructor would leave some behind.
const QString kRule = QStringLiteral("languages");

void prepare(Table& t, bool article) {
    // The check lets a second install() on the same table pass without adding the calculated field
    // twice.
    if (!t.findField(QStringLiteral("SprachtextGrid")))
        t.addCalculatedField(QStringLiteral("SprachtextGrid"), db::FieldType::String, 80)
            .setDisplayLabel(QStringLiteral("Text"));
    // A table not yet open has no stored fields to label.
    const auto label = [&t](const char* field, const QString& text) {
        if (db::Field* f = t.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(text);
    };
    label("SpracheIDa", QStringLiteral("Sprache"));
    label("Sprachtext", QStringLiteral("Text"));
    if (article)
        label("MengenEinheitIDa", QStringLiteral("ME"));
}

bool knownKind(int kind) {
    return kind == shell::kSpracheArtikel || kind == shell::kSprachePreiseinheit ||
           kind == shell::kSpracheTextbaustein || kind == shell::kSpracheFormularTextbaustein;
}

}  // namespace

LanguageRules::LanguageRules(TDatenModul& dm) : dm_(dm) {}

LanguageRules::~LanguageRules() {
    // The handlers capture this, so they must be gone before the object is. A null table is
    // skipped here just as in install().
    for (Table* t : {dm_.TArtikelSprachen, dm_.TSprachen}) {
        if (!t)
            continue;
        for (auto* e : {&t->onNewRecord, &t->onCalcFields, &t->beforeInsert})
            e->remove(kRule);
        t->afterInsert.remove(kRule);
    }
}

void LanguageRules::install() {
    if (Table* a = dm_.TArtikelSprachen) {
        prepare(*a, true);
        a->onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& t) { artikelNewRecord(t); });
        a->onCalcFields.add(kRule, db::RulePhase::Check, &LanguageRules::calcFields);
    }
    if (Table* s = dm_.TSprachen) {
        prepare(*s, false);
        s->beforeInsert.add(kRule, db::RulePhase::Check,
                            [this](Table& t) { sprachenBeforeInsert(t); });
        s->onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& t) { sprachenNewRecord(t); });
        s->afterInsert.add(kRule, db::RulePhase::After,
                           [this](Table& t) { sprachenAfterInsert(t); });
        s->onCalcFields.add(kRule, db::RulePhase::Check, &LanguageRules::calcFields);
    }
}

void LanguageRules::artikelNewRecord(Table& t) {
    t.fieldByName(QStringLiteral("MandantID")).setValue(shell::sprachMandantID(shell::kSpracheArtikel));
    t.fieldByName(QStringLiteral("Table")).setValue(shell::kSpracheArtikel);
    // The key comes from the record TArtikel stands on at this moment, so that cursor must already
    // be on the owning article.
    t.fieldByName(QStringLiteral("IDa"))
        .setValue(dm_.TArtikel->fieldByName(QStringLiteral("IDa")).asString());
    core::SetAuditFields(t, false);
}

void LanguageRules::sprachenBeforeInsert(Table&) {
    if (!knownKind(SprachTextTable)) {
        ui::showError(QStringLiteral("Sprachcode nicht initialisiert!"));
        // Throwing Aborted after the message stops the insert, so no record is started with a kind
        // outside knownKind().
        throw db::Aborted();
    }
}

void LanguageRules::sprachenNewRecord(Table& t) {
    t.fieldByName(QStringLiteral("MandantID")).setValue(shell::sprachMandantID(SprachTextTable));
    t.fieldByName(QStringLiteral("Table")).setValue(SprachTextTable);
    t.fieldByName(QStringLiteral("IDa")).setValue(SprachTextIDa);
    core::SetAuditFields(t, false);
}

void LanguageRules::sprachenAfterInsert(Table& t) {
    // An empty source text skips the question altogether; answering no leaves Sprachtext as it
    // was.
    if (!SprachTextVorlage.isEmpty() &&
        ui::askYesNo(QStringLiteral("Bezeichnung zum Übersetzen übernehmen?")))
        t.fieldByName(QStringLiteral("Sprachtext")).setValue(SprachTextVorlage);
}

void LanguageRules::calcFields(Table& t) {
    // The limit of 80 matches the width prepare() gives SprachtextGrid; change both together.
    t.fieldByName(QStringLiteral("SprachtextGrid"))
        .setValue(core::TextToOneLine(t.fieldByName(QStringLiteral("Sprachtext")).asString(), 80));
}

}  // namespace vx::articles
