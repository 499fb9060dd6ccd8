/*
 * Checks how a parcel's route is chosen from the DPD route table by country, postcode, service and
 * the sender depot's group. A limited route that fits the postcode, service and place is
 * preferred; otherwise the search falls back to the unlimited route underneath. Small builders
 * create routes and queries, so a case is identified by the destination depot it should reach. The
 * depot group comes from a callback, which lets the tests count lookups and simulate an unknown
 * depot.
 */
#include "shipping/dpd/DpdRouteFinder.h"

#include <gtest/gtest.h>

namespace vx::shipping::dpd::test {
namespace {

// The sort fields are derived from the depot, so a result such as O0201 proves that they come from
// the same route as the depot.
DpdRoute route(const char* country, int sc, const char* begin, const char* end,
               const char* services, const char* places, const char* dDepot) {
    DpdRoute r;
    r.country = QLatin1String(country);
    r.sc = sc;
    r.beginPostCode = QLatin1String(begin);
    r.endPostCode = QLatin1String(end);
    r.serviceCodes = QLatin1String(services);
    r.routingPlaces = QLatin1String(places);
    r.dDepot = QLatin1String(dDepot);
    r.oSort = QStringLiteral("O") + r.dDepot;
    r.dSort = QStringLiteral("S") + r.dDepot;
    return r;
}

RouteQuery query(const char* plz, const char* service, const char* group = "") {
    RouteQuery q;
    q.country = QStringLiteral("DE");
    q.plz = QLatin1String(plz);
    q.serviceCode = QLatin1String(service);
    q.senderDepot = QStringLiteral("0168");
    const QString g = QLatin1String(group);
    // The group is captured by value because the callback outlives this function's local string.
    // The default empty group satisfies any place list.
    q.depotGroup = [g](const QString&) { return std::optional<QString>(g); };
    return q;
}

// Unlimited routes cover DE 10000-99998; limited ones lie over them.
DpdRouteTable table() {
    // Nothing covers DE 99999, which leaves a postcode for the case without a route.
    return DpdRouteTable({
        route("DE", 0, "10000", "49999", "", "", "0100"),
        route("DE", 0, "50000", "99998", "", "", "0500"),
        route("DE", 1, "20000", "29999", "S101179", "", "0201"),
        route("DE", 1, "30000", "30999", "S350", "", "0301"),
        route("DE", 1, "40000", "40999", "", "", "0401"),
        route("DE", 1, "50000", "59999", "S101", "G0002", "0501"),
        // overlapping: the narrow one ends first and does not serve 136
        route("DE", 1, "60000", "60500", "S350", "", "0601"),
        route("DE", 1, "60000", "69999", "S136", "", "0602"),
        // ends before the wide one without holding 60100: passed over, not the end of the walk
        route("DE", 1, "60600", "60700", "S136", "", "0603"),
        route("AT", 0, "1000", "9999", "", "", "0900"),
    });
}

// Yields an empty string when no route was found, so a miss shows up as a failed comparison
// instead of a null access.
QString depotOf(const RouteResult& r) {
    return r.route ? r.route->dDepot : QString();
}

TEST(DpdRouteFinderTest, LimitedRoutesByServiceAndPlace) {
    const DpdRouteTable t = table();
    // With 136, postcode 60100 passes over 0601, which serves just 350, and reaches 0602. At 60650
    // the narrower 0603 wins over 0602, and at 60800 it has already ended. Service 225 lies
    // outside S101179, so 25000 falls back to 0100.
    const struct {
        const char* plz;
        const char* service;
        const char* group;
        const char* depot;
    } cases[] = {
        {"25000", "101", "", "0201"},          {"25000", "155", "", "0201"},
        {"25000", "179", "", "0201"},          {"25000", "225", "", "0100"},
        {"30500", "350", "", "0301"},          {"30500", "179", "", "0100"},
        {"40500", "101", "", "0100"},  // limited with no services: never
        {"55000", "101", "", "0501"},          {"55000", "101", "A", "0500"},
        {"55000", "101", "0001 0002", "0501"}, {"55000", "101", "0001", "0500"},
        {"60100", "136", "", "0602"},          {"60100", "350", "", "0601"},
        {"60650", "136", "", "0603"},          {"60800", "136", "", "0602"},
        {"65000", "350", "", "0500"},          {"12345", "101", "", "0100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.plz) + " " + c.service + " " + c.group);
        const RouteResult r = FindRoute(t, query(c.plz, c.service, c.group));
        EXPECT_EQ(depotOf(r), QLatin1String(c.depot));
        // Falling back to an unlimited route is a normal outcome and reports nothing.
        EXPECT_TRUE(r.messages.isEmpty());
    }
    const RouteResult r = FindRoute(t, query("25000", "101"));
    ASSERT_TRUE(r.route);
    EXPECT_EQ(r.route->oSort, QStringLiteral("O0201"));
    EXPECT_EQ(r.route->dSort, QStringLiteral("S0201"));
}

TEST(DpdRouteFinderTest, NoRouteAndUnknownDepot) {
    const DpdRouteTable t = table();
    const RouteResult none = FindRoute(t, query("99999", "101"));
    EXPECT_FALSE(none.route);
    EXPECT_EQ(none.messages,
              QStringList{QStringLiteral("Routing für \"DE-99999\" nicht möglich!")});
    // A route of another country never serves.
    RouteQuery ch = query("5000", "101");
    // The Austrian route spans 1000 to 9999 and would hold 5000, so the country alone rules it
    // out.
    ch.country = QStringLiteral("CH");
    EXPECT_FALSE(FindRoute(t, ch).route);

    // The sender's depot is looked up once, only for a limited route; unknown, no group holds.
    int lookups = 0;
    RouteQuery q = query("55000", "101");
    q.depotGroup = [&](const QString& depot) -> std::optional<QString> {
        ++lookups;
        EXPECT_EQ(depot, QStringLiteral("0168"));
        return std::nullopt;
    };
    const RouteResult unknown = FindRoute(t, q);
    // An unknown depot is reported but does not stop the search: the limited route 0501 is dropped
    // and 0500 still serves.
    EXPECT_EQ(depotOf(unknown), QStringLiteral("0500"));
    EXPECT_EQ(unknown.messages,
              QStringList{QStringLiteral("Fehler beim Laden des Depots \"0168\"!")});
    EXPECT_EQ(lookups, 1);
    q.plz = QStringLiteral("12345");
    // No limited route covers 12345, so this second search must not call the lookup, and the count
    // stays at 1.
    EXPECT_EQ(depotOf(FindRoute(t, q)), QStringLiteral("0100"));
    EXPECT_EQ(lookups, 1);
}

}  // namespace
}  // namespace vx::shipping::dpd::test
