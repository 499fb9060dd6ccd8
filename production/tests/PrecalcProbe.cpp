// A second program for the pre-calculation's crash tests, on client 1 of <folder>:
//   <folder> <n>
// computes the one position's pre-calculation in edit mode and saves head and position, dying
// by SIGKILL at the n-th write to the lines, the head or the position (n > 0) or inside the -n-th
// commit (n < 0). Prints "done" when it got through.
//   <folder> <n> workprocess
// deletes the work process 3-7 with its performance rows instead, dying the same way;
//   <folder> <n> template
// the template "A" with its lines.
//   <folder> <n> costcentre
// the cost centre 3 with its work processes and their rows, under the program's list rules;
//   <folder> <n> material <line> <quantity>
// changes the quantity of an order-material line to <quantity>, booking the difference;
//   <folder> <n> booking
// books the done order 2/1, answering each measure question with "&Überschreiben";
//   <folder> <n> postcalc
// deletes the whole post-calculation of order 2/1, position 11;
//   sheetfile <path> <n>
// writes the sheet classes 10, 20, … 80 to the sheet-class file <path>, dying by SIGKILL after
// its n-th step;
//   massdruck <path> <n>
// writes a measure print layout to <path> the same way.
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "production/measures/MasseDruckDatei.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "production/orders/TDatenModulKalkulation.h"
#include "production/precalc/PrecalcRun.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/workshop/CostCentreDelete.h"
#include "production/workshop/SheetClassFile.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"
#include "shell/lists/ListRules.h"
#include "testsupport/client/ProbeMain.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "sheetfile") == 0) {
        const int killAt = std::atoi(argv[3]);
        const bool written = vx::production::WriteSheetClassFile(
            QString::fromLocal8Bit(argv[2]), {{{10, 20}, {30, 40}, {50, 60}, {70, 80}}},
            [killAt](int step) {
                if (step == killAt)
                    ::kill(::getpid(), SIGKILL);
            });
        if (!written)
            return 6;
        std::printf("done\n");
        std::fflush(stdout);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "massdruck") == 0) {
        const int killAt = std::atoi(argv[3]);
        QByteArray zellen(vx::production::kMasseDruckZellen, ' ');
        zellen[0] = '!';
        zellen[9] = '"';
        if (!vx::production::SchreibeMasseDruck(QString::fromLocal8Bit(argv[2]), zellen,
                                                [killAt](int step) {
                                                    if (step == killAt)
                                                        ::kill(::getpid(), SIGKILL);
                                                }))
            return 6;
        std::printf("done\n");
        std::fflush(stdout);
        return 0;
    }
    vx::test::ProbeDialogs ja;
    return vx::test::runProbe(
        argc, argv, 2, 0, ja, [&ja](TDatenModul& dm, const QStringList& args) {
            using namespace vx::production;
            if (args.size() > 2 && args[2] == QLatin1String("booking")) {
                TDatenModulAuftrag auftrag(dm);
                dm.installClientModule(vx::core::ClientModuleSlot::Auftrag, &auftrag);
                auftrag.SetDatabaseNames();
                auftrag.OpenTables();
                vx::test::BuchungsFakes fakes(dm);
                fakes.wahlen = {0};
                vx::documents::BuchungsDienste dienste = fakes.dienste();
                dienste.produktion = &auftrag;
                dm.TBelege->refresh();
                if (!dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 1}))
                    return 6;
                if (!vx::test::killAtWrite(dm, {auftrag.TAdresseMasse.get(), dm.TBelege},
                                           args[1].toInt()))
                    return 5;
                vx::documents::BelegBuchung(dm, dienste).BelegBuchen(true);
                dm.installClientModule(vx::core::ClientModuleSlot::Auftrag, nullptr);
                return 0;
            }
            if (args.size() > 2 && args[2] == QLatin1String("postcalc")) {
                TDatenModulAuftrag auftrag(dm);
                auftrag.SetDatabaseNames();
                auftrag.OpenTables();
                dm.TBelegPositionen->refresh();
                if (!dm.TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                                                 {2, 1, 11}))
                    return 6;
                TDatenModulKalkulation kalk(dm, auftrag);
                kalk.SetDatabaseNames();
                kalk.OpenTables();
                if (!vx::test::killAtWrite(dm,
                                           {&kalk.TArbeit, &kalk.TMaterial, &kalk.TFremdleistung,
                                            auftrag.TAuftraege.get()},
                                           args[1].toInt()))
                    return 5;
                kalk.KalkulationLoeschen();
                return 0;
            }
            if (args.size() > 4 && args[2] == QLatin1String("material")) {
                TDatenModulAuftrag auftrag(dm);
                auftrag.SetDatabaseNames();
                auftrag.OpenTables();
                const double menge = args[4].toDouble();
                auftrag.ports.mengeFragen = [menge](vx::db::Table&) { return menge; };
                vx::db::Table zeile(*dm.database());
                zeile.setFolder(auftrag.TAuftragMaterial->folder());
                zeile.setTableName(auftrag.TAuftragMaterial->tableName());
                zeile.open();
                if (!zeile.locate(QStringLiteral("ID"), {args[3].toInt()}))
                    return 6;
                if (!vx::test::killAtWrite(
                        dm, {dm.TArtikel, dm.TArtikelLose, auftrag.TAuftragMaterial.get()},
                        args[1].toInt()))
                    return 5;
                auftrag.EnterMaterialMenge(zeile, false);
                return 0;
            }
            vx::core::OptionalModules modules(dm);
            TDatenModulArbeitsvorgang* workshop = CheckDMArbeitsvorgang(modules);
            if (!workshop)
                return 4;
            if (args.size() > 2 && args[2] == QLatin1String("template")) {
                TDatenModulSorvantaKalk templates(dm, nullptr);
                templates.SetDatabaseNames();
                templates.OpenTables();
                templates.OpenVorgabeTables();
                if (!vx::test::killAtWrite(
                        dm, {&templates.TKalkVorgabe, &templates.TKalkVorgabePos}, args[1].toInt()))
                    return 5;
                if (!templates.TKalkVorgabe.findKey({QStringLiteral("A")}))
                    return 6;
                templates.TKalkVorgabe.deleteRecord();
                return 0;
            }
            if (args.size() > 2 && args[2] == QLatin1String("costcentre")) {
                vx::shell::ListRuleHooks hooks;
                hooks.kostAvgLoeschen = [&dm](int id) {
                    return DeleteKostenstelleArbeitsvorgaenge(dm, id);
                };
                vx::shell::ListRules rules(dm, std::move(hooks));
                rules.install();
                if (!vx::test::killAtWrite(
                        dm, {dm.TKostenstellen, &workshop->TKostAvg, &workshop->TLeistungen},
                        args[1].toInt()))
                    return 5;
                if (!dm.TKostenstellen->findKey({3}))
                    return 6;
                dm.TKostenstellen->deleteRecord();
                return 0;
            }
            if (args.size() > 2 && args[2] == QLatin1String("workprocess")) {
                if (!vx::test::killAtWrite(dm, {&workshop->TKostAvg, &workshop->TLeistungen},
                                           args[1].toInt()))
                    return 5;
                if (!workshop->TKostAvg.findKey({3, 7}))
                    return 6;
                workshop->TKostAvg.deleteRecord();
                return 0;
            }
            vx::db::Table position(*dm.database());
            position.setFolder(dm.TBelegPositionen->folder());
            position.setTableName(dm.TBelegPositionen->tableName());
            position.open();
            vx::db::DataSource source(&position);
            TDatenModulSorvantaKalk kalk(dm, &source);
            kalk.SetDatabaseNames();
            kalk.OpenTables();
            PrecalcRun run(
                dm, kalk, [&] { return LoadCalcMasterData(dm, workshop, kalk.TAufschlag); }, ja);
            if (!vx::test::killAtWrite(dm,
                                       {&kalk.TPProduktion, &kalk.TPMaterial, &kalk.TPFremdleistung,
                                        &kalk.TVorkalkulation, &position},
                                       args[1].toInt()))
                return 5;
            kalk.EditMode = true;
            run.Recalculate(CalcSection::All, true);
            kalk.TVorkalkulation.post();
            position.post();
            return 0;
        });
}
