/*
 * Builds the inventory window's print and export menus and passes their actions on to the
 * callbacks in drucken_. A callback that is not set disables its menu entry, and the methods test
 * it again because they can be called directly. sammeln_ records that labels are being collected:
 * Etiketten starts this state, etikettSammeln feeds it, and the print button, the label dialog or
 * the end of the window ends it.
 */
#include "stock/forms/InventarDruckItems.h"

#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunJob.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "stock/inventory/InventarTexte.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QToolButton>

namespace vx::stock {

InventarDruckItems::InventarDruckItems(QWidget& form, QMenuBar& menu, QToolButton& knopf,
                                       ui::DbGrid& liste, addresses::AddressPrinting drucken)
    : QObject(&form), knopf_(knopf), liste_(liste), drucken_(std::move(drucken)) {
    setObjectName(QStringLiteral("InventarDruckItems"));
    PopupMenuDruck = new QMenu(&form);
    PopupMenuDruck->setObjectName(QStringLiteral("PopupMenuDruck"));
    QMenu* druck = menu.addMenu(QStringLiteral("D&ruck"));
    // Each row yields two actions, one for the menu bar and one for the button's pop-up, both
    // leading to the same method.
    const struct {
        const char* menuItem;
        const char* menuText;
        const char* popupItem;
        const char* popupText;
        bool present;
        void (InventarDruckItems::*click)();
    } items[] = {
        {"DruckListe", "&Liste", "PopupListe", "&Liste", bool(drucken_.liste),
         &InventarDruckItems::Liste},
        {"DruckEtiketten", "&Etiketten", "PopupEtikett", "&Etikett", bool(drucken_.etiketten),
         &InventarDruckItems::Etiketten},
        {"DruckFormular", "&Formular", "PopupFormular", "&Formular", bool(drucken_.formular),
         &InventarDruckItems::Formular},
    };
    bool any = false;
    for (const auto& i : items) {
        QAction* eintrag = druck->addAction(QString::fromUtf8(i.menuText));
        eintrag->setObjectName(QString::fromLatin1(i.menuItem));
        QAction* popup = PopupMenuDruck->addAction(QString::fromUtf8(i.popupText));
        popup->setObjectName(QString::fromLatin1(i.popupItem));
        for (QAction* a : {eintrag, popup}) {
            a->setEnabled(i.present);
            // The member pointer is copied into the lambda because the items array is gone by the
            // time the action fires.
            ui::connectGuarded(a, &QAction::triggered, this,
                               [this, click = i.click] { (this->*click)(); });
        }
        any = any || i.present;
    }
    QMenu* exportMenu = menu.addMenu(QStringLiteral("&Export"));
    QAction* exportieren = exportMenu->addAction(QStringLiteral("Inventar e&xportieren"));
    exportieren->setObjectName(QStringLiteral("InventarExportieren"));
    exportieren->setEnabled(bool(drucken_.exportieren));
    ui::connectGuarded(exportieren, &QAction::triggered, this, [this] { Exportieren(); });
    // The export does not count for the button, since its pop-up holds only the three print
    // entries.
    knopf_.setEnabled(any);
    ui::connectGuarded(&knopf_, &QToolButton::clicked, this, [this] { KnopfClick(); });
}

InventarDruckItems::~InventarDruckItems() {
    sammlungAbbrechen();
}

void InventarDruckItems::anzeigen(bool sammeln) {
    sammeln_ = sammeln;
    QPalette farbe = liste_.palette();
    if (sammeln)
        farbe.setColor(QPalette::Base, QColor(0, 255, 255));
    // Ending the collection assigns an empty palette, which lets the list inherit its colours
    // again instead of keeping a stored copy.
    liste_.setPalette(sammeln ? farbe : QPalette());
    // The order matters: Qt ignores setChecked(true) on a button that is not checkable yet.
    knopf_.setCheckable(sammeln);
    knopf_.setChecked(sammeln);
}

void InventarDruckItems::KnopfClick() {
    if (!sammeln_) {
        // A click on a checkable button would have toggled it.
        knopf_.setChecked(false);
        PopupMenuDruck->popup(QCursor::pos());
        return;
    }
    // The state is cleared before the question opens, so a call to etikettSammeln while it waits
    // returns at once. Yes or No only decides whether the collected labels are printed; the
    // collection ends either way.
    anzeigen(false);
    const bool drucken = ui::askYesNo(QStringLiteral("Etiketten drucken?"));
    if (drucken_.sammlungBeenden)
        drucken_.sammlungBeenden(drucken);
}

void InventarDruckItems::Liste() {
    if (drucken_.liste)
        drucken_.liste(QStringLiteral("LiInventar"), kInventarArt);
}

void InventarDruckItems::Etiketten() {
    // A second call ends the collection that runs.
    if (sammeln_) {
        KnopfClick();
        return;
    }
    if (drucken_.etiketten)
        drucken_.etiketten(QStringLiteral("EtInventar"), kInventarArt);
    // Whether a collection began is known only after the label callback returns, so sammelt is
    // asked afterwards. Without that callback no collection starts here.
    if (drucken_.sammelt && drucken_.sammelt())
        anzeigen(true);
}

void InventarDruckItems::Formular() {
    // The chosen form prints through the batch-job runner.
    if (drucken_.formular && batch::mayStartJob(batch::runner()))
        drucken_.formular(QStringLiteral("Inventar"), kInventarArt);
}

void InventarDruckItems::Exportieren() {
    if (drucken_.exportieren)
        drucken_.exportieren(QStringLiteral("ExInventar"), kInventarArt);
}

void InventarDruckItems::etikettSammeln() {
    if (!sammeln_)
        return;
    if (drucken_.etikettSammeln)
        drucken_.etikettSammeln();
    // When the dialog has stopped collecting by itself, only the display is reset and
    // sammlungBeenden is not called. A sammelt callback that is not set counts as stopped.
    if (!drucken_.sammelt || !drucken_.sammelt())
        anzeigen(false);
}

void InventarDruckItems::sammlungAbbrechen() {
    // exchange clears the flag before the callback runs, so a second call, such as the
    // destructor's after an earlier cancel, does nothing. List and button are left alone, because
    // during destruction the window's other widgets may already be gone.
    if (!std::exchange(sammeln_, false))
        return;
    if (drucken_.sammlungBeenden)
        drucken_.sammlungBeenden(false);
}

}  // namespace vx::stock
