/*
 * Checks how modem ports are listed, how dial settings are stored, how the workstation input is
 * taken over and how a user's options reach their ini file. Port listing and both stores work on
 * files in a temporary folder, so that folder has to exist before the functions under test are
 * called. The input tests stay in memory: one call moves an ArbeitsplatzEingabe into window and
 * dial settings, and the dialogs it may raise are scripted beforehand.
 */
#include "shell/konfig/Arbeitsplatz.h"
#include "shell/konfig/EinstBenutzer.h"

#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSettings>

using vx::shell::ArbeitsplatzEingabe;
using vx::shell::DialSettings;
using vx::test::ScriptedDialogs;
using Kind = vx::ui::MessageKind;

namespace {

TEST(DialPorts, PluggedInModemsComeFirstAndEachKindInNumberOrder) {
    vx::test::TempProgramFolder folder;
    for (const char* n : {"ttyS10", "ttyS2", "ttyS0", "ttyACM0", "ttyUSB1", "ttyUSB0", "tty0",
                          "ttySx", "ttyprintk"})
        folder.writeFile(QStringLiteral("dev/") + QLatin1String(n), {});
    // The entries are plain files, so the names decide the result. tty0, ttySx and ttyprintk drop
    // out, and ttyS10 sorts after ttyS2 because the number is compared, not the text. ttyS0 is the
    // fourth device and gets 4; ttyS2 comes next and gets 7.
    const auto ports = vx::shell::dialPorts(folder.filePath("dev"));
    QStringList devices;
    QList<int> numbers;
    for (const auto& p : ports) {
        devices << QFileInfo(p.device).fileName();
        numbers << p.dialPort;
    }
    EXPECT_EQ(devices, (QStringList{"ttyUSB0", "ttyUSB1", "ttyACM0", "ttyS0", "ttyS2", "ttyS10"}));
    // 5 and 6 stand for the telephony service.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 7, 8}));
}

TEST(DialSettingsStore, WrittenOnlyWhenSetUpAndReadBackWhole) {
    vx::test::TempProgramFolder folder;
    QSettings reg(folder.filePath("reg.ini"), QSettings::IniFormat);
    DialSettings d;
    d.DialPort = 2;
    d.DialRate = 19200;
    d.DialCode = "ATDT";
    d.DialSetup = false;
    vx::shell::SaveDialSettings(reg, d);
    EXPECT_TRUE(reg.allKeys().isEmpty());

    d.DialSetup = true;
    d.DialParity = true;
    d.DialPredial = "0711";
    vx::shell::SaveDialSettings(reg, d);
    DialSettings back;
    vx::shell::LoadDialSettings(reg, back);
    EXPECT_EQ(back.DialPort, 2);
    EXPECT_EQ(back.DialRate, 19200);
    EXPECT_EQ(back.DialCode, "ATDT");
    EXPECT_EQ(back.DialPredial, "0711");
    EXPECT_TRUE(back.DialParity);
    EXPECT_TRUE(back.DialSetup);

    // A stored set-up without a port is no set-up.
    reg.setValue("Dial/DialPort", 0);
    // `back` still holds DialSetup = true from the load before, so loading has to clear the flag
    // actively and not just leave it alone.
    vx::shell::LoadDialSettings(reg, back);
    EXPECT_FALSE(back.DialSetup);
}

TEST(Arbeitsplatz, TakingTheInput) {
    struct Case {
        const char* what;
        int port;
        const char* rate;
        const char* dataBits;
        QStringList errors;
        bool closes;
        bool setup;  // a failed input leaves the set-up as it was (on)
        int rateAfter;
        int dataBitsAfter;
    };
    // Each field is judged on its own: with "96x0" and "7" the rate stays 2400, yet the data bits
    // become 7 although the input is refused. Ports 0 and -1 skip both checks, so "x" raises no
    // error and the old numbers remain.
    const Case cases[] = {
        {"COM1 9600", 1, "9600", "7", {}, true, true, 9600, 7},
        {"trimmed", 3, " 4800 ", "8", {}, true, true, 4800, 8},
        {"TAPI keeps the serial values", 5, "1200", "8", {}, true, true, 1200, 8},
        {"letter in the rate", 1, "96x0", "7", {"Ungültige Baudrate!"}, false, true, 2400, 7},
        {"two faults",
         2,
         "",
         "acht",
         {"Ungültige Baudrate!", "Ungültige Datenbits!"},
         false,
         true,
         2400,
         5},
        {"no port", 0, "x", "x", {}, true, false, 2400, 5},
        {"no selection", -1, "x", "x", {}, true, false, 2400, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        for (const QString& e : c.errors)
            dialogs.expect(Kind::Error, e);
        vx::core::FensterPositionen fp;
        DialSettings dial;
        // 2400 and 5 occur in no input of the table, so a field that was left alone can be told
        // from one that was taken over.
        dial.DialRate = 2400;
        dial.DialDataBits = 5;
        dial.DialSetup = true;
        ArbeitsplatzEingabe e;
        e.preisAnzeige = 2;
        e.wizard = true;
        e.dialPort = c.port;
        e.rate = QString::fromUtf8(c.rate);
        e.dataBits = QString::fromUtf8(c.dataBits);
        e.stopBits = "1";
        e.code = "ATD";
        EXPECT_EQ(vx::shell::arbeitsplatzUebernehmen(e, true, fp, dial), c.closes);
        EXPECT_EQ(dial.DialSetup, c.setup);
        EXPECT_EQ(dial.DialRate, c.rateAfter);
        EXPECT_EQ(dial.DialDataBits, c.dataBitsAfter);
        // Port, price display and wizard flag are taken over even when the input is refused, and
        // -1 is stored as it is.
        EXPECT_EQ(dial.DialPort, c.port);
        EXPECT_EQ(fp.PreisAnzeige, 2);
        EXPECT_TRUE(fp.Wizard);
    }
}

TEST(Arbeitsplatz, TheReminderIsLeftAloneWithoutAppointments) {
    vx::core::FensterPositionen fp;
    fp.Reminder = true;
    DialSettings dial;
    ArbeitsplatzEingabe e;
    // Port 0 keeps the unset rate and data bits from being checked, so no error dialog comes up
    // here.
    e.dialPort = 0;
    e.reminder = false;
    vx::shell::arbeitsplatzUebernehmen(e, false, fp, dial);
    EXPECT_TRUE(fp.Reminder);
    vx::shell::arbeitsplatzUebernehmen(e, true, fp, dial);
    EXPECT_FALSE(fp.Reminder);
}

TEST(EinstBenutzer, WritesTheElevenValuesInTheirOrderAndKeepsTheRest) {
    vx::test::TempProgramFolder folder;
    folder.writeFile("User7.ini", "[Termine]\nTage=9\n[Belege]\nAusgabe3=2\n");
    vx::core::UserOptionen o;
    o.GeburtstagMelden = false;
    o.GeburtstagTageVorher = 3;
    o.GeburtstagTageNachher = 1;
    o.GeburtstagMitarbeiter = true;
    o.InventarMelden = true;
    o.InventarTageVorher = 12;
    // Document kinds count from 1. Kind 3 gets 3 % 4 = 3 and so replaces the Ausgabe3=2 already in
    // the file.
    for (int g = 1; g <= 10; ++g)
        o.BelegeAusgabe[size_t(g)] = g % 4;
    ASSERT_TRUE(vx::shell::SaveEinstBenutzer(7, o));
    QFile f(folder.filePath("User7.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("[Termine]\nTage=9\n"));
    // One unbroken string pins the key order, the 0/1 form of the flags and [Inventar] following
    // directly on [Geburtstag].
    EXPECT_TRUE(
        text.contains("[Geburtstag]\nMelden=0\nTageVorher=3\nTageNachher=1\n"
                      "Mitarbeiter=1\n[Inventar]\nMelden=1\nTageVorher=12\n"))
        << text.toStdString();
    // Reading back through the core loader shows that writer and reader agree on the key names;
    // the user number 7 alone selects User7.ini.
    const auto back = vx::core::LoadFormOptionen(7, false);
    for (int g = 1; g <= 10; ++g)
        EXPECT_EQ(back.BelegeAusgabe[size_t(g)], g % 4) << g;
    EXPECT_EQ(back.InventarTageVorher, 12);
}

}  // namespace
