/*
 * Keeps the work processes, their performance rows and the catalogue that supplies their names,
 * with the rules that run when records are created, posted or deleted. The constructor attaches
 * these rules and the lookups; SetDatabaseNames() must then come before the tables open, and
 * TablesOpened() after it, because ranges and formats need open tables. The kind of the current
 * work process decides how the performance values are displayed. Deleting a work process spans two
 * events, which share one transaction held in `deleteSave_`.
 */
#include "production/workshop/TDatenModulArbeitsvorgang.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/SaveTransaction.h"
#include "core/records/TableRules.h"
#include "core/settings/SettingsHelpers.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "production/precalc/SheetArithmetic.h"
#include "production/workshop/SheetClassFile.h"

namespace vx::production {

namespace {

const QString kWorkshopRule = QStringLiteral("Arbeitsvorgang");
const QString kWorkshopDelete = QStringLiteral("Arbeitsvorgang.loeschen");
constexpr int kCatalogueList = 30;
constexpr int kCatalogueRecordKind = 7;

db::Field& workshopField(db::Table& t, const char* name) {
    return t.fieldByName(name);
}

// Builds the names of numbered fields: "Wert" and 3 give "Wert3".
QByteArray indexed(const char* name, int n) {
    return QByteArray(name) + QByteArray::number(n);
}

void sheetClassFileError() {
    ui::showError(QStringLiteral("Fehler beim Laden der Abhängigkeit von der Druckbogengröße!"));
}

}  // namespace

QString SheetClassFilePath() {
    return core::ProgramDir() + QStringLiteral("DBG.pck");
}

// The catalogue table is created and owned here, while the other two come from the base class
// through table(). The public references are bound before the data sources, which take the
// addresses of the tables behind them.
TDatenModulArbeitsvorgang::TDatenModulArbeitsvorgang(TDatenModul& dm)
    : TDatenModulOptional(dm, core::OptionalModule::Arbeitsvorgang),
      catalogue_(std::make_unique<db::Table>(*dm.database(), QStringLiteral("TArbeitsvorgaenge"))),
      TKostAvg(*table(QStringLiteral("KostAvg"))),
      TLeistungen(*table(QStringLiteral("Leistungen"))),
      TArbeitsvorgaenge(*catalogue_),
      dm_(dm),
      dsKostAvg_(std::make_unique<db::DataSource>(&TKostAvg)),
      dsLeistungen_(std::make_unique<db::DataSource>(&TLeistungen)) {
    TArbeitsvorgaenge.setTableName(QStringLiteral("EingabeListen"));
    if (dm.TBenutzerLink) {
        for (db::Table* t : {&TKostAvg, &TLeistungen}) {
            // Gives both tables a readable user name for each stamp: ErfasstBenutzerID is looked
            // up as ID and shown as ErfasstBenutzerName, likewise for Geaendert.
            for (const char* which : {"Erfasst", "Geaendert"})
                t->addLookupField(
                    QString::fromLatin1(which) + QStringLiteral("BenutzerName"),
                    db::FieldType::String, 30,
                    {dm.TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                     QStringLiteral("ID"), QStringLiteral("Name")});
        }
    }
    TKostAvg.addLookupField(QStringLiteral("Arbeitsvorgang"), db::FieldType::String, 50,
                            {&TArbeitsvorgaenge, QStringLiteral("ArbeitsvorgangID"),
                             QStringLiteral("ID"), QStringLiteral("Bezeichnung")});

    core::TableRules(TKostAvg).auditStamps().duplicateKeyMessage();
    // A new work process takes the cost centre on which the central table stands; with that table
    // closed or empty, KostenstelleID is left as it is. The kinds and flags start at 0 or false
    // rather than null, so SetLeistungFormats() finds a value in Zuordnung.
    TKostAvg.onNewRecord.add(kWorkshopRule, db::RulePhase::Check, [&dm](db::Table& t) {
        if (dm.TKostenstellen && dm.TKostenstellen->isOpen() && !dm.TKostenstellen->isEmpty())
            workshopField(t, "KostenstelleID")
                .setValue(dm.TKostenstellen->fieldByName("ID").value());
        workshopField(t, "StundensatzErhoehend").setValue(false);
        for (const char* name : {"Zuordnung", "Abhaengigkeit", "BetragZeit", "DoppeltUmschlagen",
                                 "DoppeltSchoenWider"})
            workshopField(t, name).setValue(0);
        workshopField(t, "Hauptvorgang").setValue(false);
    });
    TKostAvg.beforePost.add(kWorkshopRule, db::RulePhase::Check,
                            [this](db::Table& t) { kostAvgBeforePost(t); });
    // The work process goes with its performance rows, or not at all.
    deleteSave_ = std::make_unique<core::SaveTransaction>(TKostAvg, kWorkshopDelete);
    TKostAvg.beforeDelete.add(kWorkshopRule, db::RulePhase::Check,
                              [this](db::Table& t) { kostAvgBeforeDelete(t); });
    TKostAvg.afterDelete.add(kWorkshopRule, db::RulePhase::After,
                             [this](db::Table&) { deleteSave_->commit(); });

    core::TableRules(TLeistungen).auditStamps().duplicateKeyMessage();
    // A performance row takes both its keys from the current work process, so without one the
    // insert is aborted before onNewRecord copies them.
    TLeistungen.beforeInsert.add(kWorkshopRule, db::RulePhase::Check, [this](db::Table&) {
        if (!TKostAvg.isOpen() || TKostAvg.isEmpty() ||
            TKostAvg.fieldByName("ArbeitsvorgangID").isNull())
            throw db::Aborted();
    });
    TLeistungen.onNewRecord.add(kWorkshopRule, db::RulePhase::Check, [this](db::Table& t) {
        workshopField(t, "KostenstelleID").setValue(TKostAvg.fieldByName("KostenstelleID").value());
        workshopField(t, "ArbeitsvorgangID")
            .setValue(TKostAvg.fieldByName("ArbeitsvorgangID").value());
    });
    TLeistungen.beforePost.add(kWorkshopRule, db::RulePhase::Check, [](db::Table& t) {
        for (int n = 1; n <= 5; ++n) {
            db::Field& f = t.fieldByName(indexed("Wert", n).constData());
            // An empty value stays null instead of turning into a rounded 0.
            if (!f.isNull())
                f.setValue(core::RundeWert(2, f.asFloat()));
        }
    });

    TArbeitsvorgaenge.beforeDelete.add(kWorkshopRule, db::RulePhase::Check, [this](db::Table& t) {
        const auto& check = dm_.hooks().checkLinks;
        // A catalogue entry that the link check reports as in use is kept; the check runs only
        // where the hook is set.
        if (check && check(kCatalogueRecordKind, t.fieldByName("ID").asInteger()))
            throw db::Aborted();
    });

    QObject::connect(dsKostAvg_.get(), &db::DataSource::dataChanged, dsKostAvg_.get(),
                     [this](db::Field* field) {
                         // A null field means that more than a single field changed, for instance
                         // after a move to another record, so the kind is looked at again then
                         // too.
                         if (!field || field->fieldName() == QLatin1String("Zuordnung"))
                             SetLeistungFormats();
                     });
}

TDatenModulArbeitsvorgang::~TDatenModulArbeitsvorgang() {
    // The order matters: the transaction object was built on TKostAvg, and TLeistungen must let go
    // of its master source before `dsKostAvg_` is destroyed.
    deleteSave_.reset();
    linkLeistungen(false);
    dsLeistungen_.reset();
    dsKostAvg_.reset();
}

void TDatenModulArbeitsvorgang::SetDatabaseNames() {
    TDatenModulOptional::SetDatabaseNames();
    // The catalogue lies where the table map places the input lists.
    core::pointAtFolder(TArbeitsvorgaenge,
                        core::catalogueFolder(QStringLiteral("EingabeListen"),
                                              core::schemaSwitches(), dm_.tableFolders()));
}

void TDatenModulArbeitsvorgang::OpenTables() {
    // Opened ahead of the base class's tables, because the lookup field Arbeitsvorgang in TKostAvg
    // reads from the catalogue.
    TArbeitsvorgaenge.open();
    TDatenModulOptional::OpenTables();
    TablesOpened();
}

void TDatenModulArbeitsvorgang::TablesOpened() {
    TArbeitsvorgaenge.setIndexName(QString());
    // Start and end are the same, so only the entries of this one input list are visible. The
    // index is chosen first, as the range applies to its leading field.
    TArbeitsvorgaenge.setRange({kCatalogueList}, {kCatalogueList});
    QString format = QStringLiteral("#,###,##0.");
    // Two currency decimals give "#,###,##0.00"; zero or a negative count leaves a trailing point,
    // which is cut off to "#,###,##0".
    format += QString(qMax(0, dm_.Mandant.NachKommaWaehrung), QLatin1Char('0'));
    if (format.endsWith(QLatin1Char('.')))
        format.chop(1);
    TKostAvg.fieldByName("Satz").setDisplayFormat(format + QLatin1Char(' ') +
                                                  dm_.Mandant.WaehrungIDa);
    // Both need a name, which the tables themselves do not ask for.
    TKostAvg.fieldByName("Bezeichnung").setRequired(true);
    TLeistungen.fieldByName("Bezeichnung").setRequired(true);
    // Forgets the last kind so that the formats are set even if the kind is unchanged. This must
    // follow the format of Satz, which kinds 3 to 8 copy.
    LeistungFormatZuordnung = -1;
    SetLeistungFormats();
}

void TDatenModulArbeitsvorgang::CloseTables() {
    TArbeitsvorgaenge.close();
    TDatenModulOptional::CloseTables();
}

void TDatenModulArbeitsvorgang::LoadDruckbogenAbhaengigkeit() {
    const SheetClassRead read = ReadSheetClassFile(SheetClassFilePath(), DruckbogenAbhaengigkeit);
    // A file that is missing, too short or not numeric does not keep the earlier classes: all are
    // reset to zero and the error is shown.
    if (read.complete) {
        DruckbogenAbhaengigkeit = read.classes;
        return;
    }
    DruckbogenAbhaengigkeit = SheetClasses{};
    sheetClassFileError();
}

void TDatenModulArbeitsvorgang::SaveDruckbogenAbhaengigkeit() {
    if (!WriteSheetClassFile(SheetClassFilePath(), DruckbogenAbhaengigkeit))
        sheetClassFileError();
}

int TDatenModulArbeitsvorgang::SheetClass(int side1, int side2) const {
    return SheetClassOf(side1, side2, DruckbogenAbhaengigkeit);
}

void TDatenModulArbeitsvorgang::SetLeistungFormats() {
    // The work processes open before their performance rows.
    if (!TKostAvg.isOpen() || !TLeistungen.isOpen())
        return;
    const db::Field& kind = TKostAvg.fieldByName("Zuordnung");
    // A null kind keeps the present formats, and an unchanged kind saves setting the five fields
    // again.
    if (kind.isNull() || kind.asInteger() == LeistungFormatZuordnung)
        return;
    LeistungFormatZuordnung = kind.asInteger();
    // Kinds outside 1 to 9, such as 0, keep this empty format.
    QString format;
    if (LeistungFormatZuordnung == 1 || LeistungFormatZuordnung == 2)
        format = QStringLiteral("#,###,##0.00 Min");
    else if (LeistungFormatZuordnung >= 3 && LeistungFormatZuordnung <= 8)
        format = TKostAvg.fieldByName("Satz").displayFormat();
    else if (LeistungFormatZuordnung == 9)
        format = QStringLiteral("#,###,##0.00 qm");
    for (int n = 1; n <= 5; ++n)
        TLeistungen.fieldByName(indexed("Wert", n).constData()).setDisplayFormat(format);
}

// Switching off removes only the master source; the index and master field names stay set. Calling
// it without a link does nothing.
void TDatenModulArbeitsvorgang::linkLeistungen(bool on) {
    if (on) {
        TLeistungen.setIndexFieldNames(QStringLiteral("KostenstelleID;ArbeitsvorgangID"));
        TLeistungen.setMasterFields(QStringLiteral("KostenstelleID;ArbeitsvorgangID"));
        TLeistungen.setMasterSource(dsKostAvg_.get());
    } else if (TLeistungen.masterSource()) {
        TLeistungen.setMasterSource(nullptr);
    }
}

void TDatenModulArbeitsvorgang::kostAvgBeforePost(db::Table& t) {
    // The filled steps form an unbroken run from the first, each at least 1.
    for (int n = 1; n <= 5; ++n) {
        db::Field& step = t.fieldByName(indexed("Einheit", n).constData());
        const bool gap = n > 1 && t.fieldByName(indexed("Einheit", n - 1).constData()).isNull();
        if (!step.isNull() && (step.asInteger() < 1 || gap))
            step.clear();
    }
    for (int n = 2; n <= 5; ++n) {
        const db::Field& step = t.fieldByName(indexed("Einheit", n).constData());
        if (step.isNull())
            break;
        // Equal neighbours are refused as well: 10, 20, 20 stops at the third step and the record
        // is not posted. The loop may end at the first null, since the pass above left nothing
        // behind it.
        if (step.asInteger() <= t.fieldByName(indexed("Einheit", n - 1).constData()).asInteger()) {
            ui::showError(
                QStringLiteral("Die Einheits-Werte für die Leistung müssen aufsteigend sein!"));
            throw db::Aborted();
        }
    }
}

void TDatenModulArbeitsvorgang::kostAvgBeforeDelete(db::Table& t) {
    // The key values stand in the same order as the field names passed to DeleteSubDataSet(),
    // separated by a carriage return.
    const QString keys = t.fieldByName("KostenstelleID").asString() + QLatin1Char('\r') +
                         t.fieldByName("ArbeitsvorgangID").asString();
    // Stays open when this handler succeeds; the afterDelete rule commits once the work process
    // itself is gone.
    deleteSave_->begin();
    try {
        // The rows are found through the link to the work process; the view comes back after.
        db::ViewGuard keep(TLeistungen);
        linkLeistungen(true);
        core::DeleteSubDataSet(TLeistungen, QStringLiteral("KostenstelleID;ArbeitsvorgangID"),
                               keys);
    } catch (...) {
        deleteSave_->rollback();
        TLeistungen.refresh();
        // Passed on so that the work process is not deleted while its performance rows remain.
        throw;
    }
}

TDatenModulArbeitsvorgang* CheckDMArbeitsvorgang(core::OptionalModules& modules) {
    using core::OptionalModule;
    modules.registerModule(OptionalModule::Arbeitsvorgang, [](TDatenModul& dm) {
        return std::make_unique<TDatenModulArbeitsvorgang>(dm);
    });
    // Noted before CheckDM() creates the module, so the size-class file is read only on the call
    // that made it. Later calls keep classes changed in memory.
    const bool made = modules.module(OptionalModule::Arbeitsvorgang) == nullptr;
    if (!modules.CheckDM(OptionalModule::Arbeitsvorgang))
        return nullptr;
    auto* m =
        dynamic_cast<TDatenModulArbeitsvorgang*>(modules.module(OptionalModule::Arbeitsvorgang));
    if (m && made)
        m->LoadDruckbogenAbhaengigkeit();
    return m;
}

}  // namespace vx::production
