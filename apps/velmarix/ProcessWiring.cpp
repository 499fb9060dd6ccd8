#include "apps/velmarix/ProcessWiring.h"

#include "addresses/AddressRules.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/TaskWiring.h"
#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangJobs.h"
#include "calendar/processes/forms/ProcessWindows.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "shell/Session.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/forms/ModuleListForm.h"
#include "shell/tasks/TaskServices.h"

#include <QApplication>

namespace vx::app {

namespace {

struct ProcessWiring;
ProcessWiring* installedWiring = nullptr;

struct ProcessWiring {
    explicit ProcessWiring(TDatenModul& dm) : dm(dm), modules(dm), rules(installedTaskRules()) {
        if (rules)
            rules->hooks().processDeadline = [this](int id) {
                // Without processes there is no deadline to book.
                calendar::processes::TDatenModulVorgang* m = module();
                return m ? m->FristNachAufgabe(id) : !core::switches().System.Vorgaenge;
            };
        installedWiring = this;
        // A process a desk task leads to opens in the processes window.
        shell::tasks::taskServices().openProcess = [](int id) { openProcesses(id); };
        // Jobs 12 and 121 work on the processes of the client open while they run.
        calendar::processes::registerVorgangJobs(
            batch::ActionRegistry::instance(), [] { return installedProcesses(); },
            [] { return installedTaskRules(); });
    }
    ~ProcessWiring() {
        calendar::processes::removeVorgangJobs(batch::ActionRegistry::instance());
        installedWiring = nullptr;
        shell::tasks::taskServices().openProcess = nullptr;
        if (rules && installedTaskRules() == rules)
            rules->hooks().processDeadline = nullptr;
    }
    ProcessWiring(const ProcessWiring&) = delete;
    ProcessWiring& operator=(const ProcessWiring&) = delete;

    calendar::processes::TDatenModulVorgang* module() {
        if (!core::switches().System.Vorgaenge)
            return nullptr;
        calendar::processes::TDatenModulVorgang* m =
            calendar::processes::CheckDMVorgang(modules, rules);
        if (m && !m->hooks().adresseText)
            fillTexts(m->hooks());
        return m;
    }
    // The texts of the list's calculated fields, read apart from the cursors others move.
    void fillTexts(calendar::processes::VorgangHooks& h) {
        h.adresseText = [](int id) {
            addresses::AddressRules* a = installedRules().addresses;
            return a ? a->AdresseText(id, false)
                     : QStringLiteral("Adresse-Nr. ") + QString::number(id);
        };
        h.kennungText = [this](int art, const QString& ida) -> std::optional<QString> {
            if (!dm.TELLink)
                return std::nullopt;
            return shell::eingabeListeText(core::ownCursor(listen, *dm.TELLink), art, ida);
        };
    }

    TDatenModul& dm;
    core::OptionalModules modules;
    calendar::tasks::TaskRules* rules;
    std::unique_ptr<db::Table> listen;
    // The type shown while no employee's options are at hand.
    QString typ;
};

// The employee's options, which keep the type the processes window showed last.
core::UserOptionen* sessionOptions() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TVelmarixMainForm*>(w); main && main->session())
            return &main->session()->optionen();
    return nullptr;
}

// What a new process takes from the address or document current in `list`; false when the list
// has no current record.
bool neuerVorgangAus(const QWidget& list, TDatenModul& dm,
                     calendar::processes::TDatenModulVorgang& m) {
    const auto current = [](db::Table* t) { return t && t->isOpen() && !t->isEmpty(); };
    const auto wert = [](db::Table& t, const char* field) {
        const db::Field* f = t.findField(QString::fromLatin1(field));
        return f && !f->isNull() ? f->asInteger() : 0;
    };
    if (list.inherits("TFormAdressen")) {
        if (!current(dm.TAdressen))
            return false;
        m.NeuAdresseID = wert(*dm.TAdressen, "ID");
        // The contact person chosen in its grid goes with it.
        const auto* grid = list.findChild<const QWidget*>(QStringLiteral("DBGridAnsprechpartner"));
        if (grid && grid->hasFocus() && current(dm.TAnsprechpartner))
            m.NeuAnsprechpartnerID = wert(*dm.TAnsprechpartner, "ID");
        return true;
    }
    if (list.inherits("TFormBelege")) {
        if (!current(dm.TBelege))
            return false;
        m.NeuBelegGruppeID = wert(*dm.TBelege, "GruppeID");
        m.NeuBelegID = wert(*dm.TBelege, "ID");
        m.NeuAdresseID = wert(*dm.TBelege, "AdresseID");
        m.NeuAnsprechpartnerID = wert(*dm.TBelege, "AnsprechpartnerID");
        return true;
    }
    return false;
}

}  // namespace

bool openProcesses(int linkId, int* nextModule) {
    calendar::processes::TDatenModulVorgang* m = installedProcesses();
    if (!m)
        return false;
    core::UserOptionen* o = sessionOptions();
    QString& typ = o ? o->VorgangTyp : installedWiring->typ;
    const QString vorher = typ;
    const bool offen = calendar::processes::OpenVorgaengeForm(
        *m, typ, linkId, QApplication::activeWindow(), nextModule);
    if (linkId > 0)
        typ = vorher;  // a process shown from elsewhere leaves the employee's type as it was
    else if (o && typ != vorher)
        o->Geaendert = true;
    return offen;
}

std::shared_ptr<void> installProcessWiring(TDatenModul& dm) {
    return std::make_shared<ProcessWiring>(dm);
}

calendar::processes::TDatenModulVorgang* installedProcesses() {
    return installedWiring ? installedWiring->module() : nullptr;
}

void registerProcessParts(ui::Catalogue& c) {
    // With processes off the check would only note the day: it is left out then.
    c.addCommand(QStringLiteral("MandantGewaehlt"), [](QWidget*) {
        if (installedWiring && core::switches().System.Vorgaenge)
            calendar::processes::FristenCheckBeiMandantWahl(installedWiring->dm, batch::runner());
    });
    // "Vorgang anlegen" of the address and document lists: a process of the type chosen for
    // the current record, in the processes window the list closes for.
    c.addCommand(
        QStringLiteral("VorgangAnlegen"),
        [](QWidget* origin) {
            auto* list = qobject_cast<shell::ModuleListForm*>(origin);
            calendar::processes::TDatenModulVorgang* m = list ? installedProcesses() : nullptr;
            if (!m)
                return;
            if (!neuerVorgangAus(*list, m->dataModule(), *m))
                return;
            const std::optional<QString> typ =
                calendar::processes::ShowFormVorgangTypen(*m, list, true);
            if (!typ || typ->isEmpty()) {
                m->NeuAdresseID = m->NeuAnsprechpartnerID = 0;
                m->NeuBelegID = m->NeuBelegGruppeID = 0;
                return;
            }
            if (core::UserOptionen* o = sessionOptions(); o && o->VorgangTyp != *typ) {
                o->VorgangTyp = *typ;
                o->Geaendert = true;
            } else if (!o) {
                installedWiring->typ = *typ;
            }
            list->switchModule(6);
        },
        [] { return core::switches().System.Vorgaenge; });
    // Module 6 of the main window.
    shell::ModuleRegistry::instance().addModuleWindow(shell::Modul::Vorgaenge, [] {
        int next = 0;
        openProcesses(0, &next);
        return next;
    });
}

}  // namespace vx::app
