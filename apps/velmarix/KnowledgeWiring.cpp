/*
 * Connects the knowledge-base window, the rebuild of its index and its record links to the rest of
 * the program. One KnowledgeWiring object puts its address into a file-wide pointer while it
 * lives, and the callbacks set at registration reach it through that pointer. Its show() makes the
 * module, runs the window and frees the module again, while rebuild() does the same around a job
 * of the batch runner. The window's table is kept in a second file-wide pointer, from which the
 * record links and the print forms read it.
 */
#include "apps/velmarix/KnowledgeWiring.h"

#include "calendar/archive/FileArchive.h"
#include "calendar/forms/IndexSucheLauf.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "calendar/knowledge/TDatenModulKnowledgeBase.h"
#include "calendar/knowledge/forms/TFormKnowledgeBase.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/UserSettings.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "shell/Session.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "shell/tasks/TaskServices.h"

#include <QApplication>

namespace vx::app {

namespace {

using calendar::knowledge::TDatenModulKnowledgeBase;

struct KnowledgeWiring;
// Set by the constructor and cleared by the destructor. The callbacks that use it are registered
// once and can run while no wiring exists, so they test it for null.
KnowledgeWiring* installedKnowledge = nullptr;
// The print dialogs of the program, given at registration.
addresses::AddressPrinting knowledgePrinting;
// The entries while the window shows.
db::Table* shownKnowledge = nullptr;

// The logged-in employee's options, which remember the entry shown last.
core::UserOptionen* employeeOptions() {
    // Searches the top-level widgets for a main window with a session. Without one the result is
    // null, and show() must then do without remembered options.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TVelmarixMainForm*>(w); main && main->session())
            return &main->session()->optionen();
    return nullptr;
}

struct KnowledgeWiring {
    explicit KnowledgeWiring(TDatenModul& dm) : modules(dm) {
        installedKnowledge = this;
        // The entry the window shows is the record of kind 74 for the archive and links.
        if (calendar::RecordLinks* links = calendar::recordLinks())
            links->setThemeSource(74, [] { return shownKnowledge; });
        // The job gets its module through module(), so it lies in the same holder that rebuild()
        // empties afterwards. The callback keeps this, which is why the destructor has to remove
        // the job.
        calendar::knowledge::registerKnowledgeBaseJob(batch::ActionRegistry::instance(),
                                                      [this] { return module(); });
    }
    ~KnowledgeWiring() {
        calendar::knowledge::removeKnowledgeBaseJob(batch::ActionRegistry::instance());
        if (calendar::RecordLinks* links = calendar::recordLinks())
            links->setThemeSource(74, nullptr);
        installedKnowledge = nullptr;
    }
    // The job's callback and installedKnowledge hold this object's address, so a copy would leave
    // them pointing at the first one.
    KnowledgeWiring(const KnowledgeWiring&) = delete;
    KnowledgeWiring& operator=(const KnowledgeWiring&) = delete;

    TDatenModulKnowledgeBase* module() {
        // Null means there is no module, and show() then opens nothing. The hook is set on each
        // call, so a module made anew after a free has it as well.
        TDatenModulKnowledgeBase* m = calendar::knowledge::CheckDMKnowledgeBase(modules);
        if (m)
            m->hooks().hasFiles = [](int entry) { return calendar::archiveCheckLinks(74, entry); };
        return m;
    }

