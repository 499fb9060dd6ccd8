#include "addresses/distribution/forms/VerteilerBefehl.h"

#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/distribution/forms/TFormBelegVerteiler.h"
#include "addresses/distribution/forms/TFormVerteiler.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <memory>

namespace vx::addresses {

void AdressenVerteiler1Click(QWidget* near) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TabellenOffen)
        return;
    auto module = std::make_unique<TDatenModulVerteiler>(*dm);
    try {
        module->SetClientDatabase();
        module->OpenClientTables();
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("CheckDMVerteiler"), QStringLiteral("CheckVerteilerInit"),
                          QString::fromUtf8(e.what()));
        return;
    }
    TFormVerteiler form(*module);
    ui::placeFormNear(&form, near);
    ui::runModal(form);
}

std::optional<int> BelegVerteilerZeigen(QWidget* near, int gruppe, int id,
                                        const VerteilerDienste& dienste) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TabellenOffen || !dm->TBelege)
        return std::nullopt;
    // The document on a cursor of its own, so that the caller's stays where it is.
    db::Table beleg(*dm->database());
    beleg.setTableName(dm->TBelege->tableName());
    beleg.setFolder(dm->TBelege->folder());
    beleg.open();
    beleg.setRange({gruppe, id}, {gruppe, id});
    if (beleg.isEmpty())
        return std::nullopt;
    db::DataSource source(&beleg);
    auto module = std::make_unique<TDatenModulBelegVerteiler>(*dm, source);
    try {
        module->SetClientDatabase();
        module->OpenClientTables();
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("CheckDMBelegVerteiler"),
                          QStringLiteral("CheckBelegVerteilerInit"), QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    int anzahl = 0;
    {
        TFormBelegVerteiler form(*module);
        if (dienste.jobs)
            form.setLaeufe(dienste.jobs(), dienste.runner ? dienste.runner() : &batch::runner());
        if (dienste.druck)
            form.setDruck(dienste.druck());
        if (const GemerktesStichwortQuelle& stichwort = dienste.stichwort)
            form.setGemerktesStichwort([stichwort] {
                const auto [stichwortId, name] = stichwort();
                return TFormBelegVerteiler::Stichwort{stichwortId, name};
            });
        ui::placeFormNear(&form, near);
        ui::runModal(form);
        anzahl = module->VerteilerAnzahl();
    }
    module.reset();
    return anzahl;
}

void BelegListeVerteiler(QWidget* near, const VerteilerDienste& dienste) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TBelege || !dm->TBelege->isOpen() || dm->TBelege->isEmpty() ||
        !core::switches().System.Verteiler)
        return;
    db::Table& b = *dm->TBelege;
    if (b.state() != db::State::Browse)
        return;
    db::Field& anzahl = b.fieldByName(QStringLiteral("VerteilerAnzahl"));
    const std::optional<int> n =
        BelegVerteilerZeigen(near, b.fieldByName(QStringLiteral("GruppeID")).asInteger(),
                             b.fieldByName(QStringLiteral("ID")).asInteger(), dienste);
    if (!n || *n == anzahl.asInteger())
        return;
    // The document keeps the count of its distribution.
    try {
        b.edit();
        anzahl.setValue(*n);
        b.post();
    } catch (...) {
        if (b.state() != db::State::Browse)
            b.cancel();
        throw;
    }
}

void registerVerteiler(ui::Catalogue& catalogue, VerteilerDienste dienste) {
    catalogue.addCommand(QStringLiteral("AdressenVerteiler1"),
                         [](QWidget* origin) { AdressenVerteiler1Click(origin); });
    catalogue.addPicker(QStringLiteral("BelegVerteiler"),
                        [dienste](const ui::PickRequest& request) -> std::optional<QString> {
                            const std::optional<int> n = BelegVerteilerZeigen(
                                request.control,
                                request.args.value(QStringLiteral("gruppe")).toInt(),
                                request.args.value(QStringLiteral("id")).toInt(), dienste);
                            return n ? std::optional<QString>(QString::number(*n)) : std::nullopt;
                        });
    // The document list's button and menu item, on the list's current document.
    for (const char* name : {"ButtonVerteiler", "BelegVerteiler1"})
        catalogue.addCommand(QLatin1String(name),
                             [dienste](QWidget* origin) { BelegListeVerteiler(origin, dienste); });
}

}  // namespace vx::addresses
