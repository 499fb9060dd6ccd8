/*
 * Adds four commands to the catalogue: two open the turnover statistics and two the editor of old
 * totals, for customers and for suppliers. The data module is looked up when a command runs, and
 * nothing opens without it or while the turnover table is closed. The editor narrows the data
 * module's own table to its records and undoes that on leaving.
 */
#include "batch/statistics/forms/StatisticsRegistration.h"

#include "accounting/records/OPRegeln.h"
#include "batch/statistics/forms/TFormUmsatz.h"
#include "batch/statistics/forms/TFormUmsatzAlt.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QScopeGuard>

namespace vx::batch::statistics {

namespace {

void altUmsaetze(TDatenModul& dm, int art, accounting::records::OPRegeln* regeln) {
    db::Table* u = dm.TUmsatz;
    if (!u || !u->isOpen())
        return;
    if (regeln)
        regeln->zustand().AltUmsatzCode = art;
    // Declared before the form, so it runs after the form is destroyed, and also when an exception
    // leaves the function.
    const auto zurueck = qScopeGuard([u, regeln] {
        if (regeln)
            regeln->zustand().AltUmsatzCode = 0;
        u->cancelRange();
        u->setIndexName(QString());
    });
    u->setIndexName(QStringLiteral("AdresseIdx"));
    u->setRange({art, -1}, {art, -1});
    TFormUmsatzAlt form(dm.dataSource(u));
    form.setWindowTitle(UmsatzArtName(art) + QStringLiteral(" Alt-Umsätze"));
    ui::runModal(form);
}

}  // namespace

void ShowUmsatzStatistik(TDatenModul& dm, int art, const reports::ReportPrinting& printing,
                         std::shared_ptr<int> jahr) {
    if (!dm.TUmsatz || !dm.TUmsatz->isOpen())
        return;
    UmsatzFensterDienste d;
    d.jahr = std::move(jahr);
    d.exportFolder = os::programFolder();
    // dm is held by reference and must outlive the form; the printing settings are a copy.
    d.device = [&dm, printing] {
        return reports::ListenDruckerGeraet(dm, printing, QStringLiteral("Velmarix Grafik.pdf"));
    };
    TFormUmsatz form(dm, art, std::move(d));
    ui::runModal(form);
}

void registerStatistics(ui::Catalogue& c, reports::ReportPrinting printing,
                        std::function<accounting::records::OPRegeln*()> regeln) {
    // The year chosen last, for the program run.
    auto jahr = std::make_shared<int>(0);
    // Both windows share the one year, and its 0 makes the form start with the current year. The
    // digit in a name is not the kind: "Kunden2" is kind 1.
    for (const auto& [name, art] : {std::pair{"Kunden2", 1}, std::pair{"Lieferanten1", 2}})
        c.addCommand(QString::fromLatin1(name), [art, printing, jahr](QWidget*) {
            if (TDatenModul* dm = DatenModul())
                ShowUmsatzStatistik(*dm, art, printing, jahr);
        });
    for (const auto& [name, art] : {std::pair{"Kunden1", 1}, std::pair{"Lieferanten2", 2}})
        c.addCommand(QString::fromLatin1(name), [art, regeln](QWidget*) {
            // The rules are asked for at each run; without them the editor still opens, but no
            // kind is set.
            if (TDatenModul* dm = DatenModul())
                altUmsaetze(*dm, art, regeln ? regeln() : nullptr);
        });
}

}  // namespace vx::batch::statistics
