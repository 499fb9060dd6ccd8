/*
 * Creates the one open-items window of the program and makes it reachable from the main window,
 * the address list and other callers. Registration only stores the factory, the module entry, the
 * command and the shutdown step; the window exists once the factory has run. Every entry point
 * fetches it through formOffenePosten() and copes with null. As the same window serves all of
 * them, each sets the kind it needs before showing it modally, and the special views restore the
 * usual state on return.
 */
#include "accounting/openitems/forms/OffenePostenRegistration.h"

#include "accounting/records/OPRegeln.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QAction>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>

namespace vx::accounting::openitems {

namespace {

// After the lists of the shell, before the data module goes.
constexpr int kShutdownOffenePosten = 42;

// The QPointer turns null by itself when the window is deleted, so later callers see no window
// instead of a dangling pointer.
QPointer<TFormOffenePosten>& holder() {
    static QPointer<TFormOffenePosten> form;
    return form;
}

// The kind the window shows next: receivables unless a caller asks for payables.
void artSetzen(TFormOffenePosten& form, bool forderungen) {
    // Without rules the kind stays unchanged.
    if (records::OPRegeln* r = form.regeln())
        r->KontoNrCaption(forderungen);
}

int showModule() {
    TFormOffenePosten* form = formOffenePosten();
    if (!form)
        return 0;
    // Set on each opening, so the module does not depend on the kind used last.
    artSetzen(*form, true);
    ui::runModal(*form);
    return form->nextModule();
}

// The address list's overview of all payables.
void verbindlichkeitenUebersicht(QWidget* origin) {
    TFormOffenePosten* form = formOffenePosten();
    // The command is refused when the calling list has the item Funktion1 but hides it. A caller
    // that is no module list, or lacks the item, is not held back by this test.
    auto* liste = qobject_cast<shell::ModuleListForm*>(origin);
    if (!form || (liste && liste->item(QStringLiteral("Funktion1")) &&
                  !liste->item(QStringLiteral("Funktion1"))->isVisible()))
        return;
    if (!ui::mayOpenForm(form, false))
        return;
    const Qt::WindowStates zustand = form->windowState();
    // The guard runs on every way out, including an exception from the modal window, and turns the
    // window back to receivables. It is created after the refusals above, so a refused call
    // changes nothing.
    const auto zurueck = qScopeGuard([form, zustand] {
        artSetzen(*form, true);
        form->setWindowState(zustand);
    });
    artSetzen(*form, false);
    form->setWindowState(Qt::WindowNoState);
    form->ToolButtonTake->setVisible(false);
    ui::runModal(*form);
}

}  // namespace

TFormOffenePosten* formOffenePosten() {
    return holder().data();
}

void offenePostenKonto(QWidget* parent, int adresseId) {
    TFormOffenePosten* form = formOffenePosten();
    if (!form || !ui::mayOpenForm(form, false))
        return;
    Q_UNUSED(parent);
    db::Table* posten = form->offenePosten();
    // Index and window state are read before anything is changed, as the guard below needs the
    // values from before this call.
    const QString index = posten ? posten->indexName() : QString();
    const Qt::WindowStates zustand = form->windowState();
    const auto zurueck = qScopeGuard([form, posten, index, zustand] {
        // The filter is cleared first, so that ApplyAdresseFilter() at the end works with 0 and
        // not with the caller's address. The range is cancelled before the index name is put back,
        // because a range belongs to the index it was set on.
        form->AdresseFilter = 0;
        if (posten) {
            posten->cancelRange();
            posten->setIndexName(index);
        }
        form->ApplyAdresseFilter();
        form->setWindowState(zustand);
    });
    artSetzen(*form, true);
    form->setWindowState(Qt::WindowNoState);
    form->ToolButtonTake->setVisible(false);
    form->AdresseFilter = adresseId;
    ui::runModal(*form);
}

bool offenePostenAnsichtSpeichern(db::Table& benutzer) {
    const TFormOffenePosten* form = formOffenePosten();
    // Returns false without a window; otherwise the window decides.
    return form && form->AnsichtSpeichern(benutzer);
}

void registerOffenePostenListe(ui::Catalogue& c, OffenePostenZugang zugang,
                               std::vector<OffenePostenErweiterung> erweiterungen) {
    c.addWindow(ui::plainWindow<TFormOffenePosten>(40));
    c.addCommand(QStringLiteral("bersichtEingangsRechnungen1"), verbindlichkeitenUebersicht);
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    registry.addFactory(QStringLiteral("TFormOffenePosten"),
                        [zugang = std::move(zugang), erweiterungen = std::move(erweiterungen)] {
                            // A repeated call keeps the existing window, so the extensions connect
                            // their controls only once. They run last, when rules and payments are
                            // already set and holder() already returns the window.
                            if (holder())
                                return;
                            holder() = new TFormOffenePosten();
                            holder()->setRegeln(zugang.regeln);
                            holder()->setZahlungen(zugang.zahlungen);
                            for (const OffenePostenErweiterung& erweitern : erweiterungen)
                                erweitern(*holder());
                        });
    registry.addModuleWindow(shell::Modul::OffenePosten, showModule);
    // The window is created without a parent, so nothing else in Qt's ownership deletes it. If it
    // was never created, delete on null does nothing.
    registry.addShutdownStep(kShutdownOffenePosten, [] { delete holder().data(); });
}

}  // namespace vx::accounting::openitems
