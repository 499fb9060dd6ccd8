#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::articles {

inline constexpr int kAktionShopExportBuchen = 163;
inline constexpr int kAktionKategorieLeerBilder = 164;
inline constexpr int kAktionShopExportReset = 165;

// What the placeholder job needs of the file store.
class ShopBildQuelle {
public:
    virtual ~ShopBildQuelle() = default;
    // Whether the file store is there now; without it the placeholder job cannot run.
    virtual bool vorhanden() { return true; }
    // The first usable placeholder picture linked to the category `kategorieId` (0: the store
    // of all categories), already placed in the shop's picture folder; 0 when there is none.
    virtual int platzhalter(int kategorieId, batch::JobContext& job) = 0;
    // Whether the article has a web-shop picture of its own.
    virtual bool eigenesBild(const QString& artikel) = 0;
};

// The web-shop state jobs on the articles and categories: booking an export, resetting every
// article to "to be transferred", and the placeholder pictures of the categories.
class ShopJobs {
public:
    explicit ShopJobs(TDatenModul& dm);
    ~ShopJobs();
    ShopJobs(const ShopJobs&) = delete;
    ShopJobs& operator=(const ShopJobs&) = delete;

    // The number of the export the caller made, stored before it starts 163 or 165.
    int ShopExportNummer = 0;
    // Without a file store the placeholder job only reports that it cannot run.
    void setBildQuelle(ShopBildQuelle* quelle) { quelle_ = quelle; }
    bool hatBildQuelle() const { return quelle_ && quelle_->vorhanden(); }

    // What the export wrote: each article's stored values then, by its number. The export
    // notes every article it writes; a new export starts with it emptied.
    QHash<QString, QByteArray> Exportiert;
    void MerkeExportiert(db::Table& artikel);

    // The articles the export wrote that wait for transfer still and are unchanged since
    // become current (1) or removed (9) and get the export number; the others keep waiting.
    void BookShopArtikelExport(batch::JobContext& job);
    // Every article becomes "to be transferred" (shop articles) or "not in the shop".
    void ResetShopArtikelExport(batch::JobContext& job);
    // Each category gets its own placeholder, else its parent's, else the default; articles of
    // categories whose picture or priority changed since the last complete run go on update.
    // What the last run saw is written only when the run completes, so a stopped run is redone.
    void AssignKategorieLeerBilder(batch::JobContext& job);

private:
    db::Table& table(std::unique_ptr<db::Table>& own, const char* name);
    void markArticles(batch::JobContext& job, db::Table& kategorien);
    void rememberState(batch::JobContext& job, db::Table& kategorien);

    TDatenModul& dm_;
    ShopBildQuelle* quelle_ = nullptr;
    std::unique_ptr<db::Table> kategorien_;
    std::unique_ptr<db::Table> artikelKategorien_;
};

// The current article's stored values, compared between the export and its booking.
QByteArray ShopArtikelStand(const db::Table& artikel);

bool registerShopJobs(batch::ActionRegistry& registry, ShopJobs& jobs);
void removeShopJobs(batch::ActionRegistry& registry);

}  // namespace vx::articles
