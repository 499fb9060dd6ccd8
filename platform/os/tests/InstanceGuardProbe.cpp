// Takes an instance guard in a process of its own and tells the test what happened, one word a
// line: probe <folder> <name> hold|ask
//   hold: "first" (then waits to be asked: "activated") or "running";
//   ask:  "first", or "running" followed by "answered" / "noanswer".
#include "platform/os/InstanceGuard.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {
void say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    vx::os::InstanceGuard guard(args[2], args[1]);
    if (args[3] == QLatin1String("ask")) {
        if (!guard.alreadyRunning()) {
            say("first");
            return 0;
        }
        say("running");
        // No deadline: the first instance answers however busy the machine is.
        say(guard.activateRunning(-1) ? "answered" : "noanswer");
        return 0;
    }
    if (guard.alreadyRunning()) {
        say("running");
        return 0;
    }
    QObject::connect(&guard, &vx::os::InstanceGuard::activationRequested, &app, [&app] {
        say("activated");
        // Leave once the answer is out.
        QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    });
    // Never outlive a test that forgot us; later than CTest's timeout, so a slow test never
    // loses its first instance.
    QTimer::singleShot(600000, &app, [&app] { app.exit(3); });
    say("first");
    return app.exec();
}
