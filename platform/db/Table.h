#pragma once

#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/QueryExpr.h"
#include "platform/db/TableDef.h"
#include "platform/db/TableEvent.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vx::db {

class SavedRecords;
class ShownRecord;

class ReadScope;

class DataSource;
class Filter;

enum class State { Inactive, Browse, Edit, Insert };

// What a post- or delete-error handler decides: let the error through, stop silently, or try
// the save again (after the handler mended the record).
enum class ErrorAction { Fail, Abort, Retry };

// A record of one table file, valid across cursors and runs while the record exists.
struct Bookmark {
    quint64 table = 0;
    qint64 rid = 0;
    bool isValid() const { return table != 0; }
    bool operator==(const Bookmark&) const = default;
};

struct RangeSpec {
    QVariantList start, end;
    bool startExclusive = false;
    bool endExclusive = false;
};

// The table object: a cursor over one table in index order with range, filter and master link.
// Reads in small windows (keyset paging), so opening and moving cost the same on any size.
// Several cursors on one table see each other's saves at once; other processes' saves are
// seen on refresh and whenever the cursor reads anew.
class Table {
public:
    explicit Table(Database& db, const QString& objectName = {});
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    Database& database() const { return db_; }
    QString objectName() const { return objectName_; }

    // Folder of the table's store (the main folder when empty) and the table's name, also given
    // with ".DB" or as a path with folder.
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }
    void setTableName(const QString& name);
    QString tableName() const { return name_; }
    void setExclusive(bool on);
    bool exclusive() const { return exclusive_; }

    // Throws DbError(TableNotFound), and TableInUse / TableExclusive from the lock service.
    void open();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    const TableDef& definition() const { return def_; }

    // Active index by name ("" = primary) or by field list ("A;B"): the index whose leading
    // fields they are. Throws DbError(IndexNotFound).
    void setIndexName(const QString& name);
    QString indexName() const { return indexName_; }
    void setIndexFieldNames(const QString& fields);
    QString indexFieldNames() const { return indexFieldNames_; }
    QStringList activeKeyFields() const;
    std::vector<IndexDef> indexDefs() const { return def_.indexes; }

    void first();
    void last();
    bool next();
    bool prior();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty();
    qint64 recordCount();
    qint64 recNo();  // 1-based position in the view, 0 when empty

    // Key search on the leading fields of the active index, within range, filter and link.
    bool findKey(const QVariantList& key);
    void findNearest(const QVariantList& key);  // first record at or after the key, else last
    // Exact, case-sensitive search on any fields ("A;B"), first match in index order.
    bool locate(const QString& fields, const QVariantList& values);
    QVariantList lookup(const QString& fields, const QVariantList& values,
                        const QString& resultFields);
    // Looks for other processes' saves first: while it returns the same value, no save of the
    // table (any cursor, any process) and no change of this cursor's view came between, so what
    // was read through the cursor still holds.
    quint64 currentStamp();

    // Range on the leading fields of the active index; keys may be partial, blank is lowest.
    void setRange(const QVariantList& start, const QVariantList& end, bool startExclusive = false,
                  bool endExclusive = false);
    // setRange, then findNearest(key), without reading the range's first record in between.
    void setRangeNear(const QVariantList& start, const QVariantList& end, bool startExclusive,
                      bool endExclusive, const QVariantList& key);
    void cancelRange();
    bool hasRange() const { return range_.has_value(); }
    std::optional<RangeSpec> range() const { return range_; }

    // Filter text (see Filter.h) and record filter, both active while filtered.
    void setFilter(const QString& text);
    QString filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    using RecordFilter = std::function<bool(Table&)>;
    // A record filter the engine tests in its own statements: a record exists in the table
    // `table` (in the store of `folder`, the main folder when empty) whose `fields` equal this
    // record's `ownFields` and whose `valueFields` equal `values`; exact, blank equal to blank
    // as in key searches. The cursor does not watch the other table: its changes are seen on
    // refresh, as with a callback.
    struct RecordExists {
        QString folder, table;
        QString fields, ownFields;  // "A;B", pairwise
        QString valueFields;
        QVariantList values;
    };
    // With a condition, the callback (when given) stands for the same test and is not called.
    // Throws DbError (TableNotFound, FieldNotFound, InvalidValue) for a condition that does not
    // fit, and the filter stays as it was.
    void setFilterRecord(RecordFilter filter, std::optional<RecordExists> condition = {});
    RecordFilter filterRecord() const { return recordFilter_; }
    std::optional<RecordExists> filterCondition() const { return recordCondition_; }

    // Master/detail: this table shows the records whose leading active-index fields equal the
    // master's `masterFields` ("A;B"). An explicit range wins until cancelRange or the next
    // change of the master's values.
    void setMasterSource(DataSource* source);
    DataSource* masterSource() const { return master_; }
    void setMasterFields(const QString& fields);
    QString masterFields() const { return masterFields_.join(QLatin1Char(';')); }

    Bookmark bookmark() const;
    bool gotoBookmark(const Bookmark& mark);
    bool bookmarkValid(const Bookmark& mark);
    void gotoCurrent(const Table& other);  // the record current in another cursor on this file

    State state() const { return state_; }
    bool modified() const { return modified_; }
    void insert();
    void append();
    void edit();  // locks the record and reads it afresh
    // For a job about to edit the records of `marks` in turn: locks them in one write of the
    // lock service and reads them in one statement, so that gotoBookmark() and edit() of such
    // a record take no lock and no read of their own while nobody changed the table meanwhile.
    // Records another process holds are left out (their edit() is refused as ever). Records
    // locked so before and not edited since are given back first; releaseEditLocks(), close()
    // and the end of the process give back the rest.
    // Reads after the first group of a walk (`firstOfWalk` false) fetch only the fields edits of
    // the table asked for so far; a field asked for beyond them is read with the record then.
    void lockForEdit(const std::vector<Bookmark>& marks, bool firstOfWalk = true);
    void releaseEditLocks();
    // Bound controls first write their pending text (DataSource::updateData), then beforePost
    // runs. Throws KeyViolation (record stays in its state), RequiredMissing, ..., and Aborted
    // when a control refused its text.
    void post();
    void cancel();
    void deleteRecord();
    // Posts a modified record (after the controls' pending text), cancels an unmodified edit.
    void checkBrowseMode();
    void refresh();
    void refreshRecord();

    // The data fields this cursor's reads need ("A;B"; empty, the default: all). Reads then
    // fetch those, the keys and what the cursor itself works with (index and lookup keys). A
    // field left out is read with the rest of its record when asked for, and from then on with
    // every record until the next call. Editing always reads the whole record.
    void setNeededFields(const QString& fields);
    QString neededFields() const { return neededFields_; }

    const std::vector<Field*>& fields() const { return fieldList_; }
    // Changes with every change of the field list and is never shared by two lists, of this
    // table or another: what was resolved for the fields holds while it stays the same.
    quint64 layoutStamp() const { return layoutStamp_; }
    Field& fieldByName(const QString& name);  // throws DbError(FieldNotFound)
    Field* findField(const QString& name) const;
    // A name given as UTF-8 text, mostly a literal: found by the text's address without building
    // a string first, as the rules ask for their fields by literal names on every record.
    Field& fieldByName(const char* name);
    Field* findField(const char* name) const;
    // Calculated and lookup fields, kept across close and open.
    Field& addCalculatedField(const QString& name, FieldType type, int size = 0);
    Field& addLookupField(const QString& name, FieldType type, int size, const LookupDef& def);

    // Notifications to bound controls are held back and sent once at the end. Detail links
    // keep following the master meanwhile: they are data, not controls.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    struct View {
        QString indexName, indexFieldNames;
        std::optional<RangeSpec> range;
        QString filter;
        bool filtered = false;
        RecordFilter recordFilter;
        DataSource* master = nullptr;
        QStringList masterFields;
        Bookmark position;
        std::optional<RecordExists> recordCondition;
    };
    // Whether `other` holds records of the same fields in the same order (a cursor on the same
    // table): its rows can be shown through this one's fields (ShownRecord).
    bool sameLayout(const Table& other) const;
    View saveView() const;
    // And back to the saved record when still visible, else to the first, read ahead as far as
    // the last walk went; `readAhead` false reads that first one alone, for a caller that
    // moves the cursor elsewhere next.
    void restoreView(const View& view, bool readAhead = true);

    // The records of the view in order, as taken now.
    std::vector<Bookmark> snapshot();

    // Gives the data fields `fields` the `values` in every record of the view that the filter
    // text `condition` (see Filter.h; empty: every record) matches, in one statement. The
    // records are locked as edit() locks them, and inside a transaction the locks are held until
    // it ends, as a save's are. No record events run, so none may be installed: the result is
    // nullopt and nothing is changed when a save record by record would run any (edit, post
    // or post-error events, a field's change or check), when the view filters by a callback,
    // when a key field is to change, or while a record is being edited; the caller then walks.
    // Otherwise the number of records changed. Throws as a save does (RequiredMissing,
    // RecordLocked, ...) and FilterSyntax for a condition that does not parse.
    std::optional<qint64> updateAll(const QString& condition, const QStringList& fields,
                                    const QVariantList& values);

    // Events; plain members, so callers can save, detach and restore them. Rules install their
    // handlers by name and phase (TableEvent::add); a plain assignment replaces the event.
    TableCheckEvent beforeOpen, beforeClose, beforeInsert, onNewRecord, beforeEdit, beforePost,
        beforeCancel, beforeDelete, onCalcFields;
    TableAfterEvent afterOpen, afterClose, afterInsert, afterEdit, afterPost, afterCancel,
        afterDelete, afterScroll;
    TableErrorEvent onPostError, onDeleteError;

    // For the field objects and data sources.
    QVariant fieldValue(const Field& f) const;
    // A data field's stored value in the record being edited or, while browsing, in the current
    // window row, as fieldValue would read it; nullptr when fieldValue has more to do (see
    // TableSupport.h).
    const QVariant* shownStored(const Field& f) const;
    QVariant fieldOldValue(const Field& f) const;
    void setFieldValue(Field& f, const QVariant& value);
    void attachSource(DataSource* s);
    void detachSource(DataSource* s);
    void masterChanged();
    // While held, the notices of this cursor's moves wait: a data source lets several details
    // read for a new master under one read lock, and tells them of their moves once it ended,
    // so that no handler runs while other processes cannot save.
    void holdScrollNotices() { scrollHeld_ = true; }
    // Ends the hold; true when a move's notice waits to be sent by sendScrollNotice().
    bool endScrollHold() {
        scrollHeld_ = false;
        return std::exchange(scrollPending_, false);
    }
    void sendScrollNotice() { notifyScroll(); }
    // Whether a change of the master's field `f` can move this detail: `f` is one of its master
    // fields, or one of them is computed and may follow `f`.
    bool followsField(const Field& f) const;

