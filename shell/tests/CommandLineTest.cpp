/*
 * Checks how start parameters turn into mode values, messages, an instance name and debug
 * settings. letterCases() builds a table of parameter lists with the settings they meet, and one
 * test runs each row through parseCommandLine, comparing the whole StartModes value and the
 * message texts in order. Messages come back as data with a kind and a text. Debug parameters go
 * through parseDebugParameters, which takes its own pass over a parameter list and needs no
 * settings.
 */
#include "shell/CommandLine.h"

#include "core/tools/RunCheck.h"

#include <gtest/gtest.h>

using namespace vx::shell;
using vx::ui::MessageKind;

namespace {

// The rows are filled by position, so the order of the members must stay as it is. name is a bare
// pointer and has to refer to a string literal, which outlives the returned vector.
struct LetterCase {
    const char* name;
    QStringList parameters;
    CommandLineSettings settings;
    StartModes expected;
    QStringList messages;
};

CommandLineSettings zeitScan(QString printer = {}, bool global = false) {
    CommandLineSettings s;
    s.ZeitScan = true;
    s.ExportPrinter = std::move(printer);
    s.ZeitGlobal = global;
    return s;
}

// Nine is the expected step count with both terminal switches off; with AnAbMelden and
// ArbVorgaenge on, a row below expects 11.
StartModes terminal(int mandant, int schritte = 9) {
    StartModes m;
    m.TerminalModus = true;
    m.ZeitMandant = mandant;
    m.TerminalSchritte = schritte;
    return m;
}

const QString kZeitScanText = QStringLiteral(
    "Zum Aufruf der Zeiterfassung muss die System-Einstellung \"Zeit-Scan\" im Reiter Belege "
    "gesetzt sein!");
const QString kExportText = QStringLiteral(
    "Werden die Zeiten nicht global verwaltet,\nmuss der Export-Mandant dem Zeitmandant "
    "entsprechen!");

std::vector<LetterCase> letterCases() {
    std::vector<LetterCase> c;
    for (const char* p : {"-z3", "/Z3", "\\Z3"})
        c.push_back({p, {QString::fromUtf8(p)}, zeitScan(), terminal(3), {}});
    {
        // The D after Z selects the debug employee, so 12 is stored there and terminal mode stays
        // off; plain Z12 below is client 12.
        StartModes m;
        m.ZeitDebugMitarbeiter = 12;
        c.push_back({"ZD12 is the debug employee",
                     {"ZD12"},
                     zeitScan(),
                     m,
                     {"Zeiterfassungs-Debugger (12) aktiv!"}});
    }
    c.push_back({"ZD without a number",
                 {"ZDx"},
                 zeitScan(),
                 {},
                 {"Ungültige Mitarbeiternummer für Zeiterfassungs-Debugger!"}});
    c.push_back({"Z12 is the terminal", {"Z12"}, zeitScan(), terminal(12), {}});
    c.push_back({"Zx keeps terminal mode with client -1",
                 {"Zx"},
                 zeitScan(),
                 terminal(-1),
                 {"Ungültige Mandantennummer für Zeiterfassung!"}});
    c.push_back({"Z without Zeit-Scan", {"Z3"}, {}, {}, {kZeitScanText}});
    {
        CommandLineSettings s = zeitScan();
        s.AnAbMelden = s.ArbVorgaenge = true;
        c.push_back(
            {"terminal steps count both terminal switches", {"Z1"}, s, terminal(1, 11), {}});
    }
    {
        // Parameters take effect from left to right. E5 is compared with the time client while
        // that is still 0, so it fails, leaving ExportMandant at -1 with the export mode on; Z3
        // sets the client too late.
        StartModes m = terminal(3);
        m.ExportMandant = -1;
        m.BelegExportModus = true;
        c.push_back(
            {"E5 before Z3 meets client 0", {"E5", "Z3"}, zeitScan("PDF"), m, {kExportText}});
    }
    {
        StartModes m = terminal(5);
        m.ExportMandant = 5;
        m.BelegExportModus = true;
        c.push_back({"Z5 then E5", {"Z5", "E5"}, zeitScan("PDF"), m, {}});
    }
    {
        // With global times the export client need not match, so 7 is accepted although no Z has
        // set a time client.
        StartModes m;
        m.ExportMandant = 7;
        m.BelegExportModus = true;
        c.push_back({"E with global times", {"E7"}, zeitScan("PDF", true), m, {}});
    }
    c.push_back({"E without export printer",
                 {"E5"},
                 zeitScan(),
                 {},
                 {"Kein Drucker für Beleg-Export in Velmarix.ini!"}});
    {
        // A missing number also gives -1, but unlike the mismatch above it leaves BelegExportModus
        // off.
        StartModes m;
        m.ExportMandant = -1;
        c.push_back({"E without a number",
                     {"Ex"},
                     zeitScan("PDF"),
                     m,
                     {"Ungültige Mandantennummer für den Beleg-Export!"}});
    }
    c.push_back({"N, U and E without Zeit-Scan are silent", {"N", "Update", "E5"}, {}, {}, {}});
    {
        StartModes m;
        m.ScanOhneMitarbeiter = true;
        c.push_back({"ND= counts as N", {"ND=/srv/daten"}, zeitScan(), m, {}});
    }
    {
        StartModes m;
        m.TerminalUPS = m.VersandUPSForced = true;
        c.push_back({"Update counts as U", {"Update"}, zeitScan(), m, {}});
    }
    {
        StartModes m;
        // Two characters are dropped from the front whether or not the second is an equals sign,
        // and the rest is put in upper case. push_back copies m, so changing it for the next row
        // leaves this one alone.
        m.WindowsUser = QStringLiteral("MAYER");
        c.push_back({"B=mayer", {"B=mayer"}, {}, m, {}});
        m.WindowsUser = QStringLiteral("AYER");
        c.push_back({"Bmayer loses two characters", {"Bmayer"}, {}, m, {}});
    }
    {
        StartModes m;
        m.KuvertixAutoStart = true;
        c.push_back({"KX", {"-kx"}, {}, m, {}});
        c.push_back({"QK", {"/QK"}, {}, m, {}});
        c.push_back({"AM", {"am"}, {}, m, {}});
        // Cleared because the rows above left KuvertixAutoStart set and the whole value is
        // compared.
        m = {};
        m.TerminalFax = true;
        m.TerminalFaxNummer = QStringLiteral("42");
        c.push_back({"FX with an employee", {"/FX42"}, zeitScan(), m, {}});
    }
    c.push_back({"an instance name is no letter", {"M=Filiale", "", "-"}, zeitScan(), {}, {}});
    return c;
}

}  // namespace

