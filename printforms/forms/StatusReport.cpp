#include "printforms/forms/StatusReport.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"
#include "printforms/forms/TDlgAuftragsStatus.h"
#include "printforms/printing/PrintJobs.h"

#include <QCheckBox>
#include <QComboBox>
#include <array>
#include <optional>

namespace vx::printforms {

namespace {

// The detail boxes of the order status, in the dialog's order.
std::array<bool core::UserOptionen::*, 6> details() {
    return {&core::UserOptionen::AufStatusOhnePreis,  &core::UserOptionen::AufStatusRechGut,
            &core::UserOptionen::AufStatusPositionen, &core::UserOptionen::AufStatusMaterial,
            &core::UserOptionen::AufStatusZeiten,     &core::UserOptionen::AufStatusTermine};
}

void propose(TDlgAuftragsStatus& dlg, const core::UserOptionen& o, int mode) {
    const QString& form = mode == 2 ? o.ObjektStatusFormular : o.AufStatusFormular;
    if (const int i = dlg.ComboBoxFormular->findText(form); i >= 0)
        dlg.ComboBoxFormular->setCurrentIndex(i);
    for (int i = 0; o.AufStatusDrucker >= 0 && i < dlg.ComboBoxDrucker->count(); ++i)
        if (dlg.ComboBoxDrucker->itemText(i).left(1).toInt() == o.AufStatusDrucker)
            dlg.ComboBoxDrucker->setCurrentIndex(i);
    if (mode == 1)
        for (std::size_t i = 0; i < details().size(); ++i)
            dlg.CheckBoxAngabe[i]->setChecked(o.*details()[i]);
    dlg.setRemembered(mode == 2 ? o.ObjektStatusAktionen : o.AufStatusTypen);
    dlg.CheckBoxAuswahl->setChecked(mode == 2 ? o.ObjektStatusAktionAuswahl
                                              : o.AufStatusTypAuswahl);
}

void remember(const TDlgAuftragsStatus& dlg, core::UserOptionen& o, int mode) {
    o.AufStatusDrucker = dlg.chosenSlot();
    if (mode == 2) {
        o.ObjektStatusFormular = dlg.chosenForm();
        o.ObjektStatusAktionen = dlg.selectionKeys();
        o.ObjektStatusAktionAuswahl = dlg.CheckBoxAuswahl->isChecked();
        return;
    }
    o.AufStatusFormular = dlg.chosenForm();
    for (std::size_t i = 0; i < details().size(); ++i)
        o.*details()[i] = dlg.CheckBoxAngabe[i]->isChecked();
    o.AufStatusTypen = dlg.selectionKeys();
    o.AufStatusTypAuswahl = dlg.CheckBoxAuswahl->isChecked();
}

// What the report prints, as the dialog left it; the object status has no details.
StatusChoices statusChoices(const TDlgAuftragsStatus& dlg, int mode) {
    StatusChoices c;
    c.keys = dlg.selectionKeys();
    c.text = dlg.selectionText();
    if (mode == 2)
        return c;
    bool StatusChoices::*const wanted[] = {&StatusChoices::ohnePreis,  &StatusChoices::folgeBelege,
                                           &StatusChoices::positionen, &StatusChoices::material,
                                           &StatusChoices::zeiten,     &StatusChoices::termine};
    for (std::size_t i = 0; i < std::size(wanted); ++i)
        c.*wanted[i] = dlg.CheckBoxAngabe[i]->isChecked();
    return c;
}

}  // namespace

bool StatusReportDrucken(QWidget* parent, int mode, TDatenModul& dm, PrintJobs& jobs,
                         batch::BatchRunner& runner, const QStringList& printerItems,
                         core::UserOptionen& options) {
    if (runner.isBusy())
        return false;
    TDlgAuftragsStatus dlg(parent);
    dlg.setFormTable(dm.TFormulare);
    dlg.setPrinterItems(printerItems);
    // The order types belong to the production module, which is not part of this program.
    dlg.SetMode(mode, core::switches().System.AufTypen, core::switches().EditionSorvanta, {});
    propose(dlg, options, mode);
    if (ui::runModal(dlg) != ui::DialogResult::Ok || dlg.printRequested() != 1)
        return false;
    if (dlg.CheckBoxSpeichern->isChecked())
        remember(dlg, options, mode);
    jobs.status() = {dlg.chosenForm(), dlg.chosenSlot(), statusChoices(dlg, mode)};
    std::optional<db::ViewGuard> belege, link, positionen;
    if (mode == 2) {
        db::Table& p = *dm.TBelegPositionen;
        positionen.emplace(p);
        p.setMasterSource(nullptr);
        p.setIndexName(core::switches().EditionAuftrag ? QStringLiteral("AuftragsTypIdx")
                                                       : QStringLiteral("LieferIdx"));
        p.setRange({QStringLiteral("X"), 1}, {QStringLiteral("X"), 1});
    } else {
        link.emplace(*dm.TBelegeLink);
        dm.TBelegeLink->setIndexName(QStringLiteral("UebernahmeIdx"));
        db::Table& b = *dm.TBelege;
        belege.emplace(b);
        b.setIndexName(QStringLiteral("BearbeitungIdx"));
        b.setRange({1, 2}, {1, 2});
    }
    if (!runner.SetAktion(mode == 2 ? kAktionObjektStatus : kAktionAuftragsStatus))
        return false;
    runner.SetHeadline(mode == 2 ? QStringLiteral("Objekt-Status drucken")
                                 : QStringLiteral("Auftrags-Status drucken"));
    runner.Execute();
    return runner.state().JobOk;
}

}  // namespace vx::printforms
