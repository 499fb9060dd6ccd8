/*
 * Ties every save of a process to the count, and for new ones the running number, kept in its type
 * row. Rules on the process tables lock the type row through the separate cursor counter_, start a
 * transaction before the post or delete, and count and commit after it; errors in the after-steps
 * go through failed(). VorgangBuchen switches a process between open and done in its own
 * transaction, and applyFrist carries the deadline of the linked tasks into the process.
 * SetDatabaseNames must run before OpenTables, because it points the extra cursors at their
 * tables.
 */
#include "calendar/processes/TDatenModulVorgang.h"

#include "calendar/processes/VorgangFelder.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/SaveTransaction.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QThread>
#include <algorithm>

namespace vx::calendar::processes {

namespace {

using db::Field;
using db::FieldType;
using db::Table;

// Rules are added and removed by this name, so attaching, detaching and setCalcFieldsLive must all
// use the same one.
const QString kVorgangRule = QStringLiteral("calendar.processes");
const QString kTypRule = QStringLiteral("calendar.processes.types");
// With the default pause of 100 ms between them, five attempts wait about 400 ms before the user
// is asked.
constexpr int kLockAttempts = 5;

QString fehlerText(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// An error box with Yes and No: the type-row questions.
bool frage(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Error;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

// Closes `own` only when it is open on a different table; one already on the right table stays
// open. Opening it again is left to the caller.
void sameTable(Table& own, const Table& like) {
    if (own.isOpen() && (own.folder() != like.folder() || own.tableName() != like.tableName()))
        own.close();
    own.setFolder(like.folder());
    own.setTableName(like.tableName());
}

// The task where the deadline walk of process `id` stops, over the tasks the view shows (groups,
// tasks and events of everyone, the rest only the employee's), in the view's order.
std::optional<FristAufgabe> stopTask(Table& aufgaben, int mandant, int id) {
    struct Row {
        int art, gruppe;
        QDateTime index;
        int pos;
        QDate datum, deadline;
    };
    // A cursor of its own, so the position, range and filter of the view's task list stay as they
    // are.
    Table t(aufgaben.database());
    t.setFolder(aufgaben.folder());
    t.setTableName(aufgaben.tableName());
    t.open();
    t.setIndexName(QStringLiteral("LinkIdx"));
    // Mandant, link kind and process ID are the leading fields of LinkIdx. The same key as both
    // ends selects the tasks of this one process.
    const QVariantList key{mandant, kVorgangLink, id};
    t.setRange(key, key);
    // Must stay the same condition as in OpenTables, or the deadline could come from a task the
    // view hides.
    t.setFilter(QStringLiteral("Art<3 or BenutzerID=") +
                QString::number(core::toolsGlobals().CurrentUserID));
    t.setFiltered(true);
    std::vector<Row> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back({t.fieldByName("Art").asInteger(), t.fieldByName("StatusGruppe").asInteger(),
                        t.fieldByName("DeadlineIndex").asDateTime(),
                        t.fieldByName("AnzeigePos").asInteger(), t.fieldByName("Datum").asDate(),
                        t.fieldByName("Deadline").asDate()});
    if (rows.empty())
        return std::nullopt;
    // By status group, deadline index and display position, whatever the link's tail holds.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.gruppe != b.gruppe)
            return a.gruppe < b.gruppe;
        if (a.index != b.index)
            return a.index < b.index;
        return a.pos < b.pos;
    });
    size_t i = 0;
    // Passes tasks of Art 3 or of a group below 2, but never one of group 6 or above, and ends on
    // the last row at the latest. Groups 1, 3, 5 with Art 1, 3, 1 stop at group 5; with Art 1 in
    // the middle the walk would stop at group 3.
    while (i + 1 < rows.size() && (rows[i].art == 3 || rows[i].gruppe < 2) && rows[i].gruppe < 6)
        ++i;
    return FristAufgabe{rows[i].gruppe, rows[i].datum, rows[i].deadline};
}

}  // namespace

// Giving up an unused lock means cancelling the edit. After a successful post the counter is no
// longer in Edit and nothing happens. Exceptions are swallowed because a destructor must not
// throw.
TDatenModulVorgang::TypSperre::~TypSperre() {
    try {
        if (counter && counter->state() == db::State::Edit)
            counter->cancel();
    } catch (const std::exception&) {
    }
}

int TDatenModulVorgang::mandantId() const {
    return dm_.Mandant.ID;
}

// A counter in Edit holds the type row for a running save and is therefore left alone.
void TDatenModulVorgang::refreshCounter() {
    try {
        if (counter_->isOpen() && counter_->state() == db::State::Browse)
            counter_->refresh();
    } catch (const std::exception&) {
    }
}

// The state of one save, kept per table from the before-rule to the after-rule.
struct TDatenModulVorgang::Cursor {
    Table* table = nullptr;
    std::unique_ptr<core::SaveTransaction> save;
    bool nested = false;  // the second save of a new process (number, position)
    // Noted before the post, because afterwards the table's state no longer tells an insert from
    // an edit.
    bool inserting = false;
    // Null when the save does not count or the type row could not be locked; the save then goes on
    // without counting.
    std::unique_ptr<TypSperre> sperre;
};

// counter_ and vorgang_ are second cursors on the type and process tables. They let a type row be
// locked or another process be changed without moving the rows the window shows.
TDatenModulVorgang::TDatenModulVorgang(TDatenModul& dm, tasks::TaskRules* taskRules)
    : TDatenModulOptional(dm, core::OptionalModule::Vorgang),
      aufgaben_(std::make_unique<Table>(*dm.database(), QStringLiteral("TVorgangAufgaben"))),
      TVorgangTypen(*table(QStringLiteral("VorgangTypen"))),
      TVorgaenge(*table(QStringLiteral("Vorgaenge"))),
      TVorgangAufgaben(*aufgaben_),
      dm_(dm),
      taskRules_(taskRules),
      counter_(std::make_unique<Table>(*dm.database(), QStringLiteral("TVorgangTypZaehler"))),
      vorgang_(std::make_unique<Table>(*dm.database(), QStringLiteral("TVorgangFrist"))),
      pause_([] { QThread::msleep(100); }) {
    aufgaben_->setTableName(QStringLiteral("Aufgaben"));
    for (Table* t : {&TVorgangTypen, &TVorgaenge, aufgaben_.get()}) {
        sources_.push_back(std::make_unique<db::DataSource>(t));
        sources_.back()->setAutoEdit(false);
    }
    Table& v = TVorgaenge;
    // These stay without content until setCalcFieldsLive(true) attaches processCalcFields, which
    // fills all six.
    for (const auto& [name, size] :
         {std::pair{"IDShow", 12}, std::pair{"BeschreibungGrid", 200}, std::pair{"Adresse", 50},
          std::pair{"Ansprechpartner", 45}, std::pair{"Beleg", 30}, std::pair{"KennungText", 50}})
        v.addCalculatedField(QString::fromLatin1(name), FieldType::String, size);
    if (dm.TBenutzerLink) {
        const auto benutzer = [&dm](Table& t, const char* name, const char* key, int size) {
            t.addLookupField(QString::fromLatin1(name), FieldType::String, size,
                             {dm.TBenutzerLink, QString::fromLatin1(key), QStringLiteral("ID"),
                              QStringLiteral("Name")});
        };
        benutzer(v, "BenutzerName", "BenutzerID", 40);
        benutzer(v, "ErfasstBenutzerName", "ErfasstBenutzerID", 30);
        benutzer(v, "GeaendertBenutzerName", "GeaendertBenutzerID", 30);
        benutzer(v, "ErledigtBenutzerName", "ErledigtBenutzerID", 30);
    }
    // Both process cursors get the same rules, so a deadline written through vorgang_ is saved in
    // the same way as one from the window.
    attachProcessRules(v);
    attachProcessRules(*vorgang_);
    typeRules();
    if (taskRules_)
        taskRules_->attachListCursor(*aufgaben_);
}

TDatenModulVorgang::~TDatenModulVorgang() {
    try {
        CloseTables();
    } catch (const std::exception&) {
    }
    // detachProcessRules removes the table's entry from cursors_, which is what ends this loop.
    while (!cursors_.empty())
        detachProcessRules(*cursors_.back()->table);
    if (taskRules_)
        taskRules_->detach(*aufgaben_);
}

void TDatenModulVorgang::SetDatabaseNames() {
    TDatenModulOptional::SetDatabaseNames();
    // Runs after the base class has set the names of the main tables, since they are copied from
    // there.
    sameTable(*counter_, TVorgangTypen);
    sameTable(*vorgang_, TVorgaenge);
    if (dm_.TAufgaben)
        sameTable(*aufgaben_, *dm_.TAufgaben);
}

void TDatenModulVorgang::OpenTables() {
    TDatenModulOptional::OpenTables();
    // sperreTyp and FristNachAufgabe search these cursors and expect them to be open.
    counter_->open();
    vorgang_->open();
    TVorgangTypen.fieldByName("IDa").setRequired(true);
    TVorgangTypen.fieldByName("Bezeichnung").setRequired(true);
    TVorgaenge.fieldByName("Beschreibung").setRequired(true);
    TVorgaenge.fieldByName("Datum").onSetText = &TDatenModulVorgang::DatumSetText;
    aufgaben_->open();
    // The index comes before the range, whose key is made of the fields of LinkIdx.
    aufgaben_->setIndexName(QStringLiteral("LinkIdx"));
    SetVorgangAufgabenRange();
    // The user's ID is written into the text here, so the filter belongs to whoever is logged in
    // when the tables are opened.
    aufgaben_->setFilter(QStringLiteral("Art<3 or BenutzerID=") +
                         QString::number(core::toolsGlobals().CurrentUserID));
    aufgaben_->setFiltered(true);
}

void TDatenModulVorgang::CloseTables() {
    for (Table* t : {aufgaben_.get(), vorgang_.get(), counter_.get()})
        if (t->isOpen())
            t->close();
    TDatenModulOptional::CloseTables();
}

void TDatenModulVorgang::SetVorgangAufgabenRange() {
    if (!aufgaben_->isOpen())
        return;
    // Without a current process the range is set to ID 0, so that the tasks of the process shown
    // before do not stay in the list.
    const int id =
        TVorgaenge.isOpen() && !TVorgaenge.isEmpty() ? TVorgaenge.fieldByName("ID").asInteger() : 0;
    const QVariantList key{dm_.Mandant.ID, kVorgangLink, id};
    aufgaben_->setRange(key, key);
}

// --- process types

void TDatenModulVorgang::typeRules() {
    Table& t = TVorgangTypen;
    // The layout may lack the audit fields: then nothing is stamped.
    const auto stamped = [](Table& r) { return r.findField("ErfasstBenutzerID") != nullptr; };
    t.onNewRecord.add(kTypRule, db::RulePhase::Stamp, [stamped](Table& r) {
        r.fieldByName("FarbeHintergrund").setValue(0x808080);
        r.fieldByName("FarbeText").setValue(0xFFFFFF);
        r.fieldByName("Aktive").setValue(0);
        if (stamped(r))
            core::SetAuditFields(r, false);
    });
    t.beforePost.add(kTypRule, db::RulePhase::Stamp, [this, stamped](Table& r) {
        // New rows were already stamped in onNewRecord; here only edits are.
        if (r.state() == db::State::Edit && stamped(r))
            core::SetAuditFields(r, true);
        // The window's order, if it supplies one, replaces whatever Sortierung the row held.
        if (hooks_.typesWindowOrder)
            if (const std::optional<int> order = hooks_.typesWindowOrder())
                r.fieldByName("Sortierung").setValue(*order);
    });
    t.onPostError.add(kTypRule, db::ErrorPhase::Decide,
                      [](Table&, const db::DbError& e, db::ErrorAction& action) {
                          // Other errors pass through unchanged to the remaining handlers. For a
                          // duplicate IDa the message below is the only one, hence the Abort.
                          if (e.code() != db::ErrorCode::KeyViolation)
                              return;
                          ui::showError(QStringLiteral(
                              "Es existiert bereits ein Vorgangs-Typ mit dieser Kennung!"));
                          action = db::ErrorAction::Abort;
                      });
    // Processes of a deleted type could no longer be reached.
    t.beforeDelete.add(kTypRule, db::RulePhase::Check, [this](Table& r) {
        Table v(r.database());
        v.setFolder(TVorgaenge.folder());
        v.setTableName(TVorgaenge.tableName());
        v.open();
        v.setIndexName(QStringLiteral("TypNummerIdx"));
        // Only the first field of the index is given, so every process of the type counts,
        // whatever its number and whether open or done.
        const QVariantList key{r.fieldByName("IDa").value()};
        v.setRange(key, key);
        if (v.isEmpty())
            return;
        ui::showError(
            QStringLiteral("Der Vorgangs-Typ wird noch von Vorgängen verwendet und kann "
                           "nicht gelöscht werden!"));
        // Stops the deletion; the reason has already been shown.
        throw db::Aborted();
    });
}

// The detail reads code-add-draw: "1-1-0" is a lock given up while counting up without a number.
// Code 2 means the type row was not found, code 3 that the counting itself failed.
void TDatenModulVorgang::report(int code, bool add, bool draw, const QString& error) {
    core::ReportError(
        QStringLiteral("VorgangTypCount"),
        QString::number(code) + u'-' + QChar(add ? u'1' : u'0') + u'-' + QChar(draw ? u'1' : u'0') +
            u' ' + error,
        QStringLiteral("Die Anzahl der aktiven Vorgänge konnte nicht aktualisiert "
                       "werden!|Führen Sie bei Gelegenheit eine Neuermittlung durch."));
}

// Locks the type row by putting counter_ into Edit and leaves it there until the TypSperre is used
// or dropped. A null result has already been reported, and the callers then save without counting.
std::unique_ptr<TDatenModulVorgang::TypSperre> TDatenModulVorgang::sperreTyp(const QString& typIDa,
                                                                             bool add,
                                                                             bool drawNumber) {
    Table& k = *counter_;
    QString last;
    bool found = false;
    try {
        found = k.findKey({typIDa});
    } catch (const std::exception& e) {
        last = fehlerText(e);
    }
    if (!found) {
        report(2, add, drawNumber, last);
        return nullptr;
    }
    // Read before the lock and only used to word the questions; whether a number is drawn is
    // decided again under the lock.
    const bool nummern = !k.fieldByName("NaechsteNummer").isNull();
    for (;;) {
        for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
            if (attempt > 0 && pause_)
                pause_();
            try {
                k.edit();
                break;
            } catch (const db::DbError& e) {
                last = e.message();
                // Waiting helps only against a locked row or a busy store. Any other error ends
                // the attempts at once, but the user is still asked.
                if (e.code() != db::ErrorCode::RecordLocked && e.code() != db::ErrorCode::StoreBusy)
                    break;
            }
        }
        // The state is the test for success, because both a gained lock and a hopeless error leave
        // the loop above.
        if (k.state() == db::State::Edit)
            break;
        // Yes starts another five attempts.
        if (frage(QStringLiteral("Fehler beim Zugriff auf die Vorgangstypen!\n") + last +
                  QStringLiteral("\nErneut versuchen?")))
            continue;
        // For a type with running numbers giving up needs a second confirmation; No goes back to
        // trying.
        if (nummern &&
            !frage(QStringLiteral(
                "Es konnte auch keine Vorgangs-Nummer geladen werden.\nWirklich abbrechen?")))
            continue;
        report(1, add, drawNumber, last);
        return nullptr;
    }
    auto s = std::make_unique<TypSperre>();
    s->counter = &k;
    s->typ = typIDa;
    s->add = add;
    s->draw = drawNumber && !k.fieldByName("NaechsteNummer").isNull();
    // The value read under the lock is the one drawn: a bad one is told before the save starts.
    if (s->draw && k.fieldByName("NaechsteNummer").asInteger() < 1) {
        ui::showError(
            QStringLiteral("Die fortlaufende Nummer für Vorgänge muß positiv (>0) sein!"));
        // Only the number is dropped: the lock stays and the process is still counted.
        s->draw = false;
    }
    return s;
}

