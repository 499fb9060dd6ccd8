/*
 * Hands quantity bookings to MengenBuchung and turnover bookings to UmsatzBuchung, which work with
 * one common SchrittCursor. Message boxes raised during a booking are collected in meldungen_
 * instead of being shown, and the caller fetches them with MeldungenAbholen after the step.
 */
#include "stock/LagerBuchungen.h"

#include "stock/ArtikelBuchung.h"
#include "stock/MengenBuchung.h"
#include "stock/SchrittCursor.h"
#include "stock/UmsatzBuchung.h"

#include <utility>

namespace vx::stock {

namespace {

// Keeps the boxes of a booking while its step's transaction is open, each answered with its
// default button, for showing after the step. Installed for its lifetime.
class Zurueckhalten final : public ui::DialogService {
public:
    // The service installed before is remembered and put back by the destructor, so instances have
    // to end in reverse order of their creation, as local variables do.
    explicit Zurueckhalten(QList<ui::MessageRequest>& ziel)
        : ziel_(ziel), vorher_(ui::installDialogService(this)) {}
    ~Zurueckhalten() override { ui::installDialogService(vorher_); }
    Zurueckhalten(const Zurueckhalten&) = delete;
    Zurueckhalten& operator=(const Zurueckhalten&) = delete;

    ui::DialogResult message(const ui::MessageRequest& r) override {
        ziel_.append(r);
        // Without a default button the first button answers, and a box without buttons counts as
        // Ok.
        if (r.defaultButton != ui::DialogResult::None)
            return r.defaultButton;
        return r.buttons.isEmpty() ? ui::DialogResult::Ok : r.buttons.first();
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }

private:
    QList<ui::MessageRequest>& ziel_;
    ui::DialogService* vorher_;
};

}  // namespace

LagerBuchungen::LagerBuchungen(TDatenModul& dm)
    : cursor_(std::make_unique<SchrittCursor>(dm)),
      mengen_(std::make_unique<MengenBuchung>(dm, *cursor_)),
      umsatz_(std::make_unique<UmsatzBuchung>(dm, *cursor_)) {}

LagerBuchungen::~LagerBuchungen() = default;

bool LagerBuchungen::MengeBuchen(const documents::BelegDaten& b, int aktion, QString& fehler) {
    Zurueckhalten halten(meldungen_);
    // Marks where this attempt's boxes begin. With two boxes still waiting from earlier bookings
    // and three added now, a locked record cuts the list back to those two.
    const qsizetype vorher = meldungen_.size();
    try {
        return mengen_->buchen(b, aktion, fehler);
    } catch (const documents::DatensatzGesperrt&) {
        // The step runs again after its question and says it all again.
        meldungen_.resize(vorher);
        throw;
    }
}

bool LagerBuchungen::UmsatzBuchen(const documents::BelegDaten& b, bool storno, QString& fehler) {
    Zurueckhalten halten(meldungen_);
    return umsatz_->buchen(b.GruppeID, b.ID, storno, fehler);
}

bool LagerBuchungen::BelegArtBuchtLager(int artikelTyp) const {
    return ArtikelTypBuchtLager(artikelTyp);
}

QList<ui::MessageRequest> LagerBuchungen::MeldungenAbholen() {
    // Empties the list while handing it over, so each box is delivered once.
    return std::exchange(meldungen_, {});
}

void LagerBuchungen::setSperrPause(std::function<void()> pause) {
    mengen_->setSperrPause(std::move(pause));
}

std::unique_ptr<documents::LagerDienst> makeLagerDienst(TDatenModul& dm) {
    return std::make_unique<LagerBuchungen>(dm);
}

}  // namespace vx::stock
