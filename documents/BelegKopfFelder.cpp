#include "documents/BelegKopfFelder.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

namespace {

const QString kRule = QStringLiteral("BelegKopfFelder");

void calcFields(db::Table& t) {
    const int gruppe = t.fieldByName(QStringLiteral("GruppeID")).asInteger();
    const db::Field& status = t.fieldByName(QStringLiteral("Status"));
    db::Field& text = t.fieldByName(QStringLiteral("StatusText"));
    if (status.isNull())
        text.clear();
    else
        text.setValue(AktivStatusText(gruppe, status.asInteger()));
    const db::Field& brutto = t.fieldByName(QStringLiteral("BetragBrutto"));
    db::Field& grid = t.fieldByName(QStringLiteral("BetragBruttoGrid"));
    if (brutto.isNull())
        grid.clear();
    else
        grid.setValue(brutto.asFloat());
}

}  // namespace

BelegKopfFelder::~BelegKopfFelder() {
    if (dm_.TBelege)
        dm_.TBelege->onCalcFields.remove(kRule);
}

void BelegKopfFelder::install() {
    db::Table& t = *dm_.TBelege;
    if (!t.findField(QStringLiteral("StatusText")))
        t.addCalculatedField(QStringLiteral("StatusText"), db::FieldType::String, 8);
    if (!t.findField(QStringLiteral("BetragBruttoGrid")))
        t.addCalculatedField(QStringLiteral("BetragBruttoGrid"), db::FieldType::Float);
    t.onCalcFields.add(kRule, db::RulePhase::Check, [](db::Table& r) { calcFields(r); });
}

}  // namespace vx::documents
