/*
 * Handles the follow-up task of an offer together with the contacts made about it. Three private
 * cursors do the work: one lists the offer's contacts, one holds a new contact being typed, one
 * holds the task. OpenTables must run before zeigen, which narrows the list, finds the task and,
 * if allowed, starts editing both rows. Aufschieben and Erledigen then change the task and end in
 * SaveAll, which writes task and contact in one transaction, while abbrechen drops both.
 */
#include "calendar/people/AngebotNachfassen.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/TerminTexte.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QMap>

#include <algorithm>

namespace vx::calendar {

using db::Table;

namespace {

// One name for all handlers this code adds to its cursors.
const QString kNachfassRule = QStringLiteral("calendar.followup");

// For fields the code counts on. Fields that may be missing are asked for with findField instead.
db::Field& nfFeld(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Tests for an open table first, so callers can use it at any time before cancel or post.
bool nfBearbeitet(const Table& t) {
    return t.isOpen() && (t.state() == db::State::Edit || t.state() == db::State::Insert);
}

// The data fields of the row being edited, to put back after a failed save.
QMap<QString, QVariant> nfZeile(Table& t) {
    // Only stored fields are taken: calculated and lookup fields get their values from the table
    // itself and are not written back.
    QMap<QString, QVariant> werte;
    for (db::Field* f : t.fields())
        if (f->kind() == db::FieldKind::Data && !f->isNull())
            werte.insert(f->fieldName(), f->value());
    return werte;
}

}  // namespace

// Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0 and leaves the other
// days alone, so the list of names has to begin with Sunday. An invalid date gives empty text.
QString NachfassDatumText(const QDate& datum) {
    if (!datum.isValid())
        return {};
    return core::WeekdayNames().at(datum.dayOfWeek() % 7) + QStringLiteral(" den ") +
           core::DateToLongText(datum);
}

// Takes over each remembered coordinate only if the window would still be reachable there, and
// judges the axes separately. With width 400 on a 1920 by 1080 desktop, x may run from -349 to
// 1869 and y from -4 to 1059; otherwise the current value stays.
QPoint NachfassPosition(const QPoint& current, const QPoint& remembered, int width,
                        const QRect& desktop) {
    QPoint p = current;
    if (remembered.y() > -5 && remembered.y() < desktop.height() - 20)
        p.setY(remembered.y());
    if (remembered.x() > 50 - width && remembered.x() < desktop.width() - 50)
        p.setX(remembered.x());
    return p;
}

// Zero days means the date is not moved, so the question speaks of saving the change rather than
// postponing.
QString NachfassFrage(int tage, bool kontaktNotizen) {
    QString frage = tage >= 1 ? QStringLiteral("Nachfass-Aufgabe aufschieben")
                              : QStringLiteral("Änderung der Nachfass-Aufgabe speichern");
    if (kontaktNotizen)
        frage += QStringLiteral("\nund Kontakt anlegen");
    return frage + u'?';
}

// Builds the cursors and their handlers but opens nothing. Both references are used again in the
// destructor, so the module and the rules must outlive this object.
AngebotNachfassen::AngebotNachfassen(TDatenModulTermin& modul, tasks::TaskRules& rules)
    : modul_(modul), rules_(rules) {
    TDatenModul& dm = modul_.dataModule();
    db::Database& db = *dm.database();
    term_ = std::make_unique<Table>(db, QStringLiteral("TTerm"));
    termNeu_ = std::make_unique<Table>(db, QStringLiteral("TTermNeu"));
    aufgabe_ = std::make_unique<Table>(db, QStringLiteral("TAufgabeNachfassen"));
    for (auto [t, ds] : {std::pair{term_.get(), &dsTerm_},
                         {termNeu_.get(), &dsTermNeu_},
                         {aufgabe_.get(), &dsAufgabe_}}) {
        *ds = std::make_unique<db::DataSource>(t);
        (*ds)->setAutoEdit(false);
    }
    // Both contact cursors share these fields; DatumGrid exists only in the list, which is why the
    // handler below looks for it with findField.
    for (Table* t : {term_.get(), termNeu_.get()}) {
        t->addCalculatedField(QStringLiteral("Ansprechpartner"), db::FieldType::String, 45);
        if (t == term_.get())
            t->addCalculatedField(QStringLiteral("DatumGrid"), db::FieldType::String, 20)
                .setDisplayLabel(QStringLiteral("Datum"));
        if (dm.TBenutzerLink)
            t->addLookupField(QStringLiteral("BenutzerName"), db::FieldType::String, 40,
                              {dm.TBenutzerLink, QStringLiteral("BenutzerID"), QStringLiteral("ID"),
                               QStringLiteral("Name")})
                .setDisplayLabel(QStringLiteral("Mitarbeiter"));
        t->onCalcFields.add(kNachfassRule, db::RulePhase::Check, [this](Table& r) {
            nfFeld(r, "Ansprechpartner")
                .setValue(ansprechpartnerText(nfFeld(r, "AnsprechpartnerID").asInteger()));
            if (db::Field* d = r.findField("DatumGrid"))
                d->setValue(DatumGridTermine(nfFeld(r, "Datum").asDate(),
                                             nfFeld(r, "Kalenderwoche").asBoolean()));
        });
    }
    // The shared rules go on first, so that neuerKontakt can overwrite their defaults.
    modul_.attachRules(*termNeu_);
    // After the shared defaults: a contact of the offer, now, by the current employee.
    termNeu_->onNewRecord.add(kNachfassRule, db::RulePhase::After,
                              [this](Table& t) { neuerKontakt(t); });
    if (dm.TBenutzerLink)
        aufgabe_->addLookupField(QStringLiteral("BenutzerName"), db::FieldType::String, 30,
                                 {dm.TBenutzerLink, QStringLiteral("BenutzerID"),
                                  QStringLiteral("ID"), QStringLiteral("Name")});
    rules_.attachTaskRules(*aufgabe_);
    // Starts with tomorrow as the proposed date.
    setTage(1);
}

// Closing comes first, so pending edits are cancelled while the rules are still attached.
AngebotNachfassen::~AngebotNachfassen() {
    CloseTables();
    rules_.detach(*aufgabe_);
    modul_.detachRules(*termNeu_);
}

TDatenModul& AngebotNachfassen::dataModule() const {
    return modul_.dataModule();
}

// Folder and table name are copied from the module's own cursors, so these cursors work on the
// same stored tables but keep their own position, range and edit state.
void AngebotNachfassen::OpenTables() {
    const Table& show = *modul_.TTermineShow;
    for (Table* t : {term_.get(), termNeu_.get()}) {
        t->setFolder(show.folder());
        t->setTableName(show.tableName());
        t->open();
    }
    const Table& tasks = *modul_.dataModule().TAufgaben;
    aufgabe_->setFolder(tasks.folder());
    aufgabe_->setTableName(tasks.tableName());
    aufgabe_->open();
}

// Unsaved input is discarded here; save first if it is to be kept.
void AngebotNachfassen::CloseTables() {
    for (Table* t : {termNeu_.get(), term_.get(), aufgabe_.get()})
        if (t->isOpen()) {
            if (nfBearbeitet(*t))
                t->cancel();
            t->close();
        }
}

bool AngebotNachfassen::tablesOpen() const {
    return term_->isOpen() && termNeu_->isOpen() && aufgabe_->isOpen();
}

// The only place that sets the number of days and the new date, which keeps the two in step.
// Values are held within 0 to 360, so -3 becomes 0 and 400 becomes 360.
void AngebotNachfassen::setTage(int tage) {
    tage_ = std::clamp(tage, 0, 360);
    neuesDatum_ = core::Clock::today().addDays(tage_);
}

// Turns a chosen date into a number of days. Today is accepted and gives 0; an invalid or past
// date returns false and changes nothing.
bool AngebotNachfassen::datumWaehlen(const QDate& datum) {
    const QDate heute = core::Clock::today();
    if (!datum.isValid() || datum < heute)
        return false;
    setTage(int(heute.daysTo(datum)));
    return true;
}

// No person (0 or less) gives empty text, an ID that cannot be found gives "unbekannt". The search
// moves the shared TAnsLink cursor, so do not rely on its position afterwards.
QString AngebotNachfassen::ansprechpartnerText(int id) {
    if (id <= 0)
        return {};
    Table* p = modul_.dataModule().TAnsLink;
    if (!p || !p->isOpen() || !p->findKey({id}))
        return QStringLiteral("unbekannt");
    return nfFeld(*p, "AnredeIDa").asString() + u' ' + nfFeld(*p, "Name").asString();
}

// Runs for each row appended to the new-contact cursor, including the one SaveAll appends after a
// failure.
void AngebotNachfassen::neuerKontakt(Table& t) {
    TDatenModul& dm = modul_.dataModule();
    nfFeld(t, "Datum").setValue(core::Clock::today());
    nfFeld(t, "Zeit").setValue(core::Clock::now().time());
    nfFeld(t, "TerminKontakt").setValue(QStringLiteral("K"));
    nfFeld(t, "Status").setValue(QStringLiteral("N"));
    nfFeld(t, "ArtIDa").setValue(terminArt);
    nfFeld(t, "MandantID").setValue(dm.Mandant.ID);
    nfFeld(t, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    // Stands for no document and is replaced below when a current document has an ID.
    nfFeld(t, "BelegID").setValue(-1);
    if (Table* b = dm.TBelege; b && b->isOpen() && !b->isEmpty()) {
        // Gives nullptr for both a missing and a null field, so a value set earlier is not
        // overwritten by an empty one.
        const auto wert = [b](const char* name) -> const db::Field* {
            const db::Field* f = b->findField(QString::fromLatin1(name));
            return f && !f->isNull() ? f : nullptr;
        };
        if (const db::Field* g = wert("GruppeID"))
            nfFeld(t, "BelegGruppeID").setValue(g->value());
        if (const db::Field* id = wert("ID"))
            nfFeld(t, "BelegID").setValue(id->value());
        if (const db::Field* a = wert("AdresseID"))
            nfFeld(t, "AdresseID").setValue(a->value());
        // The documents' field keeps the spelling of the stored tables.
        const db::Field* ans = wert("AnsprechpartnerID");
        if (!ans)
            ans = wert("AnprechpartnerID");
        if (ans)
            nfFeld(t, "AnsprechpartnerID").setValue(ans->value());
    }
    core::SetAuditFields(t, false);
}

// Shows one offer with its task. False means the task was not found; by then the list is already
// narrowed, but nothing is in edit mode. True with editierbar false leaves both rows read-only.
bool AngebotNachfassen::zeigen(const AngebotTermine& termine, int aufgabeId, bool editierbar) {
    Table& a = *aufgabe_;
    // Leftover edits from an offer shown before are dropped, since the cursors are about to move.
    if (nfBearbeitet(*termNeu_))
        termNeu_->cancel();
    if (nfBearbeitet(a))
        a.cancel();
    // The values must follow the column order of the index: client if given, then group, then
    // number. Equal start and end limit the list to this one offer.
    QVariantList key;
    if (termine.mandantId)
        key << *termine.mandantId;
    key << termine.gruppeId << termine.belegId;
    term_->setIndexName(QStringLiteral("BelegIdx"));
    term_->setRange(key, key);
    term_->refresh();
    a.refresh();
    if (!a.findKey({aufgabeId}))
        return false;
    if (!editierbar)
        return true;
    a.edit();
    // Appending triggers neuerKontakt, which fills the row from the current document.
    termNeu_->append();
    return true;
}

bool AngebotNachfassen::aufgabeInBearbeitung() const {
    return nfBearbeitet(*aufgabe_);
}

bool AngebotNachfassen::kontaktInBearbeitung() const {
    return nfBearbeitet(*termNeu_);
}

// Notes decide whether a contact is saved at all; blanks alone do not count. The edit check comes
// first, so the field is not read on a closed table.
bool AngebotNachfassen::kontaktHatNotizen() const {
    return kontaktInBearbeitung() && !nfFeld(*termNeu_, "Notizen").asString().trimmed().isEmpty();
}

void AngebotNachfassen::eingabenUebernehmen() {
    for (db::DataSource* s : {dsTermNeu_.get(), dsAufgabe_.get()})
        s->updateData();
}

// Fills an empty end time with the current time, then makes sure the end is not before the start.
// Start 14:10 with end 14:00 gives end 14:10.
void AngebotNachfassen::kontaktZeiten() {
    Table& k = *termNeu_;
    const QTime jetzt = core::Clock::now().time();
    db::Field& bis = nfFeld(k, "ZeitBis");
    if (bis.isNull())
        bis.setValue(jetzt);
    const db::Field& von = nfFeld(k, "Zeit");
    if (!von.isNull() && von.asTime() > bis.asTime())
        bis.setValue(von.value());
}

// Saves the contact, if it has notes, and the task, if it is being edited: either both or neither.
// On failure both rows are put back into editing with the user's input and the exception goes on
// to the caller.
void AngebotNachfassen::SaveAll() {
    Table& k = *termNeu_;
    Table& a = *aufgabe_;
    // Must come first: the check for notes and the copies below have to see what is still in the
    // input controls.
    eingabenUebernehmen();
    const bool mitKontakt = kontaktHatNotizen();
    if (mitKontakt)
        kontaktZeiten();
    // Both rows as they are, to edit again when the transaction does not hold.
    const QMap<QString, QVariant> kontakt = mitKontakt ? nfZeile(k) : QMap<QString, QVariant>{};
    // State, key and values are noted before posting, because a successful post ends the edit
    // mode.
    const bool aufgabeOffen = nfBearbeitet(a);
    const int aufgabeId = aufgabeOffen ? nfFeld(a, "ID").asInteger() : 0;
    const QMap<QString, QVariant> aufgabe = aufgabeOffen ? nfZeile(a) : QMap<QString, QVariant>{};
    db::Transaction txn(*modul_.dataModule().database());
    try {
        if (mitKontakt)
            k.post();
        if (aufgabeOffen)
            a.post();
        txn.commit();
    } catch (...) {
        txn.rollback();
        // The rows the rollback took back are edited again with what the user entered.
        if (mitKontakt && !nfBearbeitet(k)) {
            k.refresh();
            k.append();
            for (auto it = kontakt.begin(); it != kontakt.end(); ++it)
                if (it.key() != u"ID")
                    k.fieldByName(it.key()).setValue(it.value());
        }
        // The task still exists after the rollback, so it is found by its ID and edited again, not
        // appended. Only values that differ are written.
        if (aufgabeOffen && !nfBearbeitet(a)) {
            a.refresh();
            if (a.findKey({aufgabeId})) {
                a.edit();
                for (auto it = aufgabe.begin(); it != aufgabe.end(); ++it)
                    if (a.fieldByName(it.key()).value() != it.value())
                        a.fieldByName(it.key()).setValue(it.value());
            }
        }
        throw;
    }
    // Reached only after a successful commit; brings the new contact into the list.
    term_->refresh();
}

// Moves the date only while the task is being edited, but saves either way, so a contact with
// notes is still written.
void AngebotNachfassen::Aufschieben() {
    if (nfBearbeitet(*aufgabe_))
        nfFeld(*aufgabe_, "Datum").setValue(neuesDatum_);
    SaveAll();
}

// Completes the task and saves it with the contact. False means nothing was completed: the task is
// not being edited, or a running watch could not be booked.
bool AngebotNachfassen::Erledigen() {
    Table& a = *aufgabe_;
    if (!nfBearbeitet(a))
        return false;
    // A running watch books its minutes first; completing would overwrite its start.
    if (nfFeld(a, "StatusGruppe").asInteger() == 2 && !nfFeld(a, "StatusDatum").isNull()) {
        if (!stoppuhrBuchen)
            return false;
        // The callback may post the row and move the cursor, so the ID is kept to find the task
        // again and resume editing.
        const int id = nfFeld(a, "ID").asInteger();
        stoppuhrBuchen(a);
        if (nfBearbeitet(a) && !nfFeld(a, "StatusDatum").isNull())
            return false;  // left without booking
        if (!nfBearbeitet(a)) {
            if (!a.findKey({id}))
                return false;
            a.edit();
        }
    }
    // A task already at 100 keeps its user and completion time, but is still saved.
    if (nfFeld(a, "Status").asInteger() < 100) {
        nfFeld(a, "Status").setValue(100);
        const int user = core::toolsGlobals().CurrentUserID;
        if (nfFeld(a, "BenutzerID").asInteger() != user)
            nfFeld(a, "BenutzerID").setValue(user);
        nfFeld(a, "StatusDatum").setValue(core::Clock::now());
    }
    SaveAll();
    return true;
}

// Drops the input of both rows; the tables stay open, so zeigen can be called again.
void AngebotNachfassen::abbrechen() {
    if (nfBearbeitet(*termNeu_))
        termNeu_->cancel();
    if (nfBearbeitet(*aufgabe_))
        aufgabe_->cancel();
}

}  // namespace vx::calendar
