#pragma once

#include "platform/ui/DialogService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vx::shell {

// The program-wide mode values the start fixes from the command line; the terminal and the
// carriers read them, nobody changes them after the start.
struct StartModes {
    bool TerminalModus = false;
    int ZeitMandant = 0;
    bool BelegExportModus = false;
    int ExportMandant = 0;
    bool ScanOhneMitarbeiter = false;
    bool TerminalUPS = false;
    int ZeitDebugMitarbeiter = 0;
    bool TerminalFax = false;
    QString TerminalFaxNummer;
    bool KuvertixAutoStart = false;
    // Start steps of the terminal (set by the Z letter); 0 in the desktop program.
    int TerminalSchritte = 0;
    // The U letter turns the second carrier on for this run only.
    bool VersandUPSForced = false;
    // The B letter replaces the login name of the process.
    std::optional<QString> WindowsUser;

    bool operator==(const StartModes&) const = default;
};

// The settings the letters depend on.
struct CommandLineSettings {
    bool ZeitScan = false;
    bool AnAbMelden = false;
    bool ArbVorgaenge = false;
    bool ZeitGlobal = false;
    QString ExportPrinter;  // Belege.ExportPrinter
};

struct StartMessage {
    ui::MessageKind kind = ui::MessageKind::Error;
    QString text;
    bool operator==(const StartMessage&) const = default;
};

struct CommandLineResult {
    StartModes modes;
    QList<StartMessage> messages;  // in the order the parameters gave them
};

// Reads the letters of the parameters (without the program itself), each on its own and in
// order; a later one overwrites what an earlier one set. Nothing is shown here.
CommandLineResult parseCommandLine(const QStringList& parameters,
                                   const CommandLineSettings& settings);

// The debug parameters the main window reads at its first activation.
struct DebugParameters {
    bool help = false;             // "?"
    bool autoLoginCheck = false;   // AL
    int priority = 0;              // P1 .. P5, 0 none
    bool formularDebug = false;    // FD
    bool adressDebug = false;      // DA
    bool artikelDebug = false;     // DR
    QList<StartMessage> messages;  // the "?" list and unknown D parameters, in order
};
DebugParameters parseDebugParameters(const QStringList& parameters);

// The text of the "?" box.
QString debugParameterHelp();

// The single instance of the mode values.
StartModes& startModes();

}  // namespace vx::shell
