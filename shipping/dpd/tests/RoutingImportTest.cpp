/*
 * Writes small routing deliveries into the tables of a logged-in client and reads the tables back.
 * `delivery` parses five in-memory files, the tests hand them to WriteRoutingDelivery, and `all`
 * turns four tables into one string, so that a single comparison shows whether anything in them
 * changed. A delivery either replaces the tables as a whole or leaves them as they were. A
 * country's LandIDa is the exception: it survives a replacement as long as the country is
 * delivered again.
 */
#include "shipping/dpd/RoutingImport.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "shipping/dpd/tests/DpdFixture.h"
#include "testsupport/client/ClientFixture.h"

namespace vx::shipping::dpd::test {
namespace {

// Depots, routes and texts are fixed; a test varies countries and services, or edits the parsed
// rows afterwards. Text 999 belongs to no service used here, so it never adds to the count of
// texts.
RoutingDelivery delivery(const QByteArray& countries, const QByteArray& services) {
    RoutingDelivery d;
    d.depots = testRoutingFile(RoutingKind::Depots, "GeoPostDepotNumber|GroupID|CityName|",
                               "0168|0001 0002|Nordstadt\n0201|A|Südstadt\n");
    d.country =
        testRoutingFile(RoutingKind::Country,
                        "ISONumCountryCode|ISOAlpha2CountryCode|ISOAlpha3CountryCode|", countries);
    d.routes =
        testRoutingFile(RoutingKind::Routes, "DestinationCountry|BeginPostCode|EndPostCode|DDepot|",
                        "DE|10000|19999|0100\nDE|20000||0201\n");
    d.service = testRoutingFile(RoutingKind::Service, "ServiceCode|ServiceText|", services);
    d.serviceInfo = testRoutingFile(RoutingKind::ServiceInfo, "Code|Text|",
                                    "101|Paket Inland\n999|unbekannt\n");
    return d;
}

class RoutingImportTest : public vx::test::ClientFixture {
protected:
    RoutingImportTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandDPD=1\n"), modules(*dm) {
        dpd = CheckDMDPD(modules);
    }
    // Every row of a routing table, its fields joined, in primary order.
    static QString rows(db::Table& t, std::initializer_list<const char*> fields) {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList v;
            for (const char* f : fields)
                v << t.fieldByName(f).asString();
            out << v.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }
    // Depots, countries, routes and services, parted by slashes. The second route is delivered
    // without an end postcode and is therefore expected as 20000 to 20000.
    QString all() {
        return rows(dpd->TDepots, {"GeoPostDepotNumber", "GroupID"}) + QLatin1Char('/') +
               rows(dpd->TCountry, {"ISONumCountryCode", "ISOAlpha2CountryCode", "LandIDa"}) +
               QLatin1Char('/') +
               rows(dpd->TRoutes, {"DestinationCountry", "BeginPostCode", "EndPostCode", "SC"}) +
               QLatin1Char('/') + rows(dpd->TService, {"ServiceCode", "ServiceFieldInfo"});
    }

    core::OptionalModules modules;
    TDatenModulDPD* dpd = nullptr;
};

TEST_F(RoutingImportTest, ADeliveryReplacesTheTablesAndKeepsTheCountryMapping) {
    ASSERT_TRUE(dpd);
    QString error;
    std::optional<RoutingCounts> c = WriteRoutingDelivery(
        *dpd, delivery("276|DE|DEU\n040|AT|AUT\n", "101|Normal\n136|Klein\n"), error);
    ASSERT_TRUE(c) << qPrintable(error);
    EXPECT_EQ(c->depots, 2);
    EXPECT_EQ(c->countries, 2);
    EXPECT_EQ(c->routes, 2);
    EXPECT_EQ(c->services, 2);
    // Only 101 has both a service and a text: 136 has no text, and 999 has no service.
    EXPECT_EQ(c->texts, 1);
    // LandIDa is not among the delivered columns; it is set here by hand, so the second delivery
    // can show that it carries the value over.
    ASSERT_TRUE(dpd->TCountry.findKey({QStringLiteral("276")}));
    dpd->TCountry.edit();
    dpd->TCountry.fieldByName("LandIDa").setValue(QStringLiteral("D"));
    dpd->TCountry.post();

    // Again: Germany keeps its mapping, Austria is not delivered any more, Poland is new.
    c = WriteRoutingDelivery(*dpd, delivery("276|DE|DEU\n616|PL|POL\n", "101|Normal\n"), error);
    ASSERT_TRUE(c) << qPrintable(error);
    EXPECT_EQ(all(), QStringLiteral("0168|0001 0002;0201|A/276|DE|D;616|PL|/"
                                    "DE|10000|19999|0;DE|20000|20000|0/101|Paket Inland"));
}

TEST_F(RoutingImportTest, AFailedDeliveryLeavesEverythingAsItWas) {
    ASSERT_TRUE(dpd);
    QString error;
    ASSERT_TRUE(
        WriteRoutingDelivery(*dpd, delivery("276|DE|DEU\n040|AT|AUT\n", "101|Normal\n"), error));
    const QString before = all();
    // The second service of one code is refused when the last table is written.
    RoutingDelivery twice = delivery("616|PL|POL\n", "136|Klein\n136|Klein\n");
    // With one depot and one route fewer, the tables written before the refused one would differ
    // from `before` if their rows stayed in place.
    twice.depots.rows.pop_back();
    twice.routes.rows.pop_back();
    EXPECT_FALSE(WriteRoutingDelivery(*dpd, twice, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(all(), before);
    // A country number that is none is refused as well.
    RoutingDelivery bad = delivery("616|PL|POL\n", "101|Normal\n");
    // Name and value are appended together so that the row still lines up with its fields; the
    // country file has just this one row.
    bad.country.fields << QStringLiteral("FlagPostCodeNo");
    bad.country.rows[0] << QStringLiteral("x");
    // Emptied, these two would leave visibly empty tables if the refusal came too late to undo
    // them.
    bad.depots.rows.clear();
    bad.routes.rows.clear();
    EXPECT_FALSE(WriteRoutingDelivery(*dpd, bad, error));
    EXPECT_EQ(error, QStringLiteral("Fehler in Feld \"FlagPostCodeNo\" (x)"));
    EXPECT_EQ(all(), before);
}

TEST_F(RoutingImportTest, TheVersionInUseIsKeptInItsFile) {
    // Before anything was written the version reads as empty.
    EXPECT_EQ(ReadDPDIni(dm->programDir()).version, QString());
    ASSERT_TRUE(
        WriteDPDIni(dm->programDir(), {QStringLiteral("20260301"), QStringLiteral("20260601")}));
    const RoutingVersion v = ReadDPDIni(dm->programDir());
    EXPECT_EQ(v.version, QStringLiteral("20260301"));
    EXPECT_EQ(v.expiration, QStringLiteral("20260601"));
}

}  // namespace
}  // namespace vx::shipping::dpd::test
