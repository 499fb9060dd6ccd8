/*
 * Tests label printing, routing, day lists and barcodes of the DPD module against a recording
 * print engine in place of a real one. The fixture hands the module ports that write to a shared
 * log, so a test can compare the exact order of binding, printing and unbinding with what it
 * expects. Each test adds a sender first and a parcel second, since the module works on the
 * current parcel and finds its settings through that parcel's sender. Dialogs are announced before
 * the call that raises them and checked off afterwards. Status checks read the stored parcel
 * again, so they see what was written and not what is in memory.
 */
#include "shipping/dpd/DpdLabelTexts.h"
#include "shipping/dpd/DpdRouteFinder.h"
#include "shipping/dpd/tests/DpdFixture.h"
#include "testsupport/client/WriteFailure.h"

#include <optional>

namespace vx::shipping::dpd::test {
namespace {

using ui::MessageKind;

// The engine as labels and lists see it: every print, job and binding noted in order.
struct RecordingEngine {
    QStringList log;
    // Answers calls for a real slot only; the reset call succeeds whatever this is set to.
    bool prints = true;
    bool jobStaysOpen = false;
    bool fax = false;
    // Set by bind and read by printList, so the list's log line shows the count that was bound
    // before it. Without a count the line says n=-1.
    std::optional<int> listCount;

    // The returned ports hold references to this engine and to `dm`, so both must outlive every
    // call made through them.
    DpdPrintPorts ports(TDatenModul& dm) {
        DpdPrintPorts p;
        p.bind = [this](const DpdPrintTables& t) {
            // Counts as a binding only if all four tables are given. A partly filled set is logged
            // as "unbind" and so fails the comparison of the log.
            log << (t.sender && t.parcels && t.services && t.depots ? QStringLiteral("bind")
                                                                    : QStringLiteral("unbind"));
            listCount = t.listCount;
        };
        p.printCurrentForm = [this, &dm](int slot, int mode) {
            // A negative slot is the call that follows each form. It is logged without a form
            // name, because no form is printed by it.
            if (slot < 0) {
                log << QStringLiteral("reset");
                return true;
            }
            // The name comes from the current record of TFormulare, not from an argument, so the
            // log also proves that the module stood on the right form. "ETI@3/1" is form ETI on
            // slot 3 in mode 1.
            log << dm.TFormulare->fieldByName("IDa").asString() +
                       QStringLiteral("@%1/%2").arg(slot).arg(mode);
            return prints;
        };
        p.jobOpen = [this] { return jobStaysOpen; };
        p.runLabelJob = [this](const QString& text) {
            log << QStringLiteral("job16:") + text;
            return true;
        };
        p.printList = [this, &dm](int slot) {
            // "LISTE@0 n=2 fax=1" would be form LISTE on slot 0 with two parcels bound and the fax
            // switched on at that moment.
            log << dm.TFormulare->fieldByName("IDa").asString() + QStringLiteral("@%1 n=%2 fax=%3")
                                                                      .arg(slot)
                                                                      .arg(listCount.value_or(-1))
                                                                      .arg(fax ? 1 : 0);
            return true;
        };
        p.setFax = [this](bool on) { fax = on; };
        return p;
    }
};

class DpdLabelsTest : public DpdFixture {
protected:
    // Without the module the constructor leaves early, and the test then stops at its own
    // ASSERT_TRUE(loaded).
    DpdLabelsTest() {
        if (!dpd)
            return;
        // The list form gets another TypID than the label forms, which lets a filter on TypID=4
        // hide it in the day list test. The & in the name of ETI is there for the job text, where
        // it must arrive doubled.
        for (const char* key : {"INIT", "ETI", "EXIT", "LISTE"})
            add(*dm->TFormulare,
                {{"IDa", key},
                 {"Bezeichnung", key == QLatin1String("ETI") ? "Etikett & Co" : key},
                 {"TypID", key == QLatin1String("LISTE") ? 3 : 4}});
        // Replaces all ports at once. They point at `engine`, a member of this same object, so
        // they live as long as the module is used here.
        dpd->printing = engine.ports(*dm);
    }
    void addSender(const QString& ida, int drucker, const QString& init, const QString& druck,
                   const QString& exit, const QString& depot = QStringLiteral("0168")) {
        add(dpd->TDPDMandanten, {{"IDa", ida},
                                 {"Bezeichnung", "Versand Nord"},
                                 {"GeoPostDepotNumber", depot},
                                 {"Drucker", drucker},
                                 {"FormularInit", init},
                                 {"FormularDruck", druck},
                                 {"FormularExit", exit},
                                 {"FormularListe", "LISTE"}});
    }
    int status() {
        // Reads the current parcel again from the database, so a status that was set but not
        // stored does not pass.
        dpd->TDPDPakete.refreshRecord();
        return dpd->TDPDPakete.fieldByName("Status").asInteger();
    }

