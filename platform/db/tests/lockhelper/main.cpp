// A second process for the lock tests: opens the registry of the folder of argv[1] (on the
// backend of the test run) as the user
// of argv[2], answers "ready <pid>", then runs one tab-separated command per line of stdin and
// answers each with one line, until "quit" or the end of input. "child" starts a detached
// program that outlives this one and answers its process id. "increment <table> <id> <field>
// <times>" answers "started", runs the increments on the store of that folder with the registry
// as its lock service and answers "done <saves>" (or "error <code> <message>").
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/tests/lockhelper/IncrementJob.h"
#include "platform/db/tests/lockhelper/LockCommands.h"
#include "testsupport/TestDatabase.h"

#include <unistd.h>
#include <QProcess>
#include <iostream>
#include <memory>
#include <string>

using namespace vx::db;

namespace {
void answer(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lockhelper <control folder> <user>" << std::endl;
        return 2;
    }
    std::unique_ptr<AbstractLockRegistry> registry;
    try {
        registry = vx::test::openTestLockRegistry(QString::fromLocal8Bit(argv[1]),
                                                  QString::fromLocal8Bit(argv[2]));
    } catch (const DbError& e) {
        answer("error\t" + test::errorCodeName(int(e.code())) + "\t" + e.message());
        return 1;
    }
    answer("ready\t" + QString::number(::getpid()));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString text = QString::fromStdString(line);
        if (text == "quit")
            break;
        if (text == "child") {
            QProcess child;
            child.setProgram("sleep");
            child.setArguments({"60"});
            child.setStandardInputFile(QProcess::nullDevice());
            child.setStandardOutputFile(QProcess::nullDevice());
            child.setStandardErrorFile(QProcess::nullDevice());
            qint64 pid = 0;
            answer(child.startDetached(&pid) ? QString("child\t%1").arg(pid) : QString("no child"));
            continue;
        }
        if (text.startsWith("increment\t")) {
            const QStringList c = text.split('\t');
            answer("started");
            try {
                const auto db = vx::test::openTestDatabase(QString::fromLocal8Bit(argv[1]));
                RegistryLockService locks(*registry);
                db->setLockService(&locks);
                const int done = test::incrementInTransactions(*db, c.value(1), c.value(2).toInt(),
                                                               c.value(3), c.value(4).toInt());
                answer("done\t" + QString::number(done));
            } catch (const DbError& e) {
                answer("error\t" + test::errorCodeName(int(e.code())) + "\t" + e.message());
            }
            continue;
        }
        answer(test::runLockCommand(*registry, text.split('\t')));
    }
    registry.reset();
    answer("bye");
    return 0;
}
