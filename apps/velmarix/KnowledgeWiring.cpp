#include "apps/velmarix/KnowledgeWiring.h"

#include "calendar/archive/FileArchive.h"
#include "calendar/forms/IndexSucheLauf.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "calendar/knowledge/TDatenModulKnowledgeBase.h"
#include "calendar/knowledge/forms/TFormKnowledgeBase.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "shell/tasks/TaskServices.h"

namespace vx::app {

namespace {

using calendar::knowledge::TDatenModulKnowledgeBase;

struct KnowledgeWiring;
KnowledgeWiring* installedKnowledge = nullptr;

struct KnowledgeWiring {
    explicit KnowledgeWiring(TDatenModul& dm) : modules(dm) {
        installedKnowledge = this;
        calendar::knowledge::registerKnowledgeBaseJob(batch::ActionRegistry::instance(),
                                                      [this] { return module(); });
    }
    ~KnowledgeWiring() {
        calendar::knowledge::removeKnowledgeBaseJob(batch::ActionRegistry::instance());
        installedKnowledge = nullptr;
    }
    KnowledgeWiring(const KnowledgeWiring&) = delete;
    KnowledgeWiring& operator=(const KnowledgeWiring&) = delete;

    TDatenModulKnowledgeBase* module() {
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
        dienste.indexSuche = [](db::Table& index, QString& suchtext) {
            if (!calendar::runIndexSearch(index, QStringLiteral("Knowledge-Base Index-Suche"),
                                          TDlgIndexSuche::KnowledgeBase, QStringLiteral("Quelle"),
                                          suchtext))
                return 0;
            return DlgIndexSuche().IndexResultID;
        };
        struct Free {
            core::OptionalModules& modules;
            ~Free() { calendar::knowledge::FreeDMKnowledgeBase(modules); }
        } free{modules};
        eintrag = calendar::knowledge::ShowKnowledgeBase(*m, dienste, eintrag, nullptr);
    }

    // The rebuild through the runner, the module freed after it; the entries indexed, or -1.
    int rebuild() {
        batch::BatchRunner& r = batch::runner();
        int count = -1;
        if (r.SetAktion(qint16(calendar::knowledge::kAktionSchlagwortIndex))) {
            r.SetHeadline(QStringLiteral("KnowledgeBase-Suchindex erstellen"));
            r.Execute();
            if (r.state().JobOk)
                count = r.state().Counter0;
        }
        calendar::knowledge::FreeDMKnowledgeBase(modules);
        return count;
    }

    core::OptionalModules modules;
    int eintrag = 0;  // the entry the window shows first
};

}  // namespace

std::shared_ptr<void> installKnowledgeWiring(TDatenModul& dm) {
    return std::make_shared<KnowledgeWiring>(dm);
}

void registerKnowledgeParts(ui::Catalogue& c) {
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
