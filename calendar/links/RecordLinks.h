#pragma once

#include "calendar/links/DatensatzKontext.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::calendar {

// What the list windows keep of their state when their record is remembered.
struct ListState {
    int sortChoice = -1;  // the item of the sort-order box
    int viewOption = 0;   // documents: 1, 2 or 3 for the pressed view button; open items: display
    int tabIndex = -1;    // the page shown
};

// What the record links read from modules built above or beside them; an empty entry is a
// module not present.
struct RecordLinkPorts {
    // Whether the file-archive window is on screen (positions and payables are then described
    // in full).
    std::function<bool()> archiveWindowShown;
    // The short text of process `id` for the task lists; empty while the processes are absent.
    std::function<QString(int id)> vorgangText;
    // The table the print engine has open as its free table; empty when none.
    std::function<QString()> freeTableName;
    // The state of the main list of kind 10, 20, 30 or 40.
    std::function<ListState(int kind)> listState;
};

// The record links of the central data module: the record context of any record kind, the
// texts of stored links and the remembered record of the list on screen. One instance at a
// time, reached through recordLinks().
class RecordLinks {
public:
    // The cursor that stands on the current record of a theme kind (appointments, processes,
    // inventory, ...), or nullptr while its module is absent.
    using ThemeSource = std::function<db::Table*()>;

    explicit RecordLinks(TDatenModul& dm);
    ~RecordLinks();
    RecordLinks(const RecordLinks&) = delete;
    RecordLinks& operator=(const RecordLinks&) = delete;

    RecordLinkPorts& ports() { return ports_; }
    // A module that brings the records of `kind` registers where its current record stands.
    void setThemeSource(int kind, ThemeSource source);

    // Fills the context for the current record of `kind` (with `allgemein`, for all its
    // records); false for a kind not supported. With `check`, an unsaved record or a missing
    // one is reported as `prefix` + ": ..." and answers false. The context stays filled.
    bool SetDatensatzKontext(int kind, bool allgemein, const QString& prefix = {},
                             bool check = false);
    const DatensatzKontext& kontext() const { return kontext_; }

    // The link of `record`, a record of `kind` in a cursor of the caller's (a record being
    // deleted), without touching the context; nullopt for a kind not supported or no record.
    std::optional<core::RecordContext> linkOf(int kind, db::Table& record) const;
    // The link of the record of `kind` with key `id` (or text key `ida`).
    core::RecordContext linkOf(int kind, int id, const QString& ida = QStringLiteral("X")) const;

    // The description of the link stored in the six link fields of `cursor`'s current row.
    QString LinkText(db::Table& cursor) const;
    // A shorter description for addresses, contact persons and processes, else LinkText;
    // `indent` puts two blanks in front.
    QString LinkAnzeigeText(db::Table& cursor, bool indent) const;
    // The same for given link values.
    QString LinkText(const core::RecordContext& link) const;
    QString LinkAnzeigeText(const core::RecordContext& link, bool indent) const;

    // Remembers the current record of the main list on screen and says so.
    void DatensatzMerken();

    // The display name of a kind, the free table's name for kind 69.
    QString DatensatzArtName(int kind, bool plural) const;

    TDatenModul& dataModule() const { return dm_; }
    // The one-line text of address `id` of the address client.
    QString addressText(int id) const;

private:
    void scope(int kind, DatensatzKontext& k) const;
    bool kindWide(int kind);
    bool recordMode(int kind);
    int mainClient() const;
    int addressClient() const;
    int articleClient() const;

    TDatenModul& dm_;
    RecordLinkPorts ports_;
    std::map<int, ThemeSource> themes_;
    DatensatzKontext kontext_;
};

// The record links of the run; nullptr while none exist.
RecordLinks* recordLinks();

// The display name of a record kind, singular or plural ("- unbekannt - (n)" for a code not
// known); works without record links, then without the free table's name.
QString DatensatzArtName(int kind, bool plural);

}  // namespace vx::calendar
