/*
 * Puts the print and export commands of the document list on the print dialog family. A command
 * fetches the data module and the dialog hooks at the click, builds a ProgrammListenDruck for that
 * one run and passes it to the document function that does the work. That function calls back
 * through the ListenDruck interface to choose a form, find it and print. The form choice and the
 * job share the batch runner's state and the cursor of TFormulare, so the choice has to come
 * before the job starts.
 */
#include "apps/velmarix/BelegListenDruckWiring.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "documents/commands/BelegAusgabe.h"
#include "documents/forms/TDlgBelegeExport.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "printforms/forms/TDlgEtiketten.h"

#include <QLabel>
#include <memory>

namespace vx::app {

namespace {

// The form types of lists and exports and of the turnover statistics.
constexpr int kTypListe = 3;
constexpr int kTypUmsatzStatistik = 30;

// The document list's prints through the print dialog family of the running print engine.
class ProgrammListenDruck final : public documents::ListenDruck {
public:
    // Keeps its own copy of the hooks but only a reference to the data module, which has to
    // outlive the object.
    ProgrammListenDruck(TDatenModul& dm, printforms::EtikettenDruckHooks hooks)
        : dm_(dm), hooks_(std::move(hooks)) {}

    void ListeDrucken(const QString& formular, int satzArt) override {
        printforms::EtikettenDrucken(hooks_).ListeDrucken(formular, satzArt, kTypListe);
    }
    void EtikettenFormatDrucken(const QString& formular, int satzArt) override {
        printforms::EtikettenDrucken(hooks_).EtikettenFormatDrucken(formular, satzArt, kTypListe);
    }
    // The engine reads an export's master records from the data module's own link.
    void setMasterSatzArt(int) override {}
    // The second parameter is ignored: the form type is fixed to 30 here, and the batch runner is
    // handed along for the run.
    void StatistikFormularDrucken(const QString& formular, int, int anzahl) override {
        printforms::EtikettenDrucken(hooks_).StatistikFormularDrucken(formular, kTypUmsatzStatistik,
                                                                      anzahl, batch::runner());
    }
    std::optional<documents::FormularWahl> EtikettenDrucken(int typ,
                                                            const QString& vorgabe) override {
        // The dialog family is kept in a member because the dialog has to live on after this call,
        // until FreeDlgEtiketten. A second call replaces the earlier one.
        wahl_ = std::make_unique<printforms::EtikettenDrucken>(hooks_);
        // A failed open, a missing dialog and a dialog left without printing give the same empty
        // answer. The runner's printer slot is then left as it was.
        if (!wahl_->open(vorgabe, typ, 0, 1) || !wahl_->dialog() ||
            wahl_->dialog()->printRequested() != 1)
            return std::nullopt;
        // The runner prints in the printer slot chosen with the form.
        batch::runner().state().PrinterSlot = qint16(wahl_->dialog()->chosenSlot());
        const QString name = wahl_->dialog()->chosenForm();
        // A lookup reads the description without relying on the table's current record. If it
        // finds nothing the list is empty, value(0) is an invalid variant, and the description
        // becomes an empty string.
        const QVariantList beschreibung =
            dm_.TFormulare ? dm_.TFormulare->lookup(QStringLiteral("IDa"), {name},
                                                    QStringLiteral("Bezeichnung"))
                           : QVariantList();
        return documents::FormularWahl{name, beschreibung.value(0).toString()};
    }
    // May be called without an open dialog or twice in a row, as wahl_ is tested first and empty
    // afterwards.
    void FreeDlgEtiketten() override {
        if (wahl_)
            wahl_->FreeDlgEtiketten();
        wahl_.reset();
    }
    // The single-form job prints the form the form table stands on.
    bool FormularVorhanden(const QString& name) override {
        return dm_.TFormulare && dm_.TFormulare->locate(QStringLiteral("IDa"), {name});
    }

private:
    TDatenModul& dm_;
    printforms::EtikettenDruckHooks hooks_;
    std::unique_ptr<printforms::EtikettenDrucken> wahl_;
};

}  // namespace

void registerBelegListenDruck(
    ui::Catalogue& c, std::function<std::optional<printforms::EtikettenDruckHooks>()> hooks) {
    using Lauf = std::function<void(TDatenModul&, documents::ListenDruck&, QWidget*)>;
    // Wraps a run with the checks common to these commands. The stored command copies hooks and
    // lauf, because both have to survive this function; the catalogue reference is used during
    // registration alone.
    const auto add = [&c, hooks](const char* name, Lauf lauf) {
        c.addCommand(QString::fromLatin1(name), [hooks, lauf](QWidget* origin) {
            TDatenModul* dm = DatenModul();
            // No hook function and a function that returns nothing both mean that there is no
            // print engine, and the command ends silently.
            const std::optional<printforms::EtikettenDruckHooks> h = hooks ? hooks() : std::nullopt;
            if (!dm || !h)
                return;
            ProgrammListenDruck druck(*dm, *h);
            lauf(*dm, druck, origin);
        });
    };
    // Two commands share one body and differ in the flag: DruckNachkalkulation2 passes false,
    // DruckFormular2 passes true.
    for (const auto& [name, formular] :
         {std::pair{"DruckNachkalkulation2", false}, std::pair{"DruckFormular2", true}})
        add(name, [formular](TDatenModul& dm, documents::ListenDruck& druck, QWidget*) {
            documents::PrintPositionForm(dm, druck, formular);
        });
    add("Liste2",
        [](TDatenModul&, documents::ListenDruck& d, QWidget*) { documents::BelegListeDrucken(d); });
    add("Belegeexportieren1",
        [](TDatenModul&, documents::ListenDruck& d, QWidget*) { documents::BelegeExportieren(d); });
    add("BelegPositionenexportieren1", [](TDatenModul&, documents::ListenDruck& d, QWidget*) {
        documents::BelegPositionenExportieren(d);
    });
    // By status: the current group in the period and status dialog.
    for (const auto& [name, export_] :
         {std::pair{"Liste1", false}, std::pair{"ExportnachStatus1", true}})
        add(name, [export_](TDatenModul& dm, documents::ListenDruck& druck, QWidget* origin) {
            auto* liste = qobject_cast<TFormBelege*>(origin);
            // The group comes from the window the command was started in. Started from another
            // window the cast fails, the group is 0, and the command ends before a dialog opens.
            const int gruppe = liste ? liste->GetCheckedGruppe() : 0;
            if (gruppe <= 0)
                return;
            // The dialog is passed as a function, so BelegeNachStatus asks for period and status
            // itself; an empty answer stands for a cancelled dialog.
            documents::BelegeNachStatus(
                dm, druck, gruppe, export_,
                [export_]() -> std::optional<documents::BelegAusgabeWahl> {
                    // The dialog is obtained by reference and used by the statistics command too,
                    // so mode and headline are set again before it is shown.
                    TDlgBelegeExport& dlg = DlgBelegeExport();
                    dlg.SetMode(1);
                    // With export_ true this gives "Beleg-Export nach Status", otherwise
                    // "Beleg-Liste nach Status".
                    dlg.PanelHeadline->setText(
                        QStringLiteral("Beleg-") +
                        (export_ ? QStringLiteral("Export") : QStringLiteral("Liste")) +
                        QStringLiteral(" nach Status"));
                    if (ui::runModal(dlg) != ui::DialogResult::Ok)
                        return std::nullopt;
                    return documents::BelegAusgabeWahl{dlg.DatumVon, dlg.DatumBis,
                                                       dlg.StatusFilter()};
                });
        });
    add("UmsatzStatistikClick", [](TDatenModul& dm, documents::ListenDruck& druck, QWidget*) {
        // Uses the same dialog in mode 4 and takes just the two dates from it; the status filter
        // is not read.
        documents::UmsatzStatistik(dm, druck, []() -> std::optional<documents::Zeitraum> {
            TDlgBelegeExport& dlg = DlgBelegeExport();
            dlg.SetMode(4);
            if (ui::runModal(dlg) != ui::DialogResult::Ok)
                return std::nullopt;
            return documents::Zeitraum{dlg.DatumVon, dlg.DatumBis};
        });
    });
}

}  // namespace vx::app
