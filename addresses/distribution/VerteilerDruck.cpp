#include "addresses/distribution/VerteilerDruck.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

namespace {

QString mandantFeld(TDatenModul& dm, const char* name) {
    return dm.TMandanten->lookup(QStringLiteral("ID"), {dm.Mandant.ID}, QString::fromLatin1(name))
        .value(0)
        .toString();
}

// The dialog is released however the print ends.
struct WahlFreigabe {
    VerteilerDruck& druck;
    ~WahlFreigabe() { druck.formularWahlFreigeben(); }
};

}  // namespace

bool VerteilerFormularDrucken(TDatenModul& dm, batch::BatchRunner& runner, VerteilerDruck& druck,
                              int typ, const QString& zweck, bool liste) {
    if (runner.isBusy() || !dm.TFormulare)
        return false;
    const WahlFreigabe freigabe{druck};
    const std::optional<FormularAuswahl> wahl = druck.formularWaehlen(typ, zweck, liste);
    if (!wahl)
        return false;
    db::Table& formulare = *dm.TFormulare;
    if (!formulare.locate(QStringLiteral("IDa"), {wahl->name})) {
        ui::showError(QStringLiteral("Formular ") + wahl->name +
                      QStringLiteral(" nicht gefunden!"));
        return false;
    }
    if (!runner.SetAktion(kAktionFormularEinmal))
        return false;
    runner.state().PrinterSlot = qint16(wahl->slot);
    runner.SetHeadline(
        core::DoubleAmpersands(formulare.fieldByName(QStringLiteral("Bezeichnung")).asString()));
    runner.Execute();
    return runner.state().JobOk;
}

bool VerteilerLieferscheineDrucken(TDatenModul& dm, batch::BatchRunner& runner, VerteilerJobs& jobs,
                                   VerteilerDruck& druck, bool alle) {
    if (runner.isBusy() || !dm.TFormulare || !dm.TDruck)
        return false;
    const bool mitDialog = core::BenutzerRechte().DruckdatenBearbeiten;
    const TDatenModulIni* ini = DatenModulIni();
    QString formular = ini ? ini->Belege.VerteilerLfrs : QString();
    if (formular.isEmpty())
        formular = mandantFeld(dm, "Formular3");
    QString definition = mandantFeld(dm, "Druck3");
    const QString titel = QStringLiteral("\"Verteiler-Lieferschein\"");
    if (formular.isEmpty()) {
        ui::showError(QStringLiteral("Kein Formular für ") + titel + QStringLiteral(" definiert!"));
        return false;
    }
    if (definition.isEmpty()) {
        ui::showError(QStringLiteral("Kein Druck für ") + titel + QStringLiteral(" definiert!"));
        return false;
    }
    db::Table& formulare = *dm.TFormulare;
    const auto formularDa = [&formulare, &formular] {
        if (formulare.locate(QStringLiteral("IDa"), {formular}))
            return true;
        ui::showError(QStringLiteral("Formular  \"") + formular +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    };
    if (!formularDa())
        return false;
    if (!dm.TDruck->locate(QStringLiteral("IDa"), {definition})) {
        ui::showError(QStringLiteral("Druckdefinition  \"") + definition +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    if (mitDialog && !druck.lieferscheinDialog(formular, definition))
        return false;
    // The dialog may have chosen another form; the entries print over the current one.
    if (!formularDa())
        return false;
    jobs.setDruck(&druck);
    jobs.lieferscheine() = {definition, mitDialog};
    if (!runner.SetAktion(alle ? kAktionLieferscheineAlle : kAktionLieferscheinAktuell))
        return false;
    runner.Execute();
    return runner.state().JobOk;
}

}  // namespace vx::addresses
