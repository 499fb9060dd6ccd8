/*
 * Checks the prices, quantities and messages of PrecalcEngine against figures worked out by hand.
 * WorkedExample builds master data and one job, the fixture hands the master data to the engine,
 * and a test changes inputs and recalculates. Results come back in two places: quantities, prices
 * and waste percentages are written into the job itself, while section sums and totals are read
 * from the engine. Since the job keeps its results between calls, several tests recalculate twice
 * to see what is overwritten, emptied or kept. Messages must be announced to the scripted dialogs
 * before the call that raises them.
 */
#include "production/precalc/PrecalcEngine.h"

#include "documents/PositionBetraege.h"
#include "platform/ui/DialogService.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace vx::production {
namespace {

using ui::MessageKind;

// Lets only floating-point noise pass: 559.825 and 559.83 count as different, so the tests also
// pin which amounts are rounded.
constexpr double kEps = 1e-9;

void expectRuns(const RunD& actual, const RunD& expected, const char* what) {
    SCOPED_TRACE(what);
    for (size_t n = 0; n < size_t(kRuns); ++n) {
        SCOPED_TRACE(testing::Message() << "run " << n + 1);
        // An ASSERT, because the comparison below dereferences both optionals. It leaves this
        // helper but not the calling test, and the later runs of the list are then not compared.
        ASSERT_EQ(actual[n].has_value(), expected[n].has_value());
        if (expected[n]) {
            EXPECT_NEAR(*actual[n], *expected[n], kEps);
        }
    }
}

// Compared exactly, because stored values are whole numbers: a quantity in thousandths (2.1 is
// 2100), a time in minutes (75.6 is 76).
void expectWerte(const std::array<std::optional<qint64>, kRuns>& actual,
                 const std::array<std::optional<qint64>, kRuns>& expected) {
    for (size_t n = 0; n < size_t(kRuns); ++n) {
        SCOPED_TRACE(testing::Message() << "run " << n + 1);
        EXPECT_EQ(actual[n], expected[n]);
    }
}

WorkProcessRow process(int k, int a, int z, int d, std::array<OptI, 5> units = {}) {
    WorkProcessRow w;
    w.kostenstelleID = k;
    w.id = a;
    w.zuordnung = z;
    w.abhaengigkeit = d;
    w.einheit = units;
    return w;
}

PerformanceRow performance(int k, int a, std::array<OptD, 5> values) {
    PerformanceRow p;
    p.kostenstelleID = k;
    p.arbeitsvorgangID = a;
    p.id = 1;
    p.wert = values;
    return p;
}

// Leaves wert empty, so a line with a typed amount must set it afterwards, as p7 does. betragZeit
// 0 makes that amount a quantity in thousandths, 1 makes it minutes.
ProductionLine line(int k, int a, OptI l, int zuordnung, double satz) {
    ProductionLine p;
    p.kostenstelleID = k;
    p.arbeitsvorgangID = a;
    p.leistungID = l;
    p.zuordnung = zuordnung;
    p.abhaengigkeit = 1;
    p.betragZeit = 0;
    p.satz = satz;
    p.use = {1, 1, 1, 1};
    return p;
}

// One screen-printing job for four runs: every kind of production line, an automatic and a
// typed material line, a service by the thousand and a total-price one.
struct WorkedExample {
    CalcMasterData master;
    CalcJob job;

