#include "stock/booking/LagerBuchungen.h"

#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/MengenBuchung.h"
#include "stock/booking/SchrittCursor.h"
#include "stock/booking/UmsatzBuchung.h"

#include <utility>

namespace vx::stock {

LagerBuchungen::LagerBuchungen(TDatenModul& dm)
    : cursor_(std::make_unique<SchrittCursor>(dm)),
      mengen_(std::make_unique<MengenBuchung>(dm, *cursor_)),
      umsatz_(std::make_unique<UmsatzBuchung>(dm, *cursor_)) {}

LagerBuchungen::~LagerBuchungen() = default;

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

std::unique_ptr<documents::LagerDienst> makeLagerDienst(TDatenModul& dm) {
    return std::make_unique<LagerBuchungen>(dm);
}

}  // namespace vx::stock
