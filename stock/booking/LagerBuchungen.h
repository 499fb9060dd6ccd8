#pragma once

#include "documents/booking/BuchungsDienste.h"

#include <functional>
#include <memory>

class TDatenModul;

namespace vx::stock {

class SchrittCursor;
class MengenBuchung;
class UmsatzBuchung;

// The stock services that booking and cancelling call inside their steps: the quantities a
// document moves and its turnover. The step shows their boxes after its transaction.
class LagerBuchungen final : public documents::LagerDienst {
public:
    explicit LagerBuchungen(TDatenModul& dm);
    ~LagerBuchungen() override;

    bool MengeBuchen(const documents::BelegDaten& b, int aktion, QString& fehler) override;
    bool UmsatzBuchen(const documents::BelegDaten& b, bool storno, QString& fehler) override;
    bool BelegArtBuchtLager(int artikelTyp) const override;

    // The pause between two attempts to lock an article; tests shorten it.
    void setSperrPause(std::function<void()> pause);

private:
    std::unique_ptr<SchrittCursor> cursor_;
    std::unique_ptr<MengenBuchung> mengen_;
    std::unique_ptr<UmsatzBuchung> umsatz_;
};

// The stock services for the program's booking.
std::unique_ptr<documents::LagerDienst> makeLagerDienst(TDatenModul& dm);

}  // namespace vx::stock
