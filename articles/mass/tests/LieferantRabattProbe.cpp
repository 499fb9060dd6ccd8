// A second workstation for the price calculation tests: saves a supplier's purchase discount in
// a process of its own. Arguments: database folder, table folder, table name, address ID,
// discount. Prints "saved" once the record is written.
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TestDatabase.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 5)
        return 2;
    const std::unique_ptr<vx::db::Database> db = vx::test::openTestDatabase(args[0]);
    vx::db::Table adressen(*db);
    adressen.setFolder(args[1]);
    adressen.setTableName(args[2]);
    adressen.open();
    if (!adressen.locate(QStringLiteral("ID"), {args[3].toInt()}))
        return 3;
    adressen.edit();
    adressen.fieldByName(QStringLiteral("EKRabatt")).setValue(args[4].toDouble());
    adressen.post();
    std::printf("saved\n");
    return 0;
}
