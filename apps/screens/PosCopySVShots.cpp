/*
 * Registers one dialog class twice, in mode 1 and in mode 3, both built by dialog() when the entry
 * is opened. It moves the data module's shared tables to invoice 4/1 before the dialog is
 * constructed.
 */
#include "apps/screens/PosCopySVShots.h"

#include "apps/screens/Siebdruck.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TDlgBelegPosCopySV.h"
#include "platform/db/Table.h"

#include <QCheckBox>
#include <QRadioButton>

namespace vx::screens {

namespace {

std::unique_ptr<QObject> dialog(int modus) {
    // Created ahead of the dialog and then made its child, so it is in place during construction
    // and deleted together with the dialog.
    auto* siebdruck = new Siebdruck(nullptr);
    if (TDatenModul* dm = DatenModul();
        dm && dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 1})) {
        // Reached only when the invoice was found.
        dm->TBelegPosSumme->refresh();
        dm->TBelegPosSumme->locate(QStringLiteral("BelegGruppeID;BelegID"), {4, 1});
    }
    auto dlg = std::make_unique<TDlgBelegPosCopySV>();
    siebdruck->setParent(dlg.get());
    dlg->SetMode(modus);
    if (modus == 3) {
        dlg->RadioButtonA[3]->setChecked(true);
        dlg->CheckBoxMarkieren->setChecked(true);
    }
    return dlg;
}

}  // namespace

void addPosCopySVShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgBelegPosCopySV_Uebernahme"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) { return dialog(1); }});
    c.addWindow({QStringLiteral("TDlgBelegPosCopySV_ObjektOrt"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) { return dialog(3); }});
}

}  // namespace vx::screens