TEST(CommandLine, LettersSetTheModeValues) {
    for (const LetterCase& c : letterCases()) {
        SCOPED_TRACE(c.name);
        const CommandLineResult r = parseCommandLine(c.parameters, c.settings);
        EXPECT_EQ(r.modes, c.expected);
        QStringList texts;
        for (const StartMessage& m : r.messages)
            texts << m.text;
        EXPECT_EQ(texts, c.messages);
    }
}

TEST(CommandLine, OnlyTheDebugEmployeeMessageIsAnInformation) {
    const auto r = parseCommandLine({"ZD3", "Zx"}, zeitScan());
    // ASSERT stops the test here on a wrong count, which keeps the index accesses below in range.
    ASSERT_EQ(r.messages.size(), 2);
    EXPECT_EQ(r.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(r.messages[1].kind, MessageKind::Error);
}

TEST(CommandLine, InstanceNameOnlyFromAnUpperCaseFirstParameter) {
    const QString prog = QStringLiteral("Velmarix");
    // Entry 0 is the program name, so the first parameter is entry 1. M= counts there in upper
    // case; in second place or in lower case the result is empty.
    EXPECT_EQ(vx::core::InstanzParameterFrom({prog, "M=Filiale"}), QStringLiteral("Filiale"));
    EXPECT_EQ(vx::core::InstanzParameterFrom({prog, "Z3", "M=Filiale"}), QString());
    EXPECT_EQ(vx::core::InstanzParameterFrom({prog, "m=Filiale"}), QString());
}

TEST(DebugParameters, EachParameterOnItsOwn) {
    struct Case {
        const char* name;
        QStringList parameters;
        bool al, fd, da, dr;
        int priority;
        QStringList messages;
    };
    // DX is reported as unknown, while DAX and FD12 pass without effect or message. P2 sets the
    // priority, but P6 leaves it at 0. The help row takes its text from debugParameterHelp(), so
    // rewording the help needs no change here.
    const std::vector<Case> cases = {
        {"help", {"?"}, false, false, false, false, 0, {debugParameterHelp()}},
        {"auto-login check in lower case", {"-al"}, true, false, false, false, 0, {}},
        {"priority", {"/p2"}, false, false, false, false, 2, {}},
        {"P6 is no priority", {"P6"}, false, false, false, false, 0, {}},
        {"form debugger only exactly FD",
         {"FD", "FD12"},
         false,
         true,
         false,
         false,
         0,
         {"Formular-Debugger aktiv!"}},
        {"address and article debugging", {"DA", "\\dr"}, false, false, true, true, 0, {}},
        {"unknown D parameter",
         {"DX"},
         false,
         false,
         false,
         false,
         0,
         {"Unbekannter Debug-Parameter \"DX\""}},
        {"letters of the start are not debug parameters",
         {"Z3", "ND=x", "DAX"},
         false,
         false,
         false,
         false,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DebugParameters d = parseDebugParameters(c.parameters);
        EXPECT_EQ(d.autoLoginCheck, c.al);
        EXPECT_EQ(d.formularDebug, c.fd);
        EXPECT_EQ(d.adressDebug, c.da);
        EXPECT_EQ(d.artikelDebug, c.dr);
        EXPECT_EQ(d.priority, c.priority);
        QStringList texts;
        for (const StartMessage& m : d.messages)
            texts << m.text;
        EXPECT_EQ(texts, c.messages);
    }
}
