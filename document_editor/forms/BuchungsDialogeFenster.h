#pragma once

#include "documents/booking/BuchungsDienste.h"

namespace vx::beleg {

// The choice dialogs of booking as windows: the save-choice dialog in its booking uses, the
// three-choice question, the cancellation reason and the object location, each shown modally when
// asked.
class BuchungsDialogeFenster final : public documents::BuchungsDialoge {
public:
    std::optional<int> speichernWahl(const QString& modus, const QStringList& optionen,
                                     int vorgabe) override;
    std::optional<int> auswahl(const QString& titel, const QStringList& knoepfe,
                               const QStringList& texte) override;
    std::optional<QString> stornoGrund() override;
    std::optional<documents::ObjektOrtWahl> objektOrt(int aktion, int gruppe, int belegId,
                                                      int positionId) override;
};

}  // namespace vx::beleg
