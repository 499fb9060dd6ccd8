#pragma once

#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

// The client's record of what booking really booked per document: stock ('L'), turnover ('U')
// and material ('M') actions with their sign, and a turnover left pending by a failed step.
// Writes join the transaction of the step that calls them.
class BuchungsJournal {
public:
    static constexpr char Lager = 'L', Umsatz = 'U', Material = 'M';

    explicit BuchungsJournal(TDatenModul& dm);
    ~BuchungsJournal();
    BuchungsJournal(const BuchungsJournal&) = delete;
    BuchungsJournal& operator=(const BuchungsJournal&) = delete;

    void eintragen(int gruppe, int id, char art, int aktion, int vorzeichen, int barcode = 0,
                   bool offen = false);
    // The sum of the signs of the booked (not pending) rows; `aktion` < 0: every action,
    // `barcode` < 0: every position.
    int saldo(int gruppe, int id, char art, int aktion = -1, int barcode = -1);
    // Whether the document has any rows (documents booked before the journal have none).
    bool vorhanden(int gruppe, int id);
    bool umsatzOffen(int gruppe, int id);
    void offenenUmsatzLoeschen(int gruppe, int id);

private:
    db::Table& cursor();
    template <typename F>
    void jede(int gruppe, int id, F&& f);

    TDatenModul& dm_;
    std::unique_ptr<db::Table> t_;
};

}  // namespace vx::documents
