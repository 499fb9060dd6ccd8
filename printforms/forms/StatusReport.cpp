#include "printforms/forms/StatusReport.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"
#include "printforms/forms/TDlgAuftragsStatus.h"
#include "printforms/printing/PrintJobs.h"

#include <QCheckBox>
#include <QComboBox>
#include <optional>

namespace vx::printforms {

namespace {

// Where the employee's choices of the two reports are kept.
QString section(int mode) {
    return mode == 2 ? QStringLiteral("ObjektStatus") : QStringLiteral("AufStatus");
}

void propose(TDlgAuftragsStatus& dlg, const core::IniFile& ini, int mode) {
    const QString form = ini.readString(section(mode), QStringLiteral("Formular"));
    if (const int i = dlg.ComboBoxFormular->findText(form); i >= 0)
        dlg.ComboBoxFormular->setCurrentIndex(i);
    const QString slot = ini.readString(QStringLiteral("AufStatus"), QStringLiteral("Drucker"));
    for (int i = 0; !slot.isEmpty() && i < dlg.ComboBoxDrucker->count(); ++i)
        if (dlg.ComboBoxDrucker->itemText(i).left(1) == slot)
            dlg.ComboBoxDrucker->setCurrentIndex(i);
}

}  // namespace

bool StatusReportDrucken(QWidget* parent, int mode, TDatenModul& dm, PrintJobs& jobs,
                         batch::BatchRunner& runner, const QStringList& printerItems) {
    if (runner.isBusy())
        return false;
    const QString path = core::GetUserIniName(core::toolsGlobals().CurrentUserID);
    core::IniFile ini;
    ini.load(path);
    TDlgAuftragsStatus dlg(parent);
    dlg.setFormTable(dm.TFormulare);
    dlg.setPrinterItems(printerItems);
    // The order types belong to the production module, which is not part of this program.
    dlg.SetMode(mode, core::switches().System.AufTypen, core::switches().EditionSorvanta, {});
    propose(dlg, ini, mode);
    if (ui::runModal(dlg) != ui::DialogResult::Ok || dlg.printRequested() != 1)
        return false;
    if (dlg.CheckBoxSpeichern->isChecked())
        core::IniFile::update(path, {{section(mode), QStringLiteral("Formular"), dlg.chosenForm()},
                                     {QStringLiteral("AufStatus"), QStringLiteral("Drucker"),
                                      QString::number(dlg.chosenSlot())}});
    jobs.status() = {dlg.chosenForm(), dlg.chosenSlot()};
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
