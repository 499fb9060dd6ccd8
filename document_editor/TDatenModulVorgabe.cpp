/*
 * Connects the preset table to its record rules and keeps it limited to one label at a time. The
 * constructor adds the computed columns and rules once; after that, setBeschriftung and OpenTables
 * both end in applyRange, so the range follows whichever comes last. The stored label drives the
 * range, the value new records get and the key VorgabeText searches with. CheckDMVorgabe is the
 * way in: it registers, repoints and opens the module, and gives it out only with its tables open.
 */
#include "document_editor/TDatenModulVorgabe.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/TableRules.h"
#include "core/tools/MarkedText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

namespace {

const QString kRule = QStringLiteral("Vorgabe");
constexpr int kLabelSize = 16;
constexpr int kTextGridSize = 100;

// Read-only employees keep the presets as they are, whichever way a save or delete comes.
void refuseReadOnly(db::Table&) {
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Sie haben Nur-Lese-Status!"));
        throw db::Aborted();
    }
}

}  // namespace

TDatenModulVorgabe::TDatenModulVorgabe(TDatenModul& dm)
    : TDatenModulOptional(dm, core::OptionalModule::Vorgabe),
      TVorgaben(*table(QStringLiteral("Vorgaben"))),
      source_(std::make_unique<db::DataSource>(&TVorgaben)) {
    source_->setAutoEdit(false);
    // Filled by the onCalcFields rule below with the preset's text as one line, so both have to
    // use the same size.
    TVorgaben.addCalculatedField(QStringLiteral("TextGrid"), db::FieldType::String, kTextGridSize);
    if (dm.TBenutzerLink) {
        for (const char* which : {"Erfasst", "Geaendert"})
            TVorgaben.addLookupField(
                QString::fromLatin1(which) + QStringLiteral("BenutzerName"), db::FieldType::String,
                30,
                {dm.TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                 QStringLiteral("ID"), QStringLiteral("Name")});
    }
    core::TableRules(TVorgaben).auditStamps().duplicateKeyMessage();
    // A new preset takes the current label, otherwise it would fall outside the range and vanish
    // from view once saved.
    TVorgaben.onNewRecord.add(kRule, db::RulePhase::Check, [this](db::Table& t) {
        t.fieldByName(QStringLiteral("Beschriftung")).setValue(beschriftung_);
    });
    TVorgaben.beforePost.add(kRule, db::RulePhase::Check, &refuseReadOnly);
    TVorgaben.beforeDelete.add(kRule, db::RulePhase::Check, &refuseReadOnly);
    TVorgaben.onCalcFields.add(kRule, db::RulePhase::Check, [](db::Table& t) {
        t.fieldByName(QStringLiteral("TextGrid"))
            .setValue(core::TextToOneLine(t.fieldByName(QStringLiteral("Text")).asString(),
                                          kTextGridSize));
    });
}

TDatenModulVorgabe::~TDatenModulVorgabe() {
    source_.reset();
}

// The label is cut before it is stored, so a label of 20 characters is ranged, saved and looked up
// by its first 16. It may be set while the table is closed; OpenTables then applies it.
void TDatenModulVorgabe::setBeschriftung(const QString& label) {
    beschriftung_ = label.left(kLabelSize);
    applyRange();
}

void TDatenModulVorgabe::OpenTables() {
    TDatenModulOptional::OpenTables();
    applyRange();
}

void TDatenModulVorgabe::applyRange() {
    if (TVorgaben.isOpen())
        TVorgaben.setRange({beschriftung_}, {beschriftung_});
}

// Returns nullopt for a closed table, an empty abbreviation or no hit; a preset that exists with
// an empty text gives an empty string instead.
std::optional<QString> TDatenModulVorgabe::VorgabeText(const QString& ida) {
    if (!TVorgaben.isOpen() || ida.isEmpty())
        return std::nullopt;
    const QVariantList found = TVorgaben.lookup(QStringLiteral("Beschriftung;IDa"),
                                                {beschriftung_, ida}, QStringLiteral("Text"));
    if (found.isEmpty())
        return std::nullopt;
    return found.value(0).toString();
}

TDatenModulVorgabe* CheckDMVorgabe(core::OptionalModules& modules) {
    using core::OptionalModule;
    modules.registerModule(OptionalModule::Vorgabe, [](TDatenModul& dm) {
        return std::make_unique<TDatenModulVorgabe>(dm);
    });
    // A client switch moves the table: pointing it anew closes it, and the check opens it.
    if (core::TDatenModulOptional* m = modules.module(OptionalModule::Vorgabe))
        m->SetDatabaseNames();
    modules.CheckDM(OptionalModule::Vorgabe);
    // The cast holds because the factory registered above builds this very type.
    auto* m = static_cast<TDatenModulVorgabe*>(modules.module(OptionalModule::Vorgabe));
    return m && m->tablesOpen() ? m : nullptr;
}

}  // namespace vx::beleg