private:
    struct Order;
    void requireOpen() const;
    void buildFields();
    void resolveIndex(const QString& name, const QString& fieldNames);
    // Another index on an open table, staying on the current record while it is in the view.
    void switchIndex(const QString& name, const QString& fields);
    // `sameShape`: only values of the view change (its statements stay).
    void rebuildView(bool sameShape = false);
    // What any change of the view makes out of date: counts, numbers, the window's ends.
    void viewRenewed();
    bool filtersByCallback() const { return filtered_ && recordFilter_ && !recordCondition_; }
    // The condition as the statements test it; throws when it does not fit.
    QueryExpr conditionExpr(const RecordExists& c, QString* otherStore) const;
    // The other table's store stays attached while the view tests it.
    void holdConditionStore(const QString& store);
    // A condition of the view with the order column it bounds (-1: keep always) and, for a
    // range's bound on that column, which end it is (1 the start, -1 the end, else 0).
    struct ViewPart {
        int column = -1;
        QueryExpr expr;
        int end = 0;
    };
    // The range as conditions. `held` receives the values of the leading columns the range
    // holds equal, `start` the stored values of its start.
    std::vector<ViewPart> rangeParts(const RangeSpec& r, std::vector<QVariant>* held,
                                     std::vector<QVariant>* start) const;
    // How many leading columns of `key` have the values the view holds them equal to.
    int heldEqual(const std::vector<QVariant>& key) const;
    // The view for a scan that holds the first `fixed` order columns equal to values of a
    // record inside the view: bounds on those columns are then implied and left out, so that
    // the planner seeks by the equalities instead of sorting. `behind` (1 the start, -1 the
    // end): the scan's own bound on the next column lies inside the range's bound at that end,
    // which is then only tested, so that the planner starts the scan at the scan's bound.
    QueryExpr viewFixing(int fixed, int behind = 0) const;
    QueryExpr masterExpr() const;
    std::vector<QVariant> masterValues() const;
    QVariant storedKeyValue(int orderColumn, const QVariant& v) const;
    std::vector<QVariant> keyOf(const RowData& row) const;
    SelectSpec spec(const QueryExpr& where, bool forward, int limit, bool inView = true) const;
    // `shape` names the form of `extra` (its values aside), so that statement texts can be kept;
    // empty when extra has no fixed form.
    // `extraBehind`: as viewFixing's `behind`, for the bound `extra` sets (the shape tells it).
    std::vector<RowData> rawFetch(const std::vector<QVariant>* from, bool forward, int n,
                                  const QueryExpr& extra, int extraFixed, const QByteArray& shape,
                                  int extraBehind = 0);
    // One read in index order with a kept statement: the view (`fixed` leading columns held
    // equal, `behind` as for viewFixing), `extra` and `tier`. The conditions are built only to
    // make the statement's text.
    std::vector<RowData> keptRead(ReadStatement& st, int fixed, int behind, const QueryExpr& extra,
                                  const QueryExpr* tier, bool forward, int limit);
    std::vector<RowData> fetch(const std::vector<QVariant>* from, bool forward, int n,
                               const QueryExpr& extra = QueryExpr::alwaysTrue(), int extraFixed = 0,
                               const QByteArray& shape = {}, int extraBehind = 0);
    std::vector<ReadStatement>& statementTexts(const QByteArray& shape, size_t count);
    // The statements kept for the view as it is now, shared with every cursor of its shape.
    Database::StatementTexts& viewTexts();
    // The view's records after its first `skip`, in one statement.
    std::vector<RowData> readOn(int skip, int count);
    bool accepts(const RowData& row);
    std::optional<RowData> readRid(qint64 rid, bool inView);
    // The columns reads fetch now, and whether they are some of the table's. Reads `inView`
    // (whose conditions hold the view) leave out the columns the view holds equal.
    bool projectedRead() const;
    const QStringList& readColumns(bool inView = true) const {
        if (!projectedRead())
            return columns_;
        return inView && !heldFields_.empty() ? viewColumns_ : readColumns_;
    }
    // Works out the fields reads fetch from the needed ones and the cursor's own.
    void updateProjection();
    // Works out which of them the view holds equal to a value each (see heldFields_).
    void updateHeldFields();
    bool hasValue(const RowData& r, int field) const {
        return r.part == 0 || parts_[r.part - 1][size_t(field)];
    }
    // Reads the fields a row lacks (`asked` among them, read with every record from now on).
    void completeRow(RowData& r, int asked) const;
    // The part numbering `set` of that kind (see partKinds_), made when there is room (0: none).
    quint32 partOf(const std::vector<bool>& set, bool edit, bool filled) const;
    // The fields the table layer itself reads from a record being edited.
    std::vector<bool> ownEditFields() const;
    // The records of the view among `rids`, in no particular order, in few statements: whole,
    // or with `editPlaces_` when `projected`.
    std::vector<RowData> readRids(const std::vector<qint64>& rids, bool projected = false);
    void positionAt(RowData row);
    void positionAfter(const std::vector<QVariant>& key);
    void setEmpty();
    void ensureFresh();
    // As ensureFresh, looking at every other process's committed change whatever the display's
    // pace. Throws RecordDeleted when the record the cursor showed is gone from the view or,
    // with `sameKey`, has another key now.
    void freshForWrite(bool sameKey);
    // `current`: the current record read anew by the caller already (none: it is gone).
    void resync(std::optional<RowData>* current = nullptr);
    bool windowCurrent() const;
    void retire(std::vector<RowData>& rows);
    void replaceWindow(std::vector<RowData>&& rows);
    // first() without leaving edit state or looking for other saves, reading `count` records.
    // `read`, when given, is a read scope of the caller that ends once the records are read,
    // before anyone is told of the move.
    void readFirst(int count, std::optional<ReadScope>* read = nullptr);
    // first() after a range changed, reading as much as the walks after such changes use.
    void firstOfNewView(bool readAhead = true);
    void readLast();  // the last window of the view, keeping the refill size
    bool step(bool forward);
    void markSeen();
    const RowData* activeRow() const;
    // A data field of the record under edit as it was read by edit().
    const QVariant& valueBeforeEdit(int field) const;
    bool sameKey(const RowData& a, const RowData& b) const;  // keyOf(a) == keyOf(b)
    void ensureCalc() const;
    QString keyText(const RowData& row) const;
    // `saved`: the lock was taken for a save, which inside a transaction keeps it until the
    // outermost transaction ends.
    void releaseLock(bool saved = false);
    void checkNullKeyViolation(const RowData& row, qint64 ownRid);
    void writeRecord();
    void flushControls();  // throws Aborted when a control refused its text
    void postRecord();
    ReadStatement& writeSql(bool insert, const std::vector<int>& fields);
    // Whether the record being saved is still in the view without asking the store: the view's
    // conditions read none of the fields the save changed.
    bool viewKeepsRecord() const;
    // The same for a record being inserted: the view holds only a master link's values and a
    // filter text, which the record meets as written.
    bool insertKeepsView() const;
    // Sets the filter's condition from `text` (the table's fields known); throws FilterSyntax.
    void compileFilter(const QString& text);
    size_t viewColumns() const;  // leading index columns a range or master link reads
    // Moves the saved record to its new key's place inside the window; false when that place
    // is not known from the window alone.
    bool placeInWindow(RowData& row);
    // Drops the deleted current record from the window; false when the window cannot tell what
    // follows it.
    bool dropFromWindow();
    qint64 scanCount(const QueryExpr& extra, int extraFixed);
    qint64 countBefore(const RowData& row);  // records of the view before `row`
    void notifyData(Field* f);
    void notifyState();
    void notifyScroll();
    // A handler may change the list of sources under the walk, so several are walked over a
    // copy; the one source of most tables, told of every move, edit and save, is called as is.
    template <class F>
    void forEachSource(F&& f) {
        if (sources_.size() == 1) {
            f(sources_.front());
            return;
        }
        // A copy: a handler may attach or detach sources. Few tables have more than a handful.
        const QVarLengthArray<DataSource*, 8> copy(sources_.begin(), sources_.end());
        for (DataSource* s : copy)
            f(s);
    }
    // `changed`: only that field was assigned, and details that cannot follow it are left alone.
    void notifyLinks(const Field* changed = nullptr);
    void tellLinks(const Field* changed, bool all);  // notifyLinks, when someone may follow
    quint64 fileId() const;
    quint64 fileId_ = 0;  // of the store and table opened, 0 before

    Database& db_;
    QString objectName_;
    QString folder_, name_;
    bool exclusive_ = false;
    bool openedExclusive_ = false;
    TableDef def_;
    QString store_;
    QString ridColumn_;
    QStringList columns_;
    QString neededFields_;
    std::vector<int> widened_;     // fields asked for beyond the needed ones
    QStringList readColumns_;      // the columns a projected read fetches
    std::vector<int> readPlaces_;  // their fields; empty: reads fetch every column
    bool ridFromRowId_ = false;    // a projected read sets the row id's field from the row id
    QString projectionShape_;
    // Fields read that the view holds equal to one stored value each, exactly (no caseless
    // or real column), with their place in heldLead_: reads of the view leave their columns
    // out and set them from there. viewColumns_ and viewPlaces_ are the projection without
    // them; heldShape_ names them for the statements' texts.
    std::vector<std::pair<int, size_t>> heldFields_;
    QStringList viewColumns_;
    std::vector<int> viewPlaces_;
    QString heldShape_;
    // The sets of fields rows were read with, numbered from 1 by their `part`, while open.
    mutable std::vector<std::vector<bool>> parts_;
    // Per part: its rows were read for edits. `filled`: they hold every value, the set naming
    // the fields asked for (a first group's rows, read whole, teach editFields_ so).
    struct PartKind {
        bool edit = false, filled = false;
    };
    mutable std::vector<PartKind> partKinds_;
    // A filled part and a field asked for (high and low half) to the part naming both; 0 when
    // there was no room for it (the row is then whole).
    mutable QHash<quint64, quint32> partSteps_;
    // The fields edits of this table asked for, with ownEditFields(); empty before any edit
    // read. editPlaces_ and editColumns_ are the projection a later group reads.
    mutable std::vector<bool> editFields_;
    std::vector<int> editPlaces_;
    QStringList editColumns_;
    QByteArray editShape_;
    quint32 editPart_ = 0;
    bool editRead_ = false;   // readRows reads editPlaces_
    quint32 part_ = 0;        // the set of reads now
    bool wholeRows_ = false;  // reads fetch every column (edits)
    // Kept write and key-check statements by their shape (held apart: their places stay put).
    QHash<QByteArray, std::shared_ptr<ReadStatement>> writeSql_;
    // The last write statement per kind (insert, update) with its fields: loops save the same
    // fields again and again.
    struct LastWrite {
        std::vector<int> fields;
        ReadStatement* st = nullptr;
    };
    LastWrite lastWrite_[2];
    // The last key check by which key fields were blank (a bit each) and whether it had a row
    // id: a loop of inserts checks the same form each time.
    struct LastKeyCheck {
        quint64 blanks = 0;
        ReadStatement* st = nullptr;
    };
    LastKeyCheck lastKeyCheck_;
    int ridField_ = -1;  // data field holding the row id, -1 when hidden
    std::vector<bool> pkField_;
    std::vector<int> pkFields_;
    // Key fields besides the row id: writes name the record by their values as read, too.
    std::vector<int> keyChecks_;
    mutable QHash<QString, Field*> fieldsByName_;
    mutable bool namesKnown_ = true;  // fieldsByName_ holds every field of fieldList_
    void knowNames() const;
    quint64 layoutStamp_ = 0;
    void newLayout();
    // Names asked for lately, by the address of their text: handlers ask for the same fields,
    // dozens in a save's rules, on every record. A hit is a name sharing the kept copy's text
    // (shared text is never changed in place, and the kept copy holds its address); cleared
    // whenever the field list changes. Sets of eight ways, the latest first: a save's rules ask
    // for some hundred names, which must not push each other out. Made on the first look-up.
    struct NameHit {
        QString name;
        Field* field = nullptr;
    };
    static constexpr size_t kNameWays = 8, kNameSets = 64;
    struct NameHits {
        std::array<NameHit, kNameWays * kNameSets> hits;
        // Per set: the way its next name replaces, the oldest; names made anew for each record
        // (the fields of an insert loop) miss every time and must not shift the whole set.
        std::array<quint8, kNameSets> next{};
    };
    mutable std::unique_ptr<NameHits> nameHits_;
    void keepNameHit(size_t set, const QString& name, Field* f) const;
    // The same for names given as char texts, by their address in sets of eight ways; a hit is
    // confirmed by the text, since a buffer may hold another name later.
    struct TextHit {
        const char* at = nullptr;
        Field* field = nullptr;
        QByteArray text;
    };
    struct TextHits {
        std::array<TextHit, kNameWays * kNameSets> hits;
        std::array<quint8, kNameSets> next{};
    };
    mutable std::unique_ptr<TextHits> textHits_;
    // A look-up's fields as resolved for its field lists: price finding asks the same lists on
    // every call, and splitting and resolving them cost more than reading the record. Cleared
    // with the field list.
    struct LookupPlan {
        std::vector<const Field*> keys, result;
        QByteArray keyNames;    // the key names for the statement's shape
        QByteArray resultTail;  // the result columns for the statement's shape
        QStringList columns;
    };
    const LookupPlan& lookupPlan(const QString& fields, const QString& resultFields);
    void clearLookupPlans();
    QHash<std::pair<QString, QString>, LookupPlan> lookupPlans_;
    // The plan last used, for callers passing the same kept texts again (as NameHit).
    std::pair<QString, QString> lastPlanKey_;
    const LookupPlan* lastPlan_ = nullptr;
    quint64* versionCounter_ = nullptr;  // bumped on each own save
    quint64 seenVersion_ = 0;

    // The data fields lie in one block, made at each open of a new layout: one allocation
    // instead of one for each field. The block outlives them (declared before).
    struct FreeBlock {
        void operator()(void* p) const { ::operator delete(p); }
    };
    struct InBlock {
        void operator()(Field* f) const { f->~Field(); }
    };
    std::unique_ptr<void, FreeBlock> fieldBlock_;
    std::vector<std::unique_ptr<Field, InBlock>> dataFields_;
    std::vector<std::unique_ptr<Field>> calcFields_;
    std::vector<Field*> fieldList_;
    std::vector<bool> required_;

    QString indexName_, indexFieldNames_;
    std::vector<OrderColumn> order_;
    std::vector<int> orderField_;  // data field of each order column, -1 for the row id
    size_t keyColumns_ = 0;        // leading order columns a key, range or master link addresses
    int keyCount_ = 0;
    int uniqueCount_ = 0;

    std::optional<RangeSpec> range_;
    QString filterText_;
    bool filtered_ = false;
    QueryExpr filterExpr_;
    std::shared_ptr<const Filter> filterRule_;  // the filter text as parsed, none when empty
    RecordFilter recordFilter_;
    std::optional<RecordExists> recordCondition_;
    QString conditionStore_;
    DataSource* master_ = nullptr;
    QStringList masterFields_;
    // The master's fields of masterFields_, found again when the master, its field list or
    // masterFields_ changed: every assignment of a master field asks for them.
    struct Followed {
        const Table* master = nullptr;
        quint64 stamp = 0;
        quint64 names = 0;
        bool anyCalculated = false;
        std::vector<const Field*> fields;
    };
    mutable Followed followed_;
    quint64 masterFieldsStamp_ = 0;
    std::optional<std::vector<QVariant>> appliedMaster_;
    QueryExpr view_;
    QVariantList viewParams_;  // the values view_ binds
    std::vector<ViewPart> viewParts_;
    std::vector<QVariant> heldLead_;    // values of the leading columns the view holds equal
    std::vector<QVariant> rangeStart_;  // the range's start as stored (none without a range)
    // Statements by the shape of the view (its WHERE text with placeholders): moving a master
    // or a range to other values keeps them. Dropped when the order or the shape changes.
    std::shared_ptr<Database::StatementTexts> texts_;
    QString viewShape_;
    ReadStatement removeSql_;
    quint64 viewGeneration_ = 0;
    std::optional<std::pair<quint64, qint64>> countCache_;  // (version + generation, count)
    struct RecordNumber {
        quint64 stamp = 0;  // version + generation, as for the count
        qint64 rid = 0;
        qint64 number = 0;
    };
    std::optional<RecordNumber> numberCache_;
    quint64 countKey_ = 0;

    std::vector<RowData> win_;
    std::vector<RowData> spare_;  // rows no longer shown, their storage to be filled again
    int pos_ = -1;
    int refill_ = 16;           // records the next refill reads
    int winOffset_ = -1;        // place of the window's first record in the view when known
    int reach_ = 0;             // records from the view's start the cursor went to since first()
    bool walkedFirst_ = false;  // first() was called since open()
    // Records the cursor went on from the record the last nearest-key search found (-1 once it
    // was put elsewhere), and how far that walk went.
    int sinceSearch_ = -1, searchWalk_ = 0;
    // Whether the window reaches the first or last record of the view (as of seenVersion_).
    bool windowAtStart_ = false, windowAtEnd_ = false;
    bool eof_ = true, bof_ = true;
    bool resyncing_ = false;
    const RowData* candidate_ = nullptr;
    friend class SavedRecords;
    friend class ShownRecord;
    SavedRecords* savedRecords_ = nullptr;

    State state_ = State::Inactive;
    // The record being edited or inserted. While editing, the fields assigned since edit()
    // keep their values as read in `before_` (the first assignment's); every other field of
    // buf_ is as read. Only the assigned fields can need writing.
    RowData buf_;
    std::vector<std::pair<int, QVariant>> before_;
    bool modified_ = false;
    std::optional<qint64> beforeInsertRid_;
    QString lockedKey_;
    QString lockFolder_, lockTable_;  // the lock service's names of the table, made on open
    // Records locked and read by lockForEdit, by row id, with what the read depends on: the
    // other processes' saves (epoch), this process's saves of the table by other cursors, the
    // view. `key` is the lock held, empty without a lock service.
    struct AheadRecord {
        QString key;
        RowData row;
        bool current = false;  // nobody saved between the read and the lock
        quint64 epoch = 0, others = 0, generation = 0;
    };
    QHash<qint64, AheadRecord> ahead_;
    quint64 ownSaves_ = 0;  // saves and deletes by this cursor
    // The buffer was replaced (insert, edit, a save under way) and the details were not told of
    // it yet: the next assignment tells all of them.
    bool linksBehind_ = true;
    quint64 othersSaves() const;
    bool aheadCurrent(const AheadRecord& a) const;
    std::optional<AheadRecord> takeAhead(qint64 rid);
    // The current window row holds every field as stored now: edit() takes it unread.
    bool windowRowCurrent();
    // Whether the record under edit was read as it stood in the view (its view fields as in the
    // window), and the view it was in.
    bool editInView_ = false;
    quint64 editGeneration_ = 0;
    // A record edited as the window shows it is taken out of the window, not copied: the
    // window's row meanwhile is a stand-in holding the row id and the fields the window orders
    // and names it by, marked by standInPart_ as a row read with those only (blank elsewhere).
    // Post and cancel put the record back and keep the stand-in's storage for the next edit.
    bool takeShownRow();
    void keepStandIn(RowData& row);
    bool windowHeld_ = false;  // the window's current row is the stand-in of buf_
    RowData standIn_;
    quint32 standInPart_ = 0;
    std::vector<int> standInFields_, standInOrder_;

    struct LookupMemo {
        quint64 stamp = 0;
        QHash<QString, QVariant> values;
        QString keyText;  // the key fields as split last
        QStringList keyNames;
    };
    // Reads the lookups of every record in the window not known yet in one statement, when the
    // lookup table shows all its records and the lookup is by its one-field primary key (a key
    // matches one record at most, so the view's order cannot matter).
    void prefetchLookups(const Field& f, LookupMemo& memo) const;
    // The same, for a new window, for every lookup field asked for before: it is read under
    // the window's read lock rather than on its own when the field is next shown.
    void prefetchShownLookups();
    // Changes with every save of this table and every change of its view, for lookup memos.
    quint64 lookupStamp() const;
    mutable QHash<const Field*, LookupMemo> lookupMemo_;

    // Lookup fields read with the records, as a left join: those whose lookup table is open in
    // the same store, shows all its records and is looked up by its one-field primary key by
    // one data field of the same type (the join then finds what the lookup would). A joined
    // value serves while the row's stamp is current: no save of a lookup table and no change
    // of its view since the row was read; otherwise, and while editing, the memo serves.
    struct Join {
        const Field* field = nullptr;
        const Table* other = nullptr;
        int own = 0;  // the data field holding the key
        FieldType resultType = FieldType::String;
        quint64 seen = 0;  // the lookup table's stamp when last looked at
    };
    // Looks whether a lookup field's table or definition changed since the joins were made,
    // and makes them anew then.
    void updateJoins();
    // Changes whenever a joined value may have changed.
    quint64 joinStamp() const;
    // The joined value of lookup field `f` for the current record, when it serves.
    std::optional<QVariant> joinedValue(const Field& f) const;
    // Reads the rows of `sp`, with the joined columns while the cursor reads with joins.
    // `inView`: the statement's conditions hold the view's (see readColumns).
    std::vector<RowData> readRows(SelectSpec& sp, bool inView = true);
    struct JoinBasis {
        const Field* field = nullptr;
        LookupDef def;
        quint64 generation = 0;
        bool open = false;
    };
    std::vector<JoinBasis> joinBasis_;
    bool joinsKnown_ = false;
    std::vector<JoinedColumn> joins_;
    mutable std::vector<Join> joinFields_;  // one per joined column
    std::vector<int> joinSlot_;             // per calculated field: its joined column or -1
    QString joinShape_;
    mutable quint64 joinSerial_ = 1;
    // Off while scanning the view for bookmarks or counts: nobody looks at the lookups then.
    bool joinReads_ = true;
    mutable std::vector<QVariant> calc_;
    mutable bool calcValid_ = false;
    mutable bool calculating_ = false;

    std::vector<DataSource*> sources_;
    int disabled_ = 0;
    bool pendingData_ = false, pendingState_ = false;
    bool scrollHeld_ = false, scrollPending_ = false;
};

