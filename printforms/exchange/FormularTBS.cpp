/*
 * Opens the text module table in the program folder, creating it when it is missing, and answers
 * lookups for modules and their texts in other languages. Rules hooked to the table's events note
 * a record's key when an edit starts and again before it is saved; after the save they move the
 * language texts along if the key changed. The lookups in the language and client tables return
 * nothing when those tables are closed.
 */
#include "printforms/exchange/FormularTBS.h"

#include "core/datamodule/TDatenModul.h"
#include "core/schema/CreateActions.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/LanguageTexts.h"

#include <QDir>
#include <optional>

namespace vx::printforms {

namespace {

// The name the rules are registered under; it happens to equal the table name below but serves
// another purpose.
const QString kRule = QStringLiteral("FormularTBS");
const QString kTable = QStringLiteral("FormularTBS");

}  // namespace

// Leaves the language out of the search, so a text in one language is enough. The row is found
// under client 0 and kind 251; a closed table or an empty key gives false.
bool HatSprachTexte(db::Table& sprachen, const QString& ida) {
    return sprachen.isOpen() && !ida.isEmpty() &&
           !sprachen
                .lookup(QStringLiteral("MandantID;Table;IDa"), {0, kSpracheFormularTBS, ida},
                        QStringLiteral("IDa"))
                .isEmpty();
}

// Only builds the objects and rules; the table stays closed until OpenFormularTBS. The data source
// takes the table's pointer, so the table has to be built first.
FormularTBS::FormularTBS(TDatenModul& dm)
    : dm_(dm),
      table_(std::make_unique<db::Table>(*dm.database(), QStringLiteral("TFormularTBS"))),
      source_(std::make_unique<db::DataSource>(table_.get())) {
    table_->setTableName(kTable);
    // Editing starts from the navigator or a key, never by typing into a control.
    source_->setAutoEdit(false);
    table_->addCalculatedField(QStringLiteral("MultilingualGrid"), db::FieldType::String, 1);
    installRules();
}

FormularTBS::~FormularTBS() {
    // The data source holds a pointer to the table and therefore goes first.
    source_.reset();
    table_->close();
}

// The rules capture this and share AlterIDa and NeuerIDa, so they depend on the object staying at
// one address; the deleted copy operations see to that.
void FormularTBS::installRules() {
    db::Table& t = *table_;
    t.onNewRecord.add(kRule, db::RulePhase::Check, [](db::Table& r) {
        r.fieldByName(QStringLiteral("Multilingual")).setAsInteger(0);
    });
    // A new record has no earlier key. Cleared here, the value of a former edit cannot make the
    // save look like a renaming.
    t.afterInsert.add(kRule, db::RulePhase::After, [this](db::Table&) { AlterIDa.clear(); });
    t.afterEdit.add(kRule, db::RulePhase::After, [this](db::Table& r) {
        AlterIDa = r.fieldByName(QStringLiteral("IDa")).asString();
    });
    t.beforePost.add(kRule, db::RulePhase::Check, [this](db::Table& r) {
        NeuerIDa = r.fieldByName(QStringLiteral("IDa")).asString();
    });
    // The language texts follow a renamed key; a deleted module leaves them in place.
    t.afterPost.add(kRule, db::RulePhase::After, [this](db::Table&) {
        // Example: editing "A" and saving it as "B" leaves "A" and "B" here, and the texts move.
        // An insert leaves AlterIDa empty, an unchanged key leaves both equal, and nothing
        // happens.
        if (AlterIDa.isEmpty() || AlterIDa == NeuerIDa)
            return;
        db::Table* sprachen = dm_.TSprachen;
        if (sprachen && sprachen->isOpen())
            shell::SprachTexteUmschluesseln(*sprachen, kSpracheFormularTBS, AlterIDa, NeuerIDa);
        // Both are equal from now on, so another save without a new edit does not move the texts
        // twice. Set before the callback, which therefore already sees the new state.
        AlterIDa = NeuerIDa;
        if (keyMoved)
            keyMoved();
    });
    t.onCalcFields.add(kRule, db::RulePhase::Check, [](db::Table& r) {
        // Computed for display: "X" when Multilingual is 1, otherwise empty.
        r.fieldByName(QStringLiteral("MultilingualGrid"))
            .setValue(r.fieldByName(QStringLiteral("Multilingual")).asInteger() == 1
                          ? QStringLiteral("X")
                          : QString());
    });
}

bool FormularTBS::OpenFormularTBS() {
    if (table_->isOpen())
        return true;
    const QString folder = dm_.programDir();
    table_->setFolder(folder);
    if (dm_.database()->tableExists(folder, kTable)) {
        table_->open();
        return true;
    }
    // Covers creating the table and its first opening; a failure of either gives the message and
    // false. The open of an existing file above lies outside and throws to the caller.
    try {
        // Filled only if the data module has no create actions. Declared out here so that the
        // object outlives the branch that builds it and is still there for run.
        std::optional<core::schema::CreateActions> plain;
        core::schema::CreateActions* actions = dm_.createActions();
        if (!actions)
            actions = &plain.emplace(*dm_.database());
        // Directs the creation to the same folder the table was just pointed at, or the open after
        // it would not find the file.
        actions->context.folders.program = folder;
        actions->run(u"CreateTFormularTBS");
        table_->open();
        return true;
    } catch (const std::exception&) {
        ui::showError(
            QStringLiteral("Fehler beim Anlegen der Textbausteindatei im Verzeichnis \"") +
            QDir::toNativeSeparators(folder) + QStringLiteral("\"!"));
        return false;
    }
}

// Returns nothing when no record has this key, which differs from a module with an empty text. The
// table must have been opened before.
std::optional<TextModule> FormularTBS::module(const QString& name) {
    const QVariantList row =
        table_->lookup(QStringLiteral("IDa"), {name}, QStringLiteral("Text;Multilingual"));
    if (row.isEmpty())
        return std::nullopt;
    return TextModule{row.value(0).toString(), row.value(1).toInt() != 0};
}

std::optional<QString> FormularTBS::translation(const QString& name, const QString& language) {
    db::Table* sprachen = dm_.TSprachen;
    if (!sprachen || !sprachen->isOpen())
        return std::nullopt;
    // Searches the full key including the language, always under client 0. A row with an empty
    // text yields an empty string; only a missing row yields nothing.
    const QVariantList row =
        sprachen->lookup(QStringLiteral("MandantID;Table;IDa;SpracheIDa"),
                         {0, kSpracheFormularTBS, name, language}, QStringLiteral("Sprachtext"));
    if (row.isEmpty())
        return std::nullopt;
    return row.value(0).toString();
}

QString FormularTBS::ownLanguage() {
    db::Table* mandanten = dm_.TMandanten;
    if (!mandanten || !mandanten->isOpen())
        return {};
    // When the current client has no row, value(0) is an invalid variant and becomes an empty
    // string, the same answer as for a closed table.
    return mandanten
        ->lookup(QStringLiteral("ID"), {core::toolsGlobals().CurrentMandantID},
                 QStringLiteral("SpracheIDa"))
        .value(0)
        .toString();
}

}  // namespace vx::printforms
