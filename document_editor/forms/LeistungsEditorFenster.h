#pragma once

#include "addresses/services/LeistungenAbrechnen.h"

#include <functional>

class TDatenModul;
class TFormBeleg;

namespace vx::documents {
class DocumentModule;
}

namespace vx::beleg {

// Billing an address's services through the editor of the run: a new empty invoice, its
// number, the address, the totals, and the invoice shown in the editor afterwards.
class LeistungsEditorFenster final : public addresses::LeistungsRechnungEditor {
public:
    LeistungsEditorFenster(TDatenModul& dm, documents::DocumentModule& module,
                           std::function<TFormBeleg*()> editor = {});

    bool verfuegbar() override;
    void TakeOverBeleg() override;
    void positionsSchalter(bool an) override;
    bool AssignBelegNummer() override;
    void SetBelegAdresse() override;
    void KalkBelegSumme() override;
    void belegVerwerfen(int nummer) override;
    void zeigen(int nummer, bool belegWechsel) override;

    // The document list's showing of the invoice instead of the editor ("BelegWechsel").
    std::function<void(int gruppe, int nummer)> belegListeZeigen;

private:
    TDatenModul& dm_;
    documents::DocumentModule& module_;
    std::function<TFormBeleg*()> editor_;
    std::function<bool()> angebot_;  // the editor's offer of open services, while off
    bool aus_ = false;
};

}  // namespace vx::beleg
