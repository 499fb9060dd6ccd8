#pragma once

#include <QString>
#include <optional>

namespace vx::printforms::designer {

// The designer's own search over a copy of the form text: forward only, starting over after
// the last match. Offsets are 0-based.
class FormSearch {
public:
    struct Treffer {
        int start = 0;
        int length = 0;
    };
    static inline const char* const kKeineFundstelle = "Keine weiter Fundstelle.";

    // The next match of `pattern` in `text`; none when no match follows (the next search then
    // starts at the beginning).
    std::optional<Treffer> suchen(const QString& text, const QString& pattern, bool matchCase);
    // Replaces `match` in `text` by `replacement`; the replacement is the returned selection,
    // the next search goes on behind it.
    Treffer ersetzen(QString& text, const Treffer& match, const QString& replacement);
    // Replaces every match from the current position to the end of the text; the count.
    int alleErsetzen(QString& text, const QString& pattern, const QString& replacement,
                     bool matchCase);
    // The next search rebuilds its copy.
    void reset() { copy_.reset(); }

private:
    void prepare(const QString& text, const QString& pattern, bool matchCase);

    std::optional<QString> copy_;
    QString pattern_;
    bool matchCase_ = false;
    int next_ = 0;
};

}  // namespace vx::printforms::designer
