// Builds a program folder as an older version left it, for trying the updater by hand and for
// its walk: vx_legacy_db <folder> <version>.
#include "updater/tests/LegacyDb.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = false;
    const int version = args.value(1).toInt(&ok);
    if (args.size() != 2 || !ok) {
        std::fprintf(stderr, "usage: vx_legacy_db <folder> <version>\n");
        return 2;
    }
    using vx::updater::test::LegacyDb;
    // A second active client in the shared folder, so that shared tables meet two clients.
    std::vector<vx::updater::test::LegacyClient> clients = LegacyDb::threeClients();
    vx::updater::test::LegacyClient west;
    west.id = 4;
    west.bezeichnung = QStringLiteral("Filiale West");
    west.datenVerzeichnis = QStringLiteral("Gemeinsam");
    west.eigeneDatenbank = false;
    clients.push_back(west);
    LegacyDb::build(args[0], version, clients, {}, true);
    return 0;
}
