/*
 * Registers two print commands that run PrintPositionForm on the current data module. At each call
 * a command fetches the data module and the print hooks, builds a ProgrammListenDruck on the stack
 * and hands it over for list prints, statistics and the choice of a form. The direct prints use a
 * short-lived printforms::EtikettenDrucken, while the form choice keeps one in wahl_ until
 * FreeDlgEtiketten or the object's end.
 */
#include "apps/velmarix/PositionsFormularWiring.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "documents/commands/BelegAusgabe.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "printforms/forms/TDlgEtiketten.h"

#include <memory>

namespace vx::app {

namespace {

// The form types of lists and exports and of the turnover statistics.
constexpr int kTypListe = 3;
constexpr int kTypUmsatzStatistik = 30;

// The document list's prints through the print dialog family of the running print engine.
class ProgrammListenDruck final : public documents::ListenDruck {
public:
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
    void StatistikFormularDrucken(const QString& formular, int, int anzahl) override {
        printforms::EtikettenDrucken(hooks_).StatistikFormularDrucken(formular, kTypUmsatzStatistik,
                                                                      anzahl, batch::runner());
    }
    std::optional<documents::FormularWahl> EtikettenDrucken(int typ,
                                                            const QString& vorgabe) override {
        wahl_ = std::make_unique<printforms::EtikettenDrucken>(hooks_);
        // A printRequested value other than 1 counts as no choice: the runner's printer slot stays
        // as it was, and wahl_ keeps its object until it is freed or replaced.
        if (!wahl_->open(vorgabe, typ, 0, 1) || !wahl_->dialog() ||
            wahl_->dialog()->printRequested() != 1)
            return std::nullopt;
        // The runner prints in the printer slot chosen with the form.
        batch::runner().state().PrinterSlot = qint16(wahl_->dialog()->chosenSlot());
        const QString name = wahl_->dialog()->chosenForm();
        const QVariantList beschreibung =
            dm_.TFormulare ? dm_.TFormulare->lookup(QStringLiteral("IDa"), {name},
                                                    QStringLiteral("Bezeichnung"))
                           : QVariantList();
        // Without a form table the list is empty and value(0) gives an invalid QVariant, so the
        // choice still stands, with an empty description.
        return documents::FormularWahl{name, beschreibung.value(0).toString()};
    }
    void FreeDlgEtiketten() override {
        if (wahl_)
            wahl_->FreeDlgEtiketten();
        // After the reset a second call finds wahl_ null and does nothing.
        wahl_.reset();
    }
    // The single-form job prints the form the form table stands on.
    bool FormularVorhanden(const QString& name) override {
        // locate is needed for its move as well as its answer; merely looking the name up could
        // leave the table on another form.
        return dm_.TFormulare && dm_.TFormulare->locate(QStringLiteral("IDa"), {name});
    }

private:
    TDatenModul& dm_;
    printforms::EtikettenDruckHooks hooks_;
    std::unique_ptr<printforms::EtikettenDrucken> wahl_;
};

}  // namespace

void registerPositionsFormulare(
    ui::Catalogue& c, std::function<std::optional<printforms::EtikettenDruckHooks>()> hooks) {
    // DruckNachkalkulation2 passes false and DruckFormular2 true; each command keeps its own copy
    // of the flag and of hooks, since it runs after this loop has ended.
    for (const auto& [name, formular] :
         {std::pair{"DruckNachkalkulation2", false}, std::pair{"DruckFormular2", true}})
        c.addCommand(QString::fromLatin1(name), [hooks, formular](QWidget*) {
            TDatenModul* dm = DatenModul();
            // An empty hooks function, or one that returns nullopt, ends the command without a
            // print.
            const std::optional<printforms::EtikettenDruckHooks> h = hooks ? hooks() : std::nullopt;
            if (!dm || !h)
                return;
            ProgrammListenDruck druck(*dm, *h);
            documents::PrintPositionForm(*dm, druck, formular);
        });
}

}  // namespace vx::app