    WorkedExample() {
        master.kostenstellen = {10, 20, 30, 40, 50};
        master.arbeitsvorgaenge = {
            process(10, 1, 7, 0),
            process(20, 1, 3, 4, {1, 2, 4}),
            process(20, 2, 1, 5, {100, 500, 1000}),
            process(20, 3, 6, 3),
            process(30, 1, 5, 2, {1, 1000, 5000}),
            process(40, 1, 9, 0, {40}),
            process(50, 1, 0, 0),
        };
        master.leistungen = {
            performance(20, 1, {30, 55, 100}),
            performance(20, 2, {30, 90, 150}),
            performance(20, 3, {0.05, 0.08, 0.12, 0.18, 0.25}),
            performance(30, 1, {0.02, 0.015, 0.01}),
        };
        // Pairs of sheet sides in ascending order. The 700 by 1000 print sheet is too large for
        // the second pair and fits the third, so P4 takes its third value, 0.12.
        master.sheetClasses = {{{350, 500}, {500, 707}, {720, 1020}, {1000, 1400}}};
        // The first number of a row is the largest sheet count it covers, the others are the waste
        // percentages of classes 1 to 3. 500 pieces at 9 ups need 56 sheets, so the row for 100
        // gives 20 in class 1; 556 sheets fall under the row for 1000 and give 8.
        master.aufschlag = {{100, 20, 30, 40},
                            {250, 15, 25, 35},
                            {500, 10, 20, 30},
                            {1000, 8, 15, 25},
                            {5000, 5, 10, 20}};

        job.position.auflage = {500, 1000, 2500, 5000};
        CalcHead& h = job.head;
        h.farben = 3;
        h.rohFormat1 = 210;
        h.rohFormat2 = 297;
        h.motivFormat1 = 180;
        h.motivFormat2 = 250;
        h.druckBogen1 = {700, 700, 700, 700};
        h.druckBogen2 = {1000, 1000, 1000, 1000};
        h.nutzen = {9, 9, 9, 9};
        h.produktionsCode = "N";
        h.aufschlagID = 1;
        h.aufschlagProduktion = 10;
        h.aufschlagMaterial = 15;
        h.aufschlagFremdleistung = 5;
        h.aufschlagGewinn = 20;
        h.aufschlagProvision = 3;

        ProductionLine p1 = line(10, 1, std::nullopt, 7, 25);
        ProductionLine p2 = line(20, 1, 1, 3, 0);
        ProductionLine p3 = line(20, 2, 1, 1, 60);
        ProductionLine p4 = line(20, 3, 1, 6, 0);
        p4.use[0] = 0;
        ProductionLine p5 = line(30, 1, 1, 5, 0);
        ProductionLine p6 = line(40, 1, std::nullopt, 9, 28);
        p6.leistung = "30,50,40";
        ProductionLine p7 = line(50, 1, std::nullopt, 0, 40);
        p7.betragZeit = 1;
        p7.wert = {30, 45, 90, 165};
        job.production = {p1, p2, p3, p4, p5, p6, p7};

        MaterialLine m1;
        m1.abhaengigkeit = 1;
        m1.aufschlagID = 1;
        m1.bogen1 = 1000;
        m1.bogen2 = 1400;
        m1.satz = 0.45;
        m1.use = {1, 1, 1, 1};
        MaterialLine m2;
        m2.abhaengigkeit = 0;
        m2.aufschlagID = 0;
        m2.satz = 3.20;
        m2.use = {1, 1, 1, 1};
        m2.wert = {1, 1, 2, 3};
        job.material = {m1, m2};

        ServiceLine f1;
        f1.preiseinheitMenge = 1000;
        f1.aufschlagID = 2;
        f1.wert = {14.00, 12.50, 11.00, 10.00};
        ServiceLine f2;
        f2.preiseinheitMenge = 0;
        f2.aufschlagID = 0;
        f2.wert = {25, 25, 35, 50};
        job.services = {f1, f2};
    }
};

class PrecalcEngineTest : public testing::Test {
protected:
    WorkedExample ex;
    test::ScriptedDialogs dialogs;
    // Has to follow ex and dialogs, since members are built in the order of their declaration. The
    // engine sees later changes to ex.master, which the tests rely on when they edit work
    // processes or the waste table after construction.
    PrecalcEngine engine{ex.master, CalcSettings{}, dialogs};