    RecordingEngine engine;
};

// Walks through the checks in front of a label and then the ways of printing it. A refused label
// leaves an empty log, which shows that the check came before the tables were bound. A missing
// init form is reported but does not stop the label, whereas a missing label form does.
TEST_F(DpdLabelsTest, EachCheckStopsTheLabelAndOnlyAPrintedLabelMarksTheParcel) {
    ASSERT_TRUE(loaded);
    const struct Case {
        const char* name;
        int drucker;
        const char *init, *druck, *exit, *depot, *service, *plz;
        int statusBefore;
        bool enginePrints;
        QStringList messages;
        QStringList log;
        // True only where the parcel's status moves to 1. The reprint prints as usual, but its
        // parcel had status 1 before, so the result is false.
        bool result;
        int statusAfter;
    } cases[] = {
        {"no printer",
         0,
         "INIT",
         "ETI",
         "EXIT",
         "0168",
         "101",
         "12345",
         0,
         true,
         {NoLabelPrinterText(QStringLiteral("D1"))},
         {},
         false,
         0},
        {"no label form",
         3,
         "INIT",
         "",
         "EXIT",
         "0168",
         "101",
         "12345",
         0,
         true,
         {NoLabelFormText(QStringLiteral("D1"))},
         {},
         false,
         0},
        {"depot missing",
         3,
         "INIT",
         "ETI",
         "EXIT",
         "0999",
         "101",
         "12345",
         0,
         true,
         {LabelDepotMissingText(QStringLiteral("0999"))},
         {},
         false,
         0},
        {"service missing",
         3,
         "INIT",
         "ETI",
         "EXIT",
         "0168",
         "999",
         "12345",
         0,
         true,
         {ServiceMissingText(QStringLiteral("999"))},
         {},
         false,
         0},
        {"no route",
         3,
         "INIT",
         "ETI",
         "EXIT",
         "0168",
         "101",
         "00500",
         0,
         true,
         {NoRouteText(QStringLiteral("DE"), QStringLiteral("00500"))},
         {},
         false,
         0},
        {"label form only",
         3,
         "",
         "ETI",
         "",
         "0168",
         "101",
         "12345",
         0,
         true,
         {},
         {"bind", "ETI@3/1", "reset", "unbind"},
         true,
         1},
        {"all three in order",
         3,
         "INIT",
         "ETI",
         "EXIT",
         "0168",
         "101",
         "12345",
         -1,
         true,
         {},
         {"bind", "INIT@3/1", "reset", "ETI@3/1", "reset", "EXIT@3/1", "reset", "unbind"},
         true,
         1},
        {"init form missing",
         3,
         "INITX",
         "ETI",
         "EXIT",
         "0168",
         "101",
         "12345",
         0,
         true,
         {FormMissingText(QStringLiteral("INITX"))},
         {"bind", "ETI@3/1", "reset", "EXIT@3/1", "reset", "unbind"},
         true,
         1},
        {"label form missing",
         3,
         "INIT",
         "ETX",
         "EXIT",
         "0168",
         "101",
         "12345",
         0,
         true,
         {FormMissingText(QStringLiteral("ETX"))},
         {},
         false,
         0},
        {"engine fails",
         3,
         "",
         "ETI",
         "",
         "0168",
         "101",
         "12345",
         0,
         false,
         {},
         {"bind", "ETI@3/1", "reset", "unbind"},
         false,
         0},
        {"reprint",
         3,
         "",
         "ETI",
         "",
         "0168",
         "101",
         "12345",
         1,
         true,
         {},
         {"bind", "ETI@3/1", "reset", "unbind"},
         false,
         1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has a sender of its own, D1, D2 and so on, so the settings of an earlier case
        // cannot be found for a later parcel.
        const QString sender = QStringLiteral("D%1").arg(++n);
        addSender(sender, c.drucker, QString::fromLatin1(c.init), QString::fromLatin1(c.druck),
                  QString::fromLatin1(c.exit), QString::fromLatin1(c.depot));
        // The texts name the sender of each case.
        QStringList messages = c.messages;
        // The table writes its messages for "D1". In the second case the sender is D2, so the
        // quoted name is exchanged before the message is expected. Texts without a sender stay as
        // they are.
        for (QString& m : messages)
            m.replace(QStringLiteral("\"D1\""), QLatin1Char('"') + sender + QLatin1Char('"'));
        // Added after its sender, and now the current record that PrintEtikett prints.
        addPaket(sender, QString::fromLatin1(c.plz), QString::fromLatin1(c.service),
                 c.statusBefore);
        engine.log.clear();
        engine.prints = c.enginePrints;
        // Must come before PrintEtikett, which raises the dialog while it runs.
        for (const QString& m : messages)
            dialogs.expect(MessageKind::Error, m);
        EXPECT_EQ(dpd->PrintEtikett(), c.result);
        dialogs.verifyAllUsed();
        // With "engine fails" the log still ends in "reset" and "unbind": a failed print has to be
        // cleaned up like a good one.
        EXPECT_EQ(engine.log, c.log);
        EXPECT_EQ(status(), c.statusAfter);
    }
}

TEST_F(DpdLabelsTest, ALabelLeftInAnOpenJobGoesOutThroughTheRunnerWithTheRoutingOnIt) {
    ASSERT_TRUE(loaded);
    addSender(QStringLiteral("D1"), 2, QString(), QStringLiteral("ETI"), QString());
    addPaket(QStringLiteral("D1"), QStringLiteral("1234"), QStringLiteral("101"), 0);
    // The routing is on the parcel's fields while its label prints.
    QString ddepot;
    // Takes the place of the engine's own print port, so no "ETI@2/1" shows up in the log below.
    // The other ports are still the engine's.
    dpd->printing.printCurrentForm = [&](int slot, int) {
        if (slot >= 0)
            ddepot = dpd->TDPDPakete.fieldByName("DDepot").asString();
        return true;
    };
    // After the print call the job now reports itself as open, which sends the label through
    // runLabelJob.
    engine.jobStaysOpen = true;
    EXPECT_TRUE(dpd->PrintEtikett());
    EXPECT_EQ(ddepot, QStringLiteral("0201"));
    // "Etikett & Co" arrives as "Etikett && Co", the usual way to have one & shown in a text where
    // a single one marks a shortcut key.
    EXPECT_EQ(engine.log, QStringList({"bind", "job16:Etikett && Co", "unbind"}));
    // The routing values stay on the module after the label is done and the tables are unbound.
    EXPECT_EQ(dpd->RoutingOSort, QStringLiteral("11"));
    EXPECT_EQ(dpd->RoutingDSort, QStringLiteral("22"));
    EXPECT_EQ(status(), 1);
}

// Several routes can cover one postcode, limited by service or by the depot's group. S101179
// admits the services 101 and 179, and G0001 is the group of depot 0168. For 12345 with service
// 101 three ranges match: 12000-12999 is for 350 only, 10000-19999 admits 101 and gives 41, and
// the unlimited one would give 11 but ends later.
TEST_F(DpdLabelsTest, TheModuleRoutesOverOverlappingLimitedRoutesAndAnyPostcodeText) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loadTestRouting(
        *dpd,
        "DestinationCountry|BeginPostCode|EndPostCode|ServiceCodes|RoutingPlaces|OSort|DDepot|"
        "DSort|",
        "DE|01000|99999|||11|0201|22\nDE|12000|12999|S350|G0001|31|0301|32\n"
        "DE|10000|19999|S101179|G0001|41|0401|42\nDE|20000|29999|S101179|G0001|51|0501|52\n"
        "DE|30000|39999|S101179|G0002|61|0601|62\n"));
    // Has the open table show the routes just written.
    dpd->TRoutes.refresh();
    addSender(QStringLiteral("D1"), 2, QString(), QStringLiteral("ETI"), QString());
    // The postcodes with a quote are compared character by character: 12'45 lies between 10000 and
    // 19999, while 1' sorts after 01000 but before 10000, which leaves the unlimited route and 11.
    const struct Case {
        const char *plz, *service, *oSort;
    } cases[] = {
        {"12345", "350", "31"},  // the narrow route of its service
        {"12345", "101", "41"},  // the wider one ending later
        {"12000", "101", "41"}, {"19999", "101", "41"}, {"20000", "101", "51"},
        {"11000", "350", "11"},  // before the narrow route, which ends first
        {"11000", "101", "41"}, {"25000", "350", "11"},  // limited to other services: the unlimited
                                                         // route
        {"30000", "101", "11"},                          // another depot group only
        {"12'45", "101", "41"},  // a quote in the postcode is a character like any other
        {"1'", "350", "11"},
    };
    // Parcel by parcel and in one run that keeps the routes read: the same routes.
    for (const bool inRun : {false, true}) {
        // Empty in the first pass. In the second it is created before the cases and lives until
        // all of them are done, so later cases can be answered from routes read for earlier ones.
        std::optional<TDatenModulDPD::RouteRun> run;
        if (inRun)
            run.emplace(*dpd);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.plz + std::string("/") + c.service + (inRun ? " run" : ""));
            // Adds one more parcel for each case; FindRoute looks only at the current one, so the
            // earlier ones do no harm.
            addPaket(QStringLiteral("D1"), QString::fromLatin1(c.plz),
                     QString::fromLatin1(c.service), 0);
            ASSERT_TRUE(dpd->FindRoute());
            EXPECT_EQ(dpd->RoutingOSort, QString::fromLatin1(c.oSort));
            // The search must leave TRoutes with neither filter nor range, or the next user of the
            // table would see only part of the routes.
            EXPECT_FALSE(dpd->TRoutes.filtered());
            EXPECT_FALSE(dpd->TRoutes.hasRange());
        }
    }
}

