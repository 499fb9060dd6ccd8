/*
 * Registers three windows: the task list with a linking choice over it, the information box, and
 * the main window with sample tasks and a birthday greeting. The factories write their sample rows
 * first and create the form afterwards, so that the form finds the data. Dialogs that open on top
 * are handled in two ways: the linking choice is announced to `pictures` and started from a timer,
 * while the greeting is caught, pictured and closed by a callback during activation. The
 * `pictures` object is captured by reference and has to outlive the entries.
 */
#include "apps/screens/TaskDesk.h"

#include "apps/screens/Antworten.h"
#include "apps/screens/ModalPictures.h"
#include "apps/screens/SampleDatabase.h"
#include "apps/velmarix/TaskWiring.h"
#include "calendar/tasks/TaskList.h"
#include "calendar/tasks/TaskOperations.h"
#include "calendar/tasks/forms/TFormAufgaben.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/SpinEditPlus.h"
#include "shell/forms/SupportAdresse.h"
#include "shell/forms/TFormStart.h"
#include "shell/forms/TVelmarixMainForm.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace vx::screens {

namespace {

// Writes tasks around today's date. The first entry, for example, gets a date two days ago, a
// deadline of 9:00 on that day, a status date of today 8:00 because it counts as read, and
// position 0. An unread task has a null status date. Every call appends the rows again.
void sampleTasks(TDatenModul& dm) {
    const QDate today = vx::core::Clock::today();
    const struct {
        int art, days, hour;
        bool read, update;
        const char* text;
    } kTasks[] = {
        {3, -2, 9, true, false, "Angebot Gartenbau Lindner nachfassen"},
        {1, 0, 8, false, true, "Lieferschein 4711 prüfen"},
        {2, 0, 14, true, false, "Messe Aufbau"},
        {0, 1, 9, true, false, "Jahresabschluss"},
        {4, 2, 10, false, false, "Angebot 1023 telefonisch nachfassen"},
        {3, 4, 11, true, false, "Rückruf Frau Berger"},
    };
    // Counts up in the order of the table above, giving the tasks positions 0 to 5.
    int position = 0;
    for (const auto& t : kTasks) {
        const QDate day = today.addDays(t.days);
        addSampleRow(
            *dm.TAufgaben,
            {{"Beschreibung", QString::fromUtf8(t.text)},
             {"Art", t.art},
             {"BenutzerID", 1},
             {"ErfasstBenutzerID", 1},
             {"MandantID", 1},
             {"StatusGruppe", 2},
             {"Position", position++},
             {"Update", t.update ? 1 : 0},
             {"StatusDatum", t.read ? QVariant(QDateTime(today, QTime(8, 0))) : QVariant()},
             {"Datum", day},
             {"DeadlineIndex", QDateTime(day, QTime(t.hour, 0))},
             // A group counts its tasks here.
             {"VorAufgabeID", t.art == 0 ? QVariant(3) : QVariant()}});
    }
}

// Employee 1 has his birthday today; past the employee rules, as a sample.
void birthdayToday(TDatenModul& dm) {
    vx::db::Table& b = *dm.TBenutzer;
    // The rule is taken off only for this one post and kept in a local variable so that it can be
    // put back.
    auto rules = std::move(b.beforePost);
    // A move alone does not promise an empty source, so the hook is cleared explicitly before the
    // post.
    b.beforePost = nullptr;
    if (b.locate(QStringLiteral("ID"), {1})) {
        b.edit();
        // Whole years back keep the day and month, which makes today the birthday.
        b.fieldByName(QStringLiteral("Geburtstag"))
            .setValue(vx::core::Clock::today().addYears(-40));
        b.post();
    }
    // Stands outside the condition, so the rules return even when no employee with ID 1 was found.
    b.beforePost = std::move(rules);
}

}  // namespace

