/*
 * Finds a parcel's route by binary search in a sorted copy of the routing table. FindRoute tries
 * the limited routes (sc 1) first and falls back to the unlimited ones (sc 0), asking for the
 * sender's depot group only when a service already matches. Postcodes are compared as texts
 * throughout, so "9" sorts after "10".
 */
#include "shipping/dpd/DpdRouteFinder.h"

#include "shipping/dpd/DpdParcelCodes.h"

#include <algorithm>
#include <tuple>

namespace vx::shipping::dpd {

namespace {

// The tuple holds references into `r`, so it may be used only while that route exists.
auto keyOf(const DpdRoute& r) {
    return std::tie(r.country, r.sc, r.endPostCode);
}

bool holdsPostcode(const DpdRoute& r, const QString& country, int sc, const QString& plz) {
    return r.sc == sc && r.country == country && r.beginPostCode <= plz && plz <= r.endPostCode;
}

}  // namespace

DpdRouteTable::DpdRouteTable(std::vector<DpdRoute> routes) : routes_(std::move(routes)) {
    std::stable_sort(routes_.begin(), routes_.end(),
                     [](const DpdRoute& a, const DpdRoute& b) { return keyOf(a) < keyOf(b); });
    minBegin_.resize(routes_.size());
    // Filled from the back, so each entry can build on its successor within the same country and
    // sc. For the ranges 10-20 and 05-30 both entries become 05.
    for (size_t i = routes_.size(); i-- > 0;) {
        const DpdRoute& r = routes_[i];
        const bool sameGroup = i + 1 < routes_.size() && routes_[i + 1].sc == r.sc &&
                               routes_[i + 1].country == r.country;
        minBegin_[i] = sameGroup ? std::min(r.beginPostCode, minBegin_[i + 1]) : r.beginPostCode;
    }
}

size_t DpdRouteTable::lowerBound(const QString& country, int sc, const QString& postcode) const {
    const auto key = std::tie(country, sc, postcode);
    const auto it = std::lower_bound(routes_.begin(), routes_.end(), key,
                                     [](const DpdRoute& r, const auto& k) { return keyOf(r) < k; });
    return size_t(it - routes_.begin());
}

QString NoRouteText(const QString& country, const QString& plz) {
    return QStringLiteral("Routing für \"") + country + QLatin1Char('-') + plz +
           QStringLiteral("\" nicht möglich!");
}

QString DepotNotFoundText(const QString& depot) {
    return QStringLiteral("Fehler beim Laden des Depots \"") + depot + QStringLiteral("\"!");
}

RouteResult FindRoute(const DpdRouteTable& table, const RouteQuery& query) {
    RouteResult result;
    std::optional<QString> group;
    const auto senderGroup = [&]() -> const QString& {
        if (!group) {
            group = query.depotGroup ? query.depotGroup(query.senderDepot) : std::nullopt;
            // An unknown depot is reported once and replaced by "@", which PlaceListHolds refuses
            // everywhere. The search can still end with an unlimited route, so a result may hold
            // both a route and a message.
            if (!group) {
                result.messages << DepotNotFoundText(query.senderDepot);
                group = QStringLiteral("@");
            }
        }
        return *group;
    };
    // Limited ranges may overlap: a narrow one ending first must not hide a wider one.
    for (size_t i = table.lowerBound(query.country, 1, query.plz); i < table.size(); ++i) {
        const DpdRoute& r = table.at(i);
        if (r.sc != 1 || r.country != query.country || query.plz < table.minBeginFrom(i))
            break;
        if (!holdsPostcode(r, query.country, 1, query.plz))
            continue;
        if (ServiceListHolds(r.serviceCodes, query.serviceCode) &&
            PlaceListHolds(r.routingPlaces, senderGroup())) {
            result.route = r;
            return result;
        }
    }
    // Only the first route ending at or after the postcode is tested, which relies on unlimited
    // ranges not overlapping.
    const size_t i = table.lowerBound(query.country, 0, query.plz);
    if (i < table.size() && holdsPostcode(table.at(i), query.country, 0, query.plz)) {
        result.route = table.at(i);
        return result;
    }
    result.messages << NoRouteText(query.country, query.plz);
    return result;
}

}  // namespace vx::shipping::dpd