// Copies of the records a cursor saves while the scope lasts, each as written (its stored
// values and row id), for a caller that walks them again without reading them back. A scope
// within another takes the saves until it ends.
class SavedRecords {
public:
    explicit SavedRecords(Table& t);
    ~SavedRecords();
    SavedRecords(const SavedRecords&) = delete;
    SavedRecords& operator=(const SavedRecords&) = delete;

    const Table& table() const { return table_; }
    const std::vector<RowData>& rows() const;
    // Every save is here and nothing but these saves changed the table since the scope began,
    // as far as this process knows: no other save, removal or change of many records, by any
    // cursor, and no change by another process seen.
    bool complete() const;

private:
    friend class Table;
    // A save of record `rid`; `written` when the cursor will not show it, else its row is
    // taken from the window as it leaves it instead of copied now.
    void saved(qint64 rid, const RowData* written);
    // A row leaving the cursor's window; moved here when it is a save awaited.
    void leaving(RowData& row);
    // The rows awaited, copied from the window where they still are; else the rows are not all.
    void takeFromWindow() const;
    quint64 version() const;
    Table& table_;
    SavedRecords* outer_;
    quint64 start_;
    mutable std::vector<RowData> rows_;
    // The saves whose rows are still in the window: row id and place in rows_.
    mutable std::vector<std::pair<qint64, size_t>> awaited_;
    mutable bool lost_ = false;
};

