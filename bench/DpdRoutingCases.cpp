// The DPD routing import over a ROUTES file of 300,000 lines: the engine reads the file whole
// with its checks and puts the delivery in place of the routing tables in one transaction
// (routes, and the few depots, countries and services of a delivery). The raw twin splits the
// same bytes by plain C++ and writes the routes through one prepared INSERT in one transaction
// into a table with the same columns and index. Both sides' routes are compared.
//
// Routing 10,000 parcels against a routing of 30,000 routes in three countries, every 20th one
// limited to services: the engine routes each parcel of the parcel table through the module;
// the raw twin, on a copy of the routes under the same index, asks one prepared range query for the
// limited routes holding the postcode and one for the unlimited route, and tests services and depot
// groups with the same code. Both sides' routes are compared.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "shipping/dpd/DpdParcelCodes.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/RoutingReader.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <sqlite3.h>

#include <stdexcept>

namespace vx::bench {

// Two separate workloads share this code: replacing the routing tables from a delivery, and
// finding the route of each parcel. For the import, DpdRoutingDaten holds the file's bytes, which
// importEngine passes through ReadRoutingFile and WriteRoutingDelivery and importRaw splits itself
// into twin_routes. For the lookup, DpdRouteDaten writes a gapless routing through the same reader
// and writer, copies it for the twin and adds parcels. There routeEngine calls FindRoute row by
// row, while routeRaw tries limited routes first and then the unlimited one.
void registerDpdRoutingCases();
void prepareDpdRoutingData();

namespace {

using shipping::dpd::RoutingKind;

int routenAnzahl() {
    return scaledRows(300'000, 3'000);
}

// The four header lines come before the data, each starting with #, which is how importRaw
// recognises and skips them. The kind must suit the file that is read, since it is written as the
// file name.
QByteArray routingKopf(const char* kind, const char* fields) {
    return "#FILENAME: " + QByteArray(kind) +
           "\n#VERSION: 20260301\n#EXPIRATION: 20260601\n#FIELDS: " + fields + "\n";
}

const char kRoutenFelder[] =
    "DestinationCountry|BeginPostCode|EndPostCode|ServiceCodes|OSort|"
    "DDepot|DSort|";
// The columns both sides write and are compared by, in the table's order.
const char kRoutenSpalten[] =
    "\"DestinationCountry\", \"BeginPostCode\", \"EndPostCode\", "
    "\"ServiceCodes\", \"OSort\", \"DDepot\", \"DSort\", \"SC\"";

// The few rows of a small table go through the real reader too, so they arrive in the same form as
// the routes. A read error is thrown, as a delivery lacking a table would be no use to either
// case. The text behind qPrintable lives until the whole expression ends, by which time
// routingKopf has copied it.
shipping::dpd::RoutingFile kleineDatei(RoutingKind kind, const char* fields, const char* lines) {
    const shipping::dpd::RoutingRead r = shipping::dpd::ReadRoutingFile(
        routingKopf(qPrintable(shipping::dpd::RoutingKindName(kind)), fields) + lines, kind,
        shipping::dpd::RoutingColumns(kind), QStringLiteral("bench"));
    if (!r.ok)
        throw std::runtime_error(qPrintable(r.error));
    return r.file;
}

// The inputs of the import, made once: the ROUTES bytes, which both sides parse, and the small
// tables, which only the engine writes. The table twin_routes lies in the same database as the
// engine's tables.
class DpdRoutingDaten {
public:
    static DpdRoutingDaten& instance() {
        static DpdRoutingDaten data;
        return data;
    }
    shipping::dpd::TDatenModulDPD& modul() { return *modul_; }
    sqlite3* handle() const { return client_.handle(); }
    const QByteArray& routen() const { return routen_; }
    const shipping::dpd::RoutingDelivery& rest() const { return rest_; }
    QString engineTabelle() const { return client_.sqlName(&modul_->TRoutes); }

private:
    DpdRoutingDaten() : client_("VersandDPD=1\n"), modules_(client_.dm()) {
        modul_ = shipping::dpd::CheckDMDPD(modules_);
        if (!modul_)
            throw std::runtime_error("the DPD tables could not be opened");
        routen_ = routingKopf("ROUTES", kRoutenFelder);
        static const char* const kLaender[] = {"DE", "AT", "FR"};
        const int n = routenAnzahl();
        for (int i = 0; i < n; ++i) {
            const QByteArray begin = QByteArray::number(10000 + i * 3).rightJustified(7, '0');
            routen_ += QByteArray(kLaender[i % 3]) + '|' + begin + '|' +
                       (i % 4 == 0 ? QByteArray() : QByteArray::number(10000 + i * 3 + 2)) + '|' +
                       (i % 10 == 0 ? QByteArray("S101179") : QByteArray()) + '|' +
                       QByteArray::number(10 + i % 80) + '|' +
                       QByteArray::number(100 + i % 400).rightJustified(4, '0') + '|' +
                       QByteArray::number(20 + i % 70) + "|\n";
        }
        rest_.depots = kleineDatei(RoutingKind::Depots, "GeoPostDepotNumber|GroupID|Name1|",
                                   "0168|0001|Depot Nord\n");
        rest_.country = kleineDatei(RoutingKind::Country,
                                    "ISONumCountryCode|ISOAlpha2CountryCode|ISOAlpha3CountryCode|",
                                    "276|DE|DEU\n040|AT|AUT\n250|FR|FRA\n");
        rest_.service = kleineDatei(RoutingKind::Service, "ServiceCode|ServiceText|",
                                    "101|Classic\n136|Classic Klein\n");
        rest_.serviceInfo = kleineDatei(RoutingKind::ServiceInfo, "Code|Text|", "101|Paket\n");
        // Columns the twin never fills are created all the same, to give the table the engine's
        // layout. ID is SQLite's row number, assigned on insert, and so follows the order of the
        // file.
        exec(handle(), QStringLiteral("CREATE TABLE twin_routes (\"ID\" INTEGER PRIMARY KEY, "
                                      "\"DestinationCountry\" TEXT, \"BeginPostCode\" TEXT, "
                                      "\"EndPostCode\" TEXT, \"ServiceCodes\" TEXT, "
                                      "\"RoutingPlaces\" TEXT, \"SendingDate\" TEXT, \"OSort\" "
                                      "TEXT, \"DDepot\" TEXT, \"GroupingPriority\" TEXT, "
                                      "\"DSort\" TEXT, \"BarcodeID\" TEXT, \"SC\" INTEGER)"));
        // The index exists before the measuring starts, so each raw insert also pays for keeping
        // it up to date.
        exec(handle(), QStringLiteral("CREATE INDEX twin_routes_PaketIdx ON twin_routes "
                                      "(\"DestinationCountry\", \"SC\", \"EndPostCode\")"));
    }

