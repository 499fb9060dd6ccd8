#pragma once

#include <QDate>
#include <memory>

class TDatenModul;

namespace vx::core {
class SaveTransaction;
}
namespace vx::db {
class Table;
}

namespace vx::accounting::dunning {

// The letter being deleted, as its item gets it back.
struct GeloeschteMahnung {
    int OffenePostenID = 0;
    QDate Datum;
    int MahnStufe = 0;
    QDate NaechsteFaelligkeit, NaechsteMahnung;  // invalid: empty
    bool Gezaehlt = true;
};

// The rules of the dunning letters of the current open item: a new letter carries the
// employee logged in; deleting a letter gives its item back the level and dates the letter
// kept, in one transaction with the deletion, so that a failed restore keeps the letter.
class MahnungRegeln {
public:
    explicit MahnungRegeln(TDatenModul& dm);
    ~MahnungRegeln();
    MahnungRegeln(const MahnungRegeln&) = delete;
    MahnungRegeln& operator=(const MahnungRegeln&) = delete;

    void install();

    const GeloeschteMahnung& geloeschteMahnung() const { return geloescht_; }

private:
    void vorLoeschen(db::Table& t);
    void zurueckgeben();
    void nachLoeschen();

    TDatenModul& dm_;
    GeloeschteMahnung geloescht_;
    std::unique_ptr<db::Table> mahnungen_;
    std::unique_ptr<core::SaveTransaction> save_;
};

}  // namespace vx::accounting::dunning
