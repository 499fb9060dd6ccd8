#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace vx::core {
struct IniValues;
struct MandantEinstellungen;
}  // namespace vx::core

namespace vx::articles {

// What price finding reads from the settings file and the client, held once so that a call
// never reads a file.
struct PreisfindungEinstellungen {
    std::array<QString, 6> Staffel;       // [Artikel] Staffel1..5, the columns' names
    std::array<bool, 6> StaffelRabatt{};  // [Artikel] StaffelRabatt1..5
    int BNUmrechnungMelden = 1;           // [Belege]
    int Baugruppe = 0;                    // [Belege] Baugruppe, Elemente when that is 0
    int NachKommaPreis = 2;
    QDate NeuePreiseAb;  // the client's date; invalid never applies
    bool TerminalModus = false;

    static PreisfindungEinstellungen from(const core::IniValues& ini,
                                          const core::MandantEinstellungen& mandant,
                                          bool terminalModus);
};

// Whether a gross-to-net conversion of a position may be announced.
bool UmrechnungMelden(const PreisfindungEinstellungen& e, bool isMainPosition);

}  // namespace vx::articles
