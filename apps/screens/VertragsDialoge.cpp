/*
 * Builds two ready-filled sample dialogs, one for a contracts run and one for invoicing delivery
 * notes, and hands the catalogue a factory function for each under a fixed window name. No dialog
 * exists until its factory is called.
 */
#include "apps/screens/VertragsDialoge.h"

#include "documents/commands/forms/TDlgLfrInRech.h"
#include "documents/contracts/forms/TDlgVertraege.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace vx::screens {

namespace {

std::unique_ptr<QObject> vertraege(ui::WindowContext&) {
    auto dlg = std::make_unique<TDlgVertraege>();
    // The print definitions are passed before vorbereiten, because the start choice below names
    // one of them by its key, VERTR.
    dlg->setDrucke({{QStringLiteral("RECH"), QStringLiteral("Rechnung mit Überweisungsträger")},
                    {QStringLiteral("VERTR"), QStringLiteral("Vertragsrechnung")}});
    documents::VertragslaufWahl start;
    start.Verarbeitung = 1;
    start.AltDruck = true;
    start.Druck = QStringLiteral("VERTR");
    dlg->vorbereiten(QStringLiteral("Verträge für Adresse ausführen"), start);
    dlg->EditValuta->setText(QStringLiteral("14"));
    dlg->CheckBoxAbHeute->setChecked(true);
    return dlg;
}

std::unique_ptr<QObject> lieferscheine(ui::WindowContext&) {
    auto dlg = std::make_unique<TDlgLfrInRech>();
    dlg->setAdresse(1000, QStringLiteral("Müller GmbH, Hauptstraße 1, 12345 Musterstadt"));
    dlg->CheckBoxAdresse->setChecked(true);
    // The button is looked up by its object name. If it is not found, the dialog is still
    // returned, with its status choice as constructed.
    if (auto* sammel = dlg->findChild<QRadioButton*>(QStringLiteral("RadioGroupStatus1")))
        sammel->setChecked(true);
    return dlg;
}

}  // namespace

void addVertragsDialoge(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgVertraege_Adresse"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), vertraege});
    c.addWindow({QStringLiteral("TDlgLfrInRech_Kunde"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 lieferscheine});
}

}  // namespace vx::screens
