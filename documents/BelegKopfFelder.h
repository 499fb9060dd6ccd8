#pragma once

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

struct BelegZustand;

// The calculated fields of the document cursors. install() adds the display fields to the current
// document's cursor and to the documents of one address, which compute them always; the link
// cursor gets the group letter, the short status text and the gross amount, computed only while a
// chooser over it is shown (BelegKopfFelderBerechnen). The object must live as long as the tables
// keep the handlers.
class BelegKopfFelder {
public:
    BelegKopfFelder(TDatenModul& dm, const BelegZustand& zustand) : dm_(dm), zustand_(zustand) {}
    ~BelegKopfFelder();
    BelegKopfFelder(const BelegKopfFelder&) = delete;
    BelegKopfFelder& operator=(const BelegKopfFelder&) = delete;

    void install();

private:
    TDatenModul& dm_;
    const BelegZustand& zustand_;
};

// Fills the calculated fields of the record `t` stands on.
void BelegKopfFelderBerechnen(db::Table& t);

}  // namespace vx::documents
