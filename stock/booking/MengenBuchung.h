#pragma once

#include "stock/booking/LagerplatzBuchung.h"
#include "stock/booking/LosBuchung.h"

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {
struct BelegDaten;
}

namespace vx::stock {

class MonatsSenke;
class NeuBuchungsLauf;
class SchrittCursor;
class TDatenModulLager;

// How a run moves quantities: a document's booking, or a re-booking run of the stock (article,
// batch and place quantities) or of the month's statistics alone.
enum class MengenModus { Normal = 0, Mengen = 1, Statistik = 2 };

// What a run did.
struct MengenErgebnis {
    enum class Art {
        Gebucht,       // something moved
        NichtsBewegt,  // nothing to move (no such action, dated before the stock-taking, ...)
        Verweigert,    // refused; the report has been made, `text` says why
        Gesperrt,      // a re-booking run's article stayed locked; `text` is the log line
                       // (a booking step asks instead: documents::DatensatzGesperrt)
    };
    Art art = Art::NichtsBewegt;
    QString text;
    bool ok() const { return art == Art::Gebucht || art == Art::NichtsBewegt; }
};

// A re-booking run as its job starts it.
struct NeuBuchung {
    MengenModus modus = MengenModus::Mengen;
    NeuBuchungsLauf* lauf = nullptr;
    // The stock-taking takes over today's stock: an uncounted article changes its stock-taking
    // value instead of its stock.
    bool InventurAltbestandUebernehmen = false;
    // The month statistics go here instead of into their table (statistics mode), and then
    // `beleg`, when set, is the document's record the run stands on.
    MonatsSenke* senke = nullptr;
    db::Table* beleg = nullptr;
};

// The quantities a booked, cancelled or re-booked document moves: per position the stock,
// reserved or ordered quantity, the purchase prices and the month's stock statistics of the
// article, the batches of a batch article and, in multi-warehouse mode, the stock at its places,
// as the numbered action asks. It runs inside the caller's transaction and writes no status of
// its own: a booking step decides it and rolls everything back on a refusal.
class MengenBuchung {
public:
    // `lagerModul`: the warehouse module, created when missing; nullptr when it cannot open.
    MengenBuchung(TDatenModul& dm, SchrittCursor& cursor,
                  std::function<TDatenModulLager*()> lagerModul);

    // The pause between two attempts to lock an article (10 ms); tests shorten it.
    void setSperrPause(std::function<void()> pause) { pause_ = std::move(pause); }

    // The questions before a booking step: a goods-in position without a to-place in
    // multi-warehouse mode asks whether to book anyway. False: not to be booked.
    bool fragen(const documents::BelegDaten& b, int aktion);

    // A document's booking for action 1-14; other actions move none. False with `fehler`
    // refuses the step. A document dated on or before the last stock-taking moves nothing and
    // says so. An article that stays locked throws documents::DatensatzGesperrt. Its boxes are
    // meant to be held back until the step has ended.
    bool buchen(const documents::BelegDaten& b, int aktion, QString& fehler);
    MengenErgebnis buchen(const documents::BelegDaten& b, int aktion);
    // A re-booking run of the document: no status, questions, type refresh, place check or lock;
    // its protocol lines go to the run's job. Writes into the caller's transaction, which rolls
    // back what a run that is not ok() left.
    MengenErgebnis buchen(const documents::BelegDaten& b, int aktion, const NeuBuchung& neu);

private:
    struct Position;
    struct Lauf;
    MengenErgebnis lauf(const documents::BelegDaten& b, int aktion, const NeuBuchung& neu);
    MengenErgebnis positionen(const documents::BelegDaten& b, int aktion, const NeuBuchung& neu);
    bool artikelDa(db::Table& artikel, const QString& ida, const Lauf& l);
    void sperren(db::Table& artikel, const Position& p, const Lauf& l);
    void bewegen(db::Table& artikel, const Position& p, int aktion, const Lauf& l);
    bool monatsMenge(db::Table* umsatz, const Position& p, int aktion, const Lauf& l);

    TDatenModul& dm_;
    SchrittCursor& cursor_;
    std::function<TDatenModulLager*()> lagerModul_;
    std::function<void()> pause_;
    LosBuchung lose_;
    LagerplatzBuchung plaetze_;
};

}  // namespace vx::stock
