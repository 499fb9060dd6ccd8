/*
 * Runs semicolon-separated column commands over short texts through ApplyColumnCommands, which
 * reworks the passed value in place and returns the marker commands it met. One table covers
 * commands that succeed, one test covers widths beyond the 32-bit range, and one table covers
 * faults. A fault shows one error dialog, leaves the value as it was and clears engine.Running, so
 * the flag has to be set again before the next faulty case.
 */
#include "printforms/conditions/ColumnCommands.h"
#include "printforms/engine/EngineState.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vx::printforms;
using vx::test::ScriptedDialogs;
using vx::ui::MessageKind;

TEST(ColumnCommandsTest, CommandsReworkTheValueInOrder) {
    struct Case {
        const char* value;
        const char* commands;
        const char* result;
        const char* markers;
    };
    // Positions count from 1: "C5,3;U" cuts "efg" out of "abcdefgh", then raises it to "EFG". D
    // without a position removes from the end. The character right after L or R is the fill, so
    // "r-4" pads with "-" to width 4. Capital L and R also cut a longer text, the small letters
    // only pad. "FHerr ;BXX;Ke" puts "Herr " in front, "XX" behind and then drops each "e".
    const Case cases[] = {
        {"abcdefgh", "C5,3;U", "EFG", ""},
        {"abcdef", "C4,10", "def", ""},
        {"abcdef", "C9,2", "", ""},
        {"abcdefgh", "D9,2", "abcdefgh", ""},
        {"abcdefgh", "D2,3", "aefgh", ""},
        {"abcdefgh", "D,2", "abcdef", ""},
        {"ab", "D,5", "", ""},
        {"12345", "L010", "0000012345", ""},
        {"123456789012", "L010", "3456789012", ""},
        {"12345", "R*8", "12345***", ""},
        {"123456789", "R*3", "123", ""},
        {"123456789", "l 3", "123456789", ""},
        {"12", "r-4", "12--", ""},
        {"x", "L 0", "", ""},
        {"x", "L -5", "", ""},
        {"Meier", "FHerr ;BXX;Ke", "Hrr MirXX", ""},
        {"X", "X;+", "X", "X+"},
        {"X", "+;X;;U", "X", "+X"},
    };
    EngineState engine;
    engine.Running = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.commands);
        QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(ApplyColumnCommands(engine, value, QString::fromUtf8(c.commands)),
                  QString::fromUtf8(c.markers));
        EXPECT_EQ(value, QString::fromUtf8(c.result));
        EXPECT_TRUE(engine.Running);
    }
}

TEST(ColumnCommandsTest, HugeWidthsAreClamped) {
    EngineState engine;
    engine.Running = true;
    QString value = QStringLiteral("x");
    // The width does not fit 32 bits. The result is MaxTextWidth characters long, the "x" being
    // the last of them.
    ApplyColumnCommands(engine, value, QStringLiteral("L 99999999999"));
    EXPECT_EQ(value, QString(MaxTextWidth - 1, u' ') + u'x');
    // Copying from position 2 drops one blank; the huge count just means the rest of the text.
    ApplyColumnCommands(engine, value, QStringLiteral("C2,99999999999"));
    EXPECT_EQ(value, QString(MaxTextWidth - 2, u' ') + u'x');
}

TEST(ColumnCommandsTest, AFaultyCommandStopsTheRun) {
    struct Case {
        const char* commands;
        const char* message;
    };
    // The messages quote the command without its letter, then the value in brackets. In "Q1;U" the
    // U no longer runs, or "abc" would come out as "ABC".
    const Case cases[] = {
        {"C5",
         "Beim Befehl zum Kopieren müssen die Werte für Position und Anzahl durch Komma "
         "getrennt werden!\n\"5 (abc)\""},
        {"D5",
         "Beim Befehl zum Löschen müssen die Werte für Position und Anzahl durch Komma "
         "getrennt werden!\n\"5 (abc)\""},
        {"Q1;U", "Ungültiger Befehl für Spaltenanpassung!\n\"1 (abc)\""},
        {"Cx,1", "Fehler bei Ausführung der Spaltenanpassung!\n\"x,1 (abc)\""},
        {"L0x", "Fehler bei Ausführung der Spaltenanpassung!\n\"0x (abc)\""},
        {"L", "Fehler bei Ausführung der Spaltenanpassung!\n\" (abc)\""},
    };
    ScriptedDialogs dialogs;
    EngineState engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        engine.Running = true;
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        QString value = QStringLiteral("abc");
        ApplyColumnCommands(engine, value, QString::fromUtf8(c.commands));
        EXPECT_EQ(value, "abc");
        EXPECT_FALSE(engine.Running);
    }
}