// Needs counter_ in Edit on the row locked by `s`. With Aktive 7 and NaechsteNummer 42 an insert
// that draws writes 8 and 43 and returns 42; without drawing the result is 0. The post ends the
// edit.
int TDatenModulVorgang::zaehlen(TypSperre& s, bool add) {
    Table& k = *counter_;
    try {
        Field& aktive = k.fieldByName("Aktive");
        aktive.setValue(aktive.asInteger() + (add ? 1 : -1));
        int n = 0;
        if (s.draw) {
            Field& naechste = k.fieldByName("NaechsteNummer");
            n = naechste.asInteger();
            naechste.setValue(n + 1);
        }
        core::SkipNextEditStamp skip;
        k.post();
        return n;
    } catch (const std::exception& e) {
        // Kept in the lock because the exception passes through the table's save first; failed()
        // or VorgangBuchen reports it after the rollback.
        s.fehler = fehlerText(e);
        throw;
    }
}

int TDatenModulVorgang::VorgangTypCount(const QString& typIDa, bool add, bool drawNumber) {
    std::unique_ptr<TypSperre> s = sperreTyp(typIDa, add, drawNumber);
    if (!s)
        return 0;
    // Started only once the lock is held, so no transaction stays open while sperreTyp waits or
    // asks the user.
    db::Transaction tx(*dm_.database());
    try {
        const int n = zaehlen(*s, add);
        tx.commit();
        return n;
    } catch (const std::exception& e) {
        tx.rollback();
        // Cancels an edit that is still pending before the cursor rereads the row. The failure is
        // reported and answered with 0, not thrown.
        s.reset();
        counter_->refresh();
        report(3, add, drawNumber, fehlerText(e));
        return 0;
    }
}

