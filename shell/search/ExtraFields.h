#pragma once

#include "core/protocol/FieldProtocol.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::shell {

// The link key of a record in ExtraFelder (without client and kind).
struct ExtraFeldKey {
    int linkId = -1;
    QString linkIda = QStringLiteral("X");
    int linkGruppeId = -1;
    int linkBarcode = -1;
};

// The record the extra-fields views show: kept from the capture until the next one.
struct ExtraFeldKontext {
    bool definition = false;
    int mandantId = 0;
    int kind = 0;
    ExtraFeldKey record;
    QString caption;
    // The kind-wide key of the definitions a value fills; set by the caller of the value view.
    ExtraFeldKey definitionKey;
};

ExtraFeldKontext& extraFieldContext();

// Takes over a resolved record context (definition flag, client, kind, link key, caption); the
// definition key stays as it was.
void CaptureExtraFieldContext(const vx::core::RecordContext& resolved, bool definition,
                              const QString& caption);

// The kinds whose saves keep a field history.
bool KeepsChangeHistory(int kind);

// The display name of a record kind, from the record-kind table of the record links when it is
// installed; else "- unbekannt - (" + kind + ")".
using DatensatzArtNameFn = std::function<QString(int kind, bool plural)>;
void setDatensatzArtName(DatensatzArtNameFn fn);
QString DatensatzArtName(int kind, bool plural);

// The name of an employee in `benutzer` (any cursor on Benutzer), else "unbekannt (" + id + ")".
QString EmployeeNameOf(vx::db::Table& benutzer, int employeeId);

enum class ExtraFeldMode { Values = 1, Definitions, ChangeLog, Deleted };

// The mode a view number (1 values or definitions, 2 change log, 3 deleted records) gives.
ExtraFeldMode extraFeldMode(int view, bool definitionContext);

struct ExtraFeldColumn {
    QString field;
    QString title;
};

// What one mode of the extra-fields window shows.
struct ExtraFeldView {
    ExtraFeldMode mode = ExtraFeldMode::Values;
    QString windowCaption;
    QString headline;
    bool headlinePurple = false;
    bool headlineCentred = false;
    QList<ExtraFeldColumn> columns;
    bool newShown = false;
    bool editShown = false;
    bool deleteShown = false;
    bool takeShown = false;
    int helpCode = 0;
};

// `mayDeleteHistory`: the employee may delete change entries (the right of employee changes).
ExtraFeldView extraFeldView(ExtraFeldMode mode, bool take, const ExtraFeldKontext& ctx,
                            const QString& fieldName, bool mayDeleteHistory);

// Puts the cursor on the rows of the mode: index, range (and, for the change log, the field).
void applyExtraFeldRange(vx::db::Table& extra, ExtraFeldMode mode, const ExtraFeldKontext& ctx,
                         const QString& fieldName);

// The new-record values of a definition or value row.
void initExtraFeldRecord(vx::db::Table& extra, const ExtraFeldKontext& ctx);

// The label of the definition that the value identifier `ida` fills; `ida` itself when there is
// none. `lookupCursor` is any cursor on ExtraFelder (it is not moved).
QString extraFeldLabel(vx::db::Table& lookupCursor, const ExtraFeldKontext& ctx,
                       const QString& ida);

// New in the value mode: false, after the information box, when the record has a value for
// each definition already.
bool mayAddExtraFeldValue(qint64 values, qint64 definitions);

// Saves the row being edited in the dialog. `secondCaption` names the label or value edit.
enum class ExtraFeldSave { Saved, MissingIdentifier, MissingText, Failed };
ExtraFeldSave saveExtraFeld(vx::db::Table& extra, bool definition, const QString& secondCaption);

// Deletes the current row of `extra` after the confirmations. For a definition, `link` (a
// second cursor on ExtraFelder) gathers the values that fill it; they go with it only when
// `mayDeleteDefinitionValues`. Returns the number of rows deleted.
int deleteExtraFeldEntry(vx::db::Table& extra, vx::db::Table& link, const ExtraFeldKontext& ctx,
                         bool definition, bool mayDeleteDefinitionValues);

}  // namespace vx::shell
