/*
 * Holds the seven tables behind a pre-calculation and the rules that keep them consistent. The
 * constructor makes the tables, hangs the head on the document position, the three kinds of lines
 * on the head and the template lines on their template, and registers the record rules. OpenTables
 * then opens the calculation tables and attaches the field handlers. Apart from the ups counts,
 * prices are not worked out here: a changed field goes through `notify` or a direct call to the
 * `recalculate` callback, and without that callback it has no such effect. CalcEventsActive mutes
 * part of these calls while defaults are filled in, and SetTextActive keeps text entry from
 * re-entering itself.
 */
#include "production/precalc/TDatenModulSorvantaKalk.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/SaveTransaction.h"
#include "core/records/TableRules.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::production {

namespace {

const QString kKalkRule = QStringLiteral("SorvantaKalk");
const QString kKalkVorgabeDelete = QStringLiteral("SorvantaKalk.vorgabeLoeschen");
// The order is fixed: entry i becomes `tables_[i]`, the constructor binds its table references by
// these indexes and picks the sources without auto-edit by number (0, 4, 5, 6). Moving an entry
// would silently make a reference work on another table.
constexpr const char* kKalkTables[] = {"Vorkalkulation", "PProduktion", "PMaterial",
                                       "PFremdleistung", "Aufschlag",   "KalkVorgabe",
                                       "KalkVorgabePos"};
// The three fields that tie a head to its position and a line to its head. The master field
// strings in the constructor spell out the same three and have to stay in step with this list.
const char* const kHeadKeys[] = {"BelegGruppeID", "BelegID", "Barcode"};

// The object name is the table name with a "T" in front, so "PMaterial" is held by an object named
// "TPMaterial". The loop runs over the array, so its size must match the number of names in
// kKalkTables.
std::array<std::unique_ptr<db::Table>, 7> makeKalkTables(TDatenModul& dm) {
    std::array<std::unique_ptr<db::Table>, 7> tables;
    for (size_t i = 0; i < tables.size(); ++i) {
        const QString name = QString::fromLatin1(kKalkTables[i]);
        tables[i] = std::make_unique<db::Table>(*dm.database(), QStringLiteral("T") + name);
        tables[i]->setTableName(name);
    }
    return tables;
}

db::Field& kalkField(db::Table& t, const QByteArray& name) {
    return t.fieldByName(name.constData());
}

// Builds the name of a field that exists once per run: ("Wert", 3) gives "Wert3", and
// ("DruckBogen", 12) gives "DruckBogen12", the second side of the sheet of run 1.
QByteArray numbered(const char* name, int n) {
    return QByteArray(name) + QByteArray::number(n);
}

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

QString SorvantaKalkFolder(TDatenModul& dm, const QString& table) {
    return core::catalogueFolder(table, core::schemaSwitches(), dm.tableFolders());
}

// The table references are bound to what `makeKalkTables` returns, so `tables_` has to be declared
// ahead of them in the class; members are initialised in declaration order, not in the order
// written here. `position` may be null: the head is then not linked to a master, and new heads get
// no keys from here.
TDatenModulSorvantaKalk::TDatenModulSorvantaKalk(TDatenModul& dm, db::DataSource* position)
    : tables_(makeKalkTables(dm)),
      TVorkalkulation(*tables_[0]),
      TPProduktion(*tables_[1]),
      TPMaterial(*tables_[2]),
      TPFremdleistung(*tables_[3]),
      TAufschlag(*tables_[4]),
      TKalkVorgabe(*tables_[5]),
      TKalkVorgabePos(*tables_[6]),
      dm_(dm),
      position_(position) {
    for (size_t i = 0; i < tables_.size(); ++i)
        sources_[i] = std::make_unique<db::DataSource>(tables_[i].get());
    // The head, the surcharges and the templates are edited only on request.
    for (size_t i : {0, 4, 5, 6})
        sources_[i]->setAutoEdit(false);

    // The calculated fields hold no stored data; the onCalcFields rules further down fill them for
    // display and printing texts.
    TPProduktion.addCalculatedField(QStringLiteral("KostAvg"), db::FieldType::String, 83);
    for (int n = 1; n <= kRuns; ++n)
        TPProduktion.addCalculatedField(QString::fromLatin1(numbered("WertDruck", n)),
                                        db::FieldType::String, 14);
    TPFremdleistung.addCalculatedField(QStringLiteral("Preiseinheit"), db::FieldType::String, 30);
    TPFremdleistung.addCalculatedField(QStringLiteral("PreiseinheitMenge"), db::FieldType::Integer);
    // Shows user names instead of numbers: "ErfasstBenutzerName" looks up the value of
    // "ErfasstBenutzerID" in the user table's "ID" and returns its "Name". Without a user table
    // the two fields do not exist, so code using them must allow for that.
    if (dm.TBenutzerLink) {
        for (const char* which : {"Erfasst", "Geaendert"})
            TAufschlag.addLookupField(
                QString::fromLatin1(which) + QStringLiteral("BenutzerName"), db::FieldType::String,
                30,
                {dm.TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                 QStringLiteral("ID"), QStringLiteral("Name")});
    }

    TVorkalkulation.onNewRecord.add(kKalkRule, db::RulePhase::Check, [this](db::Table& t) {
        if (db::Table* p = position_ ? position_->dataSet() : nullptr) {
            for (const char* key : kHeadKeys)
                t.fieldByName(key).setValue(p->fieldByName(key).value());
        }
        // With 1 in this field ComputeNutzen writes its result into the run; any other value keeps
        // the counts already stored. New heads therefore start with automatic counts for each run.
        for (int n = 1; n <= kRuns; ++n)
            kalkField(t, numbered("NutzenRechnen", n)).setValue(1);
        t.fieldByName("ProduktionsCode").setValue(QStringLiteral("N"));
        t.fieldByName("AufschlagID").setValue(0);
        t.fieldByName("Provision").setValue(0);
        // The surcharges come from the client record only when SetLastMandant succeeds; otherwise
        // this rule leaves the four fields untouched.
        if (core::SetLastMandant(dm_, true)) {
            db::Table& m = *dm_.TMandanten;
            // Head field on the left, client field on the right. The names differ for three of the
            // four: the client's "AufschlagLohn" feeds production, "AufschlagFremd" the services
            // and "AufschlagGesamt" the profit surcharge.
            const std::pair<const char*, const char*> markups[] = {
                {"AufschlagMaterial", "AufschlagMaterial"},
                {"AufschlagProduktion", "AufschlagLohn"},
                {"AufschlagFremdleistung", "AufschlagFremd"},
                {"AufschlagGewinn", "AufschlagGesamt"}};
            for (const auto& [own, client] : markups)
                t.fieldByName(own).setValue(m.fieldByName(client).value());
        }
    });
    TVorkalkulation.beforePost.add(kKalkRule, db::RulePhase::Check,
                                   [this](db::Table& t) { headBeforePost(t); });

    for (db::Table* line : {&TPProduktion, &TPMaterial, &TPFremdleistung}) {
        line->onNewRecord.add(kKalkRule, db::RulePhase::Check,
                              [this](db::Table& t) { lineNewRecord(t); });
        line->afterPost.add(kKalkRule, db::RulePhase::After,
                            [](db::Table& t) { core::InitPositionFromId(t, true); });
    }
    // Code that posts lines with CalcEventsActive off skips this key check, as does a module for
    // which no callback was set.
    TPProduktion.beforePost.add(kKalkRule, db::RulePhase::Check, [this](db::Table&) {
        if (CalcEventsActive && checkKeyEdit)
            checkKeyEdit();
    });
    TPFremdleistung.beforePost.add(kKalkRule, db::RulePhase::Check, [this](db::Table& t) {
        const int decimals = dm_.Mandant.NachKommaPreis;
        for (int n = 1; n <= kRuns; ++n) {
            for (const char* name : {"Wert", "Preis"}) {
                db::Field& f = kalkField(t, numbered(name, n));
                // An empty price stays empty; without the test it would be rounded as a number and
                // stored as one.
                if (!f.isNull())
                    f.setValue(core::RundeWert(decimals, f.asFloat()));
            }
        }
    });
    // "KostAvg" joins cost centre and operation, so "Druck" and "Sieb" give "Druck / Sieb"; with
    // no ArbeitsvorgangID the cost centre stands alone. "WertDruck" takes the display text of
    // "Wert", which runs through the onGetText handler set in installFieldRules, so times and
    // amounts print the way they are shown.
    TPProduktion.onCalcFields.add(kKalkRule, db::RulePhase::Check, [](db::Table& t) {
        QString text = t.fieldByName("Kostenstelle").asString();
        if (!t.fieldByName("ArbeitsvorgangID").isNull())
            text += QStringLiteral(" / ") + t.fieldByName("Arbeitsvorgang").asString();
        t.fieldByName("KostAvg").setValue(text);
        for (int n = 1; n <= kRuns; ++n)
            kalkField(t, numbered("WertDruck", n))
                .setValue(kalkField(t, numbered("Wert", n)).displayText());
    });
    // Three outcomes: no unit means a total price with quantity 0; a unit found gives its name and
    // quantity; a unit that is not found, or a units table that is missing or closed, gives
    // "Unbekannt" with quantity 0. A quantity of 0 alone therefore does not tell a total price
    // from an unknown unit.
    TPFremdleistung.onCalcFields.add(kKalkRule, db::RulePhase::Check, [this](db::Table& t) {
        const QString unit = t.fieldByName("PreiseinheitIDa").asString();
        QString name = QStringLiteral("Unbekannt");
        int quantity = 0;
        if (unit.isEmpty()) {
            name = QStringLiteral("Gesamtpreis");
        } else if (db::Table* units = dm_.TPreiseinheiten; units && units->isOpen()) {
            const QVariantList found =
                units->lookup(QStringLiteral("IDa"), {unit}, QStringLiteral("Bezeichnung;Menge"));
            if (!found.isEmpty()) {
                name = found.value(0).toString();
                quantity = found.value(1).toInt();
            }
        }
        t.fieldByName("Preiseinheit").setValue(name);
        t.fieldByName("PreiseinheitMenge").setValue(quantity);
    });

    core::TableRules(TAufschlag).auditStamps().duplicateKeyMessage();
    core::TableRules(TKalkVorgabe).auditStamps().duplicateKeyMessage();
    core::TableRules(TKalkVorgabePos).auditStamps();
    TKalkVorgabePos.onNewRecord.add(kKalkRule, db::RulePhase::Check, [this](db::Table& t) {
        t.fieldByName("VorgabeIDa").setValue(TKalkVorgabe.fieldByName("IDa").value());
    });
    TKalkVorgabePos.afterPost.add(kKalkRule, db::RulePhase::After,
                                  [](db::Table& t) { core::InitPositionFromId(t, true); });
    // A template goes with its lines, or not at all.
    vorgabeDelete_ = std::make_unique<core::SaveTransaction>(TKalkVorgabe, kKalkVorgabeDelete);
    // The transaction spans two events: it begins here, the lines are deleted, then the table
    // deletes the template itself, and afterDelete commits. If deleting the lines fails, the
    // rollback brings them back and the refresh makes the open table show them again; passing the
    // error on lets the caller know that the template was not deleted.
    TKalkVorgabe.beforeDelete.add(kKalkRule, db::RulePhase::Check, [this](db::Table&) {
        vorgabeDelete_->begin();
        try {
            core::DeleteSubDataSet(TKalkVorgabePos);
        } catch (...) {
            vorgabeDelete_->rollback();
            TKalkVorgabePos.refresh();
            throw;
        }
    });
    TKalkVorgabe.afterDelete.add(kKalkRule, db::RulePhase::After,
                                 [this](db::Table&) { vorgabeDelete_->commit(); });

    // With a position given, the head table shows just the calculation of the position's current
    // record and follows it when that record changes.
    if (position_) {
        TVorkalkulation.setMasterSource(position_);
        TVorkalkulation.setMasterFields(QStringLiteral("BelegGruppeID;BelegID;Barcode"));
    }
    // The lines hang on the head, not directly on the position, so all three line tables move
    // along when the head changes.
    for (db::Table* line : {&TPProduktion, &TPMaterial, &TPFremdleistung}) {
        line->setIndexName(QStringLiteral("PositionIdx"));
        line->setMasterSource(DSVorkalkulation());
        line->setMasterFields(QStringLiteral("BelegGruppeID;BelegID;Barcode"));
    }
    TKalkVorgabePos.setIndexName(QStringLiteral("VorgabeIdx"));
    TKalkVorgabePos.setMasterSource(DSKalkVorgabe());
    TKalkVorgabePos.setMasterFields(QStringLiteral("IDa"));
    ResetFlags();
}

// Taken down against the direction of use: first the transaction, which works on the template
// table, then the links from tables to their master sources, then the sources, which point at the
// tables. Dropping the sources before the links would leave tables referring to destroyed objects.
TDatenModulSorvantaKalk::~TDatenModulSorvantaKalk() {
    vorgabeDelete_.reset();
    for (auto& t : tables_)
        t->setMasterSource(nullptr);
    for (auto& s : sources_)
        s.reset();
}

void TDatenModulSorvantaKalk::ResetFlags() {
    CalcEventsActive = true;
    EditMode = false;
    SetTextActive = true;
}

void TDatenModulSorvantaKalk::SetDatabaseNames() {
    for (auto& t : tables_)
        core::pointAtFolder(*t, SorvantaKalkFolder(dm_, t->tableName()));
}

// Borrows the number formats of the document's tables so that amounts look the same in both
// places. If such a table is absent or closed, an empty format is passed. Line tables that are not
// open are skipped.
void TDatenModulSorvantaKalk::SetDisplayFormats() {
    const auto formatOf = [](db::Table* t, const char* field) {
        db::Field* f = t && t->isOpen() ? t->findField(field) : nullptr;
        return f ? f->displayFormat() : QString();
    };
    const QString amount = formatOf(dm_.TBelege, "Summe");
    const QString unitPrice = formatOf(dm_.TBelegPositionen, "EinzelPreis");
    if (TPProduktion.isOpen()) {
        TPProduktion.fieldByName("Satz").setDisplayFormat(amount);
        for (int n = 1; n <= kRuns; ++n)
            kalkField(TPProduktion, numbered("Preis", n)).setDisplayFormat(unitPrice);
    }
    for (db::Table* t : {&TPMaterial, &TPFremdleistung}) {
        if (!t->isOpen())
            continue;
        for (int n = 1; n <= kRuns; ++n) {
            kalkField(*t, numbered("Wert", n)).setDisplayFormat(unitPrice);
            kalkField(*t, numbered("Preis", n)).setDisplayFormat(unitPrice);
        }
    }
    if (TPMaterial.isOpen()) {
        // The currency is read from the current document once, when the format is built; after a
        // change to a document with another currency this method has to run again.
        const QString currency = dm_.TBelege && dm_.TBelege->isOpen()
                                     ? dm_.TBelege->fieldByName("WaehrungIDa").asString()
                                     : QString();
        TPMaterial.fieldByName("Satz").setDisplayFormat(unitPrice + QLatin1Char(' ') + currency);
    }
}

// The head is opened before the lines that depend on it, and the field rules and formats come last
// because they reach into the fields of the open tables. Opening again is harmless to the
// handlers: they are assigned, not added, so they do not pile up.
void TDatenModulSorvantaKalk::OpenTables() {
    for (db::Table* t :
         {&TVorkalkulation, &TAufschlag, &TPProduktion, &TPMaterial, &TPFremdleistung})
        t->open();
    installFieldRules();
    SetDisplayFormats();
}

void TDatenModulSorvantaKalk::CloseTables() {
    for (db::Table* t :
         {&TVorkalkulation, &TAufschlag, &TPProduktion, &TPMaterial, &TPFremdleistung})
        t->close();
}

void TDatenModulSorvantaKalk::OpenVorgabeTables() {
    TKalkVorgabe.open();
    TKalkVorgabePos.open();
}

// The lines close before their template, the reverse of opening.
void TDatenModulSorvantaKalk::CloseVorgabeTables() {
    TKalkVorgabePos.close();
    TKalkVorgabe.close();
}

// `marked` calls respect CalcEventsActive, the others pass regardless. Example: lineNewRecord sets
// "Use1" on a fresh material line with the flag off; that rule is marked, so no recalculation
// starts on a half-filled line. A change of "Farben" in the head is not marked and gets through
// even then.
void TDatenModulSorvantaKalk::notify(CalcSection section, bool allLines, bool marked) {
    if (recalculate && (!marked || CalcEventsActive))
        recalculate(section, allLines);
}

// Attaches the change handlers, so the tables of the calculation must be open. Head fields that
// affect a whole section pass `allLines` as true; fields of a line, and the profit and commission
// surcharges, pass false.
void TDatenModulSorvantaKalk::installFieldRules() {
    const auto on = [this](db::Table& t, const QByteArray& name, CalcSection section, bool allLines,
                           bool marked) {
        t.fieldByName(name.constData()).onChange = [this, section, allLines, marked](db::Field&) {
            notify(section, allLines, marked);
        };
    };
    db::Table& h = TVorkalkulation;
    for (const char* name :
         {"MotivFormat1", "MotivFormat2", "Farben", "ProduktionsCode", "AufschlagID"})
        on(h, name, CalcSection::All, true, false);
    // While the ups dialog is showing, a new raw format only refreshes the run shown there and the
    // full calculation waits. Otherwise the automatic counts are renewed first, so that the
    // recalculation after them already finds the new values.
    for (const char* name : {"RohFormat1", "RohFormat2"}) {
        h.fieldByName(name).onChange = [this](db::Field&) {
            if (!recalculate)
                return;
            if (upsDialog.showing && upsDialog.showing()) {
                if (upsDialog.recomputeCurrent)
                    upsDialog.recomputeCurrent();
                return;
            }
            RecomputeAutomatic();
            recalculate(CalcSection::All, true);
        };
    }
    for (int n = 1; n <= kRuns; ++n) {
        // For run 3 this yields "DruckBogen31", "DruckBogen32" and "NutzenRechnen3". They act only
        // while the ups dialog is showing; outside it, changing them starts no recalculation.
        for (const QByteArray& name :
             {numbered("DruckBogen", n * 10 + 1), numbered("DruckBogen", n * 10 + 2),
              numbered("NutzenRechnen", n)}) {
            h.fieldByName(name.constData()).onChange = [this](db::Field&) {
                if (recalculate && upsDialog.showing && upsDialog.showing()) {
                    if (upsDialog.recomputeCurrent)
                        upsDialog.recomputeCurrent();
                    if (upsDialog.markChanged)
                        upsDialog.markChanged();
                }
            };
        }
        // Only marks the dialog as changed and does not recompute: ComputeNutzen writes this field
        // itself, and a recompute started from here could come round again.
        kalkField(h, numbered("Nutzen", n)).onChange = [this](db::Field&) {
            if (recalculate && upsDialog.showing && upsDialog.showing() && upsDialog.markChanged)
                upsDialog.markChanged();
        };
    }
    on(h, "AufschlagMaterial", CalcSection::Material, true, false);
    on(h, "AufschlagProduktion", CalcSection::Production, true, false);
    on(h, "AufschlagFremdleistung", CalcSection::Services, true, false);
    // Profit and commission are marked, unlike the three surcharges above, so they stay quiet
    // while CalcEventsActive is off.
    on(h, "AufschlagGewinn", CalcSection::Production, false, true);
    on(h, "AufschlagProvision", CalcSection::Production, false, true);

    db::Table& p = TPProduktion;
    on(p, "Farben", CalcSection::Production, false, true);
    // The field matters to the calculation just on lines whose "Zuordnung" is 9; on other lines a
    // change is ignored.
    p.fieldByName("Leistung").onChange = [this](db::Field& f) {
        if (f.table().fieldByName("Zuordnung").asInteger() == 9)
            notify(CalcSection::Production, false, true);
    };
    for (int n = 1; n <= kRuns; ++n) {
        on(p, numbered("Use", n), CalcSection::Production, false, true);
        on(p, numbered("Wert", n), CalcSection::Production, false, true);
        db::Field& wert = kalkField(p, numbered("Wert", n));
        // Digits and the separators of decimals and times.
        wert.setValidChars(QStringLiteral("0123456789,.:"));
        // "Wert" is stored as a whole number whose meaning depends on "BetragZeit": with 1 it is
        // minutes, so 90 is an hour and a half; otherwise it is an amount with three decimals, so
        // 12500 stands for 12.5. Changing "BetragZeit" alone therefore gives the same stored
        // number another meaning.
        wert.onGetText = [](const db::Field& f, bool) {
            if (f.isNull())
                return QString();
            if (f.table().fieldByName("BetragZeit").asInteger() == 1)
                return core::MinutesToText(f.asInteger());
            return core::ScaledIntToText(f.asLargeInt(), 3);
        };
        // Turns typed text back into the stored whole number. Setting the field or showing the
        // error can lead to another text entry, and SetTextActive makes such a nested call return
        // at once.
        wert.onSetText = [this](db::Field& f, const QString& text) {
            if (!SetTextActive)
                return;
            SetTextActive = false;
            const bool minutes = f.table().fieldByName("BetragZeit").asInteger() == 1;
            const qint64 value =
                minutes ? qint64(core::TextToMinutes(text)) : core::TextToScaledInt(text, 3);
            try {
                // The parsers answer with codes: -2 is unreadable text, reported and emptied; -1
                // empties the field without a message. The minus sign is not among the valid
                // characters set above, so a typed amount does not collide with these codes.
                if (value == -2) {
                    ui::showError(QStringLiteral("Ungültiger Wert!"));
                    f.clear();
                } else if (value == -1) {
                    f.clear();
                } else {
                    f.setValue(value);
                }
            } catch (...) {
                // Change handlers run inside setValue and may throw. Without restoring the flag
                // here, the field would ignore all further typing.
                SetTextActive = true;
                throw;
            }
            SetTextActive = true;
        };
    }

    db::Table& m = TPMaterial;
    on(m, "AufschlagID", CalcSection::Material, false, true);
    for (int n = 1; n <= kRuns; ++n)
        on(m, numbered("Use", n), CalcSection::Material, false, true);

    // Services react to "Wert" but have no "Use" rule, while material lines have "Use" but no
    // "Wert" rule; lineNewRecord likewise fills "Use" only for production and material.
    db::Table& s = TPFremdleistung;
    on(s, "PreiseinheitIDa", CalcSection::Services, false, true);
    on(s, "AufschlagID", CalcSection::Services, false, true);
    for (int n = 1; n <= kRuns; ++n)
        on(s, numbered("Wert", n), CalcSection::Services, false, true);
}

void TDatenModulSorvantaKalk::headBeforePost(db::Table& t) {
    if (editing(t)) {
        // Stores each format with the smaller side first: 1000 by 700 becomes 700 by 1000. A pair
        // with one side empty is left as entered. The sheet prefixes name runs 1 to 4 outright, so
        // they do not follow kRuns as the loops elsewhere do.
        for (const char* prefix : {"RohFormat", "MotivFormat", "DruckBogen1", "DruckBogen2",
                                   "DruckBogen3", "DruckBogen4"}) {
            db::Field& a = kalkField(t, QByteArray(prefix) + '1');
            db::Field& b = kalkField(t, QByteArray(prefix) + '2');
            if (!a.isNull() && !b.isNull() && a.asInteger() > b.asInteger()) {
                const QVariant first = a.value();
                a.setValue(b.value());
                b.setValue(first);
            }
        }
    }
    for (int n = 1; n <= kRuns; ++n) {
        db::Field& f = kalkField(t, numbered("KalkPreis", n));
        if (!f.isNull())
            f.setValue(core::RundeWert(dm_.Mandant.NachKommaPreis, f.asFloat()));
    }
    // Surcharges are rounded to the client's decimals for discounts, the prices above to those for
    // prices; empty fields stay empty.
    for (const char* name : {"AufschlagMaterial", "AufschlagProduktion", "AufschlagFremdleistung",
                             "AufschlagGewinn", "AufschlagProvision"}) {
        db::Field& f = t.fieldByName(name);
        if (!f.isNull())
            f.setValue(core::RundeWert(dm_.Mandant.NachKommaRabatt, f.asFloat()));
    }
}

// Fills the keys and defaults of a new production, material or service line. The change handlers
// are muted meanwhile, and the flag is restored on failure too, since otherwise later edits of
// lines would no longer recalculate.
void TDatenModulSorvantaKalk::lineNewRecord(db::Table& t) {
    CalcEventsActive = false;
    try {
        if (db::Table* p = position_ ? position_->dataSet() : nullptr) {
            for (const char* key : kHeadKeys)
                t.fieldByName(key).setValue(p->fieldByName(key).value());
        } else {
            // Without a position the keys come from the current head, so a head must exist before
            // a line is added.
            for (const char* key : kHeadKeys)
                t.fieldByName(key).setValue(TVorkalkulation.fieldByName(key).value());
        }
        RememberedKeyText.clear();
        if (&t == &TPProduktion) {
            t.fieldByName("Zuordnung").setValue(0);
            t.fieldByName("Abhaengigkeit").setValue(1);
            t.fieldByName("BetragZeit").setValue(0);
        } else {
            t.fieldByName("AufschlagID").setValue(0);
            if (&t == &TPMaterial)
                t.fieldByName("Abhaengigkeit").setValue(0);
        }
        if (&t != &TPFremdleistung) {
            for (int n = 1; n <= kRuns; ++n)
                kalkField(t, numbered("Use", n)).setValue(1);
        }
    } catch (...) {
        CalcEventsActive = true;
        throw;
    }
    CalcEventsActive = true;
}

// Returns the ups of one run and, if the head is being edited, may store them. In browse state
// nothing is written, so it can be used for display. Missing formats are handed on as empty
// values, not as 0. With `displayOnly`, or when "NutzenRechnen" is not 1, a result is returned but
// the stored counts stay.
std::optional<UpsResult> TDatenModulSorvantaKalk::ComputeNutzen(int run, bool displayOnly) {
    db::Table& h = TVorkalkulation;
    const auto value = [&h](const QByteArray& name) -> OptI {
        const db::Field& f = kalkField(h, name);
        return f.isNull() ? OptI{} : OptI{f.asInteger()};
    };
    const QByteArray n = QByteArray::number(run);
    const std::optional<UpsResult> ups =
        ComputeUps(value("RohFormat1"), value("RohFormat2"), value("DruckBogen" + n + "1"),
                   value("DruckBogen" + n + "2"));
    if (!editing(h))
        return ups;
    // No result empties factors and count even with `displayOnly` or a fixed count, so that no
    // count remains for formats that yield none. The count alone is tested before clearing: it has
    // a change handler, and an already empty field should not mark the dialog as changed.
    if (!ups) {
        kalkField(h, "Nutzen" + n + "1").clear();
        kalkField(h, "Nutzen" + n + "2").clear();
        if (!kalkField(h, "Nutzen" + n).isNull())
            kalkField(h, "Nutzen" + n).clear();
        return ups;
    }
    if (!displayOnly && kalkField(h, "NutzenRechnen" + n).asInteger() == 1) {
        kalkField(h, "Nutzen" + n + "1").setValue(ups->factor1);
        kalkField(h, "Nutzen" + n + "2").setValue(ups->factor2);
        kalkField(h, "Nutzen" + n).setValue(ups->count);
    }
    return ups;
}

void TDatenModulSorvantaKalk::RecomputeAutomatic() {
    for (int n = 1; n <= kRuns; ++n) {
        if (kalkField(TVorkalkulation, numbered("NutzenRechnen", n)).asInteger() == 1)
            ComputeNutzen(n, false);
    }
}

// Copies sheet format, counts and the automatic switch from one run to another; "#" stands for the
// run, so with source 1 and target 3 "DruckBogen#1" copies "DruckBogen11" to "DruckBogen31". The
// sheet comes first because its change handlers may recompute counts while the dialog is showing;
// the source's counts are then written over them. The head is left in edit state and posting is up
// to the caller.
void TDatenModulSorvantaKalk::CopySheetAndUps(int target, int source) {
    db::Table& h = TVorkalkulation;
    if (h.state() == db::State::Browse)
        h.edit();
    const QString from = QString::number(source), to = QString::number(target);
    for (const char* name :
         {"DruckBogen#1", "DruckBogen#2", "Nutzen#1", "Nutzen#2", "Nutzen#", "NutzenRechnen#"}) {
        const QString field = QString::fromLatin1(name);
        h.fieldByName(QString(field).replace(u'#', to))
            .setValue(h.fieldByName(QString(field).replace(u'#', from)).value());
    }
}

}  // namespace vx::production
