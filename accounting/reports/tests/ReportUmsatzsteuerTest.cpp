// The VAT pre-registration and the cash-basis surplus as the runner's jobs 155 and 156 write
// them, from booked documents and payables, to the cent.
#include "accounting/reports/FinanzReportJobs.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace report_ust_test {
namespace {

using vx::test::addPlain;
namespace r = vx::accounting::reports;
using vx::ui::MessageKind;

// The report draws this rule between its blocks. The log comparisons are exact, so its length of
// 40 dashes counts as much as any amount.
const QString kStrich = QString(40, u'-');

// One VAT slot of a document: rate, sum of the positions, VAT.
struct Slot {
    // For a gross-price document summe includes the VAT, and the report has to take mwst off to
    // get the net: {19, 119, 19} stands for a net of 100.
    double satz, summe, mwst;
};

// The defaults describe a booked EUR invoice inside the first quarter, so a test names only what
// deviates. Group 4 adds to the sales and group 5 subtracts from them; the quarter test shows that
// a group 2 document is left out altogether.
struct Beleg {
    int gruppe = 4;
    int id = 1;
    QDate datum = QDate(2012, 2, 10);
    std::vector<Slot> slots = {};
    // From 8 up to 19 a document counts. Below 8 it is left out of the sums but reported as
    // unbooked, and at 20 it is neither summed nor reported.
    int status = 8;
    bool brutto = false;
    double mwstFrei = 0;  // > 0: a VAT-free document of this net
    QString waehrung = QStringLiteral("EUR");
    // What an earlier down-payment invoice has already billed. The report subtracts both from this
    // document, so the two invoices together give the full amount once.
    double abschlagNetto = 0, abschlagMwSt = 0;
};

struct Posten {
    double netto, mwst;
    bool gutschrift = false;
    // An "O" row counts; an "S" row is left out of both the net and the input VAT.
    QString status = QStringLiteral("O");
    QDate datum = QDate(2012, 3, 5);
    // Left unset, the payable counts as one in the client's own currency. Only a different
    // currency that is written into the row stops the job.
    QString waehrung = {};
    // Shown together with the year in the foreign-currency message, as in 2012-7. Rows may share
    // the default, because posten() gives each its own ID.
    int lfdNr = 1;
};

// Notes whether the abort asks first and aborts the job when the runner shows the headline that
// begins so.
struct Abbruch : vx::batch::RunnerDisplay {
    // The runner calls this in the middle of a job, which makes it the hook for acting at a known
    // step. Clearing JobOk here is how the tests abort: the job sees the flag and stops.
    void headlineChanged(const QString& text) override {
        // Overwritten at each headline, so after a run it holds the setting at the last one shown.
        fragt = runner->state().ConfirmAbort;
        if (!text.isEmpty())
            gezeigt << text;
        // Every text starts with an empty string, so without the isEmpty() check a test that wants
        // no abort would be aborted at its first headline.
        if (!bei.isEmpty() && text.startsWith(bei))
            runner->state().JobOk = false;
    }
    QString bei;
    bool fragt = false;  // whether the abort asked first while the job ran
    QStringList gezeigt;
    // Not owned. It has to be set before the first headline arrives, since headlineChanged() uses
    // it without a check; the fixture's constructor does so before it hands the display to the
    // runner.
    vx::batch::BatchRunner* runner = nullptr;
};

// Ties one FinanzReportJobs to a real runner through the registry, with Abbruch as the display.
// Tests write rows with beleg() and posten(), start a job with lauf() and compare the returned log
// line by line.
class ReportUmsatzsteuerTest : public vx::test::ClientFixture {
protected:
    ReportUmsatzsteuerTest() : jobs(*dm) {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.NachKommaWaehrung = 2;
        // Accepts any employee number, so the runs do not depend on employee rows. It is set
        // before the runner receives the hooks.
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        abbruch.runner = runner.get();
        runner->setDisplay(&abbruch);
        EXPECT_TRUE(jobs.registerJobs(registry));
    }
    ~ReportUmsatzsteuerTest() override {
        // The display is a member of this fixture, so it is detached before the members are
        // destroyed and no late headline can reach it.
        runner->setDisplay(nullptr);
        r::FinanzReportJobs::removeJobs(registry);
    }