TEST_F(DpdLabelsTest, ARunRoutesByTheRoutingImportedDuringItAndForgetsItsRoutesAtItsEnd) {
    ASSERT_TRUE(loaded);
    addSender(QStringLiteral("D1"), 2, QString(), QStringLiteral("ETI"), QString());
    addPaket(QStringLiteral("D1"), QStringLiteral("12345"), QStringLiteral("101"), 0);
    // The ASSERT_TRUE in here ends the lambda and not the test. A failed load would show up again
    // in the OSort expected after it.
    const auto reload = [&](const char* oSort) {
        ASSERT_TRUE(loadTestRouting(
            *dpd, "DestinationCountry|BeginPostCode|EndPostCode|OSort|DDepot|DSort|",
            QByteArray("DE|01000|99999|") + oSort + "|0201|22\n"));
        dpd->TRoutes.refresh();
    };
    {
        // The block limits the life of this run. It has to be over before the table is edited
        // below, so that the next run starts with nothing kept.
        const TDatenModulDPD::RouteRun run(*dpd);
        ASSERT_TRUE(dpd->FindRoute());
        EXPECT_EQ(dpd->RoutingOSort, QStringLiteral("11"));
        // The import happens while the run is open, so routes already kept from the first
        // FindRoute must be dropped: 11 before, 33 after.
        reload("33");
        ASSERT_TRUE(dpd->FindRoute());
        EXPECT_EQ(dpd->RoutingOSort, QStringLiteral("33"));
    }
    // Routes stored behind the module's back, as by another workstation, count in the next run.
    dpd->TRoutes.first();
    // The edit goes straight to the table and not through the import, so the module gets no sign
    // that its routes changed.
    dpd->TRoutes.edit();
    dpd->TRoutes.fieldByName("OSort").setValue(QStringLiteral("44"));
    dpd->TRoutes.post();
    const TDatenModulDPD::RouteRun run(*dpd);
    ASSERT_TRUE(dpd->FindRoute());
    EXPECT_EQ(dpd->RoutingOSort, QStringLiteral("44"));
}

