#pragma once

#include "documents/commands/LieferscheinRechnungen.h"

class TDatenModul;

namespace vx::beleg {

// Invoicing delivery notes through the editor of the run: its take-over into an invoice, its
// numbering, address and position copy. The notes of an invoice left open for editing are
// marked as taken over when the editor saves it, and stay open when it is cancelled.
class RechnungsEditorFenster final : public documents::RechnungsEditor {
public:
    RechnungsEditorFenster(TDatenModul& dm, documents::DocumentModule& module);
    ~RechnungsEditorFenster() override;
    RechnungsEditorFenster(const RechnungsEditorFenster&) = delete;
    RechnungsEditorFenster& operator=(const RechnungsEditorFenster&) = delete;

    // Whether the editor of the run is there to work through.
    static bool vorhanden();

    void TakeOverBeleg() override;
    bool AssignBelegNummer() override;
    void BelegZusatzadresseKopieren(int gruppe, int id) override;
    void CopyPosition() override;
    void LieferscheineVormerken(const QList<documents::BelegSchluessel>& noten) override;
    void UebernahmeOffenLoeschen() override;

private:
    void vormerkungLoesen();

    TDatenModul& dm_;
    documents::DocumentModule& module_;
    QList<documents::BelegSchluessel> vorgemerkt_;
    int rechnung_ = 0;
};

}  // namespace vx::beleg
