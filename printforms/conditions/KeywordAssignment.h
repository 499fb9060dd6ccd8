#pragma once

#include "platform/db/Table.h"

#include <QString>
#include <optional>

namespace vx::printforms {

struct RunState;

// Gives printed addresses a keyword ("{VX…}" in address forms): finds or creates the keyword
// and links it to the address. Counts go to the run's keyword statistics. While it lives the
// keyword table is unfiltered on its keyword index; its view comes back at the end.
class KeywordAssignment {
public:
    KeywordAssignment(db::Table& stichworte, db::Table& adresseStichworte)
        : keywords_(stichworte), links_(adresseStichworte) {}
    ~KeywordAssignment();
    KeywordAssignment(const KeywordAssignment&) = delete;
    KeywordAssignment& operator=(const KeywordAssignment&) = delete;

    // An empty `keyword` takes `fallback` (String9); nothing happens without a keyword or an
    // address key above 0. An address that has the keyword already keeps it once.
    void StichwortZuweisen(RunState& run, int addressKey, const QString& keyword,
                           const QString& fallback);

private:
    int keywordKey(RunState& run, const QString& keyword);

    db::Table& keywords_;
    db::Table& links_;
    std::optional<db::Table::View> savedView_;
    int lastKey_ = -1;
};

}  // namespace vx::printforms
