#pragma once

#include "documents/BelegZustand.h"

#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::documents {

// The contracts run's links to the windows and the runner; an empty link counts as absent.
struct VertragslaufUmgebung {
    // The run dialog and the runner are both free.
    std::function<bool()> darfOeffnen;
    // The run dialog, shown modally with the headline and the stored choices; nullopt unless
    // the user ran it.
    std::function<std::optional<VertragslaufWahl>(const QString& headline,
                                                  const VertragslaufWahl& start)>
        dialog;
    // Whether the print definition of this key exists.
    std::function<bool(const QString& idA)> druckVorhanden;
    // The per-user settings file that keeps the choices.
    QString einstellungsDatei;
    batch::BatchRunner* runner = nullptr;  // nullptr: the program's runner
    std::function<void(int modus)> editorBelegModus;
    std::function<void()> listeGruppeAnwenden;
};

// Creates the documents of the contracts due up to the chosen date through the contracts job
// and reports how many it made. `fuerAdresse`: the address-documents view is limited to the
// current address by its master.
void VertraegeAusfuehren(TDatenModul& dm, BelegZustand& zustand, bool fuerAdresse,
                         const VertragslaufUmgebung& u);

}  // namespace vx::documents
