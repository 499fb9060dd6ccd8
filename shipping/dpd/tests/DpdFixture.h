#pragma once

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "testsupport/client/ClientFixture.h"

namespace vx::shipping::dpd::test {

// The DPD module of a logged-in client with a small routing delivery: depot 0168, Germany as
// 276, one route for the postcodes 01000-99999 and the services 101, 136, 155 and 350.
class DpdFixture : public vx::test::ClientFixture {
protected:
    DpdFixture() : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandDPD=1\n"), modules(*dm) {
        dpd = CheckDMDPD(modules);
        if (!dpd)
            return;
        RoutingDelivery d;
        d.depots = file(RoutingKind::Depots, "GeoPostDepotNumber|GroupID|", "0168|0001\n");
        d.country =
            file(RoutingKind::Country,
                 "ISONumCountryCode|ISOAlpha2CountryCode|ISOAlpha3CountryCode|", "276|DE|DEU\n");
        d.routes = file(RoutingKind::Routes,
                        "DestinationCountry|BeginPostCode|EndPostCode|OSort|DDepot|DSort|",
                        "DE|01000|99999|11|0201|22\n");
        d.service = file(RoutingKind::Service, "ServiceCode|ServiceText|",
                         "101|Classic\n136|Classic Klein\n155|Express\n350|Express 830\n");
        d.serviceInfo = file(RoutingKind::ServiceInfo, "Code|Text|", "101|Paket\n");
        QString error;
        loaded = WriteRoutingDelivery(*dpd, d, error).has_value();
        EXPECT_TRUE(loaded) << qPrintable(error);
    }

    static RoutingFile file(RoutingKind kind, const QByteArray& fields, const QByteArray& lines) {
        const RoutingRead r = ReadRoutingFile("#FILENAME: " + RoutingKindName(kind).toLatin1() +
                                                  "\n#VERSION: 20260301\n#EXPIRATION: 20260601\n"
                                                  "#FIELDS: " +
                                                  fields + "\n" + lines,
                                              kind, RoutingColumns(kind), QStringLiteral("f"));
        EXPECT_TRUE(r.ok) << qPrintable(r.error);
        return r.file;
    }

    // A saved parcel of sender `sender` as its current record.
    void addPaket(const QString& sender, const QString& plz, const QString& service, int status,
                  const QString& nummer = QStringLiteral("0123456789")) {
        db::Table& p = dpd->TDPDPakete;
        p.append();
        p.fieldByName("DPDMandantIDa").setValue(sender);
        p.fieldByName("PaketNummer").setValue(nummer);
        p.fieldByName("ISOAlpha2CountryCode").setValue(QStringLiteral("DE"));
        p.fieldByName("Plz").setValue(plz);
        p.fieldByName("ServiceCode").setValue(service);
        p.fieldByName("Status").setValue(status);
        p.post();
    }

    core::OptionalModules modules;
    TDatenModulDPD* dpd = nullptr;
    bool loaded = false;
};

}  // namespace vx::shipping::dpd::test
