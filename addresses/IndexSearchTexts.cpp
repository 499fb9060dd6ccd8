#include "addresses/IndexSearchTexts.h"

#include "addresses/AddressTexts.h"
#include "addresses/IndexTexts.h"
#include "core/records/OwnCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

namespace {

using db::Table;

const QString kRule = QStringLiteral("addresses.indexTexts");

db::Field& field(Table& t, const char* name) {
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
    words.onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& t) {
        Table& adressen = core::ownCursor(adressen_, *dm_.TAdressenLink);
        field(t, "Bezeichnung").setValue(adresseText(adressen, field(t, "ID").asInteger(), true));
    });
    Table& phones = *dm_.TTelefonIndex;
    addText(phones, "TypText", 12);
    addText(phones, "Bezeichnung", 100);
    phones.onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& t) {
        field(t, "TypText").setValue(telefonTypText(field(t, "Typ").asInteger()));
        field(t, "Bezeichnung")
            .setValue(telefonVorkommen(field(t, "TableNr").asInteger(),
                                       field(t, "MandantID").asInteger(),
                                       field(t, "ID").asInteger(), dm_.Mandant.AdressMandantID));
    });
}

IndexSearchTexts::~IndexSearchTexts() {
    dm_.TAdressenIndex->onCalcFields.remove(kRule);
    dm_.TTelefonIndex->onCalcFields.remove(kRule);
}

}  // namespace vx::addresses
