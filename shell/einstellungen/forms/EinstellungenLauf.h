#pragma once

#include "shell/einstellungen/Folgearbeiten.h"
#include "shell/einstellungen/forms/TFormEinstellungen.h"

#include <functional>

class QWidget;
class TDatenModul;

namespace vx::batch {
class BatchRunner;
}
namespace vx::core {
class NumberRanges;
}

// What the client settings run of the main window needs.
struct EinstellungenLaufUmgebung {
    TDatenModul* dm = nullptr;
    vx::core::NumberRanges* nummern = nullptr;
    // Loads the client settings again; false closes the main window.
    std::function<bool()> setEinstellungen;
    std::function<void()> hauptfensterSchliessen;
    EinstellungenAuswahl auswahl;
    vx::batch::BatchRunner* runner = nullptr;  // nullptr: the program's runner
    QWidget* parent = nullptr;
};

// The client settings run: the client record is put into editing, the settings window shown,
// the changed next numbers stored, the settings loaded again and the follow-ups asked.
void MandantEinstellungenBearbeiten(EinstellungenLaufUmgebung& umgebung);
