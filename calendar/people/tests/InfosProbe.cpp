// A second workstation for the infos' concurrency test, on client 1 of <folder> with employee 1:
//   <folder> 0   opens the received infos and prints "geaendert <count>", the infos whose
//                state it changed
//   <folder> nachfassen <task> <n>
//                postpones the follow-up task <task> of offer 1/1023 by 5 days with a new
//                contact, dying by SIGKILL at the n-th write to the appointments or the tasks
//                (n > 0) or inside the -n-th commit that wrote (n < 0)
// Prints "done" when it got through.
#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/people/AngebotNachfassen.h"
#include "calendar/people/KontaktInfos.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

#include <cstdio>

int main(int argc, char** argv) {
    vx::test::ProbeDialogs quiet;
    return vx::test::runProbe(
        argc, argv, 2, 0, quiet, [](TDatenModul& dm, const QStringList& args) {
            vx::calendar::TDatenModulTermin modul(dm);
            modul.SetDatabaseNames();
            modul.OpenTables();
            if (args.value(1) == u"nachfassen") {
                vx::calendar::tasks::TaskRules rules(dm);
                rules.install();
                vx::calendar::AngebotNachfassen nf(modul, rules);
                nf.terminArt = QStringLiteral("NAF");
                nf.OpenTables();
                const std::optional<int> mandant = vx::core::switches().TermineGlobal
                                                       ? std::optional<int>(dm.Mandant.ID)
                                                       : std::nullopt;
                if (!nf.zeigen({mandant, 1, 1023}, args.value(2).toInt(), true))
                    return 5;
                if (!vx::test::killAtWrite(dm, {&nf.TTermNeu(), dm.TAufgaben},
                                           args.value(3).toInt()))
                    return 4;
                nf.TTermNeu().fieldByName("Notizen").setValue(QStringLiteral("angerufen"));
                nf.setTage(5);
                nf.Aufschieben();
                return 0;
            }
            vx::calendar::KontaktInfos infos(modul);
            infos.open();
            const int n = infos.ShowInfoView(vx::calendar::KontaktInfos::Ansicht::Erhalten);
            std::printf("geaendert %d\n", n);
            std::fflush(stdout);
            return 0;
        });
}
