// A second program for the web-shop crash tests, in a process of its own that dies by SIGKILL at
// the n-th write to the tables it writes (n > 0) or inside the -n-th commit that wrote (n < 0).
// "read" stores the order file named by the fourth argument; "take" saves a document for the
// first imported order and marks the order as taken over (exit 10 when another took it first).
// "book" writes every article waiting for export as the export does and books them under log
// record <id>. Prints "done" when it got through.
//   <folder> <n> read <file>
//   <folder> <n> take
//   <folder> <n> book <id>
#include "articles/exports/ShopJobs.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/webshop/ImportDocument.h"
#include "shipping/webshop/OrderFileReader.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"
#include "testsupport/client/ProbeMain.h"

#include <QFile>

namespace {

using namespace vx::shipping::webshop;

int storeFile(TDatenModul& dm, TDatenModulImportAuftrag& module, const QStringList& args) {
    QFile file(args.value(3));
    if (!file.open(QIODevice::ReadOnly))
        return 6;
    OrderFileReader reader(module, {1, QString()});
    const std::optional<OrderBatch> batch = reader.read(file.readAll());
    if (!batch)
        return 7;
    if (!vx::test::killAtWrite(dm, {&module.TImportAuftraege, &module.TImportPositionen},
                               args[1].toInt()))
        return 4;
    return reader.store(*batch) ? 0 : 9;
}

// A document of one position, numbered after the last one, as the editor's save leaves it.
ImportedDocument saveDocument(TDatenModul& dm) {
    std::unique_ptr<vx::db::Table> ownHead, ownPos;
    vx::db::Table& b = vx::core::ownCursor(ownHead, *dm.TBelege);
    vx::db::Table& p = vx::core::ownCursor(ownPos, *dm.TBelegPositionen);
    b.setIndexName(QString());
    b.last();
    const int id = b.eof() && b.bof() ? 1 : b.fieldByName("ID").asInteger() + 1;
    b.append();
    b.fieldByName("GruppeID").setValue(4);
    b.fieldByName("ID").setValue(id);
    b.fieldByName("ArtID").setValue(4);
    b.fieldByName("AdresseID").setValue(1000);
    b.post();
    p.append();
    p.fieldByName("BelegGruppeID").setValue(4);
    p.fieldByName("BelegID").setValue(id);
    p.fieldByName("ID").setValue(1);
    p.fieldByName("ArtikelIDa").setValue(QStringLiteral("A1"));
    p.post();
    return {4, id, 1000};
}

int takeOver(TDatenModul& dm, TDatenModulImportAuftrag& module, const QStringList& args) {
    module.TImportAuftraege.first();
    if (!vx::test::killAtWrite(dm, {dm.TBelege, dm.TBelegPositionen, &module.TImportAuftraege},
                               args[1].toInt()))
        return 4;
    switch (MarkImportDone(module, [&] { return saveDocument(dm); }, {})) {
        case ImportDone::Done:
            return 0;
        case ImportDone::Taken:
            return 10;
        default:
            return 9;
    }
}

// Job 163 over what an export of the waiting articles wrote.
int book(TDatenModul& dm, const QStringList& args) {
    vx::articles::ShopJobs jobs(dm);
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    hooks.employeeExists = [](int) { return true; };
    vx::batch::BatchRunner runner(registry, hooks);
    if (!vx::articles::registerShopJobs(registry, jobs))
        return 5;
    vx::db::Table& a = *dm.TArtikelLink;
    a.cancelRange();
    a.setIndexName(QString());
    for (a.first(); !a.eof(); a.next())
        if (a.fieldByName("ShopStatus").asInteger() == 5)
            jobs.MerkeExportiert(a);
    jobs.ShopExportNummer = args.value(3).toInt();
    if (!vx::test::killAtWrite(dm, {dm.TArtikel}, args[1].toInt()))
        return 4;
    if (!runner.SetAktion(vx::articles::kAktionShopExportBuchen))
        return 6;
    runner.Execute();
    return runner.state().JobOk ? 0 : 8;
}

}  // namespace

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 3, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        if (args[2] == QLatin1String("book"))
            return book(dm, args);
        vx::core::OptionalModules modules(dm);
        TDatenModulImportAuftrag* module = CheckDMImportAuftrag(modules);
        if (!module)
            return 5;
        return args[2] == QLatin1String("take") ? takeOver(dm, *module, args)
                                                : storeFile(dm, *module, args);
    });
}
