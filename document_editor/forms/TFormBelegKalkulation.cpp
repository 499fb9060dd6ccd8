// The position's price calculation: its two buttons, Enter and the selection key in the unit
// price.
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/forms/TDlgBelegKalkulation.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

void TFormBeleg::connectKalkulation() {
    const auto knopf = [this](const char* name, const char* text) {
        auto* b = add(new QPushButton(QString::fromUtf8(text), GroupBoxPosition), name);
        b->setToolTip(QStringLiteral("Preis kalkulieren [F5/F6]"));
        b->setAutoDefault(false);
        vx::ui::connectGuarded(b, &QPushButton::clicked, this, &TFormBeleg::ButtonKalkulationClick);
        return b;
    };
    QPushButton* kalkulation = knopf("ButtonKalkulation", "Netto-VK");
    QPushButton* preis = knopf("ButtonPreis", "Preis");
    // The price button belongs to the print-run positions; the layout shows it there.
    preis->setVisible(false);
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxPosition->layout())) {
        int zeile = 0, spalte = 0, hoehe = 0, breite = 0;
        grid->getItemPosition(grid->indexOf(EditEinzelPreis), &zeile, &spalte, &hoehe, &breite);
        const int unten = grid->rowCount();
        grid->addWidget(kalkulation, unten, spalte);
        grid->addWidget(preis, unten, spalte + 1);
    }
    // Enter and F5 leave the focus in the unit price, so the click runs from there.
    keys_.setAction(QStringLiteral("ButtonKalkulation"), [kalkulation] { kalkulation->click(); });
}

void TFormBeleg::ButtonKalkulationClick() {
    if (!isShown(control(QStringLiteral("ButtonKalkulation"))) ||
        !positionFelder().KalkulationErlaubt())
        return;
    // A price typed and not yet taken goes into the position first.
    if (!vx::ui::updateBoundControls(kontext_.TBelegPositionen))
        return;
    if (!vx::ui::mayOpenForm(
            vx::ui::FormRegistry::instance().find(QStringLiteral("TDlgBelegKalkulation")), true))
        return;
    TDlgBelegKalkulation dlg(this);
    dlg.SetDataSource(TDlgBelegKalkulation::BelegPositionen, positionen_);
    vx::ui::runModal(dlg);
}