// --- processes

TDatenModulVorgang::Cursor& TDatenModulVorgang::cursor(Table& t) {
    // Returns the table's existing entry or creates one. The entries are held by pointer, so the
    // references in the rules stay valid when the vector grows.
    for (const auto& c : cursors_)
        if (c->table == &t)
            return *c;
    auto c = std::make_unique<Cursor>();
    c->table = &t;
    cursors_.push_back(std::move(c));
    return *cursors_.back();
}

void TDatenModulVorgang::attachProcessRules(Table& t) {
    Cursor& c = cursor(t);
    t.onNewRecord.add(kVorgangRule, db::RulePhase::Stamp, [this](Table& r) { newProcess(r); });
    t.beforeInsert.add(kVorgangRule, db::RulePhase::Check,
                       [this](Table& r) { beforeInsertProcess(r); });
    // Last: the lock and the transaction come after every refusal.
    t.beforePost.add(kVorgangRule, db::RulePhase::After,
                     [this, &c](Table&) { beforePostProcess(c); });
    t.afterPost.add(kVorgangRule, db::RulePhase::After,
                    [this, &c](Table&) { afterPostProcess(c); });
    t.beforeDelete.add(kVorgangRule, db::RulePhase::After,
                       [this, &c](Table&) { beforeDeleteProcess(c); });
    t.afterDelete.add(kVorgangRule, db::RulePhase::After,
                      [this, &c](Table&) { afterDeleteProcess(c); });
    // A save that fails gives the type row back with its transaction.
    for (db::TableErrorEvent* e : {&t.onPostError, &t.onDeleteError})
        e->add(kVorgangRule, db::ErrorPhase::Undo,
               [&c](Table&, const db::DbError&, db::ErrorAction&) { c.sperre.reset(); });
    // Kept when the rules are attached again, so a table has only one SaveTransaction.
    if (!c.save)
        c.save = std::make_unique<core::SaveTransaction>(t, kVorgangRule);
}

