/*
 * Adds display fields to the data module's cash table and fills them for each row from the stored
 * kind, amount and invoice number. install() hangs two handlers on the table under one rule name,
 * and the destructor takes them off by that name. The handlers capture this object, so it has to
 * live as long as they are attached. KasseBuchungsText is free of the table, which lets other
 * callers build the same text.
 */
#include "accounting/records/KasseRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::accounting::records {

namespace {

const QString kKasseRegel = QStringLiteral("accounting.kasse");
// The document group of outgoing invoices.
constexpr int kKasseRechnungsGruppe = 4;

db::Field& kasseFeld(db::Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name));
}

// A field that is already there is left alone, so a second call doesn't add it twice.
void rechenfeld(db::Table& t, const char* name, db::FieldType typ, int size = 0) {
    if (!t.findField(QLatin1String(name)))
        t.addCalculatedField(QLatin1String(name), typ, size);
}

}  // namespace

QString KasseBuchungsText(int art, int belegId, const QDate& belegDatum, const QString& text) {
    // Built ahead of the switch because both invoice kinds use it: kind -2, number 1234, 5 March
    // 2024 and text "Bar" give "Storno AR 1234 vom 05.03.2024 Bar". Without number and date the
    // fixed words stay, as in "AR  vom  Bar".
    const QString beleg = QStringLiteral("AR ") +
                          (belegId > 0 ? QString::number(belegId) : QString()) +
                          QStringLiteral(" vom ") +
                          (belegDatum.isValid() ? belegDatum.toString(u"dd.MM.yyyy") : QString()) +
                          QLatin1Char(' ') + text;
    switch (art) {
        case 1:
        case -1:
            return text;
        case 2:
            return beleg;
        case -2:
            return QStringLiteral("Storno ") + beleg;
        default:
            return QStringLiteral("unbekannte Buchungs-Art ") + text;
    }
}

KasseRegeln::KasseRegeln(TDatenModul& dm) : dm_(dm) {}

KasseRegeln::~KasseRegeln() {
    // The handlers are removed only while the data module still points to the table they were put
    // on; a table replaced since then is not touched through the old pointer.
    if (installed_ && dm_.TKasse == installed_) {
        installed_->onNewRecord.remove(kKasseRegel);
        installed_->onCalcFields.remove(kKasseRegel);
    }
}

void KasseRegeln::install() {
    db::Table* t = dm_.TKasse;
    // Without the cash-book module the table stays closed and has no fields.
    if (!t || t->definition().fields.empty())
        return;
    installed_ = t;
    rechenfeld(*t, "Eingang", db::FieldType::Float);
    rechenfeld(*t, "Ausgang", db::FieldType::Float);
    rechenfeld(*t, "BuchungsTextGrid", db::FieldType::String, 60);
    rechenfeld(*t, "GebuchtGrid", db::FieldType::String, 1);
    rechenfeld(*t, "AdresseID", db::FieldType::Integer);
    rechenfeld(*t, "DebKredKonto", db::FieldType::Integer);
    // The amounts show as the balance does, also when the client's formats came first.
    for (const char* betrag : {"Eingang", "Ausgang"})
        if (kasseFeld(*t, betrag).displayFormat().isEmpty())
            kasseFeld(*t, betrag).setDisplayFormat(kasseFeld(*t, "Saldo").displayFormat());
    // BenutzerID of the cash row is looked up as ID in the employee table, and the Name found
    // there is shown.
    if (dm_.TBenutzerLink && !t->findField(QStringLiteral("BenutzerName")))
        t->addLookupField(QStringLiteral("BenutzerName"), db::FieldType::String, 30,
                          {dm_.TBenutzerLink, QStringLiteral("BenutzerID"), QStringLiteral("ID"),
                           QStringLiteral("Name")});
    t->onNewRecord.add(kKasseRegel, db::RulePhase::Check,
                       [this](db::Table& r) { TKasseNewRecord(r); });
    t->onCalcFields.add(kKasseRegel, db::RulePhase::Check,
                        [this](db::Table& r) { TKasseCalcFields(r); });
}

void KasseRegeln::TKasseNewRecord(db::Table& t) {
    kasseFeld(t, "Datum").setValue(core::Clock::today());
    kasseFeld(t, "Gebucht").setValue(0);
}

void KasseRegeln::TKasseCalcFields(db::Table& t) {
    const db::Field& belegId = kasseFeld(t, "BelegID");
    // Both start empty and are written to the row in every case, so an entry without an invoice,
    // or with one that isn't found, shows blanks.
    QVariant adresse, konto;
    if (!belegId.isNull() && dm_.TBelege) {
        db::Table& b = core::ownCursor(belege_, *dm_.TBelege);
        // The key is the document group followed by the number, since the number alone would not
        // say which group is meant.
        if (b.findKey({kKasseRechnungsGruppe, belegId.asInteger()})) {
            adresse = kasseFeld(b, "AdresseID").value();
            const db::Field& k = kasseFeld(b, "DebKredKonto");
            if (!k.isNull())
                konto = k.value();
        }
    }
    kasseFeld(t, "AdresseID").setValue(adresse);
    kasseFeld(t, "DebKredKonto").setValue(konto);
    const int art = kasseFeld(t, "BuchungsArt").asInteger();
    const QVariant betrag = kasseFeld(t, "Betrag").value();
    // The sign of the kind picks the column and the other one stays empty: kind -2 with 50.00
    // shows 50.00 under Ausgang, kind 2 shows it under Eingang. Kind 0 counts as cash in.
    kasseFeld(t, "Eingang").setValue(art < 0 ? QVariant() : betrag);
    kasseFeld(t, "Ausgang").setValue(art < 0 ? betrag : QVariant());
    const db::Field& datum = kasseFeld(t, "BelegDatum");
    kasseFeld(t, "BuchungsTextGrid")
        .setValue(KasseBuchungsText(art, belegId.isNull() ? 0 : belegId.asInteger(),
                                    datum.isNull() ? QDate() : datum.asDate(),
                                    kasseFeld(t, "BuchungsText").asString()));
    kasseFeld(t, "GebuchtGrid")
        .setValue(kasseFeld(t, "Gebucht").asInteger() == 1 ? QStringLiteral("X") : QString());
}

}  // namespace vx::accounting::records
