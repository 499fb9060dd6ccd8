// A second workstation for the inventory's numbering test, on client 1 of <folder>:
//   <folder> <count> <group>
// opens the inventory and prints "ready"; then, <count> times, waits for a line on its input and
// saves a new item of <group> through the item rules, printing its number as it was saved.
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/inventory/TDatenModulInventar.h"
#include "testsupport/client/ProbeMain.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    vx::test::ProbeDialogs ja;
    return vx::test::runProbe(argc, argv, 3, 0, ja, [](TDatenModul& dm, const QStringList& args) {
        if (!dm.TExtraFelderLink->isOpen())
            dm.TExtraFelderLink->open();
        vx::core::OptionalModules modules(dm);
        vx::stock::TDatenModulInventar* m = vx::stock::CheckDMInventar(modules);
        if (!m)
            return 7;
        std::printf("ready\n");
        std::fflush(stdout);
        vx::db::Table& t = m->TInventar;
        const int anzahl = args[1].toInt();
        std::string los;
        for (int i = 0; i < anzahl && std::getline(std::cin, los); ++i) {
            t.append();
            t.fieldByName("IDa").setValue(args[2]);
            t.fieldByName("Bezeichnung").setValue(QStringLiteral("Teil %1").arg(i));
            t.post();
            std::printf("%lld\n", static_cast<long long>(t.fieldByName("ID").asInteger()));
            std::fflush(stdout);
        }
        vx::stock::FreeDMInventar(modules);
        return 0;
    });
}