void TDatenModulVorgang::detachProcessRules(Table& t) {
    for (auto* e : {&t.onNewRecord, &t.beforeInsert, &t.beforePost, &t.beforeDelete})
        e->remove(kVorgangRule);
    for (auto* e : {&t.afterPost, &t.afterDelete})
        e->remove(kVorgangRule);
    for (db::TableErrorEvent* e : {&t.onPostError, &t.onDeleteError})
        e->remove(kVorgangRule);
    t.onCalcFields.remove(kVorgangRule);
    // Comes last: the rules removed above hold references to this entry.
    std::erase_if(cursors_, [&t](const auto& c) { return c->table == &t; });
}

void TDatenModulVorgang::newProcess(Table& t) {
    // A new process takes the type of the row currently selected in the type list.
    if (TVorgangTypen.isOpen() && !TVorgangTypen.isEmpty())
        t.fieldByName("VorgangsTypIDa").setValue(TVorgangTypen.fieldByName("IDa").value());
    // Status 1 is an open process, 0 a done one; only open ones are contained in the type's
    // Aktive.
    t.fieldByName("Status").setValue(1);
    t.fieldByName("Aktion").setValue(0);
    core::SetAuditFieldsNow(t, false);
}

void TDatenModulVorgang::beforeInsertProcess(Table&) {
    if (!TVorgangTypen.isOpen() || TVorgangTypen.isEmpty()) {
        ui::showError(QStringLiteral("Legen Sie zuerst einen Vorgangstyp an!"));
        throw db::Aborted();
    }
    // A window showing done processes is switched first, since the new one will be open and would
    // not be listed there.
    if (hooks_.windowShowsDone && hooks_.windowShowsDone() && hooks_.showOpen)
        hooks_.showOpen();
}