// The label does reach the printer, as the log shows, yet the result is false because the parcel
// could not be marked. It keeps status 0 and so still counts as not printed.
TEST_F(DpdLabelsTest, AStatusThatCannotBeStoredIsReportedAndTheLabelCountsAsNotPrinted) {
    ASSERT_TRUE(loaded);
    addSender(QStringLiteral("D1"), 2, QString(), QStringLiteral("ETI"), QString());
    addPaket(QStringLiteral("D1"), QStringLiteral("12345"), QStringLiteral("101"), 0);
    // Armed after the parcel is in the table, and for UPDATE only, so it hits the storing of the
    // status.
    vx::test::failWrites(*dm, dpd->TDPDPakete, "UPDATE", true);
    // The text before the line break is left open, because it comes from the failed write. Only
    // the last line is fixed.
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral(".*\\rFehler beim Setzen des "
                                                          "Etiketten-Status!$")));
    EXPECT_FALSE(dpd->PrintEtikett());
    dialogs.verifyAllUsed();
    // Switched off again before the status is read and the fixture is torn down.
    vx::test::failWrites(*dm, dpd->TDPDPakete, "UPDATE", false);
    EXPECT_EQ(engine.log, QStringList({"bind", "ETI@2/1", "reset", "unbind"}));
    EXPECT_EQ(status(), 0);
}

