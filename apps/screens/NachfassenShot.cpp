/*
 * Registers the follow-up dialog for one sample quotation. The factory writes two past contacts
 * and one task, opens the follow-up's cursors, finds the task again by its ID and lets the
 * follow-up data load the quotation before the form is built on it. A holder object owns the
 * module and the cursors and is handed to the form at the end. Unlike a fill guarded by an empty
 * check, each creation adds its rows anew.
 */
#include "apps/screens/NachfassenShot.h"

#include "apps/screens/SampleDatabase.h"
#include "apps/velmarix/TaskWiring.h"
#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/people/AngebotNachfassen.h"
#include "calendar/people/forms/TDlgAngebotNachfassen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbMemo.h"

#include <QTime>

namespace vx::screens {

namespace {

// Links the sample rows: the contacts carry it as BelegID, the task as LinkID, and the dialog is
// opened for the same number.
constexpr int kShotAngebot = 1023;

// The appointment module and the follow-up's cursors live as long as the dialog.
class NachfassenShotHolder : public QObject {
public:
    // The order matters: database names first, then the tables, then the follow-up data, which
    // works on the module.
    NachfassenShotHolder(TDatenModul& dm, calendar::tasks::TaskRules& rules) : modul(dm) {
        modul.SetDatabaseNames();
        modul.OpenTables();
        daten = std::make_unique<calendar::AngebotNachfassen>(modul, rules);
    }
    // The follow-up data is released before its module's tables are closed. Left to member
    // destruction, it would go after CloseTables, since members are destroyed once this body has
    // finished.
    ~NachfassenShotHolder() override {
        daten.reset();
        modul.CloseTables();
    }
    calendar::TDatenModulTermin modul;
    std::unique_ptr<calendar::AngebotNachfassen> daten;
};

// Adds a contact dated relative to the program's clock: days of -21 gives three weeks before
// today. The time must be written as hh:mm, otherwise QTime is invalid.
void contact(const db::Table& like, int days, const char* time, const char* notes) {
    addSampleRow(like, {{"MandantID", 1},
                        {"Datum", core::Clock::today().addDays(days)},
                        {"Zeit", QTime::fromString(QString::fromLatin1(time), u"hh:mm")},
                        {"TerminKontakt", QStringLiteral("K")},
                        {"Status", QStringLiteral("N")},
                        {"ArtIDa", QStringLiteral("NAF")},
                        {"BenutzerID", 1},
                        {"BelegGruppeID", 1},
                        {"BelegID", kShotAngebot},
                        {"Notizen", QString::fromUtf8(notes)}});
}

}  // namespace

void addNachfassenShot(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgAngebotNachfassen"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     // Checked before the holder is created, so this return has nothing to clean
                     // up.
                     calendar::tasks::TaskRules* rules = app::installedTaskRules();
                     if (!rules || !dm.TAufgaben)
                         return nullptr;
                     auto* holder = new NachfassenShotHolder(dm, *rules);
                     const db::Table& termine = *holder->modul.TTermineShow;
                     contact(termine, -21, "09:30", "Angebot telefonisch besprochen");
                     contact(termine, -7, "14:15", "Rückfrage zu den Lieferzeiten beantwortet");
                     addSampleRow(*dm.TAufgaben,
                                  {{"Beschreibung", QStringLiteral("Angebot 1023 nachfassen")},
                                   {"Art", 4},
                                   {"Status", 10},
                                   {"StatusGruppe", 2},
                                   {"BenutzerID", 1},
                                   {"MandantID", 1},
                                   {"Datum", core::Clock::today()},
                                   {"LinkTable", 30},
                                   {"LinkID", kShotAngebot},
                                   {"LinkIDa", QStringLiteral("X")},
                                   {"LinkGruppeID", 1},
                                   {"LinkBarcode", -1}});
                     calendar::AngebotNachfassen& daten = *holder->daten;
                     // The same kind that the sample contacts carry in ArtIDa. It is set before
                     // the cursors are opened, and they are opened after the sample rows have been
                     // written.
                     daten.terminArt = QStringLiteral("NAF");
                     daten.OpenTables();
                     db::Table& a = daten.TAufgabe();
                     // Takes the highest ID as the task just added, which relies on IDs being
                     // given out in ascending order. IDs 3, 7 and 5 would give 7; an empty cursor
                     // leaves 0.
                     int id = 0;
                     for (a.first(); !a.eof(); a.next())
                         id = std::max(id, a.fieldByName(QStringLiteral("ID")).asInteger());
                     // With TermineGlobal on, client 1 is passed explicitly; otherwise the client
                     // stays empty.
                     const std::optional<int> mandant =
                         core::switches().TermineGlobal ? std::optional<int>(1) : std::nullopt;
                     if (!daten.zeigen({mandant, 1, kShotAngebot}, id, true)) {
                         // The holder still has no parent here, so it is deleted by hand; that
                         // also closes the tables.
                         delete holder;
                         return nullptr;
                     }
                     // The form is built on data that the holder owns, so the holder must not be
                     // deleted before the form's controls.
                     auto form = std::make_unique<calendar::TDlgAngebotNachfassen>(daten);
                     form->setTage(14);
                     form->MemoNotizen->setPlainText(
                         QStringLiteral("Kunde entscheidet nächste Woche, bitte erneut anrufen."));
                     form->zeigen(true);
                     // The window's last child: the cursors go after the window's controls.
                     holder->setParent(form.get());
                     return form;
                 }});
}

}  // namespace vx::screens