void TDatenModulVorgang::beforePostProcess(Cursor& c) {
    // The second post of a new process, from afterPostProcess, runs inside the transaction and
    // lock of the first and must not start them again.
    if (c.nested)
        return;
    Table& t = *c.table;
    const bool inserting = t.state() == db::State::Insert;
    if (!inserting)
        core::SetAuditFieldsNow(t, true);
    Field& aktion = t.fieldByName("Aktion");
    if (aktion.asInteger() > 0 && t.fieldByName("Datum").isNull()) {
        ui::showError(QStringLiteral("Für eine erwartete Fremdreaktion fehlt ein Frist-Datum!"));
        // In an active window the user is sent to the date and the save stops. Otherwise nobody
        // can fill it in, so the expected reaction is dropped and the save goes on.
        if (hooks_.windowActive && hooks_.windowActive()) {
            if (hooks_.focusDeadline)
                hooks_.focusDeadline();
            throw db::Aborted();
        }
        aktion.setValue(0);
    }
    t.fieldByName("BeschreibungIndex")
        .setValue(core::TextToOneLine(t.fieldByName("Beschreibung").asString(), 30, true));
    if (Field& wert = t.fieldByName("Wert"); !wert.isNull())
        wert.setValue(core::RundeWert(WertNachkomma, wert.asFloat()));
    // Derived anew on each save, because status, deadline and completion time can each have
    // changed.
    t.fieldByName("DatumIndex")
        .setValue(DatumIndexOf(t.fieldByName("Status").asInteger(), t.fieldByName("Datum").asDate(),
                               t.fieldByName("ErledigtDatum").asDateTime()));
    c.inserting = inserting;
    // Drops a lock left from a save that did not get as far as its after-rule, before a new one is
    // taken.
    c.sperre.reset();
    // Only inserts change the count in this rule; VorgangBuchen counts changes of status itself.
    // Locking before begin() keeps the questions to the user outside the transaction.
    if (inserting)
        c.sperre = sperreTyp(t.fieldByName("VorgangsTypIDa").asString(), true, true);
    c.save->begin();
}