// Only status 1 gets a parcel onto a list. In the first case 101 and 136 make the standard list
// and 155 and 350 the express list, two each, while 101:0 and 350:-1 are left out. The tables are
// bound anew for each list but released once at the end, even when there was nothing to print.
TEST_F(DpdLabelsTest, DayListsSplitStandardFromExpressAndOnlyPrintedParcelsAppear) {
    ASSERT_TRUE(loaded);
    addSender(QStringLiteral("D1"), 2, QString(), QStringLiteral("ETI"), QString());
    const struct {
        const char* name;
        QStringList parcels;  // service:status
        // With this set there is one list, on slot 9 and with the fax on. Without it the lists go
        // to slot 0, although the sender's own printer is 2.
        bool faxOnly;
        QStringList log;
    } cases[] = {
        {"both lists",
         {"101:1", "136:1", "155:1", "350:1", "101:0", "350:-1"},
         false,
         {"bind", "LISTE@0 n=2 fax=0", "bind", "LISTE@0 n=2 fax=0", "unbind"}},
        {"express only", {"155:1", "101:0"}, false, {"bind", "LISTE@0 n=1 fax=0", "unbind"}},
        {"to the fax", {"101:1", "350:1", "179:1"}, true, {"bind", "LISTE@9 n=2 fax=1", "unbind"}},
        {"nothing printed", {"101:0", "155:-1"}, false, {"unbind"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table without calling next(), since a delete already brings up the following
        // record. The record count checked below depends on this fresh start.
        for (dpd->TDPDPakete.first(); !dpd->TDPDPakete.eof();)
            dpd->TDPDPakete.deleteRecord();
        // "350:-1" is split at the colon into service 350 and status -1.
        for (const QString& p : c.parcels)
            addPaket(QStringLiteral("D1"), QStringLiteral("12345"), p.section(u':', 0, 0),
                     p.section(u':', 1).toInt());
        // Hides LISTE, whose TypID is 3. The list still has to find its form, and the filter has
        // to be on again afterwards.
        dm->TFormulare->setFilter(QStringLiteral("TypID=4"));
        dm->TFormulare->setFiltered(true);
        engine.log.clear();
        dpd->PrintTagesliste(c.faxOnly);
        EXPECT_EQ(engine.log, c.log);
        // The fax must be switched off after the list, or later prints would go there too.
        EXPECT_FALSE(engine.fax);
        EXPECT_FALSE(dpd->TDPDPakete.filtered());
        // Counts the unprinted parcels as well, which shows that the filter for the list is gone
        // and that no parcel was lost.
        EXPECT_EQ(dpd->TDPDPakete.recordCount(), c.parcels.size());
        EXPECT_TRUE(dm->TFormulare->filtered());
    }
}

TEST_F(DpdLabelsTest, TheParcelCarriesItsBarcodeAndCheckCharacters) {
    ASSERT_TRUE(loaded);
    addSender(QStringLiteral("D1"), 8, QString(), QStringLiteral("ETI"), QString());
    addPaket(QStringLiteral("D1"), QStringLiteral("1234"), QStringLiteral("101"), 0);
    db::Table& p = dpd->TDPDPakete;
    // Made up of %, the postcode 1234 filled to seven digits as 0001234, the depot 0168, the
    // parcel number 0123456789, the service 101 and the country 276.
    EXPECT_EQ(p.fieldByName("Barcode").asString(), QStringLiteral("%000123401680123456789101276"));
    // The readable form drops the % and ends in a check character. H is the ISO 7064 mod 37,36
    // character over the 27 digits: the calculation ends at 20, and 37 - 20 = 17 stands for H.
    EXPECT_EQ(p.fieldByName("BarcodeKlarschrift").asString(),
              QStringLiteral("000123401680123456789101276H"));
    // The same calculation over depot and number alone, 01680123456789, ends at 10, and 37 - 10 =
    // 27 stands for R.
    EXPECT_EQ(p.fieldByName("PaketNummerX").asString(), QStringLiteral("R"));
}

}  // namespace
}  // namespace vx::shipping::dpd::test
