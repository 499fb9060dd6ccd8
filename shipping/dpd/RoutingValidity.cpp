/*
 * Decides from the expiry date of the routing data and today's date whether parcels may be
 * captured, and with which message. A pass up to the expiry day is remembered in the caller's
 * state and later calls return at once; refusals and the warning leave that state alone and are
 * judged anew.
 */
#include "shipping/dpd/RoutingValidity.h"

#include "shipping/dpd/RoutingReader.h"

namespace vx::shipping::dpd {

ValidityOutcome CheckRoutingValidity(const QString& tabellenAblauf, RoutingCheckState& state,
                                     const QDate& today) {
    using Kind = ValidityOutcome::Kind;
    if (state.checked)
        return {true, Kind::None, {}};
    if (tabellenAblauf.isEmpty())
        return {false, Kind::Error,
                QStringLiteral("FEHLER: Es wurden noch keine Routing-Tabellen eingelesen!")};
    const QDate ablauf = RoutingDate(tabellenAblauf);
    if (!ablauf.isValid() || ablauf <= QDate(1899, 12, 31))
        return {false, Kind::Error,
                QStringLiteral("FEHLER: \"") + tabellenAblauf +
                    QStringLiteral("\" ist ein ungültiges Datumsformat!")};
    const QString shown = ablauf.toString(QStringLiteral("dd.MM.yyyy"));
    // With an expiry on 10 March, the 11th to the 17th give the warning and the 18th is the first
    // day refused.
    if (today > ablauf.addDays(7))
        return {false, Kind::Error,
                QStringLiteral("FEHLER: Die Gültigkeit der Routing-Tabellen ist seit dem ") +
                    shown +
                    QStringLiteral(" abgelaufen.\rLesen Sie zuerst eine neuere ein, bevor Sie "
                                   "weitere Paketscheine drucken!")};
    if (today > ablauf)
        return {true, Kind::Warning,
                QStringLiteral("WARNUNG: Die Gültigkeit der Routing-Tabellen ist seit dem ") +
                    shown +
                    QStringLiteral(" abgelaufen.\rSie können nur eine Woche über das Ablaufdatum "
                                   "hinaus Paketscheine erfassen. Lesen Sie bitte baldmöglich "
                                   "eine neue ein!")};
    // Stored before the notice is chosen, so the notice appears once per state. For 10 March it
    // comes from the 4th to the 10th.
    state.lastCheck = today;
    state.checked = true;
    if (ablauf.addDays(-7) < today)
        return {true, Kind::Info,
                QStringLiteral("INFO: Die Gültigkeit der Routing-Tabellen läuft am ") + shown +
                    QStringLiteral(" ab.\rLesen Sie rechtzeitig eine neue ein!")};
    return {true, Kind::None, {}};
}

}  // namespace vx::shipping::dpd
