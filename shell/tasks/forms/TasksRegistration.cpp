/*
 * Registers the desk and the login notices as named catalogue commands. Each command resolves its
 * origin widget to a main window with data module and session, and quietly returns if there is
 * none. The birthday commands change the session's options in place and copy a changed value to
 * the user's file. A person picked in the birthday list arrives as the main window's jump target,
 * which is followed once the list has returned.
 */
#include "shell/tasks/forms/TasksRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/tasks/BirthdayNotice.h"
#include "shell/tasks/MaintenanceNotice.h"
#include "shell/tasks/TaskServices.h"
#include "shell/tasks/forms/TaskPanel.h"

namespace vx::shell::tasks {

namespace {

// The cast yields null for a null origin or any other widget. Because data module and session are
// tested here too, callers may dereference both after a single null check.
TVelmarixMainForm* mainOf(QWidget* origin) {
    auto* main = qobject_cast<TVelmarixMainForm*>(origin);
    return main && main->dataModule() && main->session() ? main : nullptr;
}

// A value of the per-user file written back at once; without the file it lives in memory only.
void writeUserValue(const char* key, int value) {
    // Callers have already changed the session's option through a reference, so this only carries
    // the value over to the next login.
    vx::core::IniFile::update(
        vx::core::GetUserIniName(vx::core::toolsGlobals().CurrentUserID),
        {{QStringLiteral("Geburtstag"), QString::fromUtf8(key), QString::number(value)}});
}

void executeGoto(TVelmarixMainForm& main) {
    // An empty key means nobody was chosen, so the current module stays. AktivesModul is read only
    // after ModuleForGoto has run.
    if (main.gotoZiel().Key.isEmpty())
        return;
    main.ModuleForGoto();
    if (main.AktivesModul > 0)
        main.SwitchModule();
}

std::optional<int> contactAddress(TDatenModul& dm, int contact) {
    if (!dm.TAnsLink || !dm.TAnsLink->isOpen())
        return std::nullopt;
    const QVariantList found =
        dm.TAnsLink->lookup(QStringLiteral("ID"), {contact}, QStringLiteral("AdresseID"));
    // A contact without an address must stay distinct from address 0, which toInt() would make of
    // a null value.
    if (found.isEmpty() || found.first().isNull())
        return std::nullopt;
    return found.first().toInt();
}

}  // namespace

void registerTasks(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("AufgabenPanel"), [](QWidget* origin) {
        TVelmarixMainForm* main = mainOf(origin);
        if (!main || !main->dataModule()->TBenutzerAufgaben)
            return;
        // The hook is optional and runs before the new panel is constructed.
        if (taskServices().deskRebuilt)
            taskServices().deskRebuilt();
        auto* panel = new TaskPanel(*main, *main->dataModule(), main);
        main->setCentralWidget(panel);
        main->setTaskPanel(panel);
    });
    c.addCommand(QStringLiteral("CheckBenutzerGeburtstag"), [](QWidget* origin) {
        TVelmarixMainForm* main = mainOf(origin);
        if (!main)
            return;
        vx::db::Table& b = *main->dataModule()->TBenutzer;
        // A reference, so the check stores the greeted year in the session itself and a second run
        // in the same year stays silent.
        int& jahr = main->session()->optionen().GeburtstagJahr;
        if (CheckBenutzerGeburtstag(b.fieldByName(QStringLiteral("Geburtstag")).asDate(),
                                    b.fieldByName(QStringLiteral("Name")).asString(), jahr,
                                    vx::core::Clock::today()))
            writeUserValue("Jahr", jahr);
    });
    c.addCommand(QStringLiteral("MeldeGeburtstage"), [](QWidget* origin) {
        TVelmarixMainForm* main = mainOf(origin);
        // Without the calendar module's list there is nothing to announce.
        if (!main || !taskServices().birthdayList)
            return;
        TDatenModul& dm = *main->dataModule();
        vx::core::UserOptionen& o = main->session()->optionen();
        // Without an address client of its own, the client's ID serves: AdressMandantID 0 and ID 3
        // give 3, while 2 and 3 give 2.
        const int addressClient =
            dm.Mandant.AdressMandantID > 0 ? dm.Mandant.AdressMandantID : dm.Mandant.ID;
        // Kept apart from `changed`: a user who asks to be reminded has seen the list, yet the
        // stored day stays as it was.
        bool shown = false;
        const bool changed = MeldeGeburtstage(
            o.GeburtstagMelden, o.GeburtstagMeldung, vx::core::Clock::today(), [&] {
                shown = true;
                return ShowGeburtstage(
                    true, vx::core::switches().System.Geburtstag, o.GeburtstagMitarbeiter,
                    addressClient, taskServices().birthdayList,
                    [&dm](int id) { return contactAddress(dm, id); }, main->gotoZiel());
            });
        if (changed)
            writeUserValue("Meldung", o.GeburtstagMeldung);
        // A person chosen in the list, also when the list is to come again today.
        if (shown)
            executeGoto(*main);
    });
    // "&Geburtstage": every birthday, the person chosen opened.
    c.addCommand(QStringLiteral("Geburtstage1"), [](QWidget* origin) {
        TVelmarixMainForm* main = mainOf(origin);
        if (!main || !taskServices().birthdayList)
            return;
        TDatenModul& dm = *main->dataModule();
        const int addressClient =
            dm.Mandant.AdressMandantID > 0 ? dm.Mandant.AdressMandantID : dm.Mandant.ID;
        // The result is ignored because no notice day is kept for this command; the jump target
        // alone tells whether someone was chosen.
        ShowGeburtstage(
            false, vx::core::switches().System.Geburtstag,
            main->session()->optionen().GeburtstagMitarbeiter, addressClient,
            taskServices().birthdayList, [&dm](int id) { return contactAddress(dm, id); },
            main->gotoZiel());
        executeGoto(*main);
    });
    c.addCommand(QStringLiteral("MeldeWartungen"), [](QWidget* origin) {
        TVelmarixMainForm* main = mainOf(origin);
        if (!main)
            return;
        // Read through a const reference, so unlike the birthday commands nothing is written back
        // to the options here.
        const vx::core::UserOptionen& o = main->session()->optionen();
        MeldeWartungen(*main->dataModule(), o.InventarMelden, o.InventarMeldung,
                       o.InventarTageVorher, vx::core::Clock::today(),
                       vx::core::toolsGlobals().CurrentUserID);
    });
}

}  // namespace vx::shell::tasks
