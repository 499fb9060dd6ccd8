#include "documents/forms/DocumentListRegistration.h"

#include "documents/BelegTexte.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/forms/ListSelection.h"

#include <QPointer>
#include <QToolButton>

namespace vx::documents {

namespace {

// After the lists of the shell, before the data module goes.
constexpr int kShutdownBelege = 41;

QPointer<TFormBelege>& holder() {
    static QPointer<TFormBelege> form;
    return form;
}

// The taken document as its code: group letter or digit and number ("4123", "A12").
std::optional<QString> belegWaehlen(const ui::PickRequest& r) {
    TFormBelege* form = formBelege();
    if (!form)
        return std::nullopt;
    shell::runPermanentListSelection({form, form->ToolButtonTake}, r.control, r.takeMode,
                                     QStringLiteral("-"), QStringLiteral("-"));
    const TFormBelege::Auswahl& a = TFormBelege::Gewaehlt;
    if (a.GruppeID < 1 || a.GruppeID > 10 || a.ID <= 0)
        return std::nullopt;
    const QString gruppe = a.GruppeID == 10 ? QStringLiteral("A") : QString::number(a.GruppeID);
    return gruppe + QString::number(a.ID);
}

int showModule() {
    TFormBelege* form = formBelege();
    if (!form)
        return 0;
    ui::runModal(*form);
    return form->nextModule();
}

}  // namespace

TFormBelege* formBelege() {
    return holder().data();
}

void registerDocumentList(ui::Catalogue& c, TFormBelege::ArchivStand archivStand) {
    c.addWindow(ui::plainWindow<TFormBelege>(30));
    c.addPicker(QStringLiteral("BelegWaehlen"), belegWaehlen);
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    registry.addFactory(QStringLiteral("TFormBelege"), [archivStand] {
        if (!holder()) {
            holder() = new TFormBelege();
            holder()->setArchivStand(archivStand);
        }
    });
    registry.addModuleWindow(shell::Modul::Belege, showModule);
    registry.addShutdownStep(kShutdownBelege, [] { delete holder().data(); });
}

}  // namespace vx::documents
