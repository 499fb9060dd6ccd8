/*
 * Keeps a short list of removed marks with captions ready for display, and hands one back by its
 * position so that it can be set again.
 */
#include "addresses/marks/RemovedMarks.h"

#include "core/tools/TextTools.h"

namespace vx::addresses {

void RemovedMarks::add(int adresseId, int ansprechpartnerId, const QString& name,
                       const QString& ansName) {
    QString caption = QString::number(adresseId) + QStringLiteral(" - ") + name;
    if (ansprechpartnerId != 0)
        caption += QStringLiteral(" / ") + ansName;
    RemovedMark mark{adresseId, ansprechpartnerId, core::DoubleAmpersands(caption)};
    if (int(entries_.size()) >= kMost)
        entries_.pop_back();  // the oldest entry is the one rewritten
    entries_.insert(entries_.begin(), std::move(mark));
}

// The copy comes before the erase; at() throws for an index outside the list, so nothing is erased
// then.
RemovedMark RemovedMarks::take(int index) {
    RemovedMark m = entries_.at(size_t(index));
    entries_.erase(entries_.begin() + index);
    return m;
}

}  // namespace vx::addresses
