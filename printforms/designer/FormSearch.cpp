/*
 * Searches a form text through a private copy, upper-cased when case is ignored, and remembers
 * where the next search starts. Replacing changes text and copy alike, so offsets found in one
 * stay usable in the other.
 */
#include "printforms/designer/FormSearch.h"

namespace vx::printforms::designer {

void FormSearch::prepare(const QString& text, const QString& pattern, bool matchCase) {
    // The text itself is not compared: after an edit made elsewhere, reset() must be called or the
    // old copy is searched.
    if (copy_ && pattern == pattern_ && matchCase == matchCase_)
        return;
    copy_ = matchCase ? text : text.toUpper();
    pattern_ = pattern;
    matchCase_ = matchCase;
    next_ = 0;
}

std::optional<FormSearch::Treffer> FormSearch::suchen(const QString& text, const QString& pattern,
                                                      bool matchCase) {
    prepare(text, pattern, matchCase);
    const QString p = matchCase ? pattern : pattern.toUpper();
    // An empty pattern counts as not found; indexOf would match it at every position.
    const qsizetype k = p.isEmpty() ? -1 : copy_->indexOf(p, next_);
    if (k < 0) {
        next_ = 0;
        return std::nullopt;
    }
    // One character on, so overlapping matches are found: "aa" in "aaa" at 0 and 1.
    next_ = int(k) + 1;
    return Treffer{int(k), int(p.size())};
}

FormSearch::Treffer FormSearch::ersetzen(QString& text, const Treffer& match,
                                         const QString& replacement) {
    text.replace(match.start, match.length, replacement);
    if (copy_)
        copy_->replace(match.start, match.length, matchCase_ ? replacement : replacement.toUpper());
    // Behind the inserted text: a replacement holding the pattern is not found again.
    next_ = match.start + int(replacement.size());
    return {match.start, int(replacement.size())};
}

// Replacing "a" by "aa" in "aba" gives "aabaa" and 2.
int FormSearch::alleErsetzen(QString& text, const QString& pattern, const QString& replacement,
                             bool matchCase) {
    int count = 0;
    // Ends at the end of the text, where the search would start over.
    while (const auto hit = suchen(text, pattern, matchCase)) {
        ersetzen(text, *hit, replacement);
        ++count;
    }
    return count;
}

}  // namespace vx::printforms::designer
