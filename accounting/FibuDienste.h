#pragma once

#include "accounting/DebKtoPoolPorts.h"
#include "documents/booking/BuchungsDienste.h"

#include <QHash>
#include <QPair>
#include <functional>

class TDatenModul;

namespace vx::accounting {

namespace records {
class OPRegeln;
}

// The accounting services booking and cancelling call on the document they name: checks and
// questions before a step, and the open items, cash entries and credits inside the step's
// transaction, which the step commits or rolls back as a whole. The document's status is the
// step's; these write the rows that go with it.
class FibuDienste final : public documents::FibuDienst {
public:
    explicit FibuDienste(TDatenModul& dm);

    bool CheckMandantWaehrung(const documents::BelegDaten& b) override;
    bool CheckDebitorenKonto(const documents::BelegDaten& b) override;
    bool OPBuchen(const documents::BelegDaten& b, QString& fehler) override;
    bool BarzahlungFragen(const documents::BelegDaten& b, int modus) override;
    bool BarzahlungBuchen(const documents::BelegDaten& b, int modus, QString& fehler) override;
    bool GutschriftBuchen(const documents::BelegDaten& b, QChar art, QString& fehler) override;
    void GutschriftVerrechnen(const documents::BelegDaten& b) override;
    // The credit of the supplier credit `opId` (kind 'V'): its credit payment is written or
    // rewritten in one step under the booking lock, then the offset is offered. A cancelled
    // credit books nothing, unless `imSchritt` is given: it runs first inside the step (the
    // reactivation writes the credit's status there, which a failed booking takes back with the
    // rest). True when the credit payment was saved.
    bool VerbindlichkeitGutschriftBuchen(int opId, const std::function<void()>& imSchritt = {});
    bool OPStornierenFragen(const documents::BelegDaten& b) override;
    bool OPStornieren(const documents::BelegDaten& b, QString& fehler) override;
    bool OPVorhanden(const documents::BelegDaten& b) override;
    bool VerbindlichkeitStornieren(const documents::BelegDaten& b, QChar art,
                                   QString& fehler) override;

    // The digit (1 or 2) the cash book's date question asks for; tests fix it.
    void setZiffer(std::function<int()> ziffer) { ziffer_ = std::move(ziffer); }
    // The open-item rules whose kind shown the booking switches to receivables meanwhile.
    void setOPRegeln(records::OPRegeln* regeln) { regeln_ = regeln; }
    // The pool of collective debtor accounts the debtor-account check chooses from.
    DebKtoPoolPorts& debKtoPool() { return debKtoPool_; }
    const DebKtoPoolPorts& debKtoPool() const { return debKtoPool_; }
    // The windows the credit's offset uses.
    struct GutschriftPorts {
        // Offsets credit payment `zahlungId` of kind `art` against the open items of its
        // address the user picks one by one; empty: there is no dialog to pick them in.
        std::function<void(int zahlungId, QChar art)> postenWaehlen;
    };
    GutschriftPorts& gutschriftPorts() { return gutschriftPorts_; }
    const GutschriftPorts& gutschriftPorts() const { return gutschriftPorts_; }

private:
    TDatenModul& dm_;
    std::function<int()> ziffer_;
    records::OPRegeln* regeln_ = nullptr;
    DebKtoPoolPorts debKtoPool_;
    GutschriftPorts gutschriftPorts_;
    // The export states of the allocations (payment and item) the cancellation's questions
    // were about; the cancellation checks them again inside its step.
    QHash<QPair<int, int>, int> gefragt_;
};

}  // namespace vx::accounting