void TDatenModulVorgang::afterPostProcess(Cursor& c) {
    if (c.nested)
        return;
    Table& t = *c.table;
    const Field& id = t.fieldByName("ID");
    try {
        int n = 0;
        // The number is drawn only after the row has been stored, so a refused insert uses none
        // up.
        if (c.inserting && !id.isNull() && c.sperre)
            n = zaehlen(*c.sperre, true);
        // A process without a position gets its own ID, which a new row has only after the first
        // post. With ID 57 and drawn number 42 the second post writes Nummer 42 and Position 57.
        const bool position = t.fieldByName("Position").isNull() && !id.isNull();
        if (n > 0 || position) {
            c.nested = true;
            // Clears the flag on an exception too; left set, it would make the next save skip its
            // checks and its transaction.
            struct Reset {
                bool& flag;
                ~Reset() { flag = false; }
            } reset{c.nested};
            t.edit();
            if (n > 0)
                t.fieldByName("Nummer").setValue(n);
            if (position)
                t.fieldByName("Position").setValue(id.asInteger());
            t.post();
        }
    } catch (...) {
        failed(c);
        throw;
    }
    // The counter was posted in zaehlen, so this cancels nothing; its new values become final with
    // the commit.
    c.sperre.reset();
    c.save->commit();
    // Told only after the commit: the row itself is stored, just without count, number and
    // position.
    if (c.inserting && id.isNull())
        core::ReportError(QStringLiteral("Vorgänge"), QStringLiteral("AfterPost"),
                          QStringLiteral("ID=null, Position nicht setzbar"));
}

void TDatenModulVorgang::beforeDeleteProcess(Cursor& c) {
    Table& t = *c.table;
    c.sperre.reset();
    // A done process was already taken out of the count when it was booked, so only an open one is
    // subtracted.
    if (t.fieldByName("Status").asInteger() == 1)
        c.sperre = sperreTyp(t.fieldByName("VorgangsTypIDa").asString(), false, false);
    c.save->begin();
}

void TDatenModulVorgang::afterDeleteProcess(Cursor& c) {
    try {
        // The count belongs to the same transaction as the deletion: if it fails, the process
        // comes back.
        if (c.sperre)
            zaehlen(*c.sperre, false);
    } catch (...) {
        failed(c);
        throw;
    }
    c.sperre.reset();
    c.save->commit();
}

