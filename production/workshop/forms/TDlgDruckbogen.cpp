/*
 * Edits the limits of the first four sheet-size classes as a grid of four rows with two sides
 * each. The constructor builds the eight fields and wires the save button, formShow fills them
 * from the module's DruckbogenAbhaengigkeit, and ButtonSpeichernClick parses them back into a copy
 * that replaces the module's classes once all of it is valid. The dialog works straight on the
 * module handed in, so that module must outlive it.
 */
#include "production/workshop/forms/TDlgDruckbogen.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/WindowService.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::production {

TDlgDruckbogen::TDlgDruckbogen(TDatenModulArbeitsvorgang& m, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgDruckbogen"), parent), m_(m) {
    setWindowTitle(QStringLiteral(" Abhängigkeit Druckbogengröße"));
    setHelpCode(84300);
    setKeyPreview(true);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("bis Format"), this), 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Einheit"), this), 0, 3);
    for (int row = 0; row < 4; ++row) {
        for (int side = 0; side < 2; ++side) {
            auto* e = new QLineEdit(this);
            // Names count from 1 while the array counts from 0: EditDB[2][1], the second side of
            // the third row, is called EditDB32.
            e->setObjectName(QStringLiteral("EditDB%1%2").arg(row + 1).arg(side + 1));
            e->setAlignment(Qt::AlignRight);
            e->setToolTip(QStringLiteral("für Nutzenberechnung"));
            EditDB[size_t(row)][size_t(side)] = e;
            g->addWidget(e, row + 1, side + 1);
        }
        g->addWidget(new QLabel(QString::number(row + 1), this), row + 1, 3);
    }
    // Class 5 has no limits of its own, so it gets a caption but no fields: it takes every sheet
    // above row 4.
    g->addWidget(new QLabel(QStringLiteral("darüber"), this), 5, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("5"), this), 5, 3);
    v->addLayout(g);
    const ui::OkCancelButtons buttons =
        ui::okCancelButtons(this, QStringLiteral("Speichern"), QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    v->addLayout(ui::buttonRow(buttons));
    // A refused save leaves the dialog open with the typed text still in the fields, so the wrong
    // one can be corrected.
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, [this] {
        if (ButtonSpeichernClick())
            setModalResult(ui::DialogResult::Ok);
    });
}

void TDlgDruckbogen::formShow() {
    const SheetClasses& c = m_.DruckbogenAbhaengigkeit;
    for (size_t row = 0; row < 4; ++row) {
        EditDB[row][0]->setText(QString::number(c[row].side1));
        EditDB[row][1]->setText(QString::number(c[row].side2));
    }
}

// True swallows the key. QChar::isDigit also accepts decimal digits of other scripts, so the
// second test narrows the input to 0 to 9.
bool TDlgDruckbogen::formKeyPress(QChar& c) {
    return !c.isDigit() || c.unicode() > '9';
}

bool TDlgDruckbogen::ButtonSpeichernClick() {
    // Read in the order of the first sides, then the second ones; nothing is taken before all
    // eight are numbers, so a refused save leaves the classes the computation uses as they were.
    SheetClasses read = m_.DruckbogenAbhaengigkeit;
    for (size_t side = 0; side < 2; ++side) {
        for (size_t row = 0; row < 4; ++row) {
            // An empty field fails toInt just as letters do, so a limit of zero has to be entered
            // as 0 and cannot be left blank.
            bool ok = false;
            const int value = EditDB[row][side]->text().trimmed().toInt(&ok);
            if (!ok) {
                ui::showError(QStringLiteral("Ungültige Werte!"));
                return false;
            }
            (side == 0 ? read[row].side1 : read[row].side2) = value;
        }
    }
    m_.DruckbogenAbhaengigkeit = read;
    m_.SaveDruckbogenAbhaengigkeit();
    return true;
}

ui::DialogResult EditDruckbogenAbhaengigkeit(TDatenModulArbeitsvorgang& m, QWidget* parent) {
    TDlgDruckbogen dlg(m, parent);
    return ui::runModal(dlg);
}

}  // namespace vx::production
