#pragma once

#include <QString>

namespace vx::calendar::tasks {

// The kinds of a description's internal link line ("{@}" kind;caption;argument).
enum class InternalLinkKind { None = 0, Browser = 1, Program = 2, Print = 3 };

struct InternalLinkText {
    InternalLinkKind kind = InternalLinkKind::None;
    QString text;
    bool operator==(const InternalLinkText&) const = default;
};
// `caption` true: the menu caption of the link, else its argument. Only the first marker of the
// description counts.
InternalLinkText InternerLinkText(const QString& beschreibung, bool caption);

}  // namespace vx::calendar::tasks
