#pragma once

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::db {
class Table;
}

namespace vx::articles {

inline constexpr int kAktionLieferantenPreiseDeaktivieren = 159;
inline constexpr int kAktionLieferantenArtikelLoeschen = 160;

// The record rules of an article's suppliers and purchase prices (TArtikelLieferanten), and the
// supplier and class chosen last, which the next new row starts with. install() sets the
// table's events; the object must live as long as the table keeps them.
class SupplierRules {
public:
    // `adresseText`: the one-line text of an address by its number.
    SupplierRules(TDatenModul& dm, std::function<QString(int)> adresseText);
    ~SupplierRules();
    SupplierRules(const SupplierRules&) = delete;
    SupplierRules& operator=(const SupplierRules&) = delete;

    void install();
    TDatenModul& dataModule() { return dm_; }

    // The supplier chosen last in the supplier dialog; the class of the last new row saved.
    int LetzterLieferantID = 0;
    int LetzteLieferantenklasse = 0;

    void newRecord(db::Table& t);
    void beforePost(db::Table& t);
    void calcFields(db::Table& t);

private:
    TDatenModul& dm_;
    std::function<QString(int)> adresseText_;
};

// Walks the rows of the supplier of the cursor's first row, as far as the cursor's view holds
// them (the caller ranges it on one supplier): `loeschen` deletes each row, else an active row
// is made inactive. Counter1: the rows deleted or switched; Counter2: every row seen while
// deactivating.
void ClearLieferantenArtikel(batch::JobContext& job, db::Table& lieferanten, bool loeschen);

// Jobs 159 (deactivate) and 160 (delete) on the data module's supplier cursor; `dm` must
// outlive the registration.
bool registerSupplierJobs(batch::ActionRegistry& registry, TDatenModul& dm);
void removeSupplierJobs(batch::ActionRegistry& registry);

}  // namespace vx::articles
