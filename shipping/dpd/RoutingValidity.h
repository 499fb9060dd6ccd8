#pragma once

#include <QDate>
#include <QString>

namespace vx::shipping::dpd {

// What the check before capturing labels says; `kind` none when it says nothing.
struct ValidityOutcome {
    enum class Kind { None, Info, Warning, Error };
    bool ok = false;
    Kind kind = Kind::None;
    QString text;
};

// The state the check keeps: `checked` for the module's life, `lastCheck` (the day of the last
// passed check) for the program's run, so that a passed check is not repeated that day.
struct RoutingCheckState {
    bool checked = false;
    QDate lastCheck;
};

// Whether labels may be captured with routing data expiring on `tabellenAblauf` (YYYYMMDD):
// a week of grace after expiry with a warning at every check, a notice in the last week before.
ValidityOutcome CheckRoutingValidity(const QString& tabellenAblauf, RoutingCheckState& state,
                                     const QDate& today);

// A module made again on the day of a passed check starts as checked.
inline bool CheckedToday(const RoutingCheckState& state, const QDate& today) {
    return state.lastCheck.isValid() && state.lastCheck == today;
}

}  // namespace vx::shipping::dpd
