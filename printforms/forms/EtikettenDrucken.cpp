#include "printforms/forms/EtikettenDrucken.h"

#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "core/tools/TextTools.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "printforms/Formulartyp.h"
#include "printforms/engine/EngineState.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/labels/LabelMemory.h"
#include "printforms/printing/PrintJobs.h"

#include <QRadioButton>

namespace vx::printforms {

EtikettenDrucken::EtikettenDrucken(EtikettenDruckHooks hooks) : hooks_(std::move(hooks)) {}

EtikettenDrucken::~EtikettenDrucken() {
    if (dialog_ && hooks_.dialogThere)
        hooks_.dialogThere(nullptr);
}

bool EtikettenDrucken::open(const QString& purpose, int formType, int tableNumber, int mode) {
    if (!core::BenutzerRechte().ModulDruck)
        return false;
    const QString path = core::GetUserIniName(core::toolsGlobals().CurrentUserID);
    core::IniFile ini;
    if (!ini.load(path) && ini.existed())
        return false;
    const EtikettenVorschlag proposed = etikettenVorschlag(ini, purpose, mode, presetForm_);
    if (!dialog_)
        dialog_ = std::make_unique<TDlgEtiketten>();
    TDlgEtiketten& d = *dialog_;
    d.setFormTable(hooks_.formulare, hooks_.activeClient);
    d.setEngine(hooks_.engine);
    TDlgEtiketten::Hooks dialogHooks;
    dialogHooks.lookupTable = hooks_.lookupTable;
    if (hooks_.printLabels && hooks_.formulare)
        dialogHooks.printLabels = [this](TDlgEtiketten& dlg) {
            return hooks_.printLabels(*hooks_.formulare, dlg);
        };
    d.setHooks(dialogHooks);
    d.setPrinterItems(hooks_.printerItems ? hooks_.printerItems() : QStringList());
    d.SetMode(formType, tableNumber, mode);
    d.propose(proposed.form, proposed.slot);
    if (hooks_.dialogThere)
        hooks_.dialogThere(&d);
    ui::runModal(d);
    if (d.printRequested() == 1) {
        const EtikettenVorschlag chosen{d.chosenForm(), d.chosenSlot()};
        const auto edits =
            etikettenErinnern(purpose, mode, proposed, chosen, !presetForm_.isEmpty());
        if (!edits.isEmpty())
            core::IniFile::update(path, edits);
    }
    return true;
}

bool EtikettenDrucken::printChosen(const QString& purpose, int tableNumber, int formType,
                                   int mode) {
    bool printed = false;
    if (open(purpose, formType, tableNumber, mode) && dialog_->printRequested() == 1 &&
        hooks_.printList && hooks_.formulare) {
        const QString form = dialog_->chosenForm();
        if (hooks_.formulare->locate(QStringLiteral("IDa"), {form}))
            printed = hooks_.printList(*hooks_.formulare, tableNumber, dialog_->chosenSlot());
        else
            ui::showError(QStringLiteral("Formular ") + form + QStringLiteral(" nicht gefunden!"));
    }
    FreeDlgEtiketten();
    return printed;
}

bool EtikettenDrucken::ListeDrucken(const QString& purpose, int tableNumber, int formType) {
    return printChosen(purpose, tableNumber, formType, 0);
}

bool EtikettenDrucken::EtikettenFormatDrucken(const QString& purpose, int tableNumber,
                                              int formType) {
    return printChosen(purpose, tableNumber, formType, 2);
}

bool EtikettenDrucken::FormularDrucken(const QString& purpose, int tableNumber, int formType) {
    return printChosen(purpose, tableNumber, formType, 1);
}

bool EtikettenDrucken::FormularImportieren(const QString& purpose) {
    bool ran = false;
    if (open(purpose, 21, 0, 3) && dialog_->printRequested() == 1 && hooks_.runImport &&
        hooks_.formulare) {
        const QString form = dialog_->chosenForm();
        if (hooks_.formulare->locate(QStringLiteral("IDa"), {form}))
            ran = hooks_.runImport(*hooks_.formulare);
        else
            ui::showError(QStringLiteral("Formular ") + form + QStringLiteral(" nicht gefunden!"));
    }
    FreeDlgEtiketten();
    return ran;
}

bool EtikettenDrucken::StatistikFormularDrucken(const QString& purpose, int formType, int count,
                                                batch::BatchRunner& runner) {
    bool printed = false;
    if (open(purpose, formType, 0, 0) && dialog_->printRequested() == 1 && hooks_.formulare) {
        const QString form = dialog_->chosenForm();
        if (!hooks_.formulare->locate(QStringLiteral("IDa"), {form}))
            ui::showError(QStringLiteral("Formular ") + form + QStringLiteral(" nicht gefunden!"));
        else if (!runner.isBusy() && runner.SetAktion(42)) {
            runner.state().PresetMax = count;
            runner.state().PrinterSlot = qint16(dialog_->chosenSlot());
            runner.SetHeadline(core::DoubleAmpersands(FormulartypName(formType)) +
                               QStringLiteral(" drucken"));
            runner.Execute();
            printed = runner.state().JobOk;
        }
    }
    FreeDlgEtiketten();
    return printed;
}

bool EtikettenDrucken::ArtikelUmsatzDrucken(const QString& purpose, int tableNumber, int mode,
                                            const QDate& from, const QDate& to,
                                            const std::function<void()>& beforeRun,
                                            batch::BatchRunner& runner) {
    // The form type of the article turnover forms.
    constexpr int kArtikelUmsatzTyp = 23;
    bool printed = false;
    if (open(purpose, kArtikelUmsatzTyp, tableNumber, mode) && dialog_->printRequested() == 1 &&
        hooks_.formulare && hooks_.engine) {
        const QString form = dialog_->chosenForm();
        if (!hooks_.formulare->locate(QStringLiteral("IDa"), {form})) {
            ui::showError(QStringLiteral("Formular ") + form + QStringLiteral(" nicht gefunden!"));
        } else if (!runner.isBusy() && runner.isRegistered(kAktionArtikelUmsatz)) {
            EngineState& engine = *hooks_.engine;
            engine.TurnoverFrom = from;
            engine.TurnoverTo = to;
            engine.FormTableNumber = tableNumber;
            if (beforeRun)
                beforeRun();
            if (runner.SetAktion(kAktionArtikelUmsatz)) {
                runner.SetHeadline(QStringLiteral("Artikel-Umsatz"));
                runner.state().PrinterSlot = qint16(dialog_->chosenSlot());
                runner.Execute();
                printed = runner.state().JobOk;
            }
            engine.StartAtCurrent = false;
            engine.ReverseOrder = false;
        }
    }
    FreeDlgEtiketten();
    return printed;
}

bool EtikettenDrucken::EtikettenBogenDrucken(const QString& purpose, int tableNumber) {
    const bool printed = open(purpose, 4, tableNumber, 1) && dialog_->printRequested() == 1;
    // The records picked one by one print together when the picking ends.
    if (printed && dialog_->RadioEinzeln->isChecked()) {
        collecting_ = true;
        collectTable_ = tableNumber;
        picked_.clear();
        return true;
    }
    FreeDlgEtiketten();
    return printed;
}

void EtikettenDrucken::PrintLabels() {
    db::Table* records =
        collecting_ && hooks_.lookupTable ? hooks_.lookupTable(collectTable_) : nullptr;
    if (records && records->isOpen() && !records->isEmpty())
        picked_.push_back(records->bookmark());
}

bool EtikettenDrucken::EndCollection(bool print) {
    bool printed = false;
    if (collecting_ && print && !picked_.empty() && dialog_ && hooks_.printPicked &&
        hooks_.formulare) {
        const QString form = dialog_->chosenForm();
        if (hooks_.formulare->locate(QStringLiteral("IDa"), {form}))
            printed = hooks_.printPicked(*hooks_.formulare, *dialog_, picked_);
        else
            ui::showError(QStringLiteral("Formular ") + form + QStringLiteral(" nicht gefunden!"));
    }
    collecting_ = false;
    picked_.clear();
    FreeDlgEtiketten();
    return printed;
}

void EtikettenDrucken::FreeDlgEtiketten() {
    presetForm_.clear();
    if (dialog_ && hooks_.dialogThere)
        hooks_.dialogThere(nullptr);
    dialog_.reset();
}

}  // namespace vx::printforms