// Undoes a save whose after-step failed. Its callers rethrow, so errors while rereading are
// swallowed here and the first error is the one that arrives.
void TDatenModulVorgang::failed(Cursor& c) {
    Table& t = *c.table;
    c.save->rollback();
    c.nested = false;
    // Taken out of the cursor so that the next save starts without it, while its flags and error
    // text are still there for the report.
    const std::unique_ptr<TypSperre> s = std::move(c.sperre);
    QString fehler = s ? s->fehler : QString();
    const bool add = s && s->add, draw = s && s->draw;
    try {
        counter_->refresh();
        if (t.state() != db::State::Browse)
            t.cancel();
        t.refresh();
    } catch (const std::exception&) {
    }
    // Empty when the counting was not the cause, for instance when the second post failed; then
    // there is no count to report.
    if (!fehler.isEmpty())
        report(3, add, draw, fehler);
}

// Takes the deadline from the task found by stopTask. With `editAndPost` false the caller must
// already have `p` in Edit and posts it himself. `inner` passes errors on to the caller; otherwise
// they are only reported.
void TDatenModulVorgang::applyFrist(Table& p, bool editAndPost, bool inner) {
    if (p.fieldByName("Status").asInteger() != 1)
        return;
    const FristAenderung a =
        FristAusAufgabe(p.fieldByName("Datum").asDate(), p.fieldByName("Aktion").asInteger(),
                        stopTask(*aufgaben_, dm_.Mandant.ID, p.fieldByName("ID").asInteger()));
    if (!a.aendern)
        return;
    try {
        if (editAndPost)
            p.edit();
        // An invalid date stands for no deadline and empties the field.
        if (a.datum.isValid())
            p.fieldByName("Datum").setValue(a.datum);
        else
            p.fieldByName("Datum").clear();
        if (a.aktionLoeschen)
            p.fieldByName("Aktion").clear();
        if (editAndPost) {
            core::SkipNextEditStamp skip;
            p.post();
        }
    } catch (const std::exception& e) {
        // Cancels only an edit begun here; one begun by the caller is his to undo.
        if (editAndPost && p.state() != db::State::Browse)
            p.cancel();
        if (inner)
            throw;
        core::ReportError(
            QStringLiteral("Vorgänge"), QStringLiteral("Aufgaben"),
            fehlerText(e) + QStringLiteral("|Fehler beim Übertragen der Frist in den Vorgang"));
    }
}

void TDatenModulVorgang::VorgangFristAktualisieren(bool editAndPost) {
    if (TVorgaenge.isOpen() && !TVorgaenge.isEmpty())
        applyFrist(TVorgaenge, editAndPost, false);
}

// True means that the process was found, even if its deadline did not have to change.
bool TDatenModulVorgang::FristNachAufgabe(int id) {
    Table& v = TVorgaenge;
    // The process the window shows takes the change itself; any other is found apart.
    const bool shown = v.isOpen() && v.state() == db::State::Browse && !v.isEmpty() &&
                       v.fieldByName("ID").asInteger() == id;
    Table& p = shown ? v : *vorgang_;
    if (!shown && !vorgang_->findKey({id}))
        return false;
    applyFrist(p, true, true);
    return true;
}

// Switches the current process: a done one becomes open and counts +1, an open one becomes done
// and counts -1. Status, deadline and count are stored together or not at all.
void TDatenModulVorgang::VorgangBuchen() {
    Table& p = TVorgaenge;
    if (!p.isOpen() || p.isEmpty())
        return;
    const bool reaktivieren = p.fieldByName("Status").asInteger() == 0;
    // Taken before the edit and the transaction because it may ask the user. If it is null the
    // process is still booked, only without the count.
    std::unique_ptr<TypSperre> s =
        sperreTyp(p.fieldByName("VorgangsTypIDa").asString(), reaktivieren, false);
    p.edit();
    db::Transaction tx(*dm_.database());
    try {
        if (reaktivieren) {
            p.fieldByName("Status").setValue(1);
            p.fieldByName("ErledigtBenutzerID").clear();
            p.fieldByName("ErledigtDatum").clear();
            // Status must already be 1, since applyFrist ignores any other process. It neither
            // edits nor posts here, so the deadline goes into the same post as the status.
            applyFrist(p, false, true);
        } else {
            p.fieldByName("Status").setValue(0);
            p.fieldByName("Datum").clear();
            p.fieldByName("Aktion").clear();
            p.fieldByName("ErledigtBenutzerID").setValue(core::toolsGlobals().CurrentUserID);
            p.fieldByName("ErledigtDatum").setValue(core::Clock::now());
        }
        {
            core::SkipNextEditStamp skip;
            // Runs the process rules as well, which derive DatumIndex from the values just set.
            // They take no type lock for an edit, so counting is left to the next step.
            p.post();
        }
        if (s)
            zaehlen(*s, reaktivieren);
        tx.commit();
    } catch (...) {
        tx.rollback();
        // Copied before the lock is dropped, as the text would go with it; the lock in turn is
        // dropped before counter_ rereads its row.
        const QString fehler = s ? s->fehler : QString();
        s.reset();
        try {
            counter_->refresh();
            if (p.state() != db::State::Browse)
                p.cancel();
            p.refresh();
        } catch (const std::exception&) {
        }
        if (!fehler.isEmpty())
            report(3, reaktivieren, false, fehler);
        throw;
    }
}