    // Writes a document in two steps: first the plain fields, then the VAT slots, whose field
    // names carry a number. Group and ID together are the key, so an invoice 1 and a credit note 1
    // can stand side by side.
    void beleg(const Beleg& b) {
        vx::test::FieldValues basis = {{"GruppeID", b.gruppe},
                                       {"ID", b.id},
                                       {"Typ", 1},
                                       {"ArtID", b.gruppe},
                                       {"AdresseID", 1001},
                                       {"Belegdatum", b.datum},
                                       {"Status", b.status},
                                       {"WaehrungIDa", b.waehrung},
                                       {"Bruttopreise", b.brutto},
                                       {"MwStfrei", b.mwstFrei > 0},
                                       {"BetragNetto", b.mwstFrei},
                                       {"AbschlagNetto", b.abschlagNetto},
                                       {"AbschlagMwSt", b.abschlagMwSt}};
        addPlain(*dm->TBelege, basis);
        const auto t = vx::test::cursorOn(*dm, *dm->TBelege);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with a
        // document that has no slots.
        ASSERT_TRUE(t->locate(QStringLiteral("GruppeID;ID"), {b.gruppe, b.id}));
        t->edit();
        // The fields count from 1 and the vector from 0: slots[0] goes to MwStProzent1,
        // MwStPosSumme1 and MwStBetrag1. A document without slots skips the loop and is posted
        // unchanged.
        for (size_t k = 0; k < b.slots.size(); ++k) {
            const QString n = QString::number(k + 1);
            t->fieldByName(QStringLiteral("MwStProzent") + n).setValue(b.slots[k].satz);
            t->fieldByName(QStringLiteral("MwStPosSumme") + n).setValue(b.slots[k].summe);
            t->fieldByName(QStringLiteral("MwStBetrag") + n).setValue(b.slots[k].mwst);
        }
        t->post();
    }
    // Fills only the first net and VAT pair of the payable. The year is fixed at 2012, so it is
    // the document date that places a row inside or outside the months of a report.
    void posten(const Posten& p) {
        addPlain(*dm->TOffenePosten, {{"ID", ++opId},
                                      {"OPArt", QStringLiteral("V")},
                                      {"Jahr", 2012},
                                      {"LfdNr", p.lfdNr},
                                      {"AdresseID", 70001},
                                      {"BelegDatum", p.datum},
                                      {"Status", p.status},
                                      {"Gutschrift", p.gutschrift},
                                      {"WaehrungIDa", p.waehrung},
                                      {"Netto1", p.netto},
                                      {"MwSt1", p.mwst}});
    }

    // Runs a job and returns its log.
    QStringList lauf(int aktion, int jahr = 2012, int von = 1, int bis = 3) {
        EXPECT_TRUE(runner->SetAktion(qint16(aktion)));
        runner->state().JobYear = qint16(jahr);
        // The months belong to the job object and not to the runner's state. They are set anew for
        // every run because the surplus job overwrites them with 1 and 12.
        jobs.VonMonat = qint16(von);
        jobs.BisMonat = qint16(bis);
        runner->Execute();
        // Callers index the lines from 0 after several runs in one test, so they count on a log
        // that starts afresh with each Execute().
        return runner->logLines();
    }

