// A second workstation for the parcel number tests, in a process of its own.
//   hold <folder> <sender>: holds the sender in edit, prints "held", lets go when stdin closes.
//   draw <folder> <sender> <count>: saves `count` parcels of the sender, a refused save tried
//   again, and prints each parcel's number.
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "testsupport/client/ProbeKill.h"
#include "testsupport/client/ProbeMain.h"

#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

int hold(vx::db::Table& senders) {
    senders.edit();
    say(QStringLiteral("held"));
    std::string line;
    std::getline(std::cin, line);
    senders.cancel();
    return 0;
}

int draw(vx::db::Table& parcels, int count) {
    for (int i = 0; i < count; ++i) {
        for (;;) {
            parcels.append();
            try {
                parcels.post();
                break;
            } catch (const vx::db::Aborted&) {
                parcels.cancel();
            }
        }
        say(parcels.fieldByName("PaketNummer").asString());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vx::test::ProbeDialogs dialogs;
    return vx::test::runProbe(
        argc, argv, 3, 1, dialogs, [](TDatenModul& dm, const QStringList& args) {
            vx::core::OptionalModules modules(dm);
            vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
            if (!dpd)
                return 5;
            dpd->pause = [] { QThread::msleep(10); };
            vx::db::Table& senders = dpd->TDPDMandanten;
            senders.setIndexName(QString());
            if (!senders.findKey({args[2]}))
                return 6;
            if (args[0] == QLatin1String("hold"))
                return hold(senders);
            if (args[0] == QLatin1String("draw"))
                return draw(dpd->TDPDPakete, args.value(3).toInt());
            return 2;
        });
}
