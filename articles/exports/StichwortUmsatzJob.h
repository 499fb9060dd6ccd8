#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::articles {

inline constexpr int kAktionStichwortUmsatz = 132;

// The period and the minimum turnover the caller asked for; an invalid date leaves that side
// open.
struct UmsatzZeitraum {
    QDate von, bis;
    double mindestumsatz = 0;
};

// Gives the remembered keyword to every address whose invoices less credit notes with the
// current article reach the minimum turnover in the period. Addresses already carrying it are
// counted, never changed.
class StichwortUmsatzJob {
public:
    // `stichwort`: the remembered keyword's number and text (0: none).
    StichwortUmsatzJob(TDatenModul& dm, std::function<std::pair<int, QString>()> stichwort);
    ~StichwortUmsatzJob();
    StichwortUmsatzJob(const StichwortUmsatzJob&) = delete;
    StichwortUmsatzJob& operator=(const StichwortUmsatzJob&) = delete;

    // Stored by the caller before it starts the job.
    UmsatzZeitraum Zeitraum;

    void run(batch::JobContext& job);

private:
    db::Table& table(std::unique_ptr<db::Table>& own, const db::Table& like);
    void adresseAbschliessen(batch::JobContext& job, int adresse, int stichwort);

    TDatenModul& dm_;
    std::function<std::pair<int, QString>()> stichwort_;
    std::unique_ptr<db::Table> positionen_, belege_, stichworte_;
    double umsatz_ = 0;
    bool gezaehlt_ = false;
};

bool registerStichwortUmsatzJob(batch::ActionRegistry& registry, StichwortUmsatzJob& job);
void removeStichwortUmsatzJob(batch::ActionRegistry& registry);

}  // namespace vx::articles
