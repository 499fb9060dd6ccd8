#pragma once

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

// The calculated fields the document lists show of each document: the group letter, the short
// status text and the gross amount. install() adds them to both document cursors; TBelege computes
// them always, TBelegeLink only while a chooser over it is shown (BelegKopfFelderBerechnen). The
// object must live as long as the table keeps the handler.
class BelegKopfFelder {
public:
    explicit BelegKopfFelder(TDatenModul& dm) : dm_(dm) {}
    ~BelegKopfFelder();
    BelegKopfFelder(const BelegKopfFelder&) = delete;
    BelegKopfFelder& operator=(const BelegKopfFelder&) = delete;

    void install();

private:
    TDatenModul& dm_;
};

// Fills the calculated fields of the record `t` stands on.
void BelegKopfFelderBerechnen(db::Table& t);

}  // namespace vx::documents
