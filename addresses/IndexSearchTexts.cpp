/*
 * Fills the display fields of the word index and the phone index whenever their tables calculate a
 * row. The constructor adds missing fields and hooks one handler to each table, and the destructor
 * unhooks them. Both data module tables must exist for the whole life of the object, as they are
 * used without a test at either end.
 */
#include "addresses/IndexSearchTexts.h"

#include "addresses/AddressTexts.h"
#include "addresses/IndexTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

namespace {

using db::Table;

const QString kIndexSearchTextsRule = QStringLiteral("addresses.indexTexts");

db::Field& indexSearchTextsField(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

void addText(Table& t, const char* name, int size) {
    if (!t.findField(QString::fromLatin1(name)))
        t.addCalculatedField(QString::fromLatin1(name), db::FieldType::String, size);
}

}  // namespace

IndexSearchTexts::IndexSearchTexts(TDatenModul& dm) : dm_(dm) {
    Table& words = *dm_.TAdressenIndex;
    addText(words, "Bezeichnung", 200);
    words.onCalcFields.add(kIndexSearchTextsRule, db::RulePhase::Check, [this](Table& t) {
        // The cursor is held in adressen_ from row to row, so the shared TAdressenLink keeps its
        // position while a list is drawn.
        Table& adressen = core::ownCursor(adressen_, *dm_.TAdressenLink);
        indexSearchTextsField(t, "Bezeichnung")
            .setValue(adresseText(adressen, indexSearchTextsField(t, "ID").asInteger(), true));
    });
    Table& phones = *dm_.TTelefonIndex;
    addText(phones, "TypText", 12);
    addText(phones, "Bezeichnung", 100);
    phones.onCalcFields.add(kIndexSearchTextsRule, db::RulePhase::Check, [this](Table& t) {
        indexSearchTextsField(t, "TypText")
            .setValue(telefonTypText(indexSearchTextsField(t, "Typ").asInteger()));
        // The owner is named from the entry's own numbers alone, without reading the owner's
        // record.
        indexSearchTextsField(t, "Bezeichnung")
            .setValue(telefonVorkommen(indexSearchTextsField(t, "TableNr").asInteger(),
                                       indexSearchTextsField(t, "MandantID").asInteger(),
                                       indexSearchTextsField(t, "ID").asInteger(),
                                       dm_.Mandant.AdressMandantID));
    });
}

// The handlers capture this and must go with it. The added fields stay on the tables, where
// addText finds them for a later object.
IndexSearchTexts::~IndexSearchTexts() {
    dm_.TAdressenIndex->onCalcFields.remove(kIndexSearchTextsRule);
    dm_.TTelefonIndex->onCalcFields.remove(kIndexSearchTextsRule);
}

}  // namespace vx::addresses
