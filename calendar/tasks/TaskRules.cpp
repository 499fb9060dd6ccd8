/*
 * Attaches the save, delete and display rules to every task cursor, so that a task is treated
 * alike whichever window changes it. The before-handlers derive the dependent fields, note the old
 * link and group in the cursor's Cursor entry and open a transaction. The after-handlers number a
 * new row, update groups, processes and inventory from those notes, and then commit. An exception
 * in between rolls everything back. Separate calculation handlers fill the display fields of the
 * task view, the desk and the list cursors.
 */
#include "calendar/tasks/TaskRules.h"

#include "calendar/tasks/InternalLink.h"
#include "calendar/tasks/TaskCalcFields.h"
#include "calendar/tasks/TaskFields.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/SaveTransaction.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/MarkedText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <algorithm>
#include <utility>

namespace vx::calendar::tasks {

namespace {

using db::Field;
using db::FieldType;
using db::Table;

// All handlers are registered under this one name, which is how detach and the destructor find
// them again.
const QString kTaskRule = QStringLiteral("calendar.tasks");

constexpr int kVorgang = 100;
constexpr int kInventar = 110;

// Old values are null while a row is being inserted, so null has to read as 0 here.
int intOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

QDate dateOf(const QVariant& v) {
    return v.isNull() ? QDate() : v.toDate();
}

// A linked record as the process update sees it.
struct LinkKey {
    int mandant = 0, linkTable = 0, linkId = 0;
    bool operator==(const LinkKey&) const = default;
};

LinkKey linkNow(Table& t) {
    return {t.fieldByName("MandantID").asInteger(), t.fieldByName("LinkTable").asInteger(),
            t.fieldByName("LinkID").asInteger()};
}

// Reads the values the row had when the edit began. It is of use only before the post, whereas
// linkNow gives the current ones.
LinkKey linkBefore(Table& t) {
    return {intOf(t.fieldByName("MandantID").oldValue()),
            intOf(t.fieldByName("LinkTable").oldValue()),
            intOf(t.fieldByName("LinkID").oldValue())};
}

}  // namespace

// Carries what the before-handlers learn over to the after-handlers of the same table. Each table
// has one entry, so saves on different cursors do not mix their values.
struct TaskRules::Cursor {
    Table* table = nullptr;
    std::unique_ptr<core::SaveTransaction> save;
    // Set while the first numbering saves the row a second time.
    bool numbering = false;
    // The link and group at edit or delete start, and after the save.
    LinkKey before, after;
    int oldGruppe = 0, newGruppe = 0;
};

TaskRules::TaskRules(TDatenModul& dm) : dm_(dm) {}

TaskRules::~TaskRules() {
    // detach erases the entry it is given, which is what ends this loop. The tables must still
    // exist at this point, because entries hold plain pointers to them.
    while (!cursors_.empty())
        detach(*cursors_.back()->table);
    if (Table* b = dm_.TAufgabenBezug)
        b->onNewRecord.remove(kTaskRule);
    for (Table* t : {dm_.TAufgaben, dm_.TBenutzerAufgaben})
        if (t)
            t->onCalcFields.remove(kTaskRule);
}

// Adds the calculated and lookup fields to the two main views before attaching the handlers that
// write them. Views the data module does not have are passed over.
void TaskRules::install() {
    if (Table* t = dm_.TAufgaben) {
        addTaskCalcFields(*t, false);
        if (dm_.TBenutzerLink && !t->findField("BenutzerName"))
            t->addLookupField(QStringLiteral("BenutzerName"), FieldType::String, 40,
                              {dm_.TBenutzerLink, QStringLiteral("BenutzerID"),
                               QStringLiteral("ID"), QStringLiteral("Name")});
        attachTaskRules(*t);
        t->onCalcFields.add(kTaskRule, db::RulePhase::Check,
                            [this](Table& r) { taskCalcFields(r); });
    }
    if (Table* t = dm_.TBenutzerAufgaben) {
        addTaskCalcFields(*t, true);
        if (dm_.TBenutzerLink && !t->findField("BenutzerName"))
            t->addLookupField(QStringLiteral("BenutzerName"), FieldType::String, 30,
                              {dm_.TBenutzerLink, QStringLiteral("BenutzerID"),
                               QStringLiteral("ID"), QStringLiteral("Name")});
        attachTaskRules(*t);
        t->onCalcFields.add(kTaskRule, db::RulePhase::Check,
                            [this](Table& r) { deskCalcFields(r); });
    }
    if (Table* b = dm_.TAufgabenBezug)
        b->onNewRecord.add(kTaskRule, db::RulePhase::Check, [](Table& r) {
            r.fieldByName("ErfasstBenutzerID").setValue(core::toolsGlobals().CurrentUserID);
            r.fieldByName("ErfasstDatum").setValue(core::Clock::now());
        });
}

// Returns the table's entry, creating it at first use. Entries are held by pointer, so their
// address stays the same when the vector grows; the handlers capture a reference to them and rely
// on that.
TaskRules::Cursor& TaskRules::cursor(Table& t) {
    for (const auto& c : cursors_)
        if (c->table == &t)
            return *c;
    auto c = std::make_unique<Cursor>();
    c->table = &t;
    cursors_.push_back(std::move(c));
    return *cursors_.back();
}

void TaskRules::attachTaskRules(Table& t) {
    Cursor& c = cursor(t);
    t.onNewRecord.add(kTaskRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t.beforeInsert.add(kTaskRule, db::RulePhase::Check, [this](Table& r) { beforeInsert(r); });
    // Last: the save's transaction opens after every refusal.
    t.beforePost.add(kTaskRule, db::RulePhase::After, [this, &c](Table&) { beforePost(c); });
    t.afterPost.add(kTaskRule, db::RulePhase::After, [this, &c](Table&) { afterPost(c); });
    t.beforeDelete.add(kTaskRule, db::RulePhase::After, [this, &c](Table&) { beforeDelete(c); });
    t.afterDelete.add(kTaskRule, db::RulePhase::After, [this, &c](Table&) { afterDelete(c); });
    // Attaching the same table again keeps its existing transaction object.
    if (!c.save)
        c.save = std::make_unique<core::SaveTransaction>(t, kTaskRule);
}

void TaskRules::detach(Table& t) {
    for (auto* e : {&t.onNewRecord, &t.beforeInsert, &t.beforePost, &t.beforeDelete})
        e->remove(kTaskRule);
    for (auto* e : {&t.afterPost, &t.afterDelete})
        e->remove(kTaskRule);
    t.onCalcFields.remove(kTaskRule);
    // Has to come last: the handlers removed above hold a reference to the entry destroyed here.
    std::erase_if(cursors_, [&t](const auto& c) { return c->table == &t; });
}

// A new task starts in preparation, belongs to the current user and has its counters at 0, so the
// first call of AufgabeErledigen activates it.
void TaskRules::newRecord(Table& t) {
    const int user = core::toolsGlobals().CurrentUserID;
    t.fieldByName("Art").setValue(1);
    t.fieldByName("System").setValue(0);
    t.fieldByName("Status").setValue(1);
    t.fieldByName("StatusGruppe").setValue(1);
    for (const char* name : {"Bezuege", "BezuegeFertig", "Berechnen", "Zeiten"})
        t.fieldByName(name).setValue(0);
    t.fieldByName("BenutzerID").setValue(user);
    t.fieldByName("ErfasstBenutzerID").setValue(user);
    t.fieldByName("ErfasstDatum").setValue(core::Clock::now());
}

void TaskRules::beforeInsert(Table&) {
    // Reads and clears the flag in one step, so the warning appears once for each time the flag is
    // set.
    if (!std::exchange(state_.adminWarnung, false))
        return;
    ui::showWarning(
        QStringLiteral("Sie sind als Administrator angemeldet.\nAchten Sie darauf, dass Aufgaben "
                       "und Wiedervorlagen evtl. mit diesem Benutzer verknüpft werden!"));
}

// The order matters: first the status, then the groups derived from it, then the deadline index
// and update marks that need the group. The transaction opens only when all fields are set.
void TaskRules::beforePost(Cursor& c) {
    // The numbering save runs inside the transaction of the first save. Its fields are already
    // derived, and a second begin would disturb the noted values.
    if (c.numbering)
        return;
    Table& t = *c.table;
    const bool inserting = t.state() == db::State::Insert;
    if (!inserting)
        core::SetAuditFieldsNow(t, true);
    const int art = t.fieldByName("Art").asInteger();
    Field& status = t.fieldByName("Status");
    // An event has no status of its own: without a date it gets 50, with one 150. Whatever was set
    // before is overwritten.
    if (art == 2)
        status.setValue(t.fieldByName("Datum").isNull() ? 50 : 150);
    const int gruppe = StatusGruppeOf(status.asInteger());
    t.fieldByName("StatusGruppe").setValue(gruppe);
    t.fieldByName("StatusGruppeAW").setValue(StatusGruppeAWOf(gruppe, art));
    t.fieldByName("DeadlineIndex")
        .setValue(DeadlineIndexOf({art, gruppe, t.fieldByName("Datum").asDate(),
                                   t.fieldByName("Deadline").asDate(),
                                   t.fieldByName("StatusDatum").asDateTime()}));
    // The values at edit start are the stored row's (none while inserting).
    const auto old = [&t](const char* name) { return t.fieldByName(name).oldValue(); };
    UpdateInput u;
    // A null mark leaves `stored` at its initial state, which keeps "no mark" apart from a stored
    // 0.
    if (const Field& stored = t.fieldByName("Update"); !stored.isNull())
        u.stored = stored.asInteger();
    u.statusGruppe = gruppe;
    u.system = t.fieldByName("System").asInteger();
    u.currentUser = core::toolsGlobals().CurrentUserID;
    u.before = {intOf(old("BenutzerID")), dateOf(old("Deadline")), dateOf(old("Datum")),
                intOf(old("DauerSoll"))};
    u.now = {t.fieldByName("BenutzerID").asInteger(), t.fieldByName("Deadline").asDate(),
             t.fieldByName("Datum").asDate(), t.fieldByName("DauerSoll").asInteger()};
    // Having no marks is stored as null, the same state AufgabeGelesen produces by clearing the
    // field.
    if (const std::optional<int> bits = UpdateBitsOf(u))
        t.fieldByName("Update").setValue(*bits);
    else
        t.fieldByName("Update").clear();
    // A follow-up task without an employee is stored with -1 rather than null.
    if (art == 4 && t.fieldByName("BenutzerID").isNull())
        t.fieldByName("BenutzerID").setValue(-1);
    // No task stands in group 0: that marks the group rows themselves.
    Field& gruppeId = t.fieldByName("GruppeID");
    if (art != 0 && !gruppeId.isNull() && gruppeId.asInteger() == 0)
        gruppeId.clear();
    // For a new row there is no previous link or group. The zeros match no process, inventory
    // record or group in nachSpeichern, so only the new side is updated.
    c.before = inserting ? LinkKey{} : linkBefore(t);
    c.oldGruppe = inserting ? 0 : intOf(old("GruppeID"));
    // A group row itself counts as belonging to no group, so saving one is not taken for a move
    // into a group.
    c.newGruppe = art == 0 ? 0 : gruppeId.asInteger();
    c.save->begin();
    if (inserting && art == 4)
        followUpCheck(c);
}

// One active follow-up task per offer, also when two workstations create it at once: the check
// reads inside the save's transaction.
void TaskRules::followUpCheck(Cursor& c) {
    Table& t = *c.table;
    Table other(t.database());
    other.setFolder(t.folder());
    other.setTableName(t.tableName());
    bool exists = false;
    try {
        other.open();
        other.setIndexName(QStringLiteral("LinkIdx"));
        // Built from the row's own link values, with 2 in last place to list only active tasks.
        // The new row is not yet written, so any match is another task.
        const QVariantList key{t.fieldByName("MandantID").value(),
                               t.fieldByName("LinkTable").value(),
                               t.fieldByName("LinkID").value(),
                               t.fieldByName("LinkIDa").value(),
                               t.fieldByName("LinkGruppeID").value(),
                               t.fieldByName("LinkBarcode").value(),
                               2};
        other.setRange(key, key);
        for (other.first(); !other.eof() && !exists; other.next())
            exists = other.fieldByName("Art").asInteger() == 4;
    } catch (...) {
        // The post never gets as far as afterPost when this throws, so the transaction has to be
        // ended here.
        c.save->rollback();
        throw;
    }
    if (!exists)
        return;
    // Rolled back before the message, so that no transaction stays open while the dialog waits for
    // the user. The exception afterwards stops the post.
    c.save->rollback();
    ui::showError(
        QStringLiteral("Für dieses Angebot existiert bereits eine Aufgabe zum Nachfassen!"));
    throw db::Aborted();
}

void TaskRules::afterPost(Cursor& c) {
    if (c.numbering)
        return;
    Table& t = *c.table;
    // Read before the numbering save, while the row still shows what was just written.
    c.after = linkNow(t);
    try {
        numberFirstSave(c);
        nachSpeichern(c);
    } catch (...) {
        failed(c);
        throw;
    }
    c.save->commit();
    // Switched on again after each successful save, so a caller that turns it off does so for a
    // single save.
    state_.nachbearbeitung = true;
    refreshDesk(t);
}

// A row without a position gets its ID as the value of all three position fields: ID 812 gives 812
// in each. That takes a second save, because it needs the ID of the written row. Rows that have a
// position are left alone.
void TaskRules::numberFirstSave(Cursor& c) {
    Table& t = *c.table;
    const Field& id = t.fieldByName("ID");
    if (!t.fieldByName("Position").isNull() || id.isNull())
        return;
    // Makes beforePost and afterPost return at once for the nested post; otherwise the save would
    // run through them again.
    c.numbering = true;
    struct Reset {
        bool& flag;
        // Clears the flag however the function is left, also when the post throws. If it stayed
        // set, later saves on this cursor would bypass the rules.
        ~Reset() { flag = false; }
    } reset{c.numbering};
    const int n = id.asInteger();
    t.edit();
    for (const char* name : {"Position", "AnzeigePos", "GruppePos"})
        t.fieldByName(name).setValue(n);
    t.post();
}

// A move from group 5 to 7 recounts both, a deletion from group 5 only that one, and an unchanged
// group none. Processes and inventory follow only when nachbearbeitung is on.
void TaskRules::nachSpeichern(Cursor& c) {
    if (hooks_.groupRecount && c.oldGruppe != c.newGruppe) {
        if (c.oldGruppe > 0)
            hooks_.groupRecount(c.oldGruppe);
        if (c.newGruppe > 0)
            hooks_.groupRecount(c.newGruppe);
    }
    if (!state_.nachbearbeitung)
        return;
    std::vector<LinkKey> links{c.before};
    // An unchanged link is handled once. A changed one is handled on both sides, since the process
    // the task left needs its deadline worked out again too.
    if (!(c.after == c.before))
        links.push_back(c.after);
    bool inventory = false;
    QStringList missing;
    for (const LinkKey& l : links) {
        inventory = inventory || l.linkTable == kInventar;
        // Processes are the active client's: a task of another client leaves them alone.
        if (l.linkTable != kVorgang || l.mandant != dm_.Mandant.ID || state_.vorgangBuchenAus ||
            !hooks_.processDeadline)
            continue;
        // A process that cannot be found does not stop the save; it is noted and reported after
        // the loop.
        if (!hooks_.processDeadline(l.linkId))
            missing << QStringLiteral("Vorgang ID ") + QString::number(l.linkId) +
                           QStringLiteral(" zum Buchen der Frist nicht gefunden");
    }
    // One refresh is enough, even when the task moved from one inventory record to another.
    if (inventory && hooks_.inventoryRefresh)
        hooks_.inventoryRefresh();
    for (const QString& m : missing)
        core::ReportError(QStringLiteral("Vorgänge"), QStringLiteral("Aufgaben"), m, true);
}

// Rolls back first, then drops an open edit and re-reads the table. Errors on the way are
// swallowed so that the caller can rethrow the one that started it.
void TaskRules::failed(Cursor& c) {
    Table& t = *c.table;
    c.save->rollback();
    c.numbering = false;
    // The cursor shows the table as it is again: the rolled-back write is gone.
    try {
        if (t.state() != db::State::Browse)
            t.cancel();
        t.refresh();
    } catch (const std::exception&) {
    }
}

void TaskRules::beforeDelete(Cursor& c) {
    Table& t = *c.table;
    // Link and group are noted now, because the row is gone when afterDelete runs. Setting `after`
    // to the same link makes nachSpeichern handle it once.
    c.before = linkNow(t);
    c.after = c.before;
    c.oldGruppe = t.fieldByName("Art").asInteger() == 0 ? 0 : t.fieldByName("GruppeID").asInteger();
    c.newGruppe = 0;
    c.save->begin();
}

void TaskRules::afterDelete(Cursor& c) {
    try {
        nachSpeichern(c);
    } catch (...) {
        failed(c);
        throw;
    }
    c.save->commit();
    state_.nachbearbeitung = true;
    refreshDesk(*c.table);
}

// Once the outermost save is done: a save inside another's transaction leaves it to that one.
void TaskRules::refreshDesk(Table& saved) {
    Table* desk = dm_.TBenutzerAufgaben;
    // The desk is left alone when it made the save itself, is closed or has an edit open, which a
    // refresh would disturb.
    if (desk && desk != &saved && desk->isOpen() && desk->state() == db::State::Browse &&
        !saved.database().inTransaction())
        desk->refresh();
}

void TaskRules::taskCalcFields(Table& t) {
    const int art = t.fieldByName("Art").asInteger();
    t.fieldByName("StatusText")
        .setValue(StatusText(t.fieldByName("StatusGruppe").asInteger(), art));
    if (t.fieldByName("LinkTable").asInteger() > 0 && hooks_.linkText)
        t.fieldByName("Link").setValue(hooks_.linkText(t, false));
    if (const Field& code = t.fieldByName("BelegGruppeID"); !code.isNull() && hooks_.verweisText)
        t.fieldByName("Verweis").setValue(
            hooks_.verweisText(code.asInteger(), t.fieldByName("BelegID").asInteger()));
}

void TaskRules::deskCalcFields(Table& t) {
    QString prefix;
    if (hooks_.deskShowsFollowUps && hooks_.deskShowsFollowUps()) {
        if (const Field* name = t.findField("BenutzerName"); name && !name->isNull())
            prefix = u'[' + name->asString() + QStringLiteral("] ");
    }
    const QString beschreibung = t.fieldByName("Beschreibung").asString();
    // The text is cut after the prefix is added, so the two share the 100 characters the field
    // holds: a prefix of 10 leaves 90 for the description.
    t.fieldByName("BeschreibungGrid")
        .setValue(QString(prefix + core::TextToOneLine(beschreibung, 100, true)).left(100));
    applyTaskCalcFields(t, core::Clock::today(), true);
    const InternalLinkText intern = InternerLinkText(beschreibung, true);
    t.fieldByName("LinkIntern").setValue(int(intern.kind));
    const int art = t.fieldByName("Art").asInteger();
    const Field& code = t.fieldByName("BelegGruppeID");
    const int linkTable = t.fieldByName("LinkTable").asInteger();
    QString link;
    // The first matching case wins: a group row shows its count, a follow-up its reference, a task
    // without a link its internal link, and the rest the text of the linked record.
    if (art == 0)
        link = GroupCountText(t.fieldByName("VorAufgabeID").asInteger());
    else if (art == 4 && !code.isNull())
        link = QStringLiteral("  ") +
               (hooks_.verweisText
                    ? hooks_.verweisText(code.asInteger(), t.fieldByName("BelegID").asInteger())
                    : QString());
    else if (linkTable < 1)
        link = QStringLiteral("  ") +
               (intern.kind == InternalLinkKind::None ? QString() : intern.text);
    else if (hooks_.linkText)
        link = hooks_.linkText(t, true);
    // Written in every case, so a row without any link text gets an empty one.
    t.fieldByName("Link").setValue(link);
}

void TaskRules::attachListCursor(Table& t) {
    // Added ahead of the shared fields because addTaskCalcFields skips names that exist and would
    // otherwise create this one with 100 characters. listCalcFields fills up to 200.
    if (!t.findField("BeschreibungGrid"))
        t.addCalculatedField(QStringLiteral("BeschreibungGrid"), FieldType::String, 200);
    addTaskCalcFields(t, true);
    if (dm_.TBenutzerLink && !t.findField("BenutzerName"))
        t.addLookupField(QStringLiteral("BenutzerName"), FieldType::String, 30,
                         {dm_.TBenutzerLink, QStringLiteral("BenutzerID"), QStringLiteral("ID"),
                          QStringLiteral("Name")});
    // From here on the cursor is known by its address, so it has to be detached before the table
    // is destroyed.
    attachTaskRules(t);
    t.onCalcFields.add(kTaskRule, db::RulePhase::Check, [this](Table& r) { listCalcFields(r); });
}

void TaskRules::listCalcFields(Table& t) {
    t.fieldByName("BeschreibungGrid")
        .setValue(
            core::TextToOneLine(t.fieldByName("Beschreibung").asString(), 200, true).left(200));
    applyTaskCalcFields(t, core::Clock::today(), true);
    QString link;
    if (t.fieldByName("LinkTable").asInteger() > 0 && hooks_.linkText)
        link = hooks_.linkText(t, false);
    t.fieldByName("Link").setValue(link);
}

// Adds one of two field sets, the longer one for the desk and list cursors. Fields already present
// are skipped, so it can be called again for the same table.
void addTaskCalcFields(Table& t, bool desk) {
    struct Spec {
        const char* name;
        FieldType type;
        int size;
    };
    static const Spec task[] = {{"StatusText", FieldType::String, 15},
                                {"Link", FieldType::String, 40},
                                {"Verweis", FieldType::String, 50}};
    static const Spec list[] = {
        {"Link", FieldType::String, 40},  {"BeschreibungGrid", FieldType::String, 100},
        {"ArtIDa", FieldType::String, 1}, {"DatumGrid", FieldType::String, 14},
        {"Tage", FieldType::Integer, 0},  {"Reserve", FieldType::String, 10},
        {"Zeit", FieldType::Time, 0},     {"LinkIntern", FieldType::Smallint, 0}};
    const auto add = [&t](const auto& specs) {
        for (const Spec& s : specs)
            if (!t.findField(s.name))
                t.addCalculatedField(QString::fromLatin1(s.name), s.type, s.size);
    };
    if (desk)
        add(list);
    else
        add(task);
    if (Field* f = t.findField("Link"))
        f->setDisplayLabel(desk ? QStringLiteral("  Verknüpfung") : QStringLiteral("Verknüpfung"));
}

}  // namespace vx::calendar::tasks
