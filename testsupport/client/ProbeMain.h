#pragma once

#include "testsupport/client/ProbeKill.h"

#include <QStringList>
#include <functional>
#include <initializer_list>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::test {

// A child program's main: answers every box with `dialogs`, needs at least `minArgs` arguments
// (else exit 2), opens client 1 of the program folder in argument `folderArg` as the program
// does after its login (exit 3 without a program version, else openProbeClient's codes) and
// runs `step` on it. Its 0 prints "done" and the writes the watch counted; any other code is the
// program's exit code.
int runProbe(int argc, char** argv, int minArgs, int folderArg, ProbeDialogs& dialogs,
             const std::function<int(TDatenModul&, const QStringList&)>& step);

// killAtWrite on the tables of `dm` named by their cursors.
bool killAtWrite(TDatenModul& dm, std::initializer_list<db::Table*> tables, int killAt);

}  // namespace vx::test
