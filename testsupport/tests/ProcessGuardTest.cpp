/*
 * Changes process-wide state inside a scope that holds a ProcessGuard and checks after the scope
 * that the environment, kept variables and dialog service are as before.
 */
#include "testsupport/ProcessGuard.h"

#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QString>

using vx::test::ProcessGuard;

TEST(ProcessGuard, PutsTheEnvironmentBack) {
    // The three variables cover the three ways to differ: changed, added and removed.
    qputenv("VX_GUARD_CHANGED", "before");
    qunsetenv("VX_GUARD_ADDED");
    qputenv("VX_GUARD_REMOVED", "there");
    {
        ProcessGuard guard;
        qputenv("VX_GUARD_CHANGED", "after");
        qputenv("VX_GUARD_ADDED", "new");
        qunsetenv("VX_GUARD_REMOVED");
    }
    EXPECT_EQ(qgetenv("VX_GUARD_CHANGED"), "before");
    EXPECT_FALSE(qEnvironmentVariableIsSet("VX_GUARD_ADDED"));
    EXPECT_EQ(qgetenv("VX_GUARD_REMOVED"), "there");
    // These were set before the guard existed, so the test has to remove them itself.
    qunsetenv("VX_GUARD_CHANGED");
    qunsetenv("VX_GUARD_REMOVED");
}

TEST(ProcessGuard, PutsKeptValuesBackInReverseOrder) {
    int number = 1;
    QString text = QStringLiteral("eins");
    QStringList order;
    {
        ProcessGuard guard;
        guard.keep(number);
        guard.keep(text);
        // Registered last and run first, the hook still sees 2 and "zwei"; run after the restores
        // it would record "1eins".
        guard.atEnd([&] { order << QString::number(number) + text; });
        number = 2;
        text = QStringLiteral("zwei");
    }
    EXPECT_EQ(number, 1);
    EXPECT_EQ(text, "eins");
    // The hook ran first, before the kept values came back.
    EXPECT_EQ(order, QStringList{"2zwei"});
}

TEST(ProcessGuard, PutsTheDialogServiceBack) {
    vx::ui::DialogService* before = vx::ui::installDialogService(nullptr);
    vx::ui::installDialogService(before);
    // Constructing it installs it, so it is the current service when the guard starts and the one
    // that must return.
    vx::test::ScriptedDialogs other;
    {
        ProcessGuard guard;
        vx::ui::installDialogService(nullptr);
    }
    EXPECT_EQ(&vx::ui::dialogs(), &other);
}
