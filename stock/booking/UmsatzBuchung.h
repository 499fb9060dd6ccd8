#pragma once

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::stock {

class MonatsSenke;
class NeuBuchungsLauf;
class SchrittCursor;

// The turnover of a booked invoice (group 4) or credit (any other group) for its month: the
// customer's in `Umsatz` (code 1) and each article's in `ArtikelUmsatz`, sets spread over their
// elements by the sums kept on the set position. It runs inside the booking step's transaction;
// a failed write throws and rolls the step back.
class UmsatzBuchung {
public:
    UmsatzBuchung(TDatenModul& dm, SchrittCursor& cursor);

    // Whether the document on `belege` carries fees, so that Preis1 joins each unit price as in
    // its totals; unset: never.
    void setDoppeltePreise(std::function<bool(db::Table& belege)> doppelt) {
        doppeltePreise_ = std::move(doppelt);
    }

    // Books, or with `storno` reverses, the turnover of document (gruppe, id). False with
    // `fehler` when the document is missing, or when its amount cannot be converted into the
    // client's currency (that box is shown).
    bool buchen(int gruppe, int id, bool storno, QString& fehler);
    // A re-booking run's turnover of the document: the articles' month fields only, into the
    // run's transaction; no customer turnover and no last position. A write that fails is
    // reported, stops the run and gives false. With `senke` the month fields and a set's sums
    // are added up there instead, for the run to write them afterwards; `satz` is then the
    // document's record the run stands on, when it has one.
    bool neuBuchen(int gruppe, int id, NeuBuchungsLauf& lauf, MonatsSenke* senke = nullptr,
                   db::Table* satz = nullptr);

private:
    struct Zeile;
    struct Beleg;
    bool beleg(int gruppe, int id, Beleg& b, QString& fehler, bool nurLesen,
               db::Table* satz = nullptr);
    bool kundenUmsatz(const Beleg& b, bool storno);
    void artikelUmsatz(const Beleg& b, bool storno, bool neuBuchung, MonatsSenke* senke);

    TDatenModul& dm_;
    SchrittCursor& cursor_;
    std::function<bool(db::Table& belege)> doppeltePreise_;
};

}  // namespace vx::stock
