#pragma once

#include "documents/booking/BuchungsDienste.h"

#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::core {
class OptionalModules;
}

namespace vx::stock {

class SchrittCursor;
class MengenBuchung;
class UmsatzBuchung;

// The stock services that booking and cancelling call inside their steps: the quantities a
// document moves and its turnover. The step shows their boxes after its transaction.
class LagerBuchungen final : public documents::LagerDienst {
public:
    // `adresseText`: the one-line text of an address, for the warehouse module's warehouses.
    explicit LagerBuchungen(TDatenModul& dm, std::function<QString(int)> adresseText = {});
    ~LagerBuchungen() override;

    bool MengeBuchenFragen(const documents::BelegDaten& b, int aktion) override;
    bool MengeBuchen(const documents::BelegDaten& b, int aktion, QString& fehler) override;
    bool UmsatzBuchen(const documents::BelegDaten& b, bool storno, QString& fehler) override;
    bool BelegArtBuchtLager(int artikelTyp) const override;

    // The quantities' and the turnover's booking itself, also for the re-booking runs.
    MengenBuchung& mengen() { return *mengen_; }
    UmsatzBuchung& umsatz() { return *umsatz_; }

    // The pause between two attempts to lock an article; tests shorten it.
    void setSperrPause(std::function<void()> pause);

private:
    std::unique_ptr<core::OptionalModules> module_;
    std::function<QString(int)> adresseText_;
    std::unique_ptr<SchrittCursor> cursor_;
    std::unique_ptr<MengenBuchung> mengen_;
    std::unique_ptr<UmsatzBuchung> umsatz_;
};

// The stock services for the program's booking. `doppeltePreise`: whether a document's order
// type carries fees (see UmsatzBuchung).
std::unique_ptr<documents::LagerDienst> makeLagerDienst(
    TDatenModul& dm, std::function<QString(int)> adresseText = {},
    std::function<bool(db::Table& belege)> doppeltePreise = {});

}  // namespace vx::stock
