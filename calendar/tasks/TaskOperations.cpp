/*
 * Carries out what a user can do to a task: postpone, complete, time, mark as read, link, follow
 * its link, and keep the follow-up task of an offer. Nearly all actions share one pattern: take
 * the ID of the shown row, run the checks and questions, put the cursor back on that ID, then edit
 * and post. The cursor has to be put back because a dialog can stay open while other workstations
 * save. Saves go through the data module's task views or the cursor passed in, so the handlers in
 * TaskRules derive the status group and open the transaction. Windows are reached through hooks_,
 * and a missing hook skips its step or falls back to a default.
 */
#include "calendar/tasks/TaskOperations.h"

#include "calendar/tasks/InternalLink.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/settings/ShellExecuteError.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WebLinks.h"
#include "shell/tasks/TaskKinds.h"

#include <QFileInfo>
#include <QUrl>

namespace vx::calendar::tasks {

namespace {

using db::Table;

constexpr int kAngebot = 1;
// The LinkTable value of a task linked to a document. findFollowUp searches with it and
// AngebotNachfassen writes it, so both must use the same value.
constexpr int kBelegLink = 30;

QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// Does nothing in browse state, so it can follow an editor or a failed post without first finding
// out whether the edit is still open.
void cancelEdit(Table& t) {
    if (t.state() == db::State::Edit || t.state() == db::State::Insert)
        t.cancel();
}

// The task the cursor shows, read before anything looks for other workstations' saves: such a
// look re-reads the view, and a task deleted there leaves its neighbour in its place. 0: none.
int shownTask(Table& t) {
    if (!t.isOpen())
        return 0;
    // A row without an ID counts as no task, as does a closed table. Callers test for 0 and leave.
    const db::Field& id = t.fieldByName("ID");
    return id.isNull() ? 0 : id.asInteger();
}

// `t` on the task `id`; false after "Aufgabe nicht gefunden!".
bool located(Table& t, int id) {
    if (t.locate(QStringLiteral("ID"), {id}))
        return true;
    ui::showError(QStringLiteral("Aufgabe nicht gefunden!"));
    return false;
}

// `t` still on the task `id` the action began with. An edit holds its record: nothing moves it.
bool stillOn(Table& t, int id) {
    // In edit or insert state the locate is skipped, because moving the cursor would end the edit.
    // In browse state the locate also tells the user when the task has gone.
    return t.state() != db::State::Browse || located(t, id);
}

QString shown(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

TaskOperations::TaskOperations(TDatenModul& dm) : dm_(dm) {}

bool TaskOperations::positionTask(int id) {
    return located(*dm_.TAufgaben, id);
}

// The desk row only supplies the ID; the dates, the checks and the save all use the task view. The
// new date is worked out first, the deadline may then stop or change it, and only at the end is
// the record edited.
void TaskOperations::AufgabeAufschieben(int days, const QDate& date) {
    Table& desk = *dm_.TBenutzerAufgaben;
    const int id = shownTask(desk);
    if (!id || !positionTask(id))
        return;
    // The task's own record decides, whatever the desk shows meanwhile.
    Table& t = *dm_.TAufgaben;
    const QString kind = shell::tasks::TaskKindName(t.fieldByName("Art").asInteger());
    const QDate datum = t.fieldByName("Datum").asDate();
    const QDate deadline = t.fieldByName("Deadline").asDate();
    // Status values from 100 on are completed tasks; AufgabeErledigen writes 100 on completion.
    if (t.fieldByName("Status").asInteger() > 99) {
        ui::showInformation(kind + QStringLiteral(" bereits erledigt!"));
        return;
    }
    // Moving on by a number of days needs a planned date as its base. Moving to today, with `days`
    // below 0, works without one.
    if (!datum.isValid() && days > 0) {
        ui::showError(QStringLiteral("Kein Planungsdatum zugewiesen.\nAufschieben nicht möglich."));
        return;
    }
    // An explicit date skips the deadline questions below. A deadline it passes is then moved
    // along without asking, in the save step.
    QDate neu = date;
    if (!neu.isValid()) {
        const QDate today = core::Clock::today();
        if (days < 0) {
            // A repetition counted from the planned date moves on by itself.
            if (const db::Field& i = t.fieldByName("Intervall");
                !i.isNull() && i.asInteger() >= 0) {
                // Only the desk cursor steps on here and nothing is saved. If the desk has
                // meanwhile come to show another task, stepping on would skip that one.
                if (shownTask(desk) == id)
                    desk.next();
                return;
            }
            neu = today;
        } else {
            // Counts from the later of the two dates, so an overdue task does not land in the
            // past. Planned for 3 March and postponed on 10 March, it counts from 10 March;
            // planned for 20 March, it counts from 20 March.
            neu = core::AddDaysAsMonths(days, today > datum ? today : datum);
        }
        // A new date beyond the deadline has three outcomes. A Wiedervorlage may take its deadline
        // along. A task planned on its deadline has no room left and is refused. Others may be set
        // to the deadline itself: planned for the 10th, deadline the 14th, new date the 17th, and
        // Yes saves the 14th.
        if (deadline.isValid() && deadline < neu) {
            const QString text = shown(deadline);
            if (t.fieldByName("Art").asInteger() == shell::tasks::Wiedervorlage) {
                // Yes changes nothing yet. The deadline is moved in the save step, where it is
                // found to be earlier than the new date.
                if (!ui::askYesNo(QStringLiteral("Sie haben bereits die Deadline ") + text +
                                  QStringLiteral(" erreicht!\nSoll diese mit verschoben werden?")))
                    return;
            } else if (deadline == datum) {
                ui::showError(QStringLiteral("Sie haben bereits die Deadline ") + text +
                              QStringLiteral(" erreicht!"));
                return;
            } else {
                ui::MessageRequest r;
                r.kind = ui::MessageKind::Error;
                r.text =
                    QStringLiteral("Sie dürfen die Deadline ") + text +
                    QStringLiteral(" nicht überschreiten!\nAusführungsdatum auf Deadline setzen?");
                r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
                if (ui::dialogs().message(r) != ui::DialogResult::Yes)
                    return;
                neu = deadline;
            }
        }
    }
    // The questions above may have been open for a while, so the record is located again before it
    // is edited.
    if (!neu.isValid() || !positionTask(id))
        return;
    try {
        t.edit();
        t.fieldByName("Datum").setValue(neu);
        // The deadline is read afresh from the located record, not taken from the value read
        // before the questions. It is only ever moved later: a deadline on or after the new date
        // stays.
        if (const QDate d = t.fieldByName("Deadline").asDate(); d.isValid() && d < neu)
            t.fieldByName("Deadline").setValue(neu);
        t.post();
    } catch (const std::exception& e) {
        // Leaves the edit before the message appears, so the task view is back in browse state
        // while the user reads it.
        cancelEdit(t);
        core::ReportError(QStringLiteral("Wiedervorlagen"),
                          QStringLiteral("Aufschieben ID") + QString::number(id), errorText(e));
    }
}

// StatusGruppe picks the question, while the number in Status picks the step. Repeated calls take
// a task from 1 to 10 (active), to 100 (completed) and back to 10. A running watch diverts the
// call to AufgabeStoppuhr.
void TaskOperations::AufgabeErledigen(bool ask) {
    Table& t = *dm_.TAufgaben;
    const int id = shownTask(t);
    if (!id || !stillOn(t, id))
        return;
    const int art = t.fieldByName("Art").asInteger();
    const int gruppe = t.fieldByName("StatusGruppe").asInteger();
    const QString kind = shell::tasks::TaskKindName(art);
    // An event's status follows from its date: the save rules overwrite Status for this kind, so
    // setting it here would have no effect.
    if (art == shell::tasks::Ereignis) {
        ui::showInformation(
            QStringLiteral("Ereignisse werden erledigt, indem man ein Eintritts-Datum eingibt."));
        return;
    }
    // This is only a hint; completion goes on after it.
    if (gruppe == 2 && t.fieldByName("Berechnen").asInteger() == 1)
        ui::showWarning(QStringLiteral("Diese Aufgabe ist zur Berechnung markiert!"));
    // A running watch books its minutes first; completing would overwrite its start.
    if (gruppe == 2 && !t.fieldByName("StatusDatum").isNull()) {
        AufgabeStoppuhr(true);
        return;
    }
    QString frage;
    if (gruppe == 1)
        frage = kind + QStringLiteral(" aktivieren?");
    else if (gruppe == 2)
        frage = kind + QStringLiteral(" erledigt?");
    else if (gruppe == 8)
        frage = kind + QStringLiteral(" bereits erledigt!\nReaktivieren?");
    else
        return;
    // With `ask` false both the question here and the group question below are left out, and the
    // task keeps its group.
    if (ask && !ui::askYesNo(frage))
        return;
    bool ausGruppe = false;
    if (const int g = t.fieldByName("GruppeID").asInteger(); ask && gruppe == 2 && g > 0) {
        // Without the hook, or when it knows no name, the question shows an empty name between the
        // quotes.
        const std::optional<QString> name = hooks_.groupName ? hooks_.groupName(g) : std::nullopt;
        const ui::DialogResult r = ui::askYesNoCancel(
            kind + QStringLiteral(" gehört der Gruppe \"") + name.value_or(QString()) +
            QStringLiteral("\" an!\nAus dieser entfernen?"));
        // Cancel gives up the whole completion, not just the removal from the group.
        if (r == ui::DialogResult::Cancel)
            return;
        ausGruppe = r == ui::DialogResult::Yes;
    }
    if (!stillOn(t, id))
        return;
    t.edit();
    db::Field& status = t.fieldByName("Status");
    const int s = status.asInteger();
    if (s < 10) {
        status.setValue(10);
    } else if (s < 100) {
        status.setValue(100);
        const int user = core::toolsGlobals().CurrentUserID;
        // The task passes to the user who completes it, whoever it was assigned to before.
        if (t.fieldByName("BenutzerID").asInteger() != user)
            t.fieldByName("BenutzerID").setValue(user);
        // StatusDatum has two meanings: the completion time on a completed task, the start of the
        // watch on an active one.
        t.fieldByName("StatusDatum").setValue(core::Clock::now());
    } else {
        status.setValue(10);
        // Reactivating has to empty the completion time. If it stayed, the active task would look
        // as if its watch had been running since then.
        t.fieldByName("StatusDatum").clear();
    }
    if (ausGruppe)
        t.fieldByName("GruppeID").clear();
    // Unlike postponing, which reports its error itself, this passes the exception on to the
    // caller once the edit is cancelled.
    try {
        t.post();
    } catch (...) {
        cancelEdit(t);
        throw;
    }
}

// A watch counts as running when StatusDatum is set. Starting writes the current time there and
// plans the task for today; stopping leaves both the booking and the save to the dialog.
void TaskOperations::AufgabeStoppuhr(bool done) {
    Table& t = *dm_.TAufgaben;
    const int id = shownTask(t);
    if (!id || !stillOn(t, id))
        return;
    const bool running = !t.fieldByName("StatusDatum").isNull();
    const QDate today = core::Clock::today();
    // The question appears only when a watch is to be started on a task not planned for today. A
    // running watch is stopped whatever the planned date.
    if (!running && t.fieldByName("Datum").asDate() != today &&
        !ui::askYesNo(QStringLiteral("Zur Aktivierung der Stoppuhr muss das Planungsdatum der "
                                     "Aufgabe auf den heutigen Tag gesetzt werden!\nFortfahren?")))
        return;
    // Until the stop-watch dialog is there a running watch keeps its start, and no minutes go.
    if (running && !hooks_.stopWatchDialog)
        return;
    if (!stillOn(t, id))
        return;
    try {
        t.edit();
        if (running) {
            hooks_.stopWatchDialog(done);
            // The dialog saves the row itself, so an edit still open at this point was not
            // confirmed and is dropped.
            cancelEdit(t);
            return;
        }
        t.fieldByName("StatusDatum").setValue(core::Clock::now());
        t.fieldByName("Datum").setValue(today);
        t.post();
    } catch (const std::exception& e) {
        cancelEdit(t);
        core::ReportError(QStringLiteral("Aufgaben"), QStringLiteral("Timer"), errorText(e));
    }
}

// Works in one of two ways. With an edit open it only clears the field and leaves saving to that
// edit; otherwise it makes a small save of its own. Having no task at all counts as success.
bool TaskOperations::AufgabeGelesen() {
    Table& t = *dm_.TAufgaben;
    // An edit in progress keeps its changes: the mark goes with its own save.
    if (t.state() == db::State::Edit || t.state() == db::State::Insert) {
        t.fieldByName("Update").clear();
        return true;
    }
    const int id = shownTask(t);
    if (!id)
        return true;
    if (!located(t, id))
        return false;
    try {
        t.edit();
        t.fieldByName("Update").clear();
        // Has to stay alive until the post has run. The save rules stamp every edit with an audit
        // mark, and merely reading a task should not count as a change to it.
        const core::SkipNextEditStamp unstamped;
        t.post();
        return true;
    } catch (const std::exception& e) {
        cancelEdit(t);
        core::ReportError(QStringLiteral("Aufgabe"), QStringLiteral("MarkAsRead"), errorText(e));
        return false;
    }
}

// Codes 1 to 10 are document groups and pick the word at position code - 1: code 4 with key 812
// gives "Rechnung Nr. 812". Negative codes name other kinds of record. An unlisted code gives an
// empty text.
QString TaskOperations::VerweisText(int code, int key) {
    static const char* const groups[] = {
        "Angebot",      "Auftrag",    "Lieferschein", "Rechnung",     "Gutschrift",
        "Preisanfrage", "Bestellung", "Stornierung",  "Wareneingang", "Schnell-Brief"};
    if (code >= 1 && code <= 10)
        return QString::fromUtf8(groups[code - 1]) + QStringLiteral(" Nr. ") + QString::number(key);
    if (code == -110)
        return hooks_.adresseText ? hooks_.adresseText(key)
                                  : QStringLiteral("Adresse-Nr. ") + QString::number(key);
    if (code == -106)
        return QStringLiteral("Kostenstelle ") + QString::number(key);
    return {};
}

void TaskOperations::InternerLinkAusfuehren(Table& task) {
    // Only the chosen task's link starts anything.
    const int id = shownTask(task);
    if (!id || !stillOn(task, id))
        return;
    const InternalLinkText link =
        InternerLinkText(task.fieldByName("Beschreibung").asString(), false);
    if (link.text.isEmpty())
        return;
    switch (link.kind) {
        case InternalLinkKind::Browser: {
            // Web pages, and mail addresses as written.
            bool opened = false;
            // A browser hook gets the address unchanged, mail addresses included. Only without it
            // are the two kinds told apart.
            if (hooks_.openBrowser) {
                opened = hooks_.openBrowser(link.text);
            } else if (link.text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
                // Strict parsing turns down a malformed mail address instead of repairing it, and
                // `opened` then stays false and leads to the error message.
                const QUrl mail(link.text, QUrl::StrictMode);
                opened =
                    mail.isValid() &&
                    mail.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0 &&
                    os::openUrl(mail);
            } else {
                opened = ui::browserOeffnen(link.text);
            }
            if (!opened)
                core::ShowShellExecuteError(0, {});
            return;
        }
        case InternalLinkKind::Program: {
            // Only an existing file, started or opened as it is: the text is never split into
            // arguments nor handed to a shell.
            const QFileInfo info(link.text);
            bool opened = false;
            // A missing file or a folder leaves `opened` false, so the user gets the error message
            // below.
            if (info.isFile()) {
                const QString path = info.absoluteFilePath();
                // Executable files are started without arguments; other files are opened as
                // documents.
                if (info.isExecutable())
                    opened = hooks_.startProgram ? hooks_.startProgram(path)
                                                 : os::startProgram(path, {});
                else
                    opened = hooks_.openPath ? hooks_.openPath(path) : os::openLocalPath(path);
            }
            // The suffix is passed on with its dot, so "plan.pdf" gives ".pdf". A name without a
            // suffix passes an empty string, not a lone dot.
            const QString suffix = info.suffix();
            core::ShowShellExecuteError(core::shellOpenResultCode(link.text, opened),
                                        suffix.isEmpty() ? QString() : u'.' + suffix);
            return;
        }
        case InternalLinkKind::Print:
            ui::showInformation(QStringLiteral("Drucken derzeit noch nicht möglich."));
            return;
        case InternalLinkKind::None:
            return;
    }
}

// Replaces the remembered record as a whole, or forgets it when there is no context.
void TaskOperations::MerkenFuerVerknuepfung(int kind) {
    std::optional<RememberedLink> context =
        hooks_.datensatzKontext
            ? hooks_.datensatzKontext(kind, QStringLiteral("Merken für Verknüpfung"))
            : std::nullopt;
    if (!context) {
        // Resetting this one field is enough to forget the record, as AufgabeVerknuepfen does
        // nothing while linkTable is 0 or below.
        merker_.linkTable = -1;
        return;
    }
    // The kind asked for always becomes the link table, whatever the hook filled in.
    context->linkTable = kind;
    merker_ = *context;
}

// Copies the six link values of the remembered record into the task. An existing link is replaced
// only after a question; depending on the answer, the old link or the task's reference is dropped,
// kept or moved. All answers are collected before the edit begins, so cancelling at any of them
// leaves the record untouched.
void TaskOperations::AufgabeVerknuepfen(Table& task) {
    const int id = shownTask(task);
    if (!id || merker_.linkTable <= 0 || !stillOn(task, id))
        return;
    const int art = task.fieldByName("Art").asInteger();
    const QString kind = shell::tasks::TaskKindName(art);
    if (art == shell::tasks::Gruppe) {
        ui::showError(QStringLiteral("Gruppen können nicht verknüpft werden!"));
        return;
    }
    const auto num = [&task](const char* f) { return task.fieldByName(f).asInteger(); };
    const RememberedLink& m = merker_;
    // All six values must agree before the task counts as linked already; one differing field
    // makes it a new link.
    if (num("MandantID") == m.mandantId && num("LinkTable") == m.linkTable &&
        num("LinkID") == m.linkId && task.fieldByName("LinkIDa").asString() == m.linkIDa &&
        num("LinkGruppeID") == m.linkGruppeId && num("LinkBarcode") == m.linkBarcode) {
        ui::showInformation(kind + QStringLiteral(" ist bereits verknüpft mit\n") + m.kontextText +
                            u'!');
        return;
    }
    bool removeReference = false;
    bool move = false;
    const int linked = num("LinkTable");
    if (!task.fieldByName("LinkTable").isNull()) {
        // Moving the old link into the reference is offered only when the new target is a process
        // (100) and the old one an address (10) or a document (30, 31).
        const bool toProcess = m.linkTable == 100 && (linked == 10 || linked == 30 || linked == 31);
        // A missing choiceFree hook counts as free. When the choice dialog cannot be used, the
        // plain yes/no question below takes its place.
        if (toProcess && hooks_.choose && (!hooks_.choiceFree || hooks_.choiceFree())) {
            const bool address = linked == 10;
            const std::optional<int> choice = hooks_.choose(
                {kind + QStringLiteral(" bereits mit ") +
                     (address ? QStringLiteral("Adresse") : QStringLiteral("Beleg")) +
                     QStringLiteral(" verknüpft!"),
                 {QStringLiteral("&Überschreiben"), QStringLiteral("&Verlegen"),
                  QStringLiteral("&Abbrechen")},
                 {QStringLiteral("Überschreibt die Verknüpfung mit der zum Vorgang."),
                  QStringLiteral("Verlegt die Verknüpfung mit ") +
                      (address ? QStringLiteral("der Adresse") : QStringLiteral("dem Beleg")) +
                      QStringLiteral(" in den Verweis und verknüpft mit dem Vorgang."),
                  QStringLiteral("Funktion abbrechen. Ich habe es mir anders überlegt.")},
                 15});
            // Closing the dialog gives nullopt, which differs from both 0 and 1 and therefore
            // cancels just as the third button does.
            if (choice != 0 && choice != 1)
                return;
            move = choice == 1;
        } else {
            if (!ui::askYesNo(QStringLiteral("Verknüpfung von ") + kind +
                              QStringLiteral(" überschreiben?")))
                return;
            const db::Field& code = task.fieldByName("BelegGruppeID");
            // When the new target is a document or a process, this question is skipped and an
            // existing reference stays as it is.
            if (!code.isNull() && m.linkTable != 30 && m.linkTable != 100) {
                const ui::DialogResult r =
                    ui::askYesNoCancel((art == shell::tasks::Ereignis ? QStringLiteral("Das ")
                                                                      : QStringLiteral("Die ")) +
                                       kind + QStringLiteral(" verweist auf eine") +
                                       (code.asInteger() == -110 ? QStringLiteral(" Adresse")
                                                                 : QStringLiteral("n Beleg")) +
                                       QStringLiteral("!\nSoll dieser Verweis entfernt werden?"));
                if (r == ui::DialogResult::Cancel)
                    return;
                removeReference = r == ui::DialogResult::Yes;
            }
        }
    }
    if (!stillOn(task, id))
        return;
    task.edit();
    try {
        if (removeReference) {
            task.fieldByName("BelegGruppeID").clear();
            task.fieldByName("BelegID").clear();
        }
        if (move) {
            // The old link stays as the reference.
            task.fieldByName("BelegGruppeID").setValue(linked == 10 ? -110 : -130);
            // Must run before LinkID is overwritten below, since it reads the old link from the
            // record itself. A task on address 52 moved to process 8 ends with BelegGruppeID -110,
            // BelegID 52, LinkTable 100 and LinkID 8.
            task.fieldByName("BelegID").setValue(num("LinkID"));
        }
        task.fieldByName("MandantID").setValue(m.mandantId);
        task.fieldByName("LinkTable").setValue(m.linkTable);
        task.fieldByName("LinkID").setValue(m.linkId);
        task.fieldByName("LinkIDa").setValue(m.linkIDa);
        task.fieldByName("LinkGruppeID").setValue(m.linkGruppeId);
        task.fieldByName("LinkBarcode").setValue(m.linkBarcode);
        task.post();
    } catch (...) {
        cancelEdit(task);
        throw;
    }
}

// Searches with a cursor of its own on the same table, so the index, range and row of the task
// view stay as they are.
int TaskOperations::findFollowUp(int offerId) {
    Table& tasks = *dm_.TAufgaben;
    Table t(tasks.database());
    t.setFolder(tasks.folder());
    t.setTableName(tasks.tableName());
    t.open();
    t.setIndexName(QStringLiteral("LinkIdx"));
    // Start and end of the range are the same key, so only exact matches are listed. The values
    // must equal those AngebotNachfassen writes into a new task, and the last one restricts the
    // search to active tasks: a completed follow-up is not found.
    const QVariantList key{dm_.Mandant.ID, kBelegLink, offerId, QStringLiteral("X"), 1, -1, 2};
    t.setRange(key, key);
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName("Art").asInteger() == shell::tasks::Nachfassen)
            return t.fieldByName("ID").asInteger();
    return 0;
}

// The offer's active follow-up is looked up once and the mode decides what happens to it. A client
// without a number of days in AngebotTerminTage makes no follow-ups, and then deleting and
// completing are skipped too.
void TaskOperations::AngebotNachfassen(bool ask, int mode, const OfferRef& offer) {
    if (!dm_.TMandanten || !core::SetLastMandant(dm_, true))
        return;
    const db::Field& tage = dm_.TMandanten->fieldByName("AngebotTerminTage");
    if (tage.isNull() || offer.gruppeId != kAngebot || offer.id <= 0)
        return;
    Table& t = *dm_.TAufgaben;
    const int found = findFollowUp(offer.id);
    if (mode == 1) {
        // Asked before the record is touched, so no row is left in edit state when the editor
        // cannot be shown.
        if (!hooks_.createEditor || !hooks_.createEditor())
            return;
        if (found) {
            if (ask)
                ui::showInformation(QStringLiteral(
                    "Für dieses Angebot existiert bereits eine Aufgabe zum Nachfassen!"));
            if (!positionTask(found))
                return;
            t.edit();
        } else {
            // Appending runs the new-record rule, which fills in defaults such as Art and
            // BenutzerID. The values set below replace them and must come afterwards.
            t.append();
            const auto set = [&t](const char* name, const QVariant& v) {
                t.fieldByName(name).setValue(v);
            };
            set("Art", int(shell::tasks::Nachfassen));
            set("Datum", core::Clock::today().addDays(tage.asInteger()));
            set("MandantID", dm_.Mandant.ID);
            set("LinkTable", kBelegLink);
            set("LinkID", offer.id);
            set("LinkIDa", QStringLiteral("X"));
            set("LinkGruppeID", kAngebot);
            set("LinkBarcode", -1);
            // Stays null unless one of the cases below finds an employee. It is written all the
            // same, so that the current user set by the new-record rule does not remain by
            // accident.
            QVariant benutzer;
            const int user = core::toolsGlobals().CurrentUserID;
            switch (dm_.TMandanten->fieldByName("AngebotTerminBenutzer").asInteger()) {
                case 1:
                    benutzer = user;
                    break;
                case 2:
                    if (dm_.TBenutzerLink) {
                        const QVariantList v =
                            dm_.TBenutzerLink->lookup(QStringLiteral("ID"), {user},
                                                      QStringLiteral("VorgabeTerminBenutzerID"));
                        // The lookup may find no row, or a row without a default employee; in both
                        // cases the task starts without one.
                        if (!v.isEmpty() && !v.first().isNull())
                            benutzer = v.first();
                    }
                    break;
                case 3:
                    if (offer.mitarbeiter2Id > 0)
                        benutzer = offer.mitarbeiter2Id;
                    break;
                default:
                    break;
            }
            set("BenutzerID", benutzer);
            if (offer.adresseId > 0) {
                set("BelegGruppeID", -110);
                set("BelegID", offer.adresseId);
            }
        }
        if (hooks_.showEditor)
            hooks_.showEditor();
        // What the editor did not save is dropped here, so a cancelled editor leaves no
        // half-filled new task behind.
        cancelEdit(t);
    } else if (mode == 2) {
        if (found && positionTask(found))
            t.deleteRecord();
    } else if (mode == 3) {
        // AufgabeErledigen works on the row the task view shows, so the follow-up must be located
        // first. It runs without questions, though a running watch still leads to the stop-watch
        // dialog.
        if (found && positionTask(found))
            AufgabeErledigen(false);
    }
    if (!t.indexName().isEmpty())
        t.setIndexName({});
}

}  // namespace vx::calendar::tasks
