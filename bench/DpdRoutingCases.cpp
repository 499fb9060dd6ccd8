// The DPD routing import over a ROUTES file of 300,000 lines: the engine reads the file whole
// with its checks and puts the delivery in place of the routing tables in one transaction
// (routes, and the few depots, countries and services of a delivery). The raw twin splits the
// same bytes by plain C++ and writes the routes through one prepared INSERT in one transaction
// into a table with the same columns and index. Both sides' routes are compared.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/RoutingReader.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <sqlite3.h>

#include <stdexcept>

namespace vx::bench {

void registerDpdRoutingCases();
void prepareDpdRoutingData();

namespace {

using shipping::dpd::RoutingKind;

int routenAnzahl() {
    return scaledRows(300'000, 3'000);
}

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

shipping::dpd::RoutingFile kleineDatei(RoutingKind kind, const char* fields, const char* lines) {
    const shipping::dpd::RoutingRead r = shipping::dpd::ReadRoutingFile(
        routingKopf(qPrintable(shipping::dpd::RoutingKindName(kind)), fields) + lines, kind,
        shipping::dpd::RoutingColumns(kind), QStringLiteral("bench"));
    if (!r.ok)
        throw std::runtime_error(qPrintable(r.error));
    return r.file;
}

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
        exec(handle(), QStringLiteral("CREATE TABLE twin_routes (\"ID\" INTEGER PRIMARY KEY, "
                                      "\"DestinationCountry\" TEXT, \"BeginPostCode\" TEXT, "
                                      "\"EndPostCode\" TEXT, \"ServiceCodes\" TEXT, "
                                      "\"RoutingPlaces\" TEXT, \"SendingDate\" TEXT, \"OSort\" "
                                      "TEXT, \"DDepot\" TEXT, \"GroupingPriority\" TEXT, "
                                      "\"DSort\" TEXT, \"BarcodeID\" TEXT, \"SC\" INTEGER)"));
        exec(handle(), QStringLiteral("CREATE INDEX twin_routes_PaketIdx ON twin_routes "
                                      "(\"DestinationCountry\", \"SC\", \"EndPostCode\")"));
    }

    BenchClient client_;
    core::OptionalModules modules_;
    shipping::dpd::TDatenModulDPD* modul_ = nullptr;
    QByteArray routen_;
    shipping::dpd::RoutingDelivery rest_;
};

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
        shipping::dpd::RoutingDelivery delivery = d.rest();
        delivery.routes = r.file;
        QString error;
        if (!r.ok || !shipping::dpd::WriteRoutingDelivery(d.modul(), delivery, error)) {
            state.SkipWithError(qPrintable(r.ok ? error : r.error));
            break;
        }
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
    const auto text = [](const QByteArray& v) {
        return v.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(v));
    };
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("DELETE FROM twin_routes"));
        const QByteArray& bytes = d.routen();
        qsizetype pos = 0;
        while (pos < bytes.size()) {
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

}  // namespace

void prepareDpdRoutingData() {
    DpdRoutingDaten::instance();
}

void registerDpdRoutingCases() {
    using benchmark::kMillisecond;
    registerPairs({{"62_dpd_routes_import", importEngine, kMillisecond, 3}},
                  {{"62_dpd_routes_import", importRaw, kMillisecond, 3}});
}

}  // namespace vx::bench
