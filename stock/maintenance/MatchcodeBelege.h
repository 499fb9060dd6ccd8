#pragma once

#include <QString>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::stock {

// Carries the current address's match code into its documents with their positions, its
// document addresses and its open items of every kind. Each document is saved with its
// positions in one transaction; the first failed save stops the run, and what was saved before
// stays.
class MatchcodeBelege {
public:
    explicit MatchcodeBelege(TDatenModul& dm);

    // Job 128: the counters count the documents, document addresses and open items changed.
    void Anpassen(batch::JobContext& job);
    // Job 141: the web-shop export of articles and product groups has nothing to write here.
    static void WebShopExport(batch::JobContext& job);

    // The open-item kinds, one letter each: open items and payables.
    static inline const QString kOPArten = QStringLiteral("OV");

private:
    TDatenModul& dm_;
};

inline constexpr int kAktionMatchcodeBelege = 128;
inline constexpr int kAktionWebShopExport = 141;

bool registerMatchcodeJobs(batch::ActionRegistry& registry, MatchcodeBelege& job);
void removeMatchcodeJobs(batch::ActionRegistry& registry);

}  // namespace vx::stock
