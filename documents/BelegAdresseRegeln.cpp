/*
 * Keeps the calculated and preset fields of the document-address table. install() creates the
 * fields first and then hooks two handlers onto the table, one filling new records from the
 * current document, the other building the display text. The destructor takes both handlers off
 * again.
 */
#include "documents/BelegAdresseRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/TableRules.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

namespace {

const QString kRule = QStringLiteral("BelegAdresse");

db::Field& adresseFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

QString BelegAdresseText(db::Table& t) {
    return adresseFeld(t, "AdresseID").asString() + QStringLiteral(" - ") +
           adresseFeld(t, "Zeile2").asString() + QStringLiteral(", ") +
           adresseFeld(t, "Zeile6").asString();
}

BelegAdresseRegeln::~BelegAdresseRegeln() {
    // The new-record handler holds this object's pointer, so it must be gone before the object is.
    // The data module has to outlive the object.
    if (db::Table* t = dm_.TBelegAdressen) {
        t->onNewRecord.remove(kRule);
        t->onCalcFields.remove(kRule);
    }
}

void BelegAdresseRegeln::install() {
    // TBelegAdressen must exist here; unlike the destructor, this does not test for null.
    db::Table& t = *dm_.TBelegAdressen;
    if (!t.findField(QStringLiteral("Adresse")))
        t.addCalculatedField(QStringLiteral("Adresse"), db::FieldType::String, 100);
    // The names of the employees who recorded and changed it, for the address form.
    for (const char* which : {"Erfasst", "Geaendert"}) {
        // "Erfasst" gives the field ErfasstBenutzerName, looked up through ErfasstBenutzerID.
        const QString name = QString::fromLatin1(which) + QStringLiteral("BenutzerName");
        if (dm_.TBenutzerLink && !t.findField(name))
            t.addLookupField(
                name, db::FieldType::String, 30,
                {dm_.TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                 QStringLiteral("ID"), QStringLiteral("Name")});
    }
    core::TableRules(t).auditStamps();
    t.onNewRecord.add(kRule, db::RulePhase::Check, [this](db::Table& r) { newRecord(r); });
    t.onCalcFields.add(kRule, db::RulePhase::Check, [](db::Table& r) {
        // The cut to 100 matches the size the field is created with.
        r.fieldByName(QStringLiteral("Adresse")).setValue(BelegAdresseText(r).left(100));
    });
}

void BelegAdresseRegeln::newRecord(db::Table& t) {
    // The key comes from the record TBelege stands on, so that cursor must be on the owning
    // document when an address is added.
    db::Table& belege = *dm_.TBelege;
    adresseFeld(t, "Postfach").setValue(false);
    adresseFeld(t, "BelegGruppeID").setValue(adresseFeld(belege, "GruppeID").value());
    adresseFeld(t, "BelegID").setValue(adresseFeld(belege, "ID").value());
    adresseFeld(t, "EmpfangsCode").setValue(1);
}

}  // namespace vx::documents
