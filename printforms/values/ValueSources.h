#pragma once

#include "core/clientsettings/DisplayFormats.h"
#include "core/protocol/FieldProtocol.h"
#include "printforms/channel/PathPlaceholders.h"
#include "printforms/values/AddressLines.h"
#include "printforms/values/TableNumbers.h"
#include "printforms/values/ValuePorts.h"
#include "printforms/values/ValueState.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::printforms {

class FormInterpreter;
class KeywordAssignment;

// Where the values of a run come from: the data module's tables by component name, the
// modules and switches present, the form record and the ports of the variables.
struct ValueSources {
    std::function<db::Table*(const QString& component)> table;
    // Whether a module or switch a table number needs is there; empty: none is.
    std::function<bool(const TableDescriptor&)> present;
    std::function<QString()> clientLanguage;
    // The folders the placeholders of a table file's name stand for.
    std::function<PlaceholderFolders()> folders;
    // The record whose extra fields a table number's current record has; empty: none has any.
    std::function<std::optional<core::RecordContext>(int tableNumber, db::Table& record)>
        recordContext;
    // The salutation lines of a letter to an address and its contact person ("#Briefanrede").
    std::function<QString(int addressId, int contactId)> salutation;
    // The letter salutation of the run's document.
    std::function<LetterSalutation()> letterSalutation;
    // The decimals of "M", "P", "R" and "W" in decimal formats.
    core::FormatDecimals decimals;
    // The client's price code: the characters of the digits 1-9 and 0.
    QString priceCode;
    db::Table* form = nullptr;
    VariableEvaluators* evaluators = nullptr;
    SpecialValues* specials = nullptr;
    // The run's variables where a calculator keeps them; empty: the layer's own.
    FormVariables* variables = nullptr;
    // An import run's assignment ("10.Name1=#3": table, field, value text); empty: none.
    std::function<void(int table, const QString& field, const QString& value)> importField;
    // The entries of the label and list dialog while it is there for the run: manual field n
    // (1-5) as its check box, edit or chosen key gives it, nullopt when the field does not
    // show; the chosen item (0-based) of selection group n (1-2), -1 when the group does not
    // show. Empty: no dialog.
    std::function<std::optional<QString>(int field)> dialogField;
    std::function<int(int group)> dialogSelection;
    // The working-time print variables, the "@" names of table 7; nullopt while the
    // working-time module is not there. Empty: never there.
    std::function<std::optional<QString>(const QString& name)> arbeitszeitVariable;
    // Text 1, 2 or 3 of the current production order; empty: the order module is not there.
    std::function<QString(int part)> orderText;
    // The run's own slots: 69 list table, 85-88 outside tables, 96, 98, 99.
    QHash<int, db::Table*> engineTables;
};

// The state the value layer keeps for a run.
struct ValueRun {
    ValueSources sources;
    ValueState last;
    // The salutation text of the record the letter salutation last found, for the "B" option.
    std::optional<QString> lastBriefanrede;
    FormVariables ownVars;
    FormVariables& vars() { return sources.variables ? *sources.variables : ownVars; }
    // Flowing text prints through the interpreter's page flow and commands.
    FormInterpreter* interpreter = nullptr;
    bool flowing = false;
    // Keywords given to addresses in this run; the keyword table's filter returns when it ends.
    std::shared_ptr<KeywordAssignment> keywords;
    // The list table the initialisation named, nullptr before.
    db::Table* listTable = nullptr;
    // Gives the list table its index, range and record back (the report table its file too)
    // when the run ends or names another list table: it may be a table the windows show.
    std::shared_ptr<void> listTableRestore;
};

}  // namespace vx::printforms