    // The window on the entry shown last (or the one asked for), the module freed after it.
    void show() {
        TDatenModulKnowledgeBase* m = module();
        if (!m)
            return;
        calendar::knowledge::KnowledgeBaseDienste dienste;
        // Gives the ID of the entry found, or 0 when the index search returns false.
        dienste.indexSuche = [](db::Table& index, QString& suchtext) {
            if (!calendar::runIndexSearch(index, QStringLiteral("Knowledge-Base Index-Suche"),
                                          TDlgIndexSuche::KnowledgeBase, QStringLiteral("Quelle"),
                                          suchtext))
                return 0;
            return DlgIndexSuche().IndexResultID;
        };
        dienste.drucken = knowledgePrinting;
        dienste.druckTabelle = [](db::Table* entries) { shownKnowledge = entries; };
        // Its destructor frees the module when show() is left, also when the window throws.
        // Nothing after that may use m.
        struct Free {
            core::OptionalModules& modules;
            ~Free() { calendar::knowledge::FreeDMKnowledgeBase(modules); }
        } free{modules};
        // With eintrag 12 the window starts on 12; with eintrag 0 and 7 in the options it starts
        // on 7; with neither it starts on 0.
        core::UserOptionen* o = employeeOptions();
        // An entry asked for wins over the one the employee saw last.
        const int start = eintrag > 0 ? eintrag : (o ? o->KnowledgeBaseArtikel : 0);
        eintrag = calendar::knowledge::ShowKnowledgeBase(*m, dienste, start, nullptr);
        // The options are marked as changed only when the entry differs from the stored one. A
        // result of 0 or less is stored as -1.
        if (o && o->KnowledgeBaseArtikel != eintrag) {
            o->KnowledgeBaseArtikel = eintrag > 0 ? eintrag : -1;
            o->Geaendert = true;
        }
        // With options the entry is remembered there, so the request is cleared and the next
        // opening follows the options again. Without them eintrag itself keeps the last entry.
        if (o)
            eintrag = 0;
    }

    // The rebuild through the runner, the module freed after it; the entries indexed, or -1.
    int rebuild() {
        batch::BatchRunner& r = batch::runner();
        // Stays -1 when the runner refuses the action or the job does not end well. A count of 0
        // is a proper result and is told apart from that.
        int count = -1;
        if (r.SetAktion(qint16(calendar::knowledge::kAktionSchlagwortIndex))) {
            r.SetHeadline(QStringLiteral("KnowledgeBase-Suchindex erstellen"));
            r.Execute();
            if (r.state().JobOk)
                count = r.state().Counter0;
        }
        // Also reached when the job failed, because module() may have made the module by then.
        calendar::knowledge::FreeDMKnowledgeBase(modules);
        return count;
    }

    core::OptionalModules modules;
    int eintrag = 0;  // the entry the window shows first
};

}  // namespace

// The caller holds the wiring as an opaque pointer. When the last copy goes, the destructor
// withdraws the job, the theme source and the installed pointer.
std::shared_ptr<void> installKnowledgeWiring(TDatenModul& dm) {
    return std::make_shared<KnowledgeWiring>(dm);
}

db::Table* knowledgeTable(const QString& component) {
    return shownKnowledge && component.compare(u"TKnowledgeBase", Qt::CaseInsensitive) == 0
               ? shownKnowledge
               : nullptr;
}

void registerKnowledgeParts(ui::Catalogue& c, addresses::AddressPrinting drucken) {
    knowledgePrinting = std::move(drucken);
    // "System" -> "Knowledge-Base" (Ctrl+K), with the knowledge base's own search codes.
    c.addCommand(QStringLiteral("MenuKnowledgeBase"), [](QWidget*) {
        if (TDatenModul* dm = DatenModul())
            shell::OpenKnowledgeBaseForm(*dm);
    });
    shell::keyPorts().showKnowledgeBase = [] {
        if (KnowledgeWiring* w = installedKnowledge)
            w->show();
    };
    // A task's link to an entry opens the window on it.
    shell::tasks::taskServices().openKnowledgeBase = [](int entry) {
        TDatenModul* dm = DatenModul();
        if (!dm || !installedKnowledge)
            return;
        // Must be set before the window opens, because show() reads it as the starting entry and
        // prefers it to the remembered one.
        installedKnowledge->eintrag = entry;
        shell::OpenKnowledgeBaseForm(*dm);
    };
    c.addCommand(QStringLiteral("MenuKnowledgeBaseIndex"), [](QWidget*) {
        KnowledgeWiring* w = installedKnowledge;
        if (!w)
            return;
        ui::MessageRequest ask;
        ask.kind = ui::MessageKind::Confirmation;
        ask.text = QStringLiteral(
            "Diese Funktion aktualisiert den KnowledgeBase-Schlagwortindex und\nsollte nur "
            "durchgeführt werden, wenn der Index fehlerhaft ist.\nDazu müssen alle anderen "
            "Benutzer die KnowledgeBase verlassen!\nJetzt ausführen?");
        ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(ask) != ui::DialogResult::Yes)
            return;
        const int count = w->rebuild();
        if (count >= 0)
            ui::showInformation(QStringLiteral("%1 KnowledgeBase-Einträge indexiert.").arg(count));
    });
}

}  // namespace vx::app
