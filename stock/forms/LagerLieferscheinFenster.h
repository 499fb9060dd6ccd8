#pragma once

#include "stock/warehouse/LagerLieferschein.h"

// The stocking note through the document editor the start created.
class LagerLieferscheinFenster final : public vx::stock::LagerLieferscheinEditor {
public:
    bool verfuegbar() override;
    void TakeOverBeleg() override;
    bool AssignBelegNummer() override;
    void SetBelegAdresse() override;
    bool SetPositionArtikel(const QString& ida) override;
    void KalkBelegSumme() override;
};
