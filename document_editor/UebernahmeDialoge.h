#pragma once

#include "platform/ui/DialogService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vx::beleg {

// What the credit-note dialog hands back on OK.
struct GutschriftWahl {
    int Art = 0;  // 7 invoice correction, 8 credit note
    bool Drucken = false, DruckenOhneDialog = false, Buchen = false, ZurRechnung = false;
};

// The answer for one source position: Yes take (or deliver `LieferMenge`), No skip, All this
// and all following, Cancel stop.
struct PositionAntwort {
    ui::DialogResult Ergebnis = ui::DialogResult::Cancel;
    double LieferMenge = 0;
};

// The take-over dialogs as the routines without widgets ask them; the editor window fills them
// in. Each absent one counts as cancelled.
struct UebernahmeDialoge {
    // Marks positions of TBelegPosSumme in the caller's range (`Checked`); true on OK.
    std::function<bool()> positionenWaehlen;
    // The current row of TBelegPosSumme in mode 1 (confirm) or 2 (quantity to deliver, offered
    // as `rest`).
    std::function<PositionAntwort(int modus, double rest)> positionBestaetigen;
    // Where a single position is copied from, 1 to 4; 0 none.
    std::function<int(bool projektSichtbar)> kopierQuelle;
    std::function<std::optional<GutschriftWahl>()> rechnungInGutschrift;
    // The ticks of the entries (key, label, left and right value, tab-separated) after OK.
    std::function<std::optional<QList<bool>>(int modus, const QString& vertrag,
                                             const QStringList& eintraege)>
        abweichungenWaehlen;
};

}  // namespace vx::beleg
