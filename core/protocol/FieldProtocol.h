#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vx::db {
class Table;
}

namespace vx::core {

// Where the history of one record lives in ExtraFelder: client, record kind and link key.
struct RecordContext {
    int mandantId = 0;
    int kind = 0;
    int linkId = -1;
    QString linkIda = QStringLiteral("X");
    int linkGruppeId = -1;
    int linkBarcode = -1;
    bool operator==(const RecordContext&) const = default;
};

// Produces the record context of a kind from the record being saved; nullopt: no current record.
using RecordContextResolver = std::function<std::optional<RecordContext>(int kind, db::Table&)>;

// The kinds that keep a history (the extra-fields views accept exactly these).
bool isProtocolKind(int kind);
// Kinds saved through a second cursor are stored under the kind of the main one (49 -> 10,
// 200 -> 11); every other kind is its own.
int storedProtocolKind(int kind);
// Fields no history ever holds.
bool isSecretField(const QString& fieldName);

// The client a kind's records belong to: 0 for the global employee and client tables, else the
// active client.
int recordContextClient(int kind);
// The context the kind's own key gives: ID as link number, IDa as link text, both for 110; the
// client of recordContextClient.
std::optional<RecordContext> defaultRecordContext(int kind, db::Table& record);

// Whether an entry (field, stored value as text) of the record being saved or deleted stays out
// of its history.
using ProtocolLeaveOut =
    std::function<bool(db::Table& record, const QString& field, const QString& previous)>;

// The entries one save or deletion will write, gathered before the record is written.
struct PendingProtocol {
    struct Entry {
        int fieldNo = 0;
        QString field;
        QString previous;  // the stored value as text; empty when it was empty
    };
    RecordContext context;
    bool deletion = false;
    bool header = false;  // a deletion whose first field gives the deletion header
    QString description;  // deletion header text
    QString contextText;  // kind "-" flag, for the error log
    std::vector<Entry> entries;
    bool empty() const { return !header && entries.empty(); }
};

// The field change protocol. Compares the stored record (found in `comparison`, a second cursor
// on the same table) with the record about to be posted or deleted in `dataSet`, and gathers
// one entry per changed field (per non-empty field for a deletion, the first as the deletion
// header). Does nothing when the protocol switch is off or the kind keeps no history. Failures
// are reported and leave no entries; it never throws.
class FieldProtocol {
public:
    explicit FieldProtocol(db::Table& extraFelder, RecordContextResolver resolver = {});

    // [System] Protokoll of the settings file.
    static bool switchedOn();

    // Gathers the entries of one save (deletion false) or deletion, before it is written.
    std::optional<PendingProtocol> ProtokollChanging(int kind, db::Table& dataSet,
                                                     db::Table& comparison, bool deletion) const;
    // Appends the entries; a failed entry is logged and skipped. Call inside the save's
    // transaction. False when an entry could not be written, for a save that must not stand
    // without its history.
    bool write(const PendingProtocol& pending) const;

    // The description of a deleted record of `kind`, from the stored record.
    static QString deletionDescription(int kind, db::Table& stored);

private:
    int nextDeletionNumber(const RecordContext& ctx) const;
    int nextChangeCount(const RecordContext& ctx, const QString& field) const;
    void append(const RecordContext& ctx, int changeCount, const QString& ida,
                const QString& inhalt, int linkId, const QString& linkIda, int gruppe,
                int barcode) const;

    db::Table& extra_;
    RecordContextResolver resolver_;
};

}  // namespace vx::core
