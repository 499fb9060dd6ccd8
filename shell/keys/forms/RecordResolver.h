#pragma once

#include "core/protocol/FieldProtocol.h"
#include "shell/keys/KeyPorts.h"

#include <QString>
#include <QVariant>
#include <optional>

class QObject;
class QWidget;
class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shell {

// The record a window shows, as the record links name it: its link, and a caption for the
// window titles; with `definition` the kind-wide link of its table instead.
struct ResolvedRecord {
    core::RecordContext context;
    QString caption;
    bool definition = false;
};

// The answer of a resolution: `ok` when a record (or table) was resolved; the kind tells a
// window of no kind (0) from a question the user cancelled (-1).
struct Resolution {
    bool ok = false;
    ResolvedRecord record;
    int kind() const { return record.context.kind; }
};

// A window that knows its current record better than its class name says (a focused grid, a
// question to ask) implements this; the resolver asks it before the table of windows.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    virtual Resolution currentRecord(TDatenModul& dm, bool forTable, const QString& caption) = 0;
};

// The link of the current record of `table` as a record of `kind`: the kinds of the change log
// by their own key, the others by ID, else IDa; nothing without a current record.
std::optional<core::RecordContext> recordContextOf(int kind, vx::db::Table& table);

// The record kind of a window by its class name; 0 for a window that shows no record of a kind
// the record links know.
int recordKindOfWindow(const QString& className);

// The current record of the active window `form` (its focused grid can choose another kind),
// or with `forTable` the kind-wide link of its table.
Resolution ResolveCurrentRecord(TDatenModul& dm, QObject* form, bool forTable,
                                const QString& caption);
// The same by class name, without a focused grid.
std::optional<ResolvedRecord> ResolveCurrentRecord(TDatenModul& dm, const QString& className,
                                                   bool forTable);

// The current position of a document window, for the question whether to link the document or
// the position.
struct DocumentPosition {
    int mandantId = 0;
    int gruppeId = 0;
    QString gruppeName;  // the singular name of the group ("Rechnung")
    int belegId = 0;
    QString belegNummer;
    QString zeile2;
    QString zeile6;
    int positionId = 0;
    QString artikelIda;
    QVariant barcode;  // null: no position
};

// The caption of a document: "RECHNUNG Nr. 4711 / Zeile2, Zeile6".
QString documentCaption(const DocumentPosition& p);
// Asks "Womit möchten Sie verknüpfen?" and links the document (kind 30) or the position (31);
// cancelling, or a dialog that cannot open, gives kind -1 and no record.
Resolution resolveDocumentOrPosition(const DocumentPosition& p, const QString& caption);

// The appointment context of the active window: address, contact person, document and position.
TerminKontext terminKontextOf(TDatenModul& dm, QObject* form);

}  // namespace vx::shell
