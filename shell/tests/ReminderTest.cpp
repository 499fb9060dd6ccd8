#include "shell/Reminder.h"

#include "core/datamodule/MandantFolders.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using vx::ui::MessageKind;

namespace {

TEST(Reminder, TheParameterNamesEmployeeAddressAndAppointmentFolders) {
    vx::core::MandantVerzeichnisse v;
    v.Datenpfad = QStringLiteral("/firma/Daten/");
    v.Mandantpfad = QStringLiteral("3/");
    v.Adressenpfad = QStringLiteral("1/");
    EXPECT_EQ(vx::shell::reminderParameter(7, v, false, QStringLiteral("/firma")),
              QStringLiteral("vxr7#/firma/Daten/1/#/firma/Daten/3/"));
    EXPECT_EQ(vx::shell::reminderParameter(7, v, true, QStringLiteral("/firma")),
              QStringLiteral("vxr7#/firma/Daten/1/#/firma/"));
}

TEST(Reminder, ItStartsOnlyWhenAskedToAndNotRunning) {
    struct Case {
        bool running;
        bool checkOnly;
        bool startWorks;
        bool result;
        int starts;
        bool message;
    };
    const Case cases[] = {
        {true, false, true, true, 0, false},   {true, true, true, true, 0, false},
        {false, true, true, false, 0, false},  {false, false, true, true, 1, false},
        {false, false, false, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.running << c.checkOnly << c.startWorks);
        vx::test::ScriptedDialogs dialogs;
        if (c.message)
            dialogs.expect(
                MessageKind::Error,
                QStringLiteral("Fehler beim Laden der Terminerinnerung \"Reminder.exe\"!"));
        int starts = 0;
        QString program, folder;
        QStringList arguments;
        vx::shell::ReminderLaunch launch;
        launch.running = [&] { return c.running; };
        launch.start = [&](const QString& p, const QStringList& a, const QString& f) {
            ++starts;
            program = p;
            arguments = a;
            folder = f;
            return c.startWorks;
        };
        EXPECT_EQ(vx::shell::StartReminderProgram(c.checkOnly, QStringLiteral("vxr1#a/#b/"),
                                                  QStringLiteral("/firma"), launch),
                  c.result);
        EXPECT_EQ(starts, c.starts);
        dialogs.verifyAllUsed();
        if (starts) {
            // One argument, the whole text, never a command line.
            EXPECT_EQ(program, QStringLiteral("/firma/Reminder"));
            EXPECT_EQ(arguments, QStringList{QStringLiteral("vxr1#a/#b/")});
            EXPECT_EQ(folder, QStringLiteral("/firma"));
        }
    }
}

}  // namespace
