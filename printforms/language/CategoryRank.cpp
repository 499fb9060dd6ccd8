/*
 * Ranks two category paths by cutting them to equal depth, dropping last elements until the rests
 * agree, and comparing the preferences of the two elements dropped last.
 */
#include "printforms/language/CategoryRank.h"

namespace vx::printforms {

namespace {

void cutLast(QString& path) {
    const qsizetype comma = path.lastIndexOf(u',');
    path.truncate(comma < 0 ? 0 : comma);
}

// The deepest category of the path, which loses it.
QString takeLast(QString& path) {
    const qsizetype comma = path.lastIndexOf(u',');
    const QString element = path.mid(comma + 1);
    path.truncate(comma < 0 ? 0 : comma);
    return element;
}

}  // namespace

std::optional<bool> HoeherePrioritaet(QString a, QString b, int depthA, int depthB,
                                      const CategoryPreference& preference, QString* error) {
    for (; depthA > depthB; --depthA)
        cutLast(a);
    for (; depthB > depthA; --depthB)
        cutLast(b);
    QString lastA;
    QString lastB;
    // The body runs before the test so that siblings are read too: "1,5" and "1,7" both leave "1"
    // at once, with 5 and 7 to compare. Two empty rests also end the loop.
    do {
        lastA = takeLast(a);
        lastB = takeLast(b);
    } while (a != b);
    bool okA = false;
    bool okB = false;
    const int categoryA = lastA.trimmed().toInt(&okA);
    const int categoryB = lastB.trimmed().toInt(&okB);
    if (!okA || !okB) {
        if (error)
            *error = QStringLiteral("\"%1\" ist kein gültiger Integerwert|Fehler im Pfad der "
                                    "Kategorie")
                         .arg(okA ? lastB : lastA);
        return std::nullopt;
    }
    const std::optional<int> prefA = preference(categoryA);
    const std::optional<int> prefB = preference(categoryB);
    // A missing or equal preference gives false, so false does not mean that B ranks higher.
    return prefA && prefB && *prefA > *prefB;
}

}  // namespace vx::printforms
