/*
 * Publishes the single address list to the catalogue, the module registry and the shutdown, and
 * runs it modally in three ways: as a picker, as the main window's module and from the global key.
 * Only the registered factory creates the list; formAdressen() merely hands it out, so the three
 * ways give up quietly until the factory has run. The answer of a pick travels through the static
 * TFormAdressen::TakeResult.
 */
#include "addresses/forms/AddressListRegistration.h"

#include "addresses/AddressSearch.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/forms/ListSelection.h"

#include <QPointer>
#include <QToolButton>

namespace vx::addresses {

namespace {

// After the lists of the shell, before the data module goes.
constexpr int kShutdownAdressen = 40;

QPointer<TFormAdressen>& holder() {
    static QPointer<TFormAdressen> form;
    return form;
}

std::vector<std::function<void(TFormAdressen&)>>& extensions() {
    static std::vector<std::function<void(TFormAdressen&)>> list;
    return list;
}

std::optional<QString> adresseWaehlen(const ui::PickRequest& r) {
    TFormAdressen* form = formAdressen();
    TDatenModul* dm = DatenModul();
    if (!form || !dm)
        return std::nullopt;
    // A TakeResult above 0 on entry serves as the starting address and is handed to
    // positionAddress before the list shows; with 0 or less the table stays where it is.
    if (TFormAdressen::TakeResult > 0 && dm->TAdressen && dm->TAdressenLink)
        positionAddress(*dm->TAdressen, *dm->TAdressenLink, TFormAdressen::TakeResult);
    form->runSelection(r.control, r.takeMode, QStringLiteral(" - Adresse auswählen"),
                       QStringLiteral(" - Adressen"));
    // Zero or a negative value means nothing was taken; a taken 42 goes back as the text "42".
    if (TFormAdressen::TakeResult <= 0)
        return std::nullopt;
    return QString::number(TFormAdressen::TakeResult);
}

int showModule() {
    TFormAdressen* form = formAdressen();
    if (!form)
        return 0;
    // The scope object must outlive the modal run, so it is a named local and ends only when the
    // function returns.
    const core::ActiveListScope shown(10);
    ui::runModal(*form);
    return form->nextModule();
}

}  // namespace

void addAddressListExtension(std::function<void(TFormAdressen&)> extension) {
    extensions().push_back(std::move(extension));
}

TFormAdressen* formAdressen() {
    return holder().data();
}

void adressenGlobal(QWidget* control) {
    TFormAdressen* form = formAdressen();
    if (!form)
        return;
    const core::ActiveListScope shown(10);
    form->runGlobal(control);
}

void registerAddressList(ui::Catalogue& c, TFormAdressen::IndexSuche indexSuche,
                         TFormAdressen::TelefonSuche telefonSuche,
                         TFormAdressen::BankAktivierung bankAktivierung) {
    c.addWindow(ui::plainWindow<TFormAdressen>());
    c.addPicker(QStringLiteral("AdresseWaehlen"), adresseWaehlen);
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    // The three functions are captured by copy, because the factory runs after this registration
    // has returned.
    registry.addFactory(QStringLiteral("TFormAdressen"),
                        [indexSuche, telefonSuche, bankAktivierung] {
                            // A repeated start keeps the existing list, so extensions don't add
                            // their pages and items twice.
                            if (holder())
                                return;
                            holder() = new TFormAdressen();
                            holder()->setIndexSuche(indexSuche);
                            holder()->setTelefonSuche(telefonSuche);
                            holder()->setBankAktivierung(bankAktivierung);
                            // Extensions come last and find the searches and the bank activation
                            // already set; one registered after this loop doesn't reach the
                            // current list.
                            for (const auto& extend : extensions())
                                extend(*holder());
                        });
    registry.addModuleWindow(shell::Modul::Adressen, showModule);
    registry.addShutdownStep(kShutdownAdressen, [] { delete holder().data(); });
}

}  // namespace vx::addresses
