/*
 * Links addresses to a keyword row that is looked up by its text and appended when absent. The
 * first lookup saves the keyword table's view and switches filter and index; the destructor puts
 * the view back, so both tables must outlive the object. The key last found is remembered, so a
 * run with one keyword searches once.
 */
#include "printforms/conditions/KeywordAssignment.h"

#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "printforms/engine/RunState.h"

#include <exception>

namespace vx::printforms {

KeywordAssignment::~KeywordAssignment() {
    if (!savedView_)
        return;
    // An exception must not leave a destructor, so a failed restore is reported instead.
    try {
        keywords_.restoreView(*savedView_);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("Formular"), QStringLiteral("StichwortZuweisen"),
                          QString::fromLocal8Bit(e.what()), true);
    }
}

int KeywordAssignment::keywordKey(RunState& run, const QString& keyword) {
    KeywordStatistics& k = run.Keywords;
    if (lastKey_ >= 0 && keyword == k.single)
        return lastKey_;
    if (!savedView_) {
        savedView_ = keywords_.saveView();
        keywords_.setFiltered(false);
        if (keywords_.indexName() != u"StichwortIdx")
            keywords_.setIndexName(QStringLiteral("StichwortIdx"));
    } else {
        // A saved view means an earlier lookup took place, so this one is for a different text.
        k.several = true;
    }
    if (!keywords_.findKey({keyword})) {
        keywords_.append();
        keywords_.fieldByName(QStringLiteral("Stichwort")).setValue(keyword);
        keywords_.fieldByName(QStringLiteral("Aktiv")).setValue(true);
        keywords_.post();
        ++k.created;
    }
    // Found or just posted, the row is the current one here, so its key and stored spelling can be
    // read directly.
    lastKey_ = keywords_.fieldByName(QStringLiteral("ID")).asInteger();
    k.single = keywords_.fieldByName(QStringLiteral("Stichwort")).asString();
    return lastKey_;
}

void KeywordAssignment::StichwortZuweisen(RunState& run, int addressKey, const QString& keyword,
                                          const QString& fallback) {
    const QString text = keyword.isEmpty() ? fallback : keyword;
    if (text.isEmpty() || addressKey <= 0)
        return;
    // Counted before the attempt; a link that already exists raises total but not assigned.
    ++run.Keywords.total;
    try {
        const int key = keywordKey(run, text);
        if (key <= 0)
            return;
        links_.append();
        links_.fieldByName(QStringLiteral("AdresseID")).setValue(addressKey);
        links_.fieldByName(QStringLiteral("StichwortID")).setValue(key);
        try {
            links_.post();
            ++run.Keywords.assigned;
        } catch (const db::DbError&) {
            links_.cancel();  // the address has the keyword already
        }
    } catch (const std::exception& e) {
        // A failure between append and post leaves the keyword table in edit state; cancelling
        // drops the half-made row before the next lookup.
        if (keywords_.state() != db::State::Browse)
            keywords_.cancel();
        core::ReportError(QStringLiteral("Formular"), QStringLiteral("StichwortZuweisen"),
                          QString::fromLocal8Bit(e.what()) +
                              QStringLiteral("|Fehler beim Zuweisen des Stichwortes \"") + text +
                              QStringLiteral("\" zu Adresse ") + QString::number(addressKey),
                          true);
    }
}

}  // namespace vx::printforms
