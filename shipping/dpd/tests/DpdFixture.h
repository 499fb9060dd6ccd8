/*
 * Supplies the ground the DPD tests stand on: a logged-in client, its DPD module, and a small set
 * of routing tables written through the real reader and writer. Routing text is parsed file by
 * file, gathered into one delivery and stored in the module before a test body starts. Parcels and
 * senders are then added straight to the module's tables, and the parcel added last is the current
 * record that the module's calls work on. Setup problems surface as a null `dpd` or a false
 * `loaded`, so a test has to assert one of them before it uses the module.
 */
#pragma once

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "testsupport/client/ClientFixture.h"

namespace vx::shipping::dpd::test {

// Puts the header lines in front of the given field list and rows and runs the text through
// ReadRoutingFile. A text that does not parse is a non-fatal failure, and the caller still gets
// r.file and goes on.
inline RoutingFile testRoutingFile(RoutingKind kind, const QByteArray& fields,
                                   const QByteArray& lines) {
    // The kind goes in twice, as the name in the #FILENAME line and as the kind asked for. The
    // line break after `fields` is added here, so `fields` must come without one, while the rows
    // bring their own.
    const RoutingRead r = ReadRoutingFile("#FILENAME: " + RoutingKindName(kind).toLatin1() +
                                              "\n#VERSION: 20260301\n#EXPIRATION: 20260601\n"
                                              "#FIELDS: " +
                                              fields + "\n" + lines,
                                          kind, RoutingColumns(kind), QStringLiteral("f"));
    EXPECT_TRUE(r.ok) << qPrintable(r.error);
    return r.file;
}

// A small routing delivery: depot 0168, Germany as 276, one route for the postcodes
// 01000-99999 (or the routes given) and the services 101, 136, 155 and 350.
inline bool loadTestRouting(TDatenModulDPD& dpd,
                            const QByteArray& routeFields =
                                "DestinationCountry|BeginPostCode|EndPostCode|OSort|DDepot|DSort|",
                            const QByteArray& routes = "DE|01000|99999|11|0201|22\n") {
    RoutingDelivery d;
    d.depots = testRoutingFile(RoutingKind::Depots, "GeoPostDepotNumber|GroupID|Name1|",
                               "0168|0001|Depot Nord\n");
    d.country = testRoutingFile(RoutingKind::Country,
                                "ISONumCountryCode|ISOAlpha2CountryCode|ISOAlpha3CountryCode|",
                                "276|DE|DEU\n");
    d.routes = testRoutingFile(RoutingKind::Routes, routeFields, routes);
    d.service = testRoutingFile(RoutingKind::Service, "ServiceCode|ServiceText|",
                                "101|Classic\n136|Classic Klein\n155|Express\n350|Express 830\n");
    d.serviceInfo = testRoutingFile(RoutingKind::ServiceInfo, "Code|Text|", "101|Paket\n");
    QString error;
    // An empty result means the delivery was not stored. The reason is then in `error`, which the
    // expectation below prints.
    const bool loaded = WriteRoutingDelivery(dpd, d, error).has_value();
    EXPECT_TRUE(loaded) << qPrintable(error);
    return loaded;
}

// A saved parcel of sender `sender` to Germany as the parcel table's current record.
inline void addTestPaket(TDatenModulDPD& dpd, const QString& sender, const QString& plz,
                         const QString& service, int status,
                         const QString& nummer = QStringLiteral("0123456789")) {
    // append() and post() leave the new parcel as the current record. Tests rely on this, because
    // calls such as PrintEtikett and FindRoute take no parcel argument.
    db::Table& p = dpd.TDPDPakete;
    p.append();
    p.fieldByName("DPDMandantIDa").setValue(sender);
    p.fieldByName("PaketNummer").setValue(nummer);
    p.fieldByName("Name1").setValue(QStringLiteral("Erika Muster"));
    p.fieldByName("ISOAlpha2CountryCode").setValue(QStringLiteral("DE"));
    p.fieldByName("Plz").setValue(plz);
    p.fieldByName("Ort").setValue(QStringLiteral("Nordstadt"));
    p.fieldByName("ServiceCode").setValue(service);
    p.fieldByName("Status").setValue(status);
    p.post();
}

// The DPD module of a logged-in client with the small routing delivery.
class DpdFixture : public vx::test::ClientFixture {
protected:
    // `modules` is built from *dm, which the base class has to set up first; the order of
    // initialisation guarantees that.
    explicit DpdFixture(const char* switches = "VersandDPD=1\n")
        : ClientFixture(vx::test::ClientStage::LoggedIn, switches), modules(*dm) {
        dpd = CheckDMDPD(modules);
        // The null check comes first, so a client without the module gives loaded == false and not
        // a crash in the constructor, where gtest's ASSERT macros cannot be used.
        loaded = dpd && loadTestRouting(*dpd);
    }
    void addPaket(const QString& sender, const QString& plz, const QString& service, int status) {
        addTestPaket(*dpd, sender, plz, service, status);
    }

    // Sender "D1" of depot 0168 with a label form on printer slot 3 and the numbers
    // `von`..`bis`; every label printed notes its parcel number in `labels`.
    void addLabelSender(const QString& von = QStringLiteral("0001"),
                        const QString& bis = QStringLiteral("0999")) {
        add(*dm->TFormulare, {{"IDa", "ETI"}, {"Bezeichnung", "Etikett"}, {"TypID", 4}});
        addLabelSenderRecord(von, bis);
        // An empty function stands in for the pause, so code that calls it goes on at once and the
        // tests do not wait.
        dpd->pause = [] {};
        // All ports are cleared before one is set, so what an earlier setup put there cannot take
        // part in the printing.
        dpd->printing = {};
        dpd->printing.printCurrentForm = [this](int slot, int) {
            // A call with a slot below 0 prints no label, so it must not add a number. It still
            // reports success.
            if (slot >= 0)
                labels << dpd->TDPDPakete.fieldByName("PaketNummer").asString();
            return true;
        };
    }
    // One field of every stored parcel, as the table is now.
    QStringList storedParcels(const char* field) {
        QStringList out;
        db::Table& p = dpd->TDPDPakete;
        // Reads the table anew before the walk, so the list shows what is stored. The walk ends at
        // eof, so the parcel that was current before the call is no longer current after it.
        p.refresh();
        for (p.first(); !p.eof(); p.next())
            out << p.fieldByName(QLatin1String(field)).asString();
        return out;
    }
    // The sender "D1" alone, its range not yet begun.
    void addLabelSenderRecord(const QString& von, const QString& bis) {
        db::Table& s = dpd->TDPDMandanten;
        // The loop has no next(): deleting a record brings up the one after it, and an extra step
        // would leave every second sender standing.
        for (s.first(); !s.eof();)
            s.deleteRecord();
        add(dpd->TDPDMandanten, {{"IDa", "D1"},
                                 {"Bezeichnung", "Versand Nord"},
                                 {"GeoPostDepotNumber", "0168"},
                                 {"Drucker", 3},
                                 {"FormularDruck", "ETI"},
                                 {"PaketNummerVon", von},
                                 {"PaketNummerBis", bis}});
    }

    // Declared before `dpd`, which is fetched through it in the constructor.
    core::OptionalModules modules;
    TDatenModulDPD* dpd = nullptr;
    bool loaded = false;
    QStringList labels;
};

}  // namespace vx::shipping::dpd::test
