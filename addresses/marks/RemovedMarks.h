#pragma once

#include <QString>
#include <vector>

namespace vx::addresses {

// A mark taken away in the mark list, to be set again.
struct RemovedMark {
    int adresseId = 0;
    int ansprechpartnerId = 0;  // 0: the address itself
    QString caption;            // "ID - Name[ / Ansprechpartner]", ampersands doubled
};

// The marks removed while the mark list is open, newest first; at most ten: the eleventh
// rewrites the oldest entry.
class RemovedMarks {
public:
    static constexpr int kMost = 10;

    void add(int adresseId, int ansprechpartnerId, const QString& name, const QString& ansName);
    // Takes entry `index` out.
    RemovedMark take(int index);
    const std::vector<RemovedMark>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<RemovedMark> entries_;
};

}  // namespace vx::addresses
