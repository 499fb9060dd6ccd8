// A second program for the web-shop crash tests: stores the order file named by its third
// argument in a process of its own and dies by SIGKILL at the n-th write to the import tables
// (n > 0) or inside the -n-th commit that wrote (n < 0). Prints "done" when it got through.
//   <folder> <n> <file>
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "shipping/webshop/OrderFileReader.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"
#include "testsupport/client/ProbeMain.h"

#include <QFile>

namespace {

int storeFile(TDatenModul& dm, const QStringList& args) {
    using namespace vx::shipping::webshop;
    vx::core::OptionalModules modules(dm);
    TDatenModulImportAuftrag* module = CheckDMImportAuftrag(modules);
    if (!module)
        return 5;
    QFile file(args.value(2));
    if (!file.open(QIODevice::ReadOnly))
        return 6;
    OrderFileReader reader(*module, {1, QString()});
    const std::optional<OrderBatch> batch = reader.read(file.readAll());
    if (!batch)
        return 7;
    if (!vx::test::killAtWrite(dm, {&module->TImportAuftraege, &module->TImportPositionen},
                               args[1].toInt()))
        return 4;
    return reader.store(*batch) ? 0 : 9;
}

}  // namespace

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 3, 0, yes, storeFile);
}
