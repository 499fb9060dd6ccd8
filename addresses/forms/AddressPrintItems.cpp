/*
 * Wires the address list's print and export actions to the functions in AddressPrinting, enabling
 * an action only when its function is set. The print button has two roles, switched by sammeln_:
 * normally it opens the pop-up, during a label collection it ends the collection.
 * DruckEtikettenClick() starts that state through beginLabelCollection(), collectLabel() feeds it,
 * and ButtonListeClick() or the destructor closes it by calling sammlungBeenden.
 */
#include "addresses/forms/AddressPrintItems.h"

#include "addresses/forms/TFormAdressen.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPalette>
#include <QToolButton>

namespace vx::addresses {

namespace {

// The print forms' number of the address table.
constexpr int kAdressen = 10;

}  // namespace

AddressPrintItems::AddressPrintItems(TFormAdressen& form, AddressPrinting printing)
    : QObject(&form), form_(form), printing_(std::move(printing)) {
    setObjectName(QStringLiteral("AddressPrintItems"));
    PopupMenuPrint = new QMenu(&form);
    PopupMenuPrint->setObjectName(QStringLiteral("PopupMenuPrint"));
    // Each row drives two actions, one from the window's menu and one from the pop-up, with the
    // same handler and enabled state. With only etiketten set, DruckEtiketten and Etiketten2 are
    // enabled, the other two pairs are grey and the print button stays usable.
    const struct {
        const char* menuItem;
        const char* popupItem;
        const char* caption;
        bool present;
        void (AddressPrintItems::*click)();
    } items[] = {
        {"DruckListe", "Liste2", "Liste", bool(printing_.liste),
         &AddressPrintItems::DruckListeClick},
        {"DruckEtiketten", "Etiketten2", "Etiketten", bool(printing_.etiketten),
         &AddressPrintItems::DruckEtikettenClick},
        {"DruckFormular", "ChrystalReport1", "Formular", bool(printing_.formular),
         &AddressPrintItems::DruckFormularClick},
    };
    bool any = false;
    for (const auto& i : items) {
        QAction* popup = PopupMenuPrint->addAction(QString::fromLatin1(i.caption));
        popup->setObjectName(QString::fromLatin1(i.popupItem));
        for (QAction* a : {form.item(QString::fromLatin1(i.menuItem)), popup}) {
            a->setEnabled(i.present);
            ui::connectGuarded(a, &QAction::triggered, this,
                               [this, click = i.click] { (this->*click)(); });
        }
        any = any || i.present;
    }
    // Export has no pop-up entry and doesn't count towards enabling the print button.
    QAction* exportieren = form.item(QStringLiteral("Adressenexportieren1"));
    exportieren->setEnabled(bool(printing_.exportieren));
    ui::connectGuarded(exportieren, &QAction::triggered, this,
                       [this] { Adressenexportieren1Click(); });
    QAction* button = form.ButtonListe->defaultAction();
    button->setEnabled(any);
    ui::connectGuarded(button, &QAction::triggered, this, [this] { ButtonListeClick(); });
}

// As a child, this object may be deleted by the window's base class destructor, when the members
// of TFormAdressen are already gone; hence only its own members are used here, not form_.
AddressPrintItems::~AddressPrintItems() {
    // A collection still running ends with the window, without printing.
    if (sammeln_ && printing_.sammlungBeenden)
        printing_.sammlungBeenden(false);
}

void AddressPrintItems::ButtonListeClick() {
    if (!sammeln_) {
        PopupMenuPrint->popup(QCursor::pos());
        return;
    }
    // The state is cleared before the question is asked, so collectLabel() adds nothing more while
    // the dialog is open.
    sammeln_ = false;
    // A default palette drops the collection colour and lets the grid inherit its colours again.
    form_.DBGridAdressen->setPalette(QPalette());
    QAction* button = form_.ButtonListe->defaultAction();
    button->setChecked(false);
    button->setCheckable(false);
    const bool drucken = ui::askYesNo(QStringLiteral("Etiketten drucken?"));
    if (printing_.sammlungBeenden)
        printing_.sammlungBeenden(drucken);
}

void AddressPrintItems::beginLabelCollection() {
    sammeln_ = true;
    QPalette aqua = form_.DBGridAdressen->palette();
    aqua.setColor(QPalette::Base, QColor(0, 255, 255));
    form_.DBGridAdressen->setPalette(aqua);
    QAction* button = form_.ButtonListe->defaultAction();
    // Checkable has to come first, since an action counts as checked only while it is checkable.
    button->setCheckable(true);
    button->setChecked(true);
}

void AddressPrintItems::DruckListeClick() {
    if (printing_.liste)
        printing_.liste(QStringLiteral("LiAdressen"), kAdressen);
}

void AddressPrintItems::DruckEtikettenClick() {
    // A second call ends the collection that runs.
    if (sammeln_) {
        ButtonListeClick();
        return;
    }
    if (printing_.etiketten)
        printing_.etiketten(QStringLiteral("EtAdressen"), kAdressen);
    // Asked after the label function has returned: only then is it known whether single labels are
    // to be collected, and without sammelt no collection starts.
    if (printing_.sammelt && printing_.sammelt())
        beginLabelCollection();
}

void AddressPrintItems::collectLabel() {
    if (sammeln_ && printing_.etikettSammeln)
        printing_.etikettSammeln();
}

void AddressPrintItems::DruckFormularClick() {
    if (printing_.formular)
        printing_.formular(QStringLiteral("Adresse"), kAdressen);
}

void AddressPrintItems::Adressenexportieren1Click() {
    if (printing_.exportieren)
        printing_.exportieren(QStringLiteral("ExAdressen"), kAdressen);
}

AddressPrintItems* attachPrintItems(TFormAdressen& form, AddressPrinting printing) {
    // The window itself holds the one instance as a direct child; when it is found, the newly
    // passed printing is dropped and the first one stays in force.
    if (auto* items = form.findChild<AddressPrintItems*>(QString(), Qt::FindDirectChildrenOnly))
        return items;
    return new AddressPrintItems(form, std::move(printing));
}

}  // namespace vx::addresses