// Attached only to TVorgaenge; vorgang_ does without the display texts and their lookups.
void TDatenModulVorgang::setCalcFieldsLive(bool on) {
    if (on)
        TVorgaenge.onCalcFields.add(kVorgangRule, db::RulePhase::Check,
                                    [this](Table& t) { processCalcFields(t); });
    else
        TVorgaenge.onCalcFields.remove(kVorgangRule);
}

void TDatenModulVorgang::processCalcFields(Table& t) {
    const auto set = [&t](const char* name, const QString& v) { t.fieldByName(name).setValue(v); };
    set("BeschreibungGrid", core::TextToOneLine(t.fieldByName("Beschreibung").asString(), 200));
    const Field& adresse = t.fieldByName("AdresseID");
    set("Adresse", adresse.isNull() || !hooks_.adresseText
                       ? QString()
                       : hooks_.adresseText(adresse.asInteger()));
    QString ansprechpartner;
    if (const Field& a = t.fieldByName("AnsprechpartnerID"); !a.isNull()) {
        // Remains if the contact person is not found; an empty AnsprechpartnerID gives an empty
        // text instead.
        ansprechpartner = QStringLiteral("unbekannt");
        if (dm_.TAnsLink) {
            const QVariantList v = dm_.TAnsLink->lookup(QStringLiteral("ID"), {a.asInteger()},
                                                        QStringLiteral("AnredeIDa;Name"));
            if (v.size() == 2)
                ansprechpartner = v[0].toString() + u' ' + v[1].toString();
        }
    }
    set("Ansprechpartner", ansprechpartner);
    // Made of group name and number, such as the name followed by " Nr. 1023"; empty without a
    // group.
    const Field& gruppe = t.fieldByName("BelegGruppeID");
    set("Beleg", gruppe.isNull() ? QString()
                                 : BelegGruppenName(gruppe.asInteger()) + QStringLiteral(" Nr. ") +
                                       t.fieldByName("BelegID").asString());
    QString kennung;
    // Without a list or a value the text is empty. A value the list does not resolve shows as "-
    // unbekannt -".
    if (const Field& k = t.fieldByName("KennungIDa"); KennungListe > 0 && !k.isNull()) {
        const std::optional<QString> text =
            hooks_.kennungText ? hooks_.kennungText(KennungListe, k.asString()) : std::nullopt;
        kennung = text ? *text : QStringLiteral("- unbekannt -");
    }
    set("KennungText", kennung);
    set("IDShow", QStringLiteral("(ID-") + t.fieldByName("ID").asString() + u')');
}

// Checks the typed text against the old value and writes the field only if the date really
// differs, so retyping the same date sets nothing. A result without a date empties the field.
void TDatenModulVorgang::DatumSetText(Field& field, const QString& text) {
    std::optional<QDate> value;
    if (!field.isNull())
        value = field.asDate();
    const std::optional<QDate> before = value;
    core::ValidateDateText(text.trimmed(), value, 1);
    if (value == before)
        return;
    if (value)
        field.setValue(*value);
    else
        field.clear();
}

// Returns null if the module cannot be provided. The factory keeps the `taskRules` pointer and the
// module uses it up to its destructor, so a given object must outlive the module.
TDatenModulVorgang* CheckDMVorgang(core::OptionalModules& modules, tasks::TaskRules* taskRules) {
    using core::OptionalModule;
    modules.registerModule(OptionalModule::Vorgang, [taskRules](TDatenModul& dm) {
        return std::make_unique<TDatenModulVorgang>(dm, taskRules);
    });
    if (!modules.CheckDM(OptionalModule::Vorgang))
        return nullptr;
    return dynamic_cast<TDatenModulVorgang*>(modules.module(OptionalModule::Vorgang));
}

}  // namespace vx::calendar::processes