    r::FinanzReportJobs jobs;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    Abbruch abbruch;
    std::unique_ptr<vx::batch::BatchRunner> runner;
    int opId = 0;
};

// The quarter with every kind of document and payable the report tells apart.
TEST_F(ReportUmsatzsteuerTest, AQuarterAddsUpEveryRateToTheCent) {
    // Invoices 2 and 3 lie on the last and the first day of the quarter and must count, while
    // invoice 6 falls one day after it. Invoices 4 and 5 have a status below and above the counted
    // range.
    beleg({.id = 1, .slots = {{19, 1000, 190}}});
    beleg({.id = 2, .datum = QDate(2012, 3, 31), .slots = {{19, 500, 95}, {7, 200, 14}}});
    beleg({.id = 3, .datum = QDate(2012, 1, 1), .mwstFrei = 300});
    beleg({.id = 4, .slots = {{19, 50, 9.5}}, .status = 5});
    beleg({.id = 5, .slots = {{19, 70, 13.3}}, .status = 20});
    beleg({.id = 6, .datum = QDate(2012, 4, 1), .slots = {{19, 80, 15.2}}});
    beleg({.gruppe = 2, .id = 7, .slots = {{19, 90, 17.1}}});
    // The credit note has gross prices: 119 less 19 VAT takes a net of 100 off the 19 % entry.
    beleg({.gruppe = 5, .id = 1, .slots = {{19, 119, 19}}, .brutto = true});
    posten({.netto = 400, .mwst = 76});
    posten({.netto = 50, .mwst = 9.5, .gutschrift = true});
    posten({.netto = 1000, .mwst = 190, .status = QStringLiteral("S")});
    posten({.netto = 30, .mwst = 5.7, .datum = QDate(2012, 4, 2)});

    // At 19 % the net is 1000 + 500 - 100 = 1400 and the VAT 190 + 95 - 19 = 266. With 200 at 7 %
    // and 300 without VAT the income is 1900. The payables give 400 - 50 = 350 net and 76 - 9.50 =
    // 66.50 input VAT. That leaves a surplus of 1900 - 350 = 1550 and a VAT of 14 + 266 - 66.50 =
    // 213.50.
    EXPECT_EQ(lauf(r::kAktionUmsatzsteuer),
              (QStringList{"Summe der Umsatzsteuer 1-3/2012", "",
                           "Umsätze in Ausgangsbelegen (MwSt in Klammern)", "ohne MwSt:  \t300,00 ",
                           "7% MwSt:  \t200,00  (14,00)", "19% MwSt:  \t1.400,00  (266,00)",
                           kStrich, "Einnahmen:  \t1.900,00 ", "", "Eingangsbelege",
                           "Netto-Summe:  \t350,00 ", "Vorsteuer:       \t66,50 ", kStrich,
                           "Überschuss:       \t1.550,00 EUR", "Umsatzsteuer:  \t213,50 EUR",
                           kStrich, "1 ungebuchte Ausgangsbelege im Zeitraum!"}));
    // The hint about an unbooked document is only a line in the log; the job still counts as
    // successful.
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(abbruch.gezeigt,
              (QStringList{"Schritt 1/3: Umsatzsteuer in Rechnungen",
                           "Schritt 2/3: Umsatzsteuer in Gutschriften",
                           "Schritt 3/3: Umsatzsteuer in Eingangsbelegen", "Fertig"}));
}

// A period without anything still writes every heading and counts zero as a deficit.
TEST_F(ReportUmsatzsteuerTest, AnEmptyPeriodEndsInADeficitOfZero) {
    // A range of one month is titled 4/2012 rather than 4-4/2012. Without matching rows there is
    // no rate line, no line for VAT-free sales and no hint about unbooked documents.
    EXPECT_EQ(lauf(r::kAktionUmsatzsteuer, 2012, 4, 4),
              (QStringList{"Summe der Umsatzsteuer 4/2012", "",
                           "Umsätze in Ausgangsbelegen (MwSt in Klammern)", kStrich,
                           "Einnahmen:  \t0,00 ", "", "Eingangsbelege", "Netto-Summe:  \t0,00 ",
                           "Vorsteuer:       \t0,00 ", kStrich, "Defizit:       \t0,00 EUR",
                           "Umsatzsteuer:  \t0,00 EUR"}));
}

// Which rates fall into one entry, and a final invoice beside its down-payment invoice.
TEST_F(ReportUmsatzsteuerTest, RatesWithinTheToleranceShareTheirLine) {
    struct Fall {
        const char* name;
        std::vector<Beleg> belege;
        QStringList zeilen;  // the rate lines
    };
    // The first two cases fence in the tolerance: a gap of 0.005 shares an entry, a gap of 0.01
    // does not. The second also writes 19.01 first and still expects 19 ahead of it, so the lines
    // are sorted by rate. The down-payment case gives 4000 + (10000 - 4000) = 10000 net and 760 +
    // (1900 - 760) = 1900 VAT.
    const std::vector<Fall> faelle = {
        {"19.0 and 19.005",
         {{.id = 1, .slots = {{19.0, 100, 19}}}, {.id = 2, .slots = {{19.005, 100, 19}}}},
         {"19% MwSt:  \t200,00  (38,00)"}},
        {"19.0 and 19.01",
         {{.id = 1, .slots = {{19.01, 100, 19}}}, {.id = 2, .slots = {{19.0, 100, 19}}}},
         {"19% MwSt:  \t100,00  (19,00)", "19,01% MwSt:  \t100,00  (19,00)"}},
        {"final invoice with its down payment",
         {{.id = 1, .slots = {{19, 4000, 760}}},
          {.id = 2,
           .datum = QDate(2012, 3, 1),
           .slots = {{19, 10000, 1900}},
           .abschlagNetto = 4000,
           .abschlagMwSt = 760}},
         {"19% MwSt:  \t10.000,00  (1.900,00)"}},
        {"gross-price invoice, 7.5 %",
         {{.id = 1, .slots = {{7.5, 107.5, 7.5}}, .brutto = true}},
         {"7,5% MwSt:  \t100,00  (7,50)"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases reuse the IDs 1 and 2, so rows left from the case before would clash or add to
        // the sums.
        vx::test::deleteAllRows(*dm, {dm->TBelege});
        for (const Beleg& b : f.belege)
            beleg(b);
        const QStringList log = lauf(r::kAktionUmsatzsteuer);
        // The title, an empty line and the heading take the places 0 to 2, so the rate lines start
        // at 3.
        EXPECT_EQ(log.mid(3, f.zeilen.size()), f.zeilen);
        // The rule directly after the expected lines proves that no further rate line follows;
        // mid() alone would not notice one.
        EXPECT_EQ(log.at(3 + f.zeilen.size()), kStrich);
    }
}

// A foreign currency or a sixth rate stops the job before any sum; so does an abort while the
// documents are read. An abort among the payables writes the sums so far and says so.
TEST_F(ReportUmsatzsteuerTest, StoppedRunsWriteNoSumsOrSayTheyWereAborted) {
    struct Fall {
        const char* name;
        std::vector<Beleg> belege;
        std::vector<Posten> posten;
        // The start of the headline at which the display aborts the job. It is empty for the cases
        // that stop on an error of their own.
        QString abbruchBei;
        QString box;
        // The last line written by the job itself, after the runner's closing lines have been
        // taken off.
        QString letzteZeile;
    };
    std::vector<Beleg> sechs;
    // Five rates fit. Each invoice takes its rate as its ID, which keeps the keys apart.
    for (const double satz : {5.0, 7.0, 10.0, 16.0, 19.0})
        sechs.push_back({.id = int(satz), .slots = {{satz, 100, satz}}});
    // The sixth rate comes from a credit note, so the case also shows that invoices and credit
    // notes fill the same set of rates.
    sechs.push_back({.gruppe = 5, .id = 1, .slots = {{25, 10, 2.5}}});
    // The last line tells how far each run got. Trouble among the documents leaves only their
    // heading, and a foreign payable stops the job after the income is written. An abort at step 3
    // comes before any payable is added: the VAT stays at 1.90 and the payable's 3.80 is not
    // deducted.
    const std::vector<Fall> faelle = {
        {"sixth rate",
         sechs,
         {},
         {},
         "Zu viele unterschiedliche MwSt-Sätze",
         "Umsätze in Ausgangsbelegen (MwSt in Klammern)"},
        {"foreign invoice",
         {{.id = 1, .slots = {{19, 10, 1.9}}},
          {.id = 1234, .slots = {{19, 10, 1.9}}, .waehrung = QStringLiteral("USD")}},
         {},
         {},
         "Rechnung-Nr. 1234 nicht in Mandantenwährung EUR",
         "Umsätze in Ausgangsbelegen (MwSt in Klammern)"},
        {"foreign payable",
         {{.id = 1, .slots = {{19, 10, 1.9}}}},
         {{.netto = 20, .mwst = 3.8},
          {.netto = 40, .mwst = 7.6, .waehrung = QStringLiteral("USD"), .lfdNr = 7}},
         {},
         "Eingangsrechnung-Nr. 2012-7 nicht in Mandantenwährung USD",
         "Eingangsbelege"},
        {"abort among credit notes",
         {{.id = 1, .slots = {{19, 10, 1.9}}}},
         {{.netto = 20, .mwst = 3.8}},
         "Schritt 2/3",
         {},
         "Umsätze in Ausgangsbelegen (MwSt in Klammern)"},
        {"abort among payables",
         {{.id = 1, .slots = {{19, 10, 1.9}}}},
         {{.netto = 20, .mwst = 3.8}},
         "Schritt 3/3",
         {},
         "Umsatzsteuer:  \t1,90 EUR, Funktion abgebrochen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TOffenePosten});
        for (const Beleg& b : f.belege)
            beleg(b);
        for (const Posten& p : f.posten)
            posten(p);
        // Set in every case, so the empty value also clears the headline of the case before.
        abbruch.bei = f.abbruchBei;
        if (!f.box.isEmpty())
            dialogs.expect(MessageKind::Error, f.box);
        QStringList log = lauf(r::kAktionUmsatzsteuer);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(runner->state().JobOk);
        // What the runner closes a log with that the job left open.
        if (log.size() >= 2 && log.last().startsWith(u"Fertig")) {
            // The lines come off from the back, first the closing message and then the rule above
            // it. The size check before covers both takeLast() calls. A job that wrote its own
            // ending has no such pair, and its log stays whole.
            EXPECT_EQ(log.takeLast(), QStringLiteral("Fertig, Funktion abgebrochen"));
            EXPECT_EQ(log.takeLast(), kStrich);
        }
        EXPECT_EQ(log.last(), f.letzteZeile);
        // The income line may appear only in the cases that got past the documents. Its absence in
        // the others shows that no partial sum was printed.
        EXPECT_EQ(log.contains(QStringLiteral("Einnahmen:  \t10,00 ")),
                  f.letzteZeile != u"Umsätze in Ausgangsbelegen (MwSt in Klammern)");
    }
    abbruch.bei.clear();
}

// The surplus: the whole year whatever months the last VAT report left, the abort asks first,
// and without VAT (model 2) the payables count with their VAT.
TEST_F(ReportUmsatzsteuerTest, TheSurplusCoversTheWholeYear) {
    beleg({.id = 1, .datum = QDate(2012, 1, 15), .slots = {{19, 1000, 190}}});
    beleg({.id = 2, .datum = QDate(2012, 12, 31), .slots = {{7, 200, 14}}});
    posten({.netto = 400, .mwst = 76, .datum = QDate(2012, 11, 3)});
    posten({.netto = 50, .mwst = 9.5, .gutschrift = true});

    // Run first to leave the months 4 to 6 behind and to show that the VAT job does not ask before
    // an abort, which gives the later check of fragt its contrast.
    const QStringList vat = lauf(r::kAktionUmsatzsteuer, 2012, 4, 6);
    EXPECT_EQ(vat.at(0), QStringLiteral("Summe der Umsatzsteuer 4-6/2012"));
    EXPECT_FALSE(abbruch.fragt);

    struct Fall {
        int modell;
        QStringList zeilen;
    };
    // Sales are 1000 + 200 = 1200 net in both models. Model 0 subtracts the net payables, 400 - 50
    // = 350, and leaves 850. Model 2 subtracts them with their VAT, 476 - 59.50 = 416.50, and
    // leaves 783.50.
    const Fall faelle[] = {
        {0,
         {"Einnahmen-Überschuss 2012", "", "Netto-Umsätze in Ausgangsbelegen",
          "7% MwSt:  \t200,00 ", "19% MwSt:  \t1.000,00 ", kStrich, "Einnahmen:  \t1.200,00 ", "",
          "Eingangsbelege", "Netto-Summe:  \t350,00 ", kStrich, "Überschuss:       \t850,00 EUR"}},
        {2,
         {"Einnahmen-Überschuss 2012", "", "Umsätze in Ausgangsbelegen", "7% MwSt:  \t200,00 ",
          "19% MwSt:  \t1.000,00 ", kStrich, "Einnahmen:  \t1.200,00 ", "", "Eingangsbelege",
          "Ausgaben:     \t416,50 ", kStrich, "Überschuss:       \t783,50 EUR"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.modell);
        dm->Mandant.UmsatzsteuerSystem = f.modell;
        // The months 4 to 6 are passed on purpose. The rows of January, March, November and
        // December still have to appear.
        EXPECT_EQ(lauf(r::kAktionEinnahmenUeberschuss, 2012, 4, 6), f.zeilen);
        EXPECT_TRUE(abbruch.fragt);
        // The job changes the month fields themselves, so a VAT report started afterwards must set
        // its own range again.
        EXPECT_EQ(jobs.VonMonat, 1);
        EXPECT_EQ(jobs.BisMonat, 12);
    }
}

}  // namespace
}  // namespace report_ust_test

namespace report_ust_year_test {
namespace {

namespace r = vx::accounting::reports;

// A seeded year of documents and payables: every line equals a computation in cents from the
// rows as they were written.
class ReportUmsatzsteuerJahrTest : public vx::test::ClientFixture {
protected:
    // Sets up the same client and runner as the fixture above, but without a display, since no run
    // here is aborted or watched.
    ReportUmsatzsteuerJahrTest() : jobs(*dm) {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.NachKommaWaehrung = 2;
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        EXPECT_TRUE(jobs.registerJobs(registry));
    }
    ~ReportUmsatzsteuerJahrTest() override { r::FinanzReportJobs::removeJobs(registry); }

    r::FinanzReportJobs jobs;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    std::unique_ptr<vx::batch::BatchRunner> runner;
};

TEST_F(ReportUmsatzsteuerJahrTest, AYearAddsUpToTheCentOfItsRows) {
    // The seed is fixed and the standard defines the sequence of mt19937, so each run builds the
    // same rows. Each value depends on how many were drawn before it: an added or removed bis()
    // call changes all rows after it.
    std::mt19937 zufall(20120);
    // Gives 0 to n - 1.
    const auto bis = [&zufall](int n) { return int(zufall() % unsigned(n)); };
    const double saetze[] = {7, 16, 19};
    // Whole-number rates can serve as keys, and the map's ascending order is the order in which
    // the report prints them.
    std::map<int, std::pair<qint64, qint64>> proSatz;  // rate -> net, VAT in cents
    // Whole cents add up exactly, so the expectation carries no rounding drift of its own into the
    // comparison.
    qint64 frei = 0, ausgabenNetto = 0, ausgabenMwSt = 0;
    int ungebucht = 0;
    {
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        // One transaction spans all 2600 rows. It is committed at the end of this block, before
        // the jobs read them.
        vx::db::Transaction tx(*dm->database());
        for (int i = 1; i <= 2000; ++i) {
            const int gruppe = bis(5) == 0 ? 5 : 4;
            const int status = std::array{8, 9, 17, 8, 5, 20}[size_t(bis(6))];
            const bool brutto = bis(3) == 0, mwstFrei = bis(20) == 0;
            // Only invoices with VAT carry a down payment. The && skips the last draw for the
            // others, so the number of values drawn differs from row to row.
            const bool abschlag = gruppe == 4 && !mwstFrei && bis(10) == 0;
            // 2012 is a leap year: offsets 0 to 365 reach from 1 January to 31 December.
            const QDate datum = QDate(2012, 1, 1).addDays(bis(366));
            b->append();
            const auto f = [&b](const QString& name) -> vx::db::Field& {
                return b->fieldByName(name);
            };
            f("GruppeID").setValue(gruppe);
            f("ID").setValue(i);
            f("Typ").setValue(1);
            f("Belegdatum").setValue(datum);
            f("Status").setValue(status);
            f("WaehrungIDa").setValue(QStringLiteral("EUR"));
            f("Bruttopreise").setValue(brutto);
            f("MwStfrei").setValue(mwstFrei);
            const bool zaehlt = status >= 8 && status < 20;
            // Counted before the VAT-free branch and for both groups, because the report's hint
            // covers every unbooked document.
            if (status < 8)
                ++ungebucht;
            const int vorzeichen = gruppe == 4 ? 1 : -1;
            if (mwstFrei) {
                const qint64 netto = 100 + bis(200000);
                f("BetragNetto").setValue(netto / 100.0);
                if (zaehlt)
                    frei += vorzeichen * netto;
                b->post();
                // A VAT-free document has its whole amount in BetragNetto, and its slots stay
                // unfilled.
                continue;
            }
            const int slots = 1 + bis(3);
            for (int k = 1; k <= slots; ++k) {
                // Up to three consecutive k give different remainders, so no document repeats a
                // rate. For i = 1 the slots get 19, 7 and 16.
                const double satz = saetze[(i + k) % 3];
                const qint64 pos = 100 + bis(500000);
                // From a gross sum the VAT is taken out, from a net sum it is added on. At 19 %,
                // 11900 gross and 10000 net both give 1900 cents.
                const qint64 mwst = brutto ? std::llround(pos * satz / (100 + satz))
                                           : std::llround(pos * satz / 100);
                const QString n = QString::number(k);
                f(QStringLiteral("MwStProzent") + n).setValue(satz);
                f(QStringLiteral("MwStPosSumme") + n).setValue(pos / 100.0);
                f(QStringLiteral("MwStBetrag") + n).setValue(mwst / 100.0);
                qint64 netto = pos - (brutto ? mwst : 0), steuer = mwst;
                // The down payment is deducted once per document, at the rate of the first slot.
                // At 19 % a position of 10000 cents gives 3333 net and 633 VAT to take off.
                if (k == 1 && abschlag) {
                    const qint64 an = pos / 3, am = std::llround(an * satz / 100);
                    f("AbschlagNetto").setValue(an / 100.0);
                    f("AbschlagMwSt").setValue(am / 100.0);
                    netto -= an;
                    steuer -= am;
                }
                if (zaehlt) {
                    proSatz[int(satz)].first += vorzeichen * netto;
                    proSatz[int(satz)].second += vorzeichen * steuer;
                }
            }
            b->post();
        }
        const auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
        for (int i = 1; i <= 600; ++i) {
            // Cancelled rows are written like the others but stay out of the expected sums, so the
            // report has to filter them itself.
            const bool gutschrift = bis(6) == 0, storniert = bis(10) == 0;
            op->append();
            const auto f = [&op](const char* name) -> vx::db::Field& {
                return op->fieldByName(QString::fromLatin1(name));
            };
            f("ID").setValue(i);
            f("OPArt").setValue(QStringLiteral("V"));
            f("Jahr").setValue(2012);
            f("LfdNr").setValue(i);
            f("BelegDatum").setValue(QDate(2012, 1, 1).addDays(bis(366)));
            f("Status").setValue(storniert ? QStringLiteral("S") : QStringLiteral("O"));
            f("Gutschrift").setValue(gutschrift);
            // About half of the rows have no currency and must count as EUR.
            f("WaehrungIDa").setValue(bis(2) ? QStringLiteral("EUR") : QString());
            qint64 netto = 0, mwst = 0;
            for (const char* slot : {"1", "2"}) {
                // The VAT is rounded for each slot and then added. Both slots are filled, so a
                // report that read only the first would miss the total.
                const qint64 n = 100 + bis(300000), m = std::llround(n * 0.19);
                op->fieldByName(QStringLiteral("Netto") + QString::fromLatin1(slot))
                    .setValue(n / 100.0);
                op->fieldByName(QStringLiteral("MwSt") + QString::fromLatin1(slot))
                    .setValue(m / 100.0);
                netto += n;
                mwst += m;
            }
            op->post();
            if (!storniert) {
                ausgabenNetto += gutschrift ? -netto : netto;
                ausgabenMwSt += gutschrift ? -mwst : mwst;
            }
        }
        tx.commit();
    }
    // FormatAmount ends a positive amount with a blank. That is why EUR follows directly in the
    // lines below, and why the VAT is trimmed before its closing bracket.
    const auto betrag = [](qint64 cent) { return vx::core::FormatAmount(cent / 100.0, 2); };
    qint64 einnahmen = frei, ust = 0;
    QStringList saetzeZeilen, ohneUSt;
    for (const auto& [satz, summen] : proSatz) {
        einnahmen += summen.first;
        ust += summen.second;
        saetzeZeilen << QString::number(satz) + QStringLiteral("% MwSt:  \t") +
                            betrag(summen.first) + QStringLiteral(" (") +
                            vx::core::TrimText(betrag(summen.second)) + u')';
        ohneUSt << QString::number(satz) + QStringLiteral("% MwSt:  \t") + betrag(summen.first);
    }
    // Only net amounts enter the surplus; the VAT is settled in a line of its own.
    const qint64 ueberschuss = einnahmen - ausgabenNetto;
    const QString strich(40, u'-');
    // Builds the full log of either job from the same sums. The lines for VAT-free sales and for
    // unbooked documents are always included, so the seed has to yield at least one of each.
    const auto erwartet = [&](bool vat) {
        QStringList z{vat ? QStringLiteral("Summe der Umsatzsteuer 1-12/2012")
                          : QStringLiteral("Einnahmen-Überschuss 2012"),
                      QString(),
                      vat ? QStringLiteral("Umsätze in Ausgangsbelegen (MwSt in Klammern)")
                          : QStringLiteral("Netto-Umsätze in Ausgangsbelegen"),
                      QStringLiteral("ohne MwSt:  \t") + betrag(frei)};
        z << (vat ? saetzeZeilen : ohneUSt);
        z << strich << QStringLiteral("Einnahmen:  \t") + betrag(einnahmen) << QString()
          << QStringLiteral("Eingangsbelege")
          << QStringLiteral("Netto-Summe:  \t") + betrag(ausgabenNetto);
        if (vat)
            z << QStringLiteral("Vorsteuer:       \t") + betrag(ausgabenMwSt);
        // A result of exactly zero is labelled as a deficit, just as in the empty period.
        z << strich
          << (ueberschuss > 0 ? QStringLiteral("Überschuss:       \t")
                              : QStringLiteral("Defizit:       \t")) +
                 betrag(ueberschuss) + QStringLiteral("EUR");
        if (vat)
            z << QStringLiteral("Umsatzsteuer:  \t") + betrag(ust - ausgabenMwSt) +
                     QStringLiteral("EUR");
        z << strich
          << QString::number(ungebucht) + QStringLiteral(" ungebuchte Ausgangsbelege im Zeitraum!");
        return z;
    };
    // Both jobs read the same rows, so any difference between the two logs comes from the report
    // alone.
    for (const bool vat : {true, false}) {
        SCOPED_TRACE(vat);
        ASSERT_TRUE(
            runner->SetAktion(vat ? r::kAktionUmsatzsteuer : r::kAktionEinnahmenUeberschuss));
        runner->state().JobYear = 2012;
        jobs.VonMonat = 1;
        jobs.BisMonat = 12;
        runner->Execute();
        EXPECT_EQ(runner->logLines(), erwartet(vat));
    }
}

}  // namespace
}  // namespace report_ust_year_test
