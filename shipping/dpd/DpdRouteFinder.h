#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vx::shipping::dpd {

// One row of the routing table, as far as routing reads it.
struct DpdRoute {
    QString country;  // ISO alpha-2
    int sc = 0;       // 1: limited to services and depot groups
    QString beginPostCode;
    QString endPostCode;
    QString serviceCodes;
    QString routingPlaces;
    QString oSort;
    QString dDepot;
    QString dSort;
};

// The routes in the order of (country, sc, endPostCode), which is how they are looked up.
class DpdRouteTable {
public:
    explicit DpdRouteTable(std::vector<DpdRoute> routes);
    // Index of the first route at or after (country, sc, postcode); size() when none.
    size_t lowerBound(const QString& country, int sc, const QString& postcode) const;
    size_t size() const { return routes_.size(); }
    const DpdRoute& at(size_t i) const { return routes_[i]; }
    // The smallest begin postcode of route i and the routes after it of its (country, sc): no
    // route from i on holds a postcode below it.
    const QString& minBeginFrom(size_t i) const { return minBegin_[i]; }

private:
    std::vector<DpdRoute> routes_;
    std::vector<QString> minBegin_;
};

struct RouteQuery {
    QString country;
    QString plz;
    QString serviceCode;
    QString senderDepot;
    // The depot group of a sending depot; nothing when the depot is unknown. Asked once, only when
    // a limited route is tested.
    std::function<std::optional<QString>(const QString& depot)> depotGroup;
};

struct RouteResult {
    std::optional<DpdRoute> route;
    QStringList messages;  // errors to show, in order
};

// The route of a parcel: a limited route holding its postcode that serves its service and depot
// group, else the unlimited route holding it.
RouteResult FindRoute(const DpdRouteTable& table, const RouteQuery& query);

QString NoRouteText(const QString& country, const QString& plz);
QString DepotNotFoundText(const QString& depot);

}  // namespace vx::shipping::dpd
