/*
 * Keeps one open-item editor for the whole run and shows it modally on the record the open-items
 * table stands on. The window is made on first use, held in a function-local static next to the
 * notification source, and deleted by a shutdown step. Both ways in, the list's button and the
 * jump to an item id, end in editorZeigen, which checks the table and the window before it shows
 * anything. registerOffenerPostenEditor has to run before the first use, because the editor takes
 * its notification source from that static when it is built.
 */
#include "accounting/openitems/forms/OffenerPostenRegistrierung.h"

#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "document_editor/WaehrungFormate.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QPalette>
#include <QPointer>

namespace vx::accounting::openitems {

namespace {

// Before the open-items list goes.
constexpr int kShutdownOffenerPosten = 39;

struct Editor {
    // Turns null by itself when the window is destroyed elsewhere, so formOffenerPosten() then
    // builds a new one.
    QPointer<TFormOffenerPosten> form;
    EreignisQuelle ereignisse;
};

Editor& editor() {
    static Editor e;
    return e;
}

}  // namespace

TFormOffenerPosten* formOffenerPosten() {
    Editor& e = editor();
    // Without a data module no window is made, yet one that already exists is still returned.
    if (!e.form && DatenModul())
        e.form = new TFormOffenerPosten(e.ereignisse);
    return e.form.data();
}

void registerOffenerPostenEditor(ui::Catalogue& c, EreignisQuelle ereignisse) {
    editor().ereignisse = std::move(ereignisse);
    c.addWindow({QStringLiteral("TFormOffenerPosten"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     return std::make_unique<TFormOffenerPosten>(editor().ereignisse);
                 }});
    shell::ModuleRegistry::instance().addShutdownStep(kShutdownOffenerPosten,
                                                      [] { delete editor().form.data(); });
}

namespace {

// The editor on the list's current item, next to `neben`; F5 runs the list's quick search.
void editorZeigen(QWidget* neben, QPointer<TFormOffenePosten> liste) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TOffenePosten || !dm->TOffenePosten->isOpen() || dm->TOffenePosten->isEmpty())
        return;
    Editor& e = editor();
    // Asked before formOffenerPosten() so that a refusal leaves no new window behind.
    if (!ui::mayOpenForm(e.form.data(), e.form.isNull()))
        return;
    TFormOffenerPosten* form = formOffenerPosten();
    if (!form)
        return;
    // Set again at each opening, and held weakly because the list can be gone while the editor
    // lives on.
    form->schnellsuche = [liste] {
        if (liste)
            liste->QuickSearch();
    };
    // Who may switch clients sees the client's colour on the navigator.
    const QColor farbe = core::BenutzerRechte().DarfMandantWechseln
                             ? beleg::WaehrungFormate::GetMandantFarbe(dm->Mandant.Farbe)
                             : QColor();
    QPalette p = form->DBNavigator->palette();
    // The window is reused, so without a valid client colour the plain button colour is written
    // back.
    p.setColor(QPalette::Window, farbe.isValid() ? farbe : form->palette().color(QPalette::Button));
    form->DBNavigator->setPalette(p);
    form->DBNavigator->setAutoFillBackground(true);
    ui::placeFormNear(form, neben);
    ui::runModal(*form);
}

}  // namespace

void editorAnbinden(TFormOffenePosten& liste) {
    QPointer<TFormOffenePosten> l(&liste);
    liste.anbinden(QStringLiteral("ButtonMaske"), [l] {
        if (l)
            editorZeigen(l->control(QStringLiteral("ButtonMaske")), l);
    });
}

void offenerPostenZeigen(int opId, QWidget* neben) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TOffenePosten || !dm->TOffenePosten->isOpen())
        return;
    QPointer<TFormOffenePosten> liste(formOffenePosten());
    // An item outside the list's display is looked for in the others.
    if (!dm->TOffenePosten->locate(QStringLiteral("ID"), {opId}) &&
        !(liste && liste->LocateOffenerPosten(QStringLiteral("ID"), opId, false)))
        return;
    editorZeigen(neben, liste);
}

}  // namespace vx::accounting::openitems