void addTaskDesk(ui::Catalogue& c, ModalPictures& pictures) {
    // The choice when a task linked to an address is linked to a remembered process: the list
    // of tasks without employee behind it.
    c.addWindow(
        {QStringLiteral("TDlgSelect_AufgabeVerknuepfen"), 0, QStringLiteral("-"),
         QStringLiteral("-"), [&pictures](ui::WindowContext&) -> std::unique_ptr<QObject> {
             TDatenModul& dm = *DatenModul();
             calendar::tasks::TaskOperations* ops = app::installedTaskOperations();
             calendar::tasks::TaskRules* rules = app::installedTaskRules();
             // All three are needed further down; if one is absent, the factory gives no window
             // and writes no sample.
             if (!ops || !rules || !dm.TAufgaben)
                 return nullptr;
             addSampleRow(*dm.TAufgaben,
                          {{"Beschreibung", QStringLiteral("Rückruf Frau Berger")},
                           {"Art", 1},
                           {"Status", 10},
                           {"StatusGruppe", 2},
                           {"MandantID", 1},
                           {"Datum", vx::core::Clock::today()},
                           {"DeadlineIndex", QDateTime(vx::core::Clock::today(), QTime(9, 0))},
                           {"LinkTable", 10},
                           {"LinkID", 42}});
             // The sample row was written on a separate cursor, so this one is refreshed before it
             // searches for the row.
             dm.TAufgaben->refresh();
             // Leaves the table on the new task, because the linking call below receives only the
             // table and no ID.
             if (!dm.TAufgaben->locate(QStringLiteral("Beschreibung"),
                                       {QStringLiteral("Rückruf Frau Berger")}))
                 return nullptr;
             // The process has to be remembered before the timer fires, as it is what the task is
             // to be linked to.
             ops->merken({1, 100, 7, QStringLiteral("X"), -1, -1, QStringLiteral("Vorgang 7")});
             calendar::tasks::AufgabenFilter f;
             f.benutzerId = 0;
             auto form = std::make_unique<calendar::tasks::TFormAufgaben>(dm, *rules, f,
                                                                          std::function<void()>{});
             // Announced before the call that opens the dialog, so that the picture is already
             // requested when it appears.
             pictures.photographNext(QStringLiteral("TDlgSelect"),
                                     QStringLiteral("TDlgSelect_AufgabeMitAdresse"));
             // A zero timer runs only once the event loop has control again, so the factory can
             // return the form before the choice opens over it. With the form as context object,
             // the call is dropped if the form is destroyed first.
             QTimer::singleShot(0, form.get(),
                                [ops, &dm] { ops->AufgabeVerknuepfen(*dm.TAufgaben); });
             return form;
         }});
    c.addWindow({QStringLiteral("TFormStart_Info"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto info = std::make_unique<TFormStart>();
                     info->ShowAsInformation(QString::fromUtf8(vx::shell::kSupportAdresse));
                     return info;
                 }});
    c.addWindow(
        {QStringLiteral("TVelmarixMainForm_Aufgaben"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [&pictures](ui::WindowContext& context) -> std::unique_ptr<QObject> {
             TDatenModul& dm = *DatenModul();
             // Looked up when the picture is made, so the main window's entry may be registered
             // before or after this one. Its own factory is reused below to build the window.
             const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TVelmarixMainForm"));
             if (!w)
                 return nullptr;
             // Both go in before the window is created and activated, so the desk and the greeting
             // find their data.
             sampleTasks(dm);
             birthdayToday(dm);
             std::unique_ptr<QObject> object = w->create(context);
             // A view of the object that `object` owns; it turns null by itself if the window is
             // deleted. If the cast fails, returning here destroys the object.
             QPointer<TVelmarixMainForm> main = qobject_cast<TVelmarixMainForm*>(object.get());
             if (!main)
                 return nullptr;
             const QString datei =
                 pictures.file(QStringLiteral("TVelmarixMainForm_Aufgaben-Geburtstag.png"));
             // Set by the callback below, which captures it by reference; it stays false if no
             // greeting appears or its picture cannot be saved.
             bool gesichert = false;
             mitAntworten(
                 [main] {
                     // Showing and activating happen inside mitAntworten, so that a box opened by
                     // them meets the callback instead of waiting for a user.
                     main->show();
                     main->FormActivate();
                 },
                 [&](QWidget* modal) {
                     // Modal widgets that are not message boxes are left untouched by this
                     // callback.
                     auto* box = qobject_cast<QMessageBox*>(modal);
                     if (!box)
                         return;
                     // Only the greeting is pictured, together with the window beneath it. The
                     // text of another box goes to stderr, which explains a missing greeting.
                     if (box->text().startsWith(QStringLiteral("Hallo ")))
                         gesichert = gespeichert(mitMeldung(main, box), datei);
                     else
                         std::fprintf(stderr, "vx_screens: box \"%s\"\n",
                                      qUtf8Printable(box->text()));
                     // Accepted in both cases, since an open box would hold up the activation that
                     // is waiting for it.
                     box->accept();
                 },
                 pictures.settleMs());
             if (!gesichert)
                 std::printf("FAILED %s\n", qUtf8Printable(datei));
             // A week of the desk rather than only today.
             if (auto* tage = main->findChild<ui::TSpinEditPlus*>(QStringLiteral("EditAnzeige")))
                 tage->setText(QStringLiteral("7"));
             return object;
         }});
}

}  // namespace vx::screens
