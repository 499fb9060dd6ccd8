#pragma once

#include <QString>

class QObject;
class QWidget;
class TDatenModul;

namespace vx::db {
class DataSource;
}

namespace vx::shell {

// The windows of other modules opened for the record of the active window `form`. Each checks
// first whether it may open, and puts back what it changed, also when the window fails.

// Ctrl+Shift+X, and with `forTable` Ctrl+Shift+Alt+X: the extra fields of the current record or
// the field definitions of its table. `questionOpen`: a question box waits for its answer.
void OpenExtraFelder(TDatenModul& dm, QObject* form, bool forTable, bool questionOpen,
                     QWidget* parent = nullptr);
// Ctrl+Shift+A, and with `forTable` Ctrl+Shift+Alt+A: the files of the current record, or the
// general store of its table.
void OpenDateiAblage(TDatenModul& dm, QObject* form, bool forTable);
// Ctrl+Shift+W: a new follow-up linked to the current record.
void OpenWiedervorlage(TDatenModul& dm, QObject* form);
// The knowledge base and the inventory, which bind the shared search-code data set to their
// table while they are open.
void OpenKnowledgeBaseForm(TDatenModul& dm);
void OpenInventarForm(TDatenModul& dm, const QString& ida, int id);
void OpenKassenbuchForm();

// The logged changes of one field of the current record of `source`.
void ShowChangeHistory(TDatenModul& dm, vx::db::DataSource* source, QString fieldName);
// The deleted records of a kind.
void ShowDeletedRecords(TDatenModul& dm, int kind);

}  // namespace vx::shell