    // The third argument computes the whole section instead of just the current line. The fourth
    // is the edit mode; without it the stored prices are summed and no line is computed.
    void recalculateAll() { engine.recalculate(ex.job, CalcSection::All, true, true); }
};

TEST_F(PrecalcEngineTest, WorkedExampleFromTheInputsToTheRunPrices) {
    recalculateAll();
    const CalcJob& job = ex.job;
    const auto& p = job.production;

    expectRuns(p[0].preis, {52.5, 52.5, 52.5, 52.5}, "P1 sheet area");
    expectWerte(p[0].wert, {2100, 2100, 2100, 2100});
    expectRuns(p[1].preis, {77.5, 77.5, 77.5, 77.5}, "P2 colours interpolated");
    expectWerte(p[1].wert, {3000, 3000, 3000, 3000});
    // The minutes are interpolated over the sheets, then multiplied by the three colours. 68
    // sheets lie below the first step and follow the slope of the first interval: 30 - 32 × 0.15 =
    // 25.2, times 3 is 75.6 minutes. At 60 an hour that is also the price, taken before the
    // minutes are rounded to 76.
    expectRuns(p[2].preis, {75.60, 103.05, 182.70, 306.36}, "P3 minutes per print");
    expectWerte(p[2].wert, {76, 103, 183, 306});
    expectRuns(p[3].preis, {std::nullopt, 15.48, 36.72, 72.12}, "P4 sheet class");
    expectWerte(p[3].wert, {std::nullopt, 129000, 306000, 601000});
    // Each band prices its own share of the pieces. In run 2, 129 sheets at 9 ups are 1161 pieces:
    // 999 at 0.02 and 162 at 0.015 make 19.98 + 2.43 = 22.41.
    expectRuns(p[4].preis, {12.24, 22.41, 46.305, 84.08}, "P5 graduated");
    // 1161 pieces of 0.18 by 0.25 m at 120 percent coverage in total are 62.694 square metres;
    // divided by the unit of 40 that is 1.56735, stored as 1567. The price uses the unrounded
    // amount: times 28 it is 43.89, where 1.567 would give 43.88.
    expectRuns(p[5].preis, {23.13, 43.89, 104.10, 204.46}, "P6 ink");
    expectWerte(p[5].wert, {826, 1567, 3718, 7302});
    expectRuns(p[6].preis, {20, 30, 60, 110}, "P7 manual");

    // The waste percentages of the runs, and the print sheets they give.
    EXPECT_EQ(job.head.aufschlag, (RunI{20, 15, 10, 8}));
    // Sheets are rounded up before and after the waste: 500 / 9 becomes 56, and 56 × 1.2 = 67.2
    // becomes 68. Rounding once at the end would give 67.
    const int sheets[] = {68, 129, 306, 601};
    for (int n = 0; n < kRuns; ++n) {
        EXPECT_EQ(engine.printSheets(ex.job, n), sheets[n]);
    }

    // Two print sheets fit one material sheet, and the line's own class adds waste once more: 68 /
    // 2 × 1.2 = 40.8 becomes 41. Halves are not rounded first: 601 / 2 × 1.08 = 324.54 gives 325,
    // where 301 × 1.08 would give 326.
    expectRuns(job.material[0].wert, {41, 75, 169, 325}, "M1 material sheets");
    expectRuns(job.material[0].preis, {18.45, 33.75, 76.05, 146.25}, "M1 prices");
    EXPECT_EQ(job.material[0].aufschlag, (RunI{20, 15, 10, 8}));
    expectRuns(job.material[1].preis, {3.20, 3.20, 6.40, 9.60}, "M2 typed");
    // Class 2 is applied to the 56 sheets before the job's waste: 56 × 1.3 becomes 73 sheets or
    // 657 pieces, which at 14.00 per thousand cost 9.198, stored as 9.20.
    expectRuns(job.services[0].preis, {9.20, 15.75, 33.07, 57.60}, "F1 stored rounded");
    EXPECT_EQ(job.services[0].aufschlag, (RunI{30, 25, 20, 15}));
    expectRuns(job.services[1].preis, {25, 25, 35, 50}, "F2 total price");

    const SectionDisplay& production = engine.section(CalcSection::Production);
    expectRuns(production.sum, {260.97, 344.83, 559.825, 907.02}, "production sum");
    // The mark-up is rounded to cents but the sum is not: 10 percent of 559.825 becomes 55.98, and
    // the total keeps its half cent at 615.805.
    expectRuns(production.markup, {26.10, 34.48, 55.98, 90.70}, "production mark-up");
    expectRuns(production.total, {287.07, 379.31, 615.805, 997.72}, "production total");
    expectRuns(engine.section(CalcSection::Material).total, {24.90, 42.49, 94.82, 179.23},
               "material total");
    expectRuns(engine.section(CalcSection::Services).total, {35.91, 42.79, 71.47, 112.98},
               "services total");

    const TotalsDisplay& t = engine.totals();
    expectRuns(t.subtotal1, {347.88, 464.59, 782.095, 1289.93}, "subtotal");
    expectRuns(t.profit, {69.58, 92.92, 156.42, 257.99}, "profit");
    // Commission is taken on subtotal plus profit: 3 percent of 347.88 + 69.58 = 417.46 is 12.52.
    expectRuns(t.commission, {12.52, 16.73, 28.16, 46.44}, "commission");
    expectRuns(job.position.kalkPreis, {429.98, 574.24, 966.675, 1594.36}, "KalkPreis");
    // The position shows them per price unit of 1,000.
    documents::PositionZeile position;
    position.Auflage = job.position.auflage;
    position.KalkPreis = job.position.kalkPreis;
    expectRuns(documents::KalkPreiseJeEinheit(position, 1000), {859.96, 574.24, 386.67, 318.872},
               "KalkPreisPE");
    EXPECT_EQ(job.head.zeilenProduktion, 7);
    EXPECT_EQ(job.head.zeilenMaterial, 2);
    EXPECT_EQ(job.head.zeilenFremdleistung, 2);
}

TEST_F(PrecalcEngineTest, FrontAndBackDoublesOnlyTheWorkDoneTwice) {
    ex.job.head.produktionsCode = "S";
    for (WorkProcessRow& w : ex.master.arbeitsvorgaenge) {
        // Sheet areas never double, whatever their work process says.
        w.doppeltSchoenWider = (w.kostenstelleID == 20 && w.id == 2) || w.kostenstelleID == 10;
    }
    recalculateAll();
    expectRuns(ex.job.production[2].preis, {151.20, 206.10, 365.40, 612.72}, "P3 doubled");
    // Rounding follows the doubling: 2 × 75.6 = 151.2 is stored as 151, not as twice 76.
    expectWerte(ex.job.production[2].wert, {151, 206, 365, 613});
    expectRuns(ex.job.production[0].preis, {52.5, 52.5, 52.5, 52.5}, "P1 not doubled");
    expectRuns(ex.job.position.kalkPreis, {532.77, 714.35, 1215.065, 2010.89}, "KalkPreis");

    // Work and turn doubles only what its own flag marks.
    ex.job.head.produktionsCode = "U";
    recalculateAll();
    expectRuns(ex.job.position.kalkPreis, {429.98, 574.24, 966.675, 1594.36}, "KalkPreis U");
}

TEST_F(PrecalcEngineTest, WithoutEditModeOnlyTheStoredPricesAreSummed) {
    recalculateAll();
    const CalcJob computed = ex.job;
    // Changed inputs are not computed while the head is not edited.
    ex.job.production[0].satz = 99;
    ex.job.head.aufschlagID = 3;
    ex.job.position.auflage[3].reset();
    engine.recalculate(ex.job, CalcSection::All, true, false);
    EXPECT_EQ(ex.job.production[0].preis, computed.production[0].preis);
    EXPECT_EQ(ex.job.head.aufschlag, computed.head.aufschlag);
    EXPECT_EQ(ex.job.position.kalkPreis, computed.position.kalkPreis);
    // The displayed price drops the run whose length is now empty, while the position keeps the
    // price stored for it.
    expectRuns(engine.totals().finalPrice, {429.98, 574.24, 966.675, std::nullopt}, "shown");
}

TEST_F(PrecalcEngineTest, AnEmptyRunLengthEmptiesTheRunAndItsPrice) {
    recalculateAll();
    ex.job.position.auflage[1].reset();
    recalculateAll();
    EXPECT_FALSE(ex.job.position.kalkPreis[1]);
    EXPECT_FALSE(ex.job.production[0].preis[1]);
    EXPECT_FALSE(ex.job.material[0].wert[1]);
    EXPECT_FALSE(engine.section(CalcSection::Production).sum[1]);
    EXPECT_FALSE(engine.totals().subtotal1[1]);
    EXPECT_NEAR(*ex.job.position.kalkPreis[0], 429.98, kEps);
}

TEST_F(PrecalcEngineTest, ATypedQuantityIsPricedByTheKindRules) {
    // A typed time of 1:30 on interpolated minutes: 42.5 minutes at 48 an hour.
    ex.master.arbeitsvorgaenge.push_back(process(20, 4, 1, 0, {1, 2, 4}));
    ex.master.leistungen.push_back(performance(20, 4, {30, 55, 100}));
    ProductionLine timed = line(20, 4, 1, 1, 48);
    timed.betragZeit = 1;
    // 90 minutes are 1.5 hours, halfway between the steps 1 and 2, hence 30 + 25 / 2 = 42.5.
    timed.wert = {90, 90, 90, 90};
    // A typed quantity of 2,000 units at the class price of the sheet.
    ex.master.arbeitsvorgaenge.push_back(process(20, 5, 6, 0));
    ex.master.leistungen.push_back(performance(20, 5, {0.05, 0.08, 0.12, 0.18, 0.25}));
    ProductionLine perSheet = line(20, 5, 1, 6, 0);
    // The value field holds thousandths, so 2000 counts as 2 and costs 2 × 0.12 = 0.24.
    perSheet.wert = {2000, 2000, 2000, 2000};
    ex.job.production = {timed, perSheet};
    recalculateAll();
    expectRuns(ex.job.production[0].preis, {34.00, 34.00, 34.00, 34.00}, "time");
    expectWerte(ex.job.production[0].wert, {90, 90, 90, 90});
    expectRuns(ex.job.production[1].preis, {0.24, 0.24, 0.24, 0.24}, "class");
    expectWerte(ex.job.production[1].wert, {2000, 2000, 2000, 2000});
}

TEST_F(PrecalcEngineTest, AServiceRunWithoutValueLeavesNoOldPrice) {
    recalculateAll();
    ex.job.services[0].wert[1].reset();
    recalculateAll();
    EXPECT_FALSE(ex.job.services[0].preis[1]);
    EXPECT_FALSE(ex.job.services[0].aufschlag[1]);
    expectRuns(engine.section(CalcSection::Services).sum, {34.20, 25, 68.07, 107.60}, "sum");
}

TEST_F(PrecalcEngineTest, AFailingLineKeepsItsPricesAndTheOthersGoOn) {
    recalculateAll();
    const ProductionLine before = ex.job.production[5];
    for (WorkProcessRow& w : ex.master.arbeitsvorgaenge) {
        if (w.kostenstelleID == 40) {
            w.einheit[0] = 0;
        }
    }
    ex.job.production[0].satz = 50;
    // The message names the line by cost centre, work process and performance value. The ink line
    // has no performance value, hence the trailing hyphen.
    dialogs.expect(MessageKind::Information, "Produktion: Fehler in Kalkulation (40-1-)!");
    recalculateAll();
    EXPECT_EQ(ex.job.production[5].preis, before.preis);
    EXPECT_EQ(ex.job.production[5].wert, before.wert);
    expectRuns(ex.job.production[0].preis, {105, 105, 105, 105}, "next line computed");
}

TEST_F(PrecalcEngineTest, AQuantityBeyondTheStoredRangeFailsTheLine) {
    // 3 million ordered pieces are 3e9 thousandths: more than the value field holds.
    ex.master.arbeitsvorgaenge.push_back(process(20, 6, 4, 1, {1}));
    ex.master.leistungen.push_back(performance(20, 6, {0.01}));
    ProductionLine perPiece = line(20, 6, 1, 4, 0);
    // Marks the prices so that a change would show. A failure leaves the whole line alone, even
    // the three runs without a length, which the successful pass further down empties.
    perPiece.preis = {1, 2, 3, 4};
    ex.job.production = {perPiece};
    ex.job.material.clear();
    ex.job.services.clear();
    ex.job.position.auflage = {3'000'000, std::nullopt, std::nullopt, std::nullopt};
    dialogs.expect(MessageKind::Information, "Produktion: Fehler in Kalkulation (20-6-1)!");
    recalculateAll();
    expectRuns(ex.job.production[0].preis, {1, 2, 3, 4}, "kept");
    ex.job.position.auflage[0] = 2'000'000;
    recalculateAll();
    expectWerte(ex.job.production[0].wert,
                {2'000'000'000, std::nullopt, std::nullopt, std::nullopt});
    expectRuns(ex.job.production[0].preis, {20000, std::nullopt, std::nullopt, std::nullopt},
               "in range");
}

TEST_F(PrecalcEngineTest, MissingMasterDataIsNamedAndTheLineKeepsItsPrices) {
    struct Case {
        int k, a, l;
        const char* message;
    } cases[] = {
        {11, 1, 1, "Kostenstellen 11 nicht gefunden!"},
        {20, 9, 1, "Arbeitsvorgang 20-9 nicht gefunden!"},
        {20, 2, 4, "Leistung 20-2-4 nicht gefunden!"},
    };
    // Cost centre, work process and performance row are looked up in turn. Each case fails one
    // step later than the one before, and the message gives the keys up to that step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ProductionLine p = line(c.k, c.a, c.l, 1, 60);
        p.preis = {1, 2, 3, 4};
        ex.job.production = {p};
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        recalculateAll();
        expectRuns(ex.job.production[0].preis, {1, 2, 3, 4}, "kept");
    }
}

TEST_F(PrecalcEngineTest, AnInkLineWithTooFewCoveragesSaysSoOnceAndPricesZero) {
    ex.job.head.farben = 4;
    ex.job.production = {ex.job.production[5]};
    ex.job.production[0].leistung = "30,50,20";
    // One message stands for the four runs. Unlike a failing line, this one is priced at 0 instead
    // of keeping its earlier prices.
    dialogs.expect(MessageKind::Error,
                   "Unzureichende Anzahl von Deckungen für Farbverbrauch (erwartet 4)!");
    recalculateAll();
    expectRuns(ex.job.production[0].preis, {0, 0, 0, 0}, "ink");
}

TEST_F(PrecalcEngineTest, DeletingTheLastLineOfASectionLeavesNoLineAndNoMessage) {
    ex.job.production.clear();
    ex.job.material.clear();
    ex.job.services.clear();
    for (CalcSection s : {CalcSection::Production, CalcSection::Material, CalcSection::Services}) {
        // Index 0 no longer points at a line in the emptied lists, so the engine must not use it
        // unchecked.
        engine.recalculate(ex.job, s, false, true, CurrentLines{0, 0, 0});
    }
    EXPECT_TRUE(ex.job.production.empty());
    EXPECT_EQ(ex.job.head.zeilenProduktion, 0);
    expectRuns(engine.totals().finalPrice, {0, 0, 0, 0}, "empty");
    EXPECT_EQ(dialogs.transcript().size(), 0u);
}

TEST_F(PrecalcEngineTest, OneLineRecalculationComputesOnlyTheCurrentLine) {
    recalculateAll();
    ex.job.production[0].satz = 50;
    ex.job.production[1].satz = 1;  // not the current line: left as computed
    ex.job.production[6].satz = 80;
    engine.recalculate(ex.job, CalcSection::Production, false, true, CurrentLines{6, -1, -1});
    expectRuns(ex.job.production[0].preis, {52.5, 52.5, 52.5, 52.5}, "other line");
    expectRuns(ex.job.production[6].preis, {40, 60, 120, 220}, "current line");
    expectRuns(engine.section(CalcSection::Production).sum, {280.97, 374.83, 619.825, 1017.02},
               "sum");
}

TEST_F(PrecalcEngineTest, MaterialSheetsAndServicesByTheThousand) {
    // 1,000 pieces at 4 ups are 250 print sheets, 275 with 10 % waste.
    ex.job.position.auflage = {1000, std::nullopt, std::nullopt, std::nullopt};
    ex.job.head.nutzen = {4, 4, 4, 4};
    ex.job.head.druckBogen1 = {500, 500, 500, 500};
    ex.job.head.druckBogen2 = {700, 700, 700, 700};
    ex.master.aufschlag = {{500, 10, 20, 30}};
    ex.job.production.clear();
    MaterialLine sheet = ex.job.material[0];
    sheet.aufschlagID = 0;
    sheet.bogen1 = 1000;
    sheet.bogen2 = 700;
    ServiceLine service;
    service.preiseinheitMenge = 1000;
    service.aufschlagID = 1;
    service.wert = {12.50, 12.50, 12.50, 12.50};
    ex.job.material = {sheet};
    ex.job.services = {service};
    recalculateAll();
    // The 500 by 700 print sheet fits twice on 1000 by 700, so 137.5 becomes 138. Class 0 adds no
    // further waste.
    EXPECT_EQ(ex.job.material[0].wert[0], 138);
    EXPECT_NEAR(*ex.job.services[0].preis[0], 13.75, kEps);

    // A side of 0 counts as empty: the run of the automatic line is emptied.
    ex.job.head.druckBogen1[0] = 0;
    recalculateAll();
    EXPECT_FALSE(ex.job.material[0].wert[0]);
    EXPECT_FALSE(ex.job.material[0].preis[0]);
}

TEST_F(PrecalcEngineTest, AnInvalidMarkupClassIsSaidAndSetToZero) {
    ex.job.services[0].aufschlagID.reset();  // a service must name its class
    ex.job.material[0].aufschlagID = 4;
    dialogs.expect(MessageKind::Error, "Ungültiger Wert für Aufschlag!")
        .expect(MessageKind::Error, "Ungültiger Wert für Aufschlag!");
    recalculateAll();
    EXPECT_EQ(ex.job.material[0].aufschlagID, 0);
    EXPECT_EQ(ex.job.services[0].aufschlagID, 0);
    // With class 0 the run length itself is priced: 500 pieces at 14.00 per thousand are 7.
    // Counting full sheets, 56 × 9 = 504 pieces, would give 7.06.
    expectRuns(ex.job.services[0].preis, {7, 12.50, 27.50, 50}, "without waste");
}

}  // namespace
}  // namespace vx::production