    BenchClient client_;
    core::OptionalModules modules_;
    shipping::dpd::TDatenModulDPD* modul_ = nullptr;
    QByteArray routen_;
    shipping::dpd::RoutingDelivery rest_;
};

// Rows are compared in ID order, but the ID itself is not among the compared columns, so the two
// sides may number their rows differently.
quint64 routenDigest(sqlite3* h, const QString& table) {
    return digestOf(h, QStringLiteral("SELECT %1 FROM %2 ORDER BY \"ID\"")
                           .arg(QLatin1String(kRoutenSpalten), table));
}

void importEngine(benchmark::State& state) {
    DpdRoutingDaten& d = DpdRoutingDaten::instance();
    for (auto _ : state) {
        const shipping::dpd::RoutingRead r = shipping::dpd::ReadRoutingFile(
            d.routen(), RoutingKind::Routes, shipping::dpd::RoutingColumns(RoutingKind::Routes),
            QStringLiteral("ROUTES"));
        // A copy of the small tables is completed with the routes just read, so rest() stays
        // unchanged for the next round.
        shipping::dpd::RoutingDelivery delivery = d.rest();
        delivery.routes = r.file;
        QString error;
        // The test of r.ok comes first, so a failed read writes nothing and the routes already in
        // place remain. The message is then taken from whichever step failed.
        if (!r.ok || !shipping::dpd::WriteRoutingDelivery(d.modul(), delivery, error)) {
            state.SkipWithError(qPrintable(r.ok ? error : r.error));
            break;
        }
        // The stored routes are read back in each round, not only after the last one; importRaw
        // does the same, so both sides pause at the same point.
        setResultUntimed(state, [&] { return routenDigest(d.handle(), d.engineTabelle()); });
    }
    state.SetItemsProcessed(state.iterations() * routenAnzahl());
}

void importRaw(benchmark::State& state) {
    DpdRoutingDaten& d = DpdRoutingDaten::instance();
    sqlite3* h = d.handle();
    Stmt insert(h, QStringLiteral("INSERT INTO twin_routes (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                                  "?7, ?8)")
                       .arg(QLatin1String(kRoutenSpalten)));
    // An empty field becomes NULL, not an empty string; the digests of the two tables depend on
    // both sides storing it alike.
    const auto text = [](const QByteArray& v) {
        return v.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(v));
    };
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN"));
        // Deleting and inserting share one transaction, so the old routes give way to the new ones
        // in a single commit. The emptied table also starts its row numbers at 1 again.
        exec(h, QStringLiteral("DELETE FROM twin_routes"));
        const QByteArray& bytes = d.routen();
        qsizetype pos = 0;
        while (pos < bytes.size()) {
            // A last line without a line break runs to the end of the bytes. Setting pos one past
            // the end then stops the loop.
            qsizetype end = bytes.indexOf('\n', pos);
            if (end < 0)
                end = bytes.size();
            const QByteArray line = bytes.mid(pos, end - pos);
            pos = end + 1;
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> v = line.split('|');
            const QByteArray endCode = v.value(2).isEmpty() ? v.value(1) : v.value(2);
            insert.bind(1, text(v.value(0)))
                .bind(2, text(v.value(1)))
                .bind(3, text(endCode))
                .bind(4, text(v.value(3)))
                .bind(5, text(v.value(4)))
                .bind(6, text(v.value(5)))
                .bind(7, text(v.value(6)))
                .bind(8, v.value(3).isEmpty() ? 0 : 1);
            insert.step();
            insert.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        setResultUntimed(state, [&] { return routenDigest(h, QStringLiteral("twin_routes")); });
    }
    state.SetItemsProcessed(state.iterations() * routenAnzahl());
}

int paketZahl() {
    return scaledRows(10'000, 200);
}
// The count applies to each of the three countries. With 10,000 there are 30,000 unlimited routes,
// and the doubled ones add 500 per country, 31,500 rows in all.
int routenJeLand() {
    return scaledRows(10'000, 1'000);
}

// A routing in place and the parcels to route, in a program folder of their own (the import
// case replaces its routes).
class DpdRouteDaten {
public:
    static DpdRouteDaten& instance() {
        static DpdRouteDaten data;
        return data;
    }
    shipping::dpd::TDatenModulDPD& modul() { return *modul_; }
    sqlite3* handle() const { return client_.handle(); }
    QString routen() const { return client_.sqlName(&modul_->TRoutes); }
    QString pakete() const { return client_.sqlName(&modul_->TDPDPakete); }
    QString depots() const { return client_.sqlName(&modul_->TDepots); }

private:
    DpdRouteDaten() : client_("VersandDPD=1\n"), modules_(client_.dm()) {
        modul_ = shipping::dpd::CheckDMDPD(modules_);
        if (!modul_)
            throw std::runtime_error("the DPD tables could not be opened");
        static const char* const kLaender[] = {"DE", "AT", "FR"};
        // Unlimited routes of nine postcodes each cover a country's postcodes from 10000 on;
        // every 20th route is doubled by a limited one of the sender's depot group, a third of
        // those wider.
        const char* const felder =
            "DestinationCountry|BeginPostCode|EndPostCode|ServiceCodes|RoutingPlaces|OSort|"
            "DDepot|DSort|";
        QByteArray routen = routingKopf("ROUTES", felder);
        const int n = routenJeLand();
        for (const char* land : kLaender) {
            for (int i = 0; i < n; ++i) {
                // Route i starts right after the end of route i - 1: 10000 to 10008, 10009 to
                // 10017, and so on. With 10,000 routes the last one ends at 99999. All codes thus
                // have five digits, which lets the twin compare them as text; one more route would
                // reach six digits and break that order.
                const int begin = 10000 + i * 9;
                // Only limited routes get a place group, the one of depot 0168. The sort value
                // shapes OSort, DDepot and DSort together.
                const auto zeile = [&](int end, const QByteArray& services, int sort) {
                    routen += QByteArray(land) + '|' + QByteArray::number(begin) + '|' +
                              QByteArray::number(end) + '|' + services + '|' +
                              (services.isEmpty() ? QByteArray() : QByteArray("G0001")) + '|' +
                              QByteArray::number(10 + sort % 80) + '|' +
                              QByteArray::number(100 + sort % 400).rightJustified(4, '0') + '|' +
                              QByteArray::number(20 + sort % 70) + "|\n";
                };
                // The limited route uses i + 7, so its result differs from the unlimited one at
                // the same postcodes and a wrong choice shows in the comparison. At i = 20 the
                // unlimited route has OSort 30 and depot 0120, the limited one 37 and 0127. A wide
                // one covers 45 postcodes, or five unlimited routes, and ends well before the next
                // limited one.
                zeile(begin + 8, QByteArray(), i);
                if (i % 20 == 0)
                    zeile(begin + (i % 60 == 0 ? 44 : 8), i % 40 == 0 ? "S101179" : "S350", i + 7);
            }
        }
        shipping::dpd::RoutingDelivery delivery;
        const shipping::dpd::RoutingRead r = shipping::dpd::ReadRoutingFile(
            routen, RoutingKind::Routes, shipping::dpd::RoutingColumns(RoutingKind::Routes),
            QStringLiteral("ROUTES"));
        if (!r.ok)
            throw std::runtime_error(qPrintable(r.error));
        delivery.routes = r.file;
        delivery.depots = kleineDatei(RoutingKind::Depots, "GeoPostDepotNumber|GroupID|Name1|",
                                      "0168|0001|Depot Nord\n");
        delivery.country = kleineDatei(
            RoutingKind::Country, "ISONumCountryCode|ISOAlpha2CountryCode|ISOAlpha3CountryCode|",
            "276|DE|DEU\n040|AT|AUT\n250|FR|FRA\n");
        delivery.service = kleineDatei(RoutingKind::Service, "ServiceCode|ServiceText|",
                                       "101|Classic\n350|Express\n");
        delivery.serviceInfo = kleineDatei(RoutingKind::ServiceInfo, "Code|Text|", "101|Paket\n");
        QString error;
        // The routing is written by the code that the import case measures, but here during
        // preparation. It must be in place before the twin's copy is taken below.
        if (!shipping::dpd::WriteRoutingDelivery(*modul_, delivery, error))
            throw std::runtime_error(qPrintable(error));
        // The twin's routes: the same rows under an index of the same fields in plain order.
        exec(handle(),
             QStringLiteral("CREATE TABLE twin_find_routes AS SELECT \"ID\", "
                            "\"DestinationCountry\", \"SC\", \"BeginPostCode\", "
                            "\"EndPostCode\", \"ServiceCodes\", \"RoutingPlaces\", \"OSort\", "
                            "\"DDepot\", \"DSort\" FROM %1")
                 .arg(client_.sqlName(&modul_->TRoutes)));
        // The first two fields are fixed by equality and the rest is the sort order, so both
        // lookups can walk the index from the postcode upwards without sorting.
        exec(handle(), QStringLiteral("CREATE INDEX twin_find_routes_PaketIdx ON twin_find_routes "
                                      "(\"DestinationCountry\", \"SC\", \"EndPostCode\", \"ID\")"));
        // Sender and parcels are inserted past the table objects, hence the refreshes after it.
        // The sender table is then put on its only row, D1.
        fill();
        modul_->TDPDMandanten.refresh();
        modul_->TDPDMandanten.first();
        modul_->TDPDPakete.refresh();
        modul_->TDepots.refresh();
        modul_->TRoutes.refresh();
    }

    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        // The sender's depot 0168 is the one in the depot table above, with group 0001, so the
        // group test on the limited routes can succeed.
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", "
                               "\"GeoPostDepotNumber\") VALUES ('D1', 'Versand 1', '0168')")
                    .arg(client_.sqlName(&modul_->TDPDMandanten)));
        Stmt p(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"DPDMandantIDa\", \"PaketNummer\", "
                                 "\"ServiceCode\", \"ISOAlpha2CountryCode\", \"Plz\") VALUES "
                                 "(?1, 'D1', ?2, ?3, ?4, ?5)")
                      .arg(pakete()));
        static const char* const kLaender[] = {"DE", "AT", "FR"};
        static const char* const kServices[] = {"101", "136", "350"};
        // The factor 9 is the width of an unlimited route in the constructor. Postcodes run from
        // 10000 to 99999 with 10,000 routes, so each drawn one lies in an unlimited route;
        // changing one place alone would leave parcels without a route.
        const int postcodes = routenJeLand() * 9;
        Random r(223);
        for (int i = 1; i <= paketZahl(); ++i) {
            p.bind(1, i)
                .bind(2, QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')))
                .bind(3, QString::fromLatin1(kServices[r.below(3)]))
                .bind(4, QString::fromLatin1(kLaender[r.below(3)]))
                .bind(5, QString::number(10000 + r.below(postcodes)));
            p.step();
            p.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    BenchClient client_;
    core::OptionalModules modules_;
    shipping::dpd::TDatenModulDPD* modul_ = nullptr;
};

// FindRoute takes no argument: it works on the parcel the table stands on and leaves its answer in
// the module's Routing fields. These are copied into the result before the next parcel overwrites
// them. A miss ends the case, since the data gives every parcel a route.
void routeEngine(benchmark::State& state) {
    DpdRouteDaten& d = DpdRouteDaten::instance();
    shipping::dpd::TDatenModulDPD& m = d.modul();
    db::Table& t = m.TDPDPakete;
    Result res(state);
    for (auto _ : state) {
        // One run over all parcels, as the print of the unprinted labels routes them.
        const shipping::dpd::TDatenModulDPD::RouteRun run(m);
        for (t.first(); !t.eof(); t.next()) {
            if (!m.FindRoute()) {
                state.SkipWithError("a parcel found no route");
                return;
            }
            res.add(std::vector<QVariant>{m.RoutingOSort, m.RoutingDDepot, m.RoutingDSort});
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * paketZahl());
}

void routeRaw(benchmark::State& state) {
    DpdRouteDaten& d = DpdRouteDaten::instance();
    sqlite3* h = d.handle();
    // All parcels belong to sender D1, so the depot is joined as a constant and the group comes
    // along with each parcel. Without a matching depot row the group is NULL and replaced by @
    // below.
    Stmt pakete(h, QStringLiteral("SELECT p.\"ISOAlpha2CountryCode\", p.\"Plz\", "
                                  "p.\"ServiceCode\", g.\"GroupID\" FROM %1 p LEFT JOIN %2 g ON "
                                  "g.\"GeoPostDepotNumber\" = '0168' ORDER BY p.\"ID\"")
                       .arg(d.pakete(), d.depots()));
    const QString spalten = QStringLiteral(
        "\"OSort\", \"DDepot\", \"DSort\", \"ServiceCodes\", "
        "\"RoutingPlaces\", \"BeginPostCode\"");
    // Both ends of the range are tested in the query, since a limited route covers only some
    // postcodes. Routes with the nearest end come first, and equal ends go by row number.
    Stmt limited(h, QStringLiteral("SELECT %1 FROM %2 WHERE \"DestinationCountry\" = ?1 AND "
                                   "\"SC\" = 1 AND \"EndPostCode\" >= ?2 AND "
                                   "\"BeginPostCode\" <= ?2 ORDER BY \"EndPostCode\", \"ID\"")
                        .arg(spalten, QStringLiteral("twin_find_routes")));
    // The unlimited routes do not overlap, so the first one ending at or after the postcode is the
    // only candidate. For 10012 that is the route from 10009 to 10017. Its begin is checked in the
    // loop below, which would catch a gap between routes.
    Stmt open(h, QStringLiteral("SELECT %1 FROM %2 WHERE \"DestinationCountry\" = ?1 AND "
                                "\"SC\" = 0 AND \"EndPostCode\" >= ?2 ORDER BY "
                                "\"EndPostCode\", \"ID\" LIMIT 1")
                     .arg(spalten, QStringLiteral("twin_find_routes")));
    std::vector<QVariant> p, r;
    Result res(state);
    for (auto _ : state) {
        while (pakete.step()) {
            pakete.read(p);
            const QString plz = p[1].toString();
            const QString service = p[2].toString();
            const QString group = p[3].isNull() ? QStringLiteral("@") : p[3].toString();
            bool found = false;
            limited.bind(1, p[0]).bind(2, plz);
            // A limited route counts only if both its services and its places fit; otherwise the
            // search goes on. Postcode 10020 lies in the limited route from 10000 to 10044. A
            // parcel whose service is in that list gets depot 0107, any other the unlimited
            // route's 0102.
            while (!found && limited.step()) {
                limited.read(r);
                found = shipping::dpd::ServiceListHolds(r[3].toString(), service) &&
                        shipping::dpd::PlaceListHolds(r[4].toString(), group);
            }
            // The loop usually leaves the statement before its last row, so it is reset here to be
            // bound again for the next parcel. The row found stays in r, and both queries select
            // the same columns, so the result is taken from r whichever query filled it.
            limited.reset();
            if (!found) {
                open.bind(1, p[0]).bind(2, plz);
                found = open.step();
                if (found) {
                    open.read(r);
                    found = r[5].toString() <= plz;
                }
                open.reset();
            }
            // Leaving here mirrors the engine side, where a parcel without a route also ends the
            // case.
            if (!found) {
                state.SkipWithError("a parcel found no route");
                return;
            }
            res.add(std::vector<QVariant>{r[0].toString(), r[1].toString(), r[2].toString()});
        }
        pakete.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * paketZahl());
}

}  // namespace

// The import and the routing each have a program folder of their own, so each runs in a
// process of its own (one client with its settings a process).
void prepareDpdRoutingData() {
    DpdRoutingDaten::instance();
}

void registerDpdRoutingCases() {
    using benchmark::kMillisecond;
    registerPairs({{"62_dpd_routes_import", importEngine, kMillisecond, 3}},
                  {{"62_dpd_routes_import", importRaw, kMillisecond, 3}});
}

// The routing, its copy and the parcels are built here, before measuring starts; a delivery that
// cannot be read or written throws at this point.
void prepareDpdRouteData() {
    DpdRouteDaten::instance();
}

void registerDpdRouteCases() {
    using benchmark::kMillisecond;
    // Engine and twin are registered under the same name, which makes them a pair.
    registerPairs({{"63_dpd_find_route", routeEngine, kMillisecond, 3}},
                  {{"63_dpd_find_route", routeRaw, kMillisecond, 3}});
}

}  // namespace vx::bench