// Shows `row`, a whole record of the table (as SavedRecords of a cursor of the same layout holds
// it), through the table's fields until the scope ends; the cursor neither moves nor reads.
// A row of another field count, or one read in part, is refused (DbError InvalidValue).
class ShownRecord {
public:
    ShownRecord(Table& t, const RowData& row);
    ~ShownRecord();
    ShownRecord(const ShownRecord&) = delete;
    ShownRecord& operator=(const ShownRecord&) = delete;

private:
    Table& table_;
    const RowData* outer_;
};

// Restores index, range, filter, master link and record of a table on every exit of a scope.
class ViewGuard {
public:
    explicit ViewGuard(Table& t) : table_(t), view_(t.saveView()) {}
    ~ViewGuard();
    ViewGuard(const ViewGuard&) = delete;
    ViewGuard& operator=(const ViewGuard&) = delete;

private:
    Table& table_;
    Table::View view_;
};

// Holds bound controls' notifications for a scope.
class ControlsGuard {
public:
    explicit ControlsGuard(Table& t) : table_(t) { t.disableControls(); }
    ~ControlsGuard() { table_.enableControls(); }
    ControlsGuard(const ControlsGuard&) = delete;
    ControlsGuard& operator=(const ControlsGuard&) = delete;

private:
    Table& table_;
};

// Visits each record of a snapshot of the view once, also when the job changes the fields the
// order or filter depend on; records gone meanwhile are passed over.
class SnapshotWalk {
public:
    // EditEach: the walk edits the records it visits; they are locked and read ahead in groups
    // (Table::lockForEdit), and the locks not used are given back as the walk passes them.
    enum Intent { ReadOnly, EditEach };
    explicit SnapshotWalk(Table& t, Intent intent = ReadOnly)
        : table_(t), marks_(t.snapshot()), editEach_(intent == EditEach) {}
    ~SnapshotWalk();
    SnapshotWalk(const SnapshotWalk&) = delete;
    SnapshotWalk& operator=(const SnapshotWalk&) = delete;
    bool next();  // positions the table on the next record of the snapshot
    int size() const { return int(marks_.size()); }

private:
    Table& table_;
    std::vector<Bookmark> marks_;
    size_t at_ = 0;
    bool editEach_ = false;
    size_t lockedTo_ = 0;  // marks before it were locked ahead
};

}  // namespace vx::db
