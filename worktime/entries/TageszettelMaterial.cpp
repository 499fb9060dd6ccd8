/*
 * Runs the material rows of the day sheet on a cursor of its own. Rules added in the constructor
 * fill new rows, compute the row total, check and round a row before its save, and guard deletion.
 * The owner sets mode, employee, day and presets beforehand, since the rules read them when they
 * fire. The client object passed in supplies the position cursor against which the order number is
 * checked.
 */
#include "worktime/entries/TageszettelMaterial.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/schema/Catalogue.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "worktime/entries/TageszettelMandant.h"

namespace vx::worktime {

namespace {

const QString kMaterialRegel = QStringLiteral("TageszettelMaterial");

// Gives nullptr when the catalogue has no such entry, no database is there or the table does not
// exist. The object then has no rules, and the methods that work on a row need a table() that is
// not nullptr.
std::unique_ptr<db::Table> materialCursor(TDatenModul& dm) {
    const core::schema::CatalogueEntry* e =
        core::schema::Catalogue::instance().byTable(QStringLiteral("ZeitMaterial"));
    if (!e || !dm.database())
        return nullptr;
    const QString folder = core::tableFolder(*e, core::schemaSwitches(), dm.tableFolders());
    if (!dm.database()->tableExists(folder, e->tableName()))
        return nullptr;
    auto t = std::make_unique<db::Table>(*dm.database(), QStringLiteral("TZeitMaterial"));
    t->setFolder(folder);
    t->setTableName(e->tableName());
    // Summe is not stored with the row. The onCalcFields rule below fills it.
    t->addCalculatedField(QStringLiteral("Summe"), db::FieldType::Float);
    t->open();
    return t;
}

}  // namespace

TageszettelMaterial::TageszettelMaterial(TDatenModul& dm, TageszettelMandant& mandant)
    : dm_(dm), mandant_(mandant), table_(materialCursor(dm)) {
    if (!table_)
        return;
    db::Table& t = *table_;
    // MandantID records who enters the row, BelegMandantID whose order it books on. Both start as
    // the active client, and the delete rule later compares the first.
    t.onNewRecord.add(kMaterialRegel, db::RulePhase::Check, [this](db::Table& r) {
        r.fieldByName("MandantID").setValue(dm_.Mandant.ID);
        r.fieldByName("BelegMandantID").setValue(dm_.Mandant.ID);
        // Without a preset group the order fields stay empty, and the check before the save then
        // asks for them.
        if (vorgaben.gruppe > 0) {
            r.fieldByName("BelegGruppeID").setValue(vorgaben.gruppe);
            r.fieldByName("BelegID").setValue(vorgaben.beleg);
            r.fieldByName("BelegPosID").setValue(vorgaben.position);
            r.fieldByName("Barcode").setValue(vorgaben.barcode);
        }
    });
    // Summe stays empty until both factors are there. With two price decimals 1.2 times 3.33 is
    // 3.996 and shows as 4.00.
    t.onCalcFields.add(kMaterialRegel, db::RulePhase::Check, [this](db::Table& r) {
        const db::Field& menge = r.fieldByName("Menge");
        const db::Field& preis = r.fieldByName("EinzelPreis");
        if (!menge.isNull() && !preis.isNull())
            r.fieldByName("Summe").setAsFloat(
                core::RundeWert(dm_.Mandant.NachKommaPreis, menge.asFloat() * preis.asFloat()));
    });
    // Throwing Aborted stops the save, and the user has already seen the reason from the check.
    // Rounding comes after it and changes what is stored: with two quantity decimals 1.239 becomes
    // 1.24.
    t.beforePost.add(kMaterialRegel, db::RulePhase::Check, [this](db::Table& r) {
        if (!CheckMaterialRow())
            throw db::Aborted();
        db::Field& menge = r.fieldByName("Menge");
        if (!menge.isNull())
            menge.setAsFloat(core::RundeWert(dm_.Mandant.NachKommaMenge, menge.asFloat()));
        db::Field& preis = r.fieldByName("EinzelPreis");
        if (!preis.isNull())
            preis.setAsFloat(core::RundeWert(dm_.Mandant.NachKommaPreis, preis.asFloat()));
    });
    // A row another client recorded stays with it.
    t.beforeDelete.add(kMaterialRegel, db::RulePhase::Check, [this](db::Table& r) {
        const db::Field& von = r.fieldByName("MandantID");
        // A row without a recorded client may be deleted from here.
        if (!von.isNull() && von.asInteger() != dm_.Mandant.ID) {
            ui::showError(QStringLiteral("Dieser Eintrag stammt von Abteilung %1 und kann hier "
                                         "nicht gelöscht werden!")
                              .arg(von.asInteger()));
            throw db::Aborted();
        }
    });
}

TageszettelMaterial::~TageszettelMaterial() = default;

// Returns false in every case, so a check can show its message, move the focus and fail in one
// return statement.
bool TageszettelMaterial::refuse(const QString& text, const QString& field) {
    ui::showError(text);
    if (fokus && !field.isEmpty())
        fokus(field);
    return false;
}

bool TageszettelMaterial::CheckMaterialRow() {
    db::Table& row = *table_;
    // Must run before the required fields are tested: taking over the article fills Bezeichnung
    // and EinzelPreis, which are among them.
    if (artikelImFokus)
        artikelImFokus();
    // The texts continue the word "Kein": "e Menge" gives "Keine Menge eingetragen!", "en Preis"
    // gives "Keinen Preis eingetragen!". The order of the list decides which missing field is
    // reported first.
    const struct {
        const char *field, *text;
    } pflicht[] = {{"BelegMandantID", "e Mandantennummer"},
                   {"BelegID", "e Belegnummer"},
                   {"BelegPosID", "e Positionsnummer"},
                   {"Bezeichnung", "e Bezeichnung"},
                   {"Menge", "e Menge"},
                   {"EinzelPreis", "en Preis"}};
    for (const auto& p : pflicht) {
        const db::Field& f = row.fieldByName(p.field);
        // Empty text counts as missing too, but a number 0 does not: a row with quantity 0 passes
        // this test.
        if (f.isNull() || (f.dataType() == db::FieldType::String && f.asString().isEmpty()))
            return refuse(QStringLiteral("Kein") + QString::fromUtf8(p.text) +
                              QStringLiteral(" eingetragen!"),
                          QString::fromLatin1(p.field));
    }
    // In this mode the row goes to the logged-in user, a date already entered is kept, and the
    // order position is not looked up.
    if (modus == 2) {
        row.fieldByName("BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
        if (row.fieldByName("Datum").isNull())
            row.fieldByName("Datum").setValue(core::Clock::today());
        return true;
    }
    if (modus != 1)
        return false;
    // Employee and day come from the sheet and overwrite whatever the row held.
    row.fieldByName("BenutzerID").setValue(benutzer);
    row.fieldByName("Datum").setValue(datum);
    row.fieldByName("BelegGruppeID").setValue(2);
    const int beleg = row.fieldByName("BelegID").asInteger();
    const int position = row.fieldByName("BelegPosID").asInteger();
    // Oeffnen() has already shown its message, so only the focus is set here; refuse() would show
    // a second one.
    if (!mandant_.Oeffnen(row.fieldByName("BelegMandantID").asInteger())) {
        if (fokus)
            fokus(QStringLiteral("BelegMandantID"));
        return false;
    }
    db::Table* p = mandant_.positionen();
    // A position below 1 is not looked up at all. A closed cursor, as for a client without that
    // table, ends in the same refusal.
    const QVariantList found = p && p->isOpen() && position > 0
                                   ? p->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"),
                                               {2, beleg, position}, QStringLiteral("ID;Barcode"))
                                   : QVariantList();
    if (found.isEmpty() || found[0].isNull())
        return refuse(QStringLiteral("Ungültige Belegnummer oder Position!"),
                      QStringLiteral("BelegID"));
    // The barcode comes from the position found, so it fits the order number even when that was
    // changed after the presets were filled in.
    row.fieldByName("Barcode").setValue(found[1]);
    return true;
}

bool TageszettelMaterial::ArtikelUebernehmen(const QString& text) {
    db::Table& row = *table_;
    // Typed text is brought to the form used for the search: " ab12 " looks for "AB12".
    const QString ida = text.trimmed().toUpper();
    // Bezeichnung and EinzelPreis are kept, so a row can go on as free text without an article.
    if (ida.isEmpty()) {
        for (const char* f : {"ArtikelIDa", "ArtikelTyp", "LosID", "MengeneinheitIDa"})
            row.fieldByName(f).clear();
        return true;
    }
    db::Table* artikel = dm_.TArtikel;
    const QVariantList found =
        artikel && artikel->isOpen()
            ? artikel->lookup(QStringLiteral("IDa"), {ida},
                              QStringLiteral("IDa;Bezeichnung;ArtikelTyp;MengenEinheitIDa;EKNetto"))
            : QVariantList();
    // Nothing has been written to the row yet, and no message is shown; telling the user is left
    // to the caller.
    if (found.isEmpty() || found[0].isNull())
        return false;
    // The lot belonged to the article entered before.
    row.fieldByName("LosID").clear();
    // Takes the first line only, trimmed and cut to 50 characters: "Schraube\nverzinkt" becomes
    // "Schraube".
    row.fieldByName("Bezeichnung")
        .setAsString(found[1].toString().section(QLatin1Char('\n'), 0, 0).trimmed().left(50));
    row.fieldByName("ArtikelTyp").setValue(found[2]);
    row.fieldByName("MengeneinheitIDa").setValue(found[3]);
    row.fieldByName("ArtikelIDa").setValue(found[0]);
    row.fieldByName("EinzelPreis").setValue(found[4]);
    return true;
}

}  // namespace vx::worktime
