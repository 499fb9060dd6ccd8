/*
 * Passes the stock calls of a booking step on to two workers, one for quantities and one for
 * turnover, which share a single step cursor. The warehouse module is reached through a callback
 * that the quantity booking runs when it needs the module in multi-warehouse mode.
 */
#include "stock/booking/LagerBuchungen.h"

#include "core/datamodule/OptionalModules.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/MengenBuchung.h"
#include "stock/booking/SchrittCursor.h"
#include "stock/booking/UmsatzBuchung.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <utility>

namespace vx::stock {

// The order of the members matters: both workers are given the cursor by reference, so it is built
// before them and destroyed after them. The callback captures `this`, so the object must stay at
// its address.
LagerBuchungen::LagerBuchungen(TDatenModul& dm, std::function<QString(int)> adresseText)
    : module_(std::make_unique<core::OptionalModules>(dm)),
      adresseText_(std::move(adresseText)),
      cursor_(std::make_unique<SchrittCursor>(dm)),
      mengen_(std::make_unique<MengenBuchung>(
          dm, *cursor_, [this] { return CheckDMLager(*module_, adresseText_); })),
      umsatz_(std::make_unique<UmsatzBuchung>(dm, *cursor_)) {}

// Defined here because the types behind the unique pointers are complete only in this file.
LagerBuchungen::~LagerBuchungen() = default;

bool LagerBuchungen::MengeBuchenFragen(const documents::BelegDaten& b, int aktion) {
    return mengen_->fragen(b, aktion);
}

bool LagerBuchungen::MengeBuchen(const documents::BelegDaten& b, int aktion, QString& fehler) {
    return mengen_->buchen(b, aktion, fehler);
}

bool LagerBuchungen::UmsatzBuchen(const documents::BelegDaten& b, bool storno, QString& fehler) {
    return umsatz_->buchen(b.GruppeID, b.ID, storno, fehler);
}

bool LagerBuchungen::BelegArtBuchtLager(int artikelTyp) const {
    return ArtikelTypBuchtLager(artikelTyp);
}

void LagerBuchungen::setSperrPause(std::function<void()> pause) {
    mengen_->setSperrPause(std::move(pause));
}

std::unique_ptr<documents::LagerDienst> makeLagerDienst(
    TDatenModul& dm, std::function<QString(int)> adresseText,
    std::function<bool(db::Table& belege)> doppeltePreise) {
    auto lager = std::make_unique<LagerBuchungen>(dm, std::move(adresseText));
    lager->umsatz().setDoppeltePreise(std::move(doppeltePreise));
    return lager;
}

}  // namespace vx::stock
