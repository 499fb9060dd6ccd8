/*
 * Runs the pre-calculation of a screen-printing job against real tables and checks prices,
 * defaults, prompts and the atomicity of its saves. One fixture holds a document position, the
 * calculation's head and line tables linked to it, and a runner that computes them; addMasterData
 * and addJob fill these with a job whose prices are known. Tests then compute, copy, delete or
 * open the window, with dialogs answered from a queue that must be used up. The tests on
 * broken-off work take a text snapshot of the tables, refuse or kill writes one after another, and
 * compare snapshots.
 */
#include "production/precalc/PositionCalcCopy.h"
#include "production/precalc/PrecalcRun.h"
#include "production/precalc/TDatenModulSorvanta.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/precalc/forms/TDlgNutzen.h"
#include "production/precalc/forms/TFormKalkulationSorvanta.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"
#include "production/tests/FailEachWrite.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

namespace vx::production {
namespace {

using test::addPlain;
using ui::MessageKind;

// Every stored row of a table as text, for before and after comparisons.
QStringList rowsText(TDatenModul& dm, const db::Table& like) {
    // A separate table object is opened on the same folder and name, so the walk neither moves the
    // cursor of the fixture's own table nor touches a record it is editing. Changes that have not
    // been posted there are therefore absent from the snapshot.
    db::Table t(*dm.database());
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    QStringList rows;
    for (t.first(); !t.eof(); t.next()) {
        QStringList values;
        // Null and empty values both turn into empty text, so two snapshots cannot tell them
        // apart. Calculated fields are included in the text as well.
        for (const db::Field* f : t.fields())
            values << f->value().toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Writes the stored rows back to `rows` (as rowsText reads them) where they differ, past every
// rule; the table keeps its records.
void restoreRows(TDatenModul& dm, const db::Table& like, const QStringList& rows) {
    db::Table t(*dm.database());
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    // Rows are matched by their place in the table's order, not by key. This holds because the
    // snapshot was read in the same order and the records themselves stay; the shorter of the two
    // lists ends the walk.
    int i = 0;
    for (t.first(); !t.eof() && i < rows.size(); t.next(), ++i) {
        // The split keeps empty parts, so part number f still belongs to field number f even when
        // fields before it are null.
        const QStringList values = rows[i].split(QLatin1Char('|'));
        const std::vector<db::Field*>& fields = t.fields();
        bool editing = false;
        for (size_t f = 0; f < fields.size() && int(f) < values.size(); ++f) {
            // Calculated fields appear in the snapshot but are not written. Fields that already
            // have the wanted text are skipped too, so a row without differences never enters edit
            // mode and causes no write.
            if (fields[f]->isCalculated() || fields[f]->value().toString() == values[int(f)])
                continue;
            if (!editing)
                t.edit();
            editing = true;
            // Empty text goes back as null, not as an empty string or zero. Later checks ask for
            // isNull, and the next snapshot reads the null as empty text again.
            fields[f]->setValue(values[int(f)].isEmpty() ? QVariant() : QVariant(values[int(f)]));
        }
        if (editing)
            t.post();
    }
}

// The worked screen-printing job on the tables: one document position of four runs, its head,
// production, material and service lines, and the workshop's master data.
class PrecalcTablesTest : public test::ClientFixture {
protected:
    // Brings up a logged-in client and a position with runs of 500, 1000, 2500 and 5000, then
    // opens the calculation tables on it. No master data and no head exist yet; each test adds
    // what it needs. The position must be stored and open before the calculation tables are
    // opened, since their heads and lines take their key from its current record.
    PrecalcTablesTest()
        : ClientFixture(test::ClientStage::LoggedIn, "ArbVorgaenge=1\nModus=4\nLeistungen=0\n"),
          modules(*dm) {
        program.writeFile(QStringLiteral("DBG.pck"), "350\n500\n500\n707\n720\n1020\n1000\n1400\n");
        // The result may be null, which is why tests that use the workshop's tables assert it
        // first instead of failing inside the helpers.
        workshop = CheckDMArbeitsvorgang(modules);
        // Two decimals are what the rounding checks further down rely on: 12.3456 entered as a
        // price is stored as 12.35, and 12.345678 in a service line likewise.
        dm->Mandant.NachKommaPreis = 2;
        dm->Mandant.NachKommaMenge = 2;

        position.setFolder(dm->TBelegPositionen->folder());
        position.setTableName(dm->TBelegPositionen->tableName());
        addPlain(position, {{"BelegGruppeID", 2},
                            {"BelegID", 100},
                            {"Barcode", 7},
                            {"Auflage1", 500},
                            {"Auflage2", 1000},
                            {"Auflage3", 2500},
                            {"Auflage4", 5000}});
        position.open();
        kalk = std::make_unique<TDatenModulSorvantaKalk>(*dm, &positionSource);
        kalk->SetDatabaseNames();
        kalk->OpenTables();
        // The master data is passed as a callback and not as a value. It reads the tables when the
        // runner asks for it, so rows a test adds after construction still count.
        run = std::make_unique<PrecalcRun>(
            *dm, *kalk, [this] { return LoadCalcMasterData(*dm, workshop, kalk->TAufschlag); },
            dialogs);
    }

    // Fills cost centres, work processes, performances, the surcharge scale and the price unit the
    // job refers to. It must run before anything is computed, while its order against addJob does
    // not matter to the tests, as the job holds only the keys. Processes and performances use the
    // cost centre and process number together, so process 1 occurs under several cost centres.
    void addMasterData() {
        for (int k : {10, 20, 30, 40, 50})
            addPlain(*dm->TKostenstellen, {{"ID", k}, {"Bezeichnung", QStringLiteral("KS")}});
        struct Process {
            int k, a, z, d;
            std::array<OptI, 5> e;
        } processes[] = {
            {10, 1, 7, 0, {}}, {20, 1, 3, 4, {1, 2, 4}},       {20, 2, 1, 5, {100, 500, 1000}},
            {20, 3, 6, 3, {}}, {30, 1, 5, 2, {1, 1000, 5000}}, {40, 1, 9, 0, {40}},
            {50, 1, 0, 0, {}}};
        for (const Process& p : processes) {
            // Units left out of the list above are empty optionals and are stored as null: process
            // 20/2 gets 100, 500 and 1000, while 40/1 gets 40 and two nulls. DoppeltSchoenWider is
            // set for 20/2 alone, so the price difference between production codes N and S in the
            // first test comes from that one process.
            addPlain(workshop->TKostAvg, {{"KostenstelleID", p.k},
                                          {"ArbeitsvorgangID", p.a},
                                          {"Bezeichnung", QStringLiteral("AV")},
                                          {"Zuordnung", p.z},
                                          {"Abhaengigkeit", p.d},
                                          {"Einheit1", variant(p.e[0])},
                                          {"Einheit2", variant(p.e[1])},
                                          {"Einheit3", variant(p.e[2])},
                                          {"DoppeltSchoenWider", p.k == 20 && p.a == 2 ? 1 : 0}});
        }
        struct Row {
            int k, a;
            std::array<OptD, 5> w;
        } rows[] = {{20, 1, {30, 55, 100}},
                    {20, 2, {30, 90, 150}},
                    {20, 3, {0.05, 0.08, 0.12, 0.18, 0.25}},
                    {30, 1, {0.02, 0.015, 0.01}}};
        for (const Row& r : rows) {
            // Each performance has ID 1 within its own process, which is the LeistungID the job's
            // lines name. Values not listed stay null, so 20/1 has three steps and 20/3 has five.
            addPlain(workshop->TLeistungen, {{"KostenstelleID", r.k},
                                             {"ArbeitsvorgangID", r.a},
                                             {"ID", 1},
                                             {"Bezeichnung", "L"},
                                             {"Wert1", variant(r.w[0])},
                                             {"Wert2", variant(r.w[1])},
                                             {"Wert3", variant(r.w[2])},
                                             {"Wert4", variant(r.w[3])},
                                             {"Wert5", variant(r.w[4])}});
        }
        // Each row is a sheet count followed by its three surcharge grades. The percentages fall
        // as the sheet count rises, for example Wenig from 20 at 100 sheets down to 5 at 5000.
        const int surcharges[][4] = {{100, 20, 30, 40},
                                     {250, 15, 25, 35},
                                     {500, 10, 20, 30},
                                     {1000, 8, 15, 25},
                                     {5000, 5, 10, 20}};
        for (const auto& s : surcharges)
            addPlain(kalk->TAufschlag,
                     {{"Druckbogen", s[0]}, {"Wenig", s[1]}, {"Mittel", s[2]}, {"Viel", s[3]}});
        addPlain(*dm->TPreiseinheiten,
                 {{"IDa", QStringLiteral("T")}, {"Bezeichnung", "pro 1000"}, {"Menge", 1000}});
    }

    // Stores the head first and then eleven lines under it: seven for production, two for material
    // and two for services. The document keys are not set here; the tables take them from the
    // current position. The expected prices in several tests depend on these exact values, and so
    // do the write counts of 12 and 13.
    void addJob() {
        db::Table& h = kalk->TVorkalkulation;
        h.append();
        const std::pair<const char*, QVariant> head[] = {{"Farben", 3},
                                                         {"RohFormat1", 210},
                                                         {"RohFormat2", 297},
                                                         {"MotivFormat1", 180},
                                                         {"MotivFormat2", 250},
                                                         {"ProduktionsCode", "N"},
                                                         {"AufschlagID", 1},
                                                         {"AufschlagProduktion", 10},
                                                         {"AufschlagMaterial", 15},
                                                         {"AufschlagFremdleistung", 5},
                                                         {"AufschlagGewinn", 20},
                                                         {"AufschlagProvision", 3}};
        for (const auto& [field, value] : head)
            h.fieldByName(field).setValue(value);
        // The number in the sheet field is the run followed by the side, so run 3 uses
        // DruckBogen31 and DruckBogen32. All four runs get a sheet of 700 by 1000 with 9 ups.
        for (int n = 1; n <= 4; ++n) {
            h.fieldByName(QStringLiteral("DruckBogen%1").arg(n * 10 + 1)).setValue(700);
            h.fieldByName(QStringLiteral("DruckBogen%1").arg(n * 10 + 2)).setValue(1000);
            h.fieldByName(QStringLiteral("Nutzen%1").arg(n)).setValue(9);
        }
        // The head is stored before the first line is appended, so that the lines have a head to
        // belong to.
        h.post();

        struct Production {
            int k, a;
            QVariant l;
            int z;
            double satz;
            QString leistung;
            int betragZeit;
            std::array<QVariant, 4> wert;
            int use1;
        } lines[] = {
            {10, 1, {}, 7, 25, {}, 0, {}, 1},
            {20, 1, 1, 3, 0, {}, 0, {}, 1},
            {20, 2, 1, 1, 60, {}, 0, {}, 1},
            {20, 3, 1, 6, 0, {}, 0, {}, 0},
            {30, 1, 1, 5, 0, {}, 0, {}, 1},
            {40, 1, {}, 9, 28, "30,50,40", 0, {}, 1},
            {50, 1, {}, 0, 40, {}, 1, {30, 45, 90, 165}, 1},
        };
        for (const Production& p : lines) {
            db::Table& t = kalk->TPProduktion;
            t.append();
            t.fieldByName("KostenstelleID").setValue(p.k);
            t.fieldByName("ArbeitsvorgangID").setValue(p.a);
            t.fieldByName("LeistungID").setValue(p.l);
            t.fieldByName("Zuordnung").setValue(p.z);
            t.fieldByName("Satz").setValue(p.satz);
            t.fieldByName("Leistung").setValue(p.leistung);
            t.fieldByName("BetragZeit").setValue(p.betragZeit);
            t.fieldByName("Use1").setValue(p.use1);
            for (int n = 0; n < 4; ++n)
                t.fieldByName(QStringLiteral("Wert%1").arg(n + 1)).setValue(p.wert[size_t(n)]);
            t.post();
        }
        // The first material line names sheet sizes and a surcharge grade. The second has a rate
        // of 3.20 and a typed amount per run (1, 1, 2, 3), without sheet or grade.
        db::Table& m = kalk->TPMaterial;
        m.append();
        for (const auto& [field, value] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"Abhaengigkeit", 1},
                                                                     {"AufschlagID", 1},
                                                                     {"Bogen1", 1000},
                                                                     {"Bogen2", 1400},
                                                                     {"Satz", 0.45}})
            m.fieldByName(field).setValue(value);
        m.post();
        m.append();
        m.fieldByName("Satz").setValue(3.20);
        for (int n = 0; n < 4; ++n)
            m.fieldByName(QStringLiteral("Wert%1").arg(n + 1)).setValue(QList<int>{1, 1, 2, 3}[n]);
        m.post();
        // The first service line is priced per 1000 with grade 2. The second has no unit, which
        // the table shows as Gesamtpreis, so its 25, 25, 35 and 50 are prices for the whole run.
        db::Table& s = kalk->TPFremdleistung;
        s.append();
        s.fieldByName("PreiseinheitIDa").setValue(QStringLiteral("T"));
        s.fieldByName("AufschlagID").setValue(2);
        for (int n = 0; n < 4; ++n)
            s.fieldByName(QStringLiteral("Wert%1").arg(n + 1))
                .setValue(QList<double>{14, 12.5, 11, 10}[n]);
        s.post();
        s.append();
        for (int n = 0; n < 4; ++n)
            s.fieldByName(QStringLiteral("Wert%1").arg(n + 1))
                .setValue(QList<double>{25, 25, 35, 50}[n]);
        s.post();
    }

    // An empty optional becomes an invalid QVariant, so the field is stored as null. Writing 0
    // would instead give the process or performance a real step of zero.
    static QVariant variant(const OptI& v) { return v ? QVariant(*v) : QVariant(); }
    static QVariant variant(const OptD& v) { return v ? QVariant(*v) : QVariant(); }

    // Reads the run prices from the current record of the fixture's own position table, including
    // values not yet posted. This differs from rowsText, which sees stored rows only. A null price
    // reads as 0 here, so tests for absence ask isNull instead.
    std::array<double, 4> kalkPreise() {
        std::array<double, 4> p{};
        for (int n = 0; n < 4; ++n)
            p[size_t(n)] = position.fieldByName(QStringLiteral("KalkPreis%1").arg(n + 1)).asFloat();
        return p;
    }

    // The order of these members matters: each refers to ones before it. They are destroyed from
    // the bottom up, so the runner goes before the calculation tables, these before the data
    // source, and the source before the position it points to.
    core::OptionalModules modules;
    TDatenModulArbeitsvorgang* workshop = nullptr;
    db::Table position{*dm->database()};
    db::DataSource positionSource{&position};
    std::unique_ptr<TDatenModulSorvantaKalk> kalk;
    std::unique_ptr<PrecalcRun> run;
};

TEST_F(PrecalcTablesTest, TheWorkedJobReachesThePositionsRunPrices) {
    ASSERT_TRUE(workshop);
    addMasterData();
    addJob();
    // Without EditMode a computation writes nothing, as the next test shows, and the price checks
    // below would read zeros.
    kalk->EditMode = true;
    run->Recalculate(CalcSection::All, true);

    // The third price ends in half a cent, 966.675, so the tolerance of 1e-9 also proves that the
    // price in the position is not rounded to the two decimals set in the fixture.
    const std::array<double, 4> expected{429.98, 574.24, 966.675, 1594.36};
    for (int n = 0; n < 4; ++n)
        EXPECT_NEAR(kalkPreise()[size_t(n)], expected[size_t(n)], 1e-9) << n + 1;
    db::Table& s = kalk->TPFremdleistung;
    s.first();
    EXPECT_DOUBLE_EQ(s.fieldByName("Preis1").asFloat(), 9.20);
    EXPECT_DOUBLE_EQ(s.fieldByName("Preis3").asFloat(), 33.07);
    db::Table& p = kalk->TPProduktion;
    // The two steps lead to the third production line, process 20/2. Its BetragZeit is 0, so the
    // integer 183 counts thousandths and is displayed as 0,183 and not as 3:03.
    p.first();
    p.next();
    p.next();
    EXPECT_EQ(p.fieldByName("Wert3").asInteger(), 183);
    EXPECT_EQ(p.fieldByName("Wert3").displayText(),
              QStringLiteral("0,183"));  // the line types no times
    EXPECT_EQ(kalk->TVorkalkulation.fieldByName("Aufschlag1").asInteger(), 20);
    // All seven lines are counted, also the one whose Use1 is 0. The head remains in edit mode
    // after computing, which is why the production code can be changed next without a call of
    // edit.
    EXPECT_EQ(kalk->TVorkalkulation.fieldByName("ZeilenProduktion").asInteger(), 7);
    EXPECT_EQ(kalk->TVorkalkulation.state(), db::State::Edit);

    // The front-and-back variant doubles the work process marked for it.
    kalk->TVorkalkulation.fieldByName("ProduktionsCode").setValue(QStringLiteral("S"));
    // No recalculate callback is installed here, so changing the code computes nothing by itself.
    // The second run must also overwrite the values of the first one: run 1 rises from 429.98 to
    // 532.77, and doubling already doubled line values would miss that price.
    run->Recalculate(CalcSection::All, true);
    const std::array<double, 4> doubled{532.77, 714.35, 1215.065, 2010.89};
    for (int n = 0; n < 4; ++n)
        EXPECT_NEAR(kalkPreise()[size_t(n)], doubled[size_t(n)], 1e-9) << n + 1;
}

TEST_F(PrecalcTablesTest, WithoutEditModeNothingIsWritten) {
    ASSERT_TRUE(workshop);
    addMasterData();
    addJob();
    // EditMode keeps its initial value in this test. Besides the lines, the check covers the
    // position's price and the state of the head, which must not even be put into edit mode.
    const QStringList before = rowsText(*dm, kalk->TPProduktion);
    run->Recalculate(CalcSection::All, true);
    EXPECT_EQ(rowsText(*dm, kalk->TPProduktion), before);
    EXPECT_TRUE(position.fieldByName("KalkPreis1").isNull());
    EXPECT_EQ(kalk->TVorkalkulation.state(), db::State::Browse);
}

TEST_F(PrecalcTablesTest, AFailedWriteLeavesEveryTableAsItWas) {
    ASSERT_TRUE(workshop);
    addMasterData();
    addJob();
    kalk->EditMode = true;
    const QList<const db::Table*> lines{&kalk->TPProduktion, &kalk->TPMaterial,
                                        &kalk->TPFremdleistung};
    std::vector<QStringList> before;
    for (const db::Table* t : lines)
        before.push_back(rowsText(*dm, *t));
    // Only the three line tables have their writes refused. Head and position are checked in
    // memory, because the computation sets their fields without posting them here.
    test::SchreibFehler fehler(*dm, {lines[0], lines[1], lines[2]});
    // The computation is repeated with a refusal at a later write each time until one attempt gets
    // through. The second function runs after each refused attempt, and what is stored after the
    // loop comes from the attempt that succeeded.
    const int n = failEachWriteInTurn(
        fehler, [&] { run->Recalculate(CalcSection::All, true); },
        [&] {
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(rowsText(*dm, *lines[int(i)]), before[i]) << i;
            // Rolling back the stored lines is not enough. The fields already set in the open
            // records must be null again, the runner must be ready for another attempt, and the
            // change events must be on, since with CalcEventsActive false later edits would ask
            // for no computation.
            EXPECT_TRUE(position.fieldByName("KalkPreis1").isNull());
            EXPECT_TRUE(kalk->TVorkalkulation.fieldByName("Aufschlag1").isNull());
            EXPECT_TRUE(run->ready());
            EXPECT_TRUE(kalk->CalcEventsActive);
        });
    EXPECT_GE(n, 12);  // every production, material and service line was written once
    EXPECT_NEAR(kalkPreise()[0], 429.98, 1e-9);
}

// Killed at any write or inside any commit of the computation and its saves, each table is as
// it was or as the computation leaves it, never in between.
TEST_F(PrecalcTablesTest, AKilledComputationLeavesEachTableBeforeOrAfter) {
    ASSERT_TRUE(workshop);
    addMasterData();
    addJob();
    // Unlike the refused writes above, head and position belong to the compared set, because the
    // child process also saves them. Snapshots are kept per table, so the state may be new for one
    // table and old for another.
    const std::vector<const db::Table*> tables{&kalk->TPProduktion, &kalk->TPMaterial,
                                               &kalk->TPFremdleistung, &kalk->TVorkalkulation,
                                               &position};
    const auto state = [&] {
        std::vector<QStringList> rows;
        for (const db::Table* t : tables)
            rows.push_back(rowsText(*dm, *t));
        return rows;
    };
    // Putting the rows back takes the stored state to the start without creating records again.
    // Keys therefore stay the same, and a later snapshot can be compared as text.
    const auto reset = [&](const std::vector<QStringList>& rows) {
        for (size_t i = 0; i < tables.size(); ++i)
            restoreRows(*dm, *tables[i], rows[i]);
    };
    const std::vector<QStringList> before = state();
    test::ProbeRuns child{QStringLiteral(VX_PRODUCTION_PROBE)};
    // The child gets 0 as its number and finishes without being killed, which gives the state
    // after a full computation. The work happens in a process of its own because this one must
    // survive the kill and read what is left.
    ASSERT_TRUE(child.run({program.path(), QStringLiteral("0")}));
    const std::vector<QStringList> after = state();
    // If the child had changed nothing, before and after would be equal and each check below would
    // pass without testing anything. The second assertion proves that the reset really returns to
    // the start, since later rounds depend on it.
    ASSERT_NE(after, before);
    reset(before);
    ASSERT_EQ(state(), before);
    const int kills = test::eachWriteKilled(40, [&](int n, bool& through) {
        SCOPED_TRACE(n);
        through = child.run({program.path(), QString::number(n)});
        const std::vector<QStringList> now = state();
        for (size_t i = 0; i < tables.size(); ++i) {
            // A finished run must have left each table in the new state. After a kill a table may
            // still be old, but as soon as it differs from the old state in any row it must equal
            // the new one completely.
            if (through || now[i] != before[i]) {
                EXPECT_EQ(now[i], after[i]) << i;
            }
        }
        if (now != before)
            reset(before);
    });
    EXPECT_GE(kills, 12);
}

TEST_F(PrecalcTablesTest, TheHeadTakesTheClientsMarkupsAndSavesItsPairsSmallerFirst) {
    // The client's markups must be posted before the head is appended, because a new head takes
    // them at that moment: AufschlagLohn becomes AufschlagProduktion, and AufschlagGesamt becomes
    // AufschlagGewinn.
    dm->TMandanten->edit();
    dm->TMandanten->fieldByName("AufschlagLohn").setValue(12.5);
    dm->TMandanten->fieldByName("AufschlagGesamt").setValue(20);
    dm->TMandanten->post();
    db::Table& h = kalk->TVorkalkulation;
    h.append();
    EXPECT_EQ(h.fieldByName("BelegID").asInteger(), 100);
    EXPECT_EQ(h.fieldByName("ProduktionsCode").asString(), QStringLiteral("N"));
    EXPECT_EQ(h.fieldByName("NutzenRechnen3").asInteger(), 1);
    EXPECT_DOUBLE_EQ(h.fieldByName("AufschlagProduktion").asFloat(), 12.5);
    EXPECT_DOUBLE_EQ(h.fieldByName("AufschlagGewinn").asFloat(), 20);
    // The pair is entered as 700 and 500 and comes back as 500 and 700 after the post. For
    // DruckBogen11 only one side is given, so 900 must stay there and not change places with a
    // null.
    h.fieldByName("RohFormat1").setValue(700);
    h.fieldByName("RohFormat2").setValue(500);
    h.fieldByName("DruckBogen11").setValue(900);
    h.fieldByName("KalkPreis1").setValue(12.3456);
    h.post();
    EXPECT_EQ(h.fieldByName("RohFormat1").asInteger(), 500);
    EXPECT_EQ(h.fieldByName("RohFormat2").asInteger(), 700);
    EXPECT_EQ(h.fieldByName("DruckBogen11").asInteger(), 900);  // its pair is incomplete
    EXPECT_DOUBLE_EQ(h.fieldByName("KalkPreis1").asFloat(), 12.35);
}

TEST_F(PrecalcTablesTest, AutomaticUpsAreWrittenOnlyForRunsThatComputeThem) {
    db::Table& h = kalk->TVorkalkulation;
    // The head is never posted; RecomputeAutomatic works on the fields of the record being edited,
    // and the cancel at the end discards it. Run 1 keeps the automatic switch a new head starts
    // with, run 2 turns it off, and run 3 has it on but no sheet.
    h.append();
    h.fieldByName("RohFormat1").setValue(210);
    h.fieldByName("RohFormat2").setValue(297);
    for (int n : {1, 2}) {
        h.fieldByName(QStringLiteral("DruckBogen%1").arg(n * 10 + 1)).setValue(700);
        h.fieldByName(QStringLiteral("DruckBogen%1").arg(n * 10 + 2)).setValue(1000);
    }
    h.fieldByName("NutzenRechnen2").setValue(0);
    h.fieldByName("Nutzen2").setValue(4);
    h.fieldByName("Nutzen3").setValue(5);
    kalk->RecomputeAutomatic();
    // On a sheet of 700 by 1000, a format of 210 by 297 fits 3 times across and 3 times down,
    // which is 9. Turned by a quarter it would fit 2 by 4, only 8. Nutzen11 and Nutzen12 hold the
    // two factors of run 1.
    EXPECT_EQ(h.fieldByName("Nutzen1").asInteger(), 9);
    EXPECT_EQ(h.fieldByName("Nutzen11").asInteger(), 3);
    EXPECT_EQ(h.fieldByName("Nutzen12").asInteger(), 3);
    EXPECT_EQ(h.fieldByName("Nutzen2").asInteger(), 4);
    EXPECT_TRUE(h.fieldByName("Nutzen3").isNull());  // run 3 has no print sheet
    // Asked directly, the computation returns 9 for run 2 although its automatic is off. It only
    // returns the result: the typed 4 is still in the field afterwards.
    const auto shown = kalk->ComputeNutzen(2, true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->count, 9);
    EXPECT_EQ(h.fieldByName("Nutzen2").asInteger(), 4);
    h.cancel();
}

TEST_F(PrecalcTablesTest, ProductionValuesAreTypedAsTimesOrThousandths) {
    // A stored head must exist before lines are appended, even though this test looks only at the
    // lines.
    db::Table& h = kalk->TVorkalkulation;
    h.append();
    h.post();
    db::Table& p = kalk->TPProduktion;
    p.append();
    EXPECT_EQ(p.fieldByName("Abhaengigkeit").asInteger(), 1);
    EXPECT_EQ(p.fieldByName("Use4").asInteger(), 1);
    EXPECT_TRUE(p.fieldByName("Wert1").isValidChar(QLatin1Char(':')));
    EXPECT_FALSE(p.fieldByName("Wert1").isValidChar(QLatin1Char('a')));
    // BetragZeit decides how typed text is read, so it is set before the value. As a time, 1:30
    // becomes 90 minutes; as an amount, 2,5 becomes 2500 thousandths and is displayed as 2,500
    // with a decimal comma.
    p.fieldByName("BetragZeit").setValue(1);
    p.fieldByName("Wert1").setText(QStringLiteral("1:30"));
    EXPECT_EQ(p.fieldByName("Wert1").asInteger(), 90);
    EXPECT_EQ(p.fieldByName("Wert1").displayText(), QStringLiteral("1:30"));
    p.fieldByName("BetragZeit").setValue(0);
    p.fieldByName("Wert2").setText(QStringLiteral("2,5"));
    EXPECT_EQ(p.fieldByName("Wert2").asInteger(), 2500);
    EXPECT_EQ(p.fieldByName("Wert2").displayText(), QStringLiteral("2,500"));
    // Two commas make the text unreadable as a number. The user gets one message and the field
    // stays null. Empty text, in contrast, clears the field without a message.
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Wert!"));
    p.fieldByName("Wert3").setText(QStringLiteral("2,5,1"));
    EXPECT_TRUE(p.fieldByName("Wert3").isNull());
    p.fieldByName("Wert2").setText(QString());
    EXPECT_TRUE(p.fieldByName("Wert2").isNull());
    p.post();
    // A new line takes its own ID as its position on posting, so it sorts behind the lines made
    // before it.
    EXPECT_EQ(p.fieldByName("Position").asInteger(), p.fieldByName("ID").asInteger());

    db::Table& s = kalk->TPFremdleistung;
    s.append();
    EXPECT_EQ(s.fieldByName("Preiseinheit").asString(), QStringLiteral("Gesamtpreis"));
    // An unknown unit is accepted and shown as Unbekannt with a quantity of 0, while a line
    // without any unit reads Gesamtpreis. Code that divides by the unit's quantity has to expect
    // this zero.
    s.fieldByName("PreiseinheitIDa").setValue(QStringLiteral("ZZ"));
    s.fieldByName("Wert1").setValue(12.345678);
    s.post();
    EXPECT_EQ(s.fieldByName("Preiseinheit").asString(), QStringLiteral("Unbekannt"));
    EXPECT_EQ(s.fieldByName("PreiseinheitMenge").asInteger(), 0);
    EXPECT_DOUBLE_EQ(s.fieldByName("Wert1").asFloat(), 12.35);
}

TEST_F(PrecalcTablesTest, EachChangeAsksTheWindowForOneComputation) {
    db::Table& h = kalk->TVorkalkulation;
    h.append();
    h.post();
    std::vector<std::pair<CalcSection, bool>> calls;
    // The callback stands in for the window and only records what is asked for. It holds a
    // reference to a local variable, so it must be removed before the test ends; the tables
    // outlive the test body and still have unposted lines.
    kalk->recalculate = [&calls](CalcSection s, bool all) { calls.emplace_back(s, all); };
    using S = CalcSection;
    // Each case names a field and the request its change must cause. Formats, colours, production
    // code and the head's grade affect every section; a section's markup affects that section with
    // all its lines; profit and commission need only the totals, asked for as Production without
    // all lines; a change in a line concerns its own section.
    struct Case {
        db::Table* table;
        const char* field;
        QVariant value;
        S section;
        bool allLines;
    } cases[] = {
        {&h, "MotivFormat1", 100, S::All, true},
        {&h, "Farben", 4, S::All, true},
        {&h, "ProduktionsCode", "U", S::All, true},
        {&h, "AufschlagID", 2, S::All, true},
        {&h, "AufschlagMaterial", 5, S::Material, true},
        {&h, "AufschlagProduktion", 5, S::Production, true},
        {&h, "AufschlagFremdleistung", 5, S::Services, true},
        {&h, "AufschlagGewinn", 5, S::Production, false},
        {&h, "AufschlagProvision", 5, S::Production, false},
        {&kalk->TPProduktion, "Farben", 2, S::Production, false},
        {&kalk->TPProduktion, "Use2", 0, S::Production, false},
        {&kalk->TPProduktion, "Wert4", 1000, S::Production, false},
        {&kalk->TPMaterial, "AufschlagID", 1, S::Material, false},
        {&kalk->TPMaterial, "Use1", 0, S::Material, false},
        {&kalk->TPFremdleistung, "PreiseinheitIDa", "T", S::Services, false},
        {&kalk->TPFremdleistung, "Wert3", 4, S::Services, false},
    };
    // Head and lines remain in edit or insert state for the whole table of cases, so each setValue
    // fires its change event at once and nothing is posted in between.
    h.edit();
    for (db::Table* t : {&kalk->TPProduktion, &kalk->TPMaterial, &kalk->TPFremdleistung})
        t->append();
    EXPECT_TRUE(calls.empty());  // new lines take their defaults quietly
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        calls.clear();
        c.table->fieldByName(c.field).setValue(c.value);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, c.section);
        EXPECT_EQ(calls[0].second, c.allLines);
    }
    // While the window computes, the line changes it makes ask for nothing.
    calls.clear();
    kalk->CalcEventsActive = false;
    kalk->TPProduktion.fieldByName("Wert1").setValue(5);
    h.fieldByName("AufschlagGewinn").setValue(7);
    EXPECT_TRUE(calls.empty());
    kalk->recalculate = nullptr;
}

// A child killed at any write or inside the commit of a template's delete leaves the template
// with all its lines, or neither.
TEST_F(PrecalcTablesTest, AKilledTemplateDeleteLeavesItWithAllItsLinesOrNone) {
    // The template tables are opened and closed separately from the calculation's own tables, so
    // each template test does both itself.
    kalk->OpenVorgabeTables();
    db::Table& v = kalk->TKalkVorgabe;
    // Makes template A with two lines; the lines take their VorgabeIDa from the current template.
    // It adds and does not repair, so it may run only when nothing of A is left. Both tables are
    // refreshed first because another process has deleted rows behind their back.
    const auto build = [&] {
        v.refresh();
        kalk->TKalkVorgabePos.refresh();
        test::add(v, {{"IDa", "A"}, {"Bezeichnung", "Druck"}});
        for (int i = 0; i < 2; ++i)
            test::add(kalk->TKalkVorgabePos, {{"Bezeichnung", "Zeile"}});
    };
    build();
    const auto state = [&] {
        return std::array{rowsOf(v, "IDa", QStringLiteral("A")),
                          rowsOf(kalk->TKalkVorgabePos, "VorgabeIDa", QStringLiteral("A"))};
    };
    // The pairs are the number of template rows and the number of its lines: one template with two
    // lines, or nothing at all. A result such as 1 and 1, or 0 and 2, would be a half-done delete.
    const std::array before{1, 2}, after{0, 0};
    ASSERT_EQ(state(), before);
    test::ProbeRuns child{QStringLiteral(VX_PRODUCTION_PROBE)};
    const int kills = test::eachWriteKilled(10, [&](int n, bool& through) {
        SCOPED_TRACE(n);
        through = child.run({program.path(), QString::number(n), QStringLiteral("template")});
        const std::array now = state();
        EXPECT_TRUE(now == before || now == after) << now[0] << " " << now[1];
        if (through) {
            EXPECT_EQ(now, after);
        }
        // The rows are gone after a successful delete, so the template is built again for the next
        // round. If the kill came early enough, the rows are still there and a second build would
        // add them twice.
        if (now != before)
            build();
    });
    EXPECT_GE(kills, 3);  // two lines and the template, and the commit
    kalk->CloseVorgabeTables();
}

TEST_F(PrecalcTablesTest, ATemplateGoesWithItsLinesOrNotAtAll) {
    kalk->OpenVorgabeTables();
    db::Table& v = kalk->TKalkVorgabe;
    test::add(v, {{"IDa", "A"}, {"Bezeichnung", "Druck"}});
    for (int i = 0; i < 2; ++i)
        test::add(kalk->TKalkVorgabePos, {{"Bezeichnung", "Zeile"}, {"KostenstelleID", 10}});
    // Template B serves as a control: its line must survive the delete of A. Adding it moves the
    // cursor, so the key search below makes A the current record again before anything is deleted.
    test::add(v, {{"IDa", "B"}, {"Bezeichnung", "Andere"}});
    test::add(kalk->TKalkVorgabePos, {{"Bezeichnung", "Zeile"}});
    ASSERT_TRUE(v.findKey({QStringLiteral("A")}));
    EXPECT_EQ(rowsOf(kalk->TKalkVorgabePos, "VorgabeIDa", QStringLiteral("A")), 2);

    test::SchreibFehler fehler(*dm, {&kalk->TKalkVorgabe, &kalk->TKalkVorgabePos});
    const int n = failEachWriteInTurn(
        fehler, [&] { v.deleteRecord(); },
        [&] {
            EXPECT_EQ(rowsOf(kalk->TKalkVorgabePos, "VorgabeIDa", QStringLiteral("A")), 2);
            EXPECT_EQ(rowsOf(v, "IDa", QStringLiteral("A")), 1);
            // The delete works on the current record, so the cursor must be back on A before the
            // next attempt. Otherwise that attempt could remove B.
            ASSERT_TRUE(v.findKey({QStringLiteral("A")}));
        });
    EXPECT_EQ(n, 4);
    EXPECT_EQ(rowsOf(kalk->TKalkVorgabePos, "VorgabeIDa", QStringLiteral("A")), 0);
    EXPECT_EQ(rowsOf(kalk->TKalkVorgabePos, "VorgabeIDa", QStringLiteral("B")), 1);
    kalk->CloseVorgabeTables();
}

}  // namespace
}  // namespace vx::production

namespace vx::production {
namespace {

// Copying takes the source's head values and all its lines to the target in one transaction; a
// write refused anywhere leaves every table as it was. Without a source head nothing is made.
TEST_F(PrecalcTablesTest, ACopyTakesHeadAndLinesWhollyOrNotAtAll) {
    // The keys are document group, document and barcode. The source is the fixture's position, the
    // target differs only in the barcode. The first call finds no head, so it reports an error and
    // must not create an empty head for the target.
    TDatenModulSorvanta sorvanta(*dm, dialogs, {});
    const QVariantList source{2, 100, 7}, target{2, 100, 8};
    dialogs.expect(MessageKind::Error, QStringLiteral("Vorkalkualtion nicht gefunden!"));
    EXPECT_FALSE(sorvanta.CopyVorkalkulation(source, target));
    EXPECT_TRUE(rowsText(*dm, kalk->TVorkalkulation).isEmpty());

    addJob();
    const QList<const db::Table*> tables{&kalk->TVorkalkulation, &kalk->TPProduktion,
                                         &kalk->TPMaterial, &kalk->TPFremdleistung};
    std::vector<QStringList> before;
    for (const db::Table* t : tables)
        before.push_back(rowsText(*dm, *t));
    test::SchreibFehler fehler(*dm, {tables[0], tables[1], tables[2], tables[3]});
    const int n = failEachWriteInTurn(
        fehler,
        [&] {
            // Shown only once the copy is in.
            if (dialogs.pending() == 0)
                dialogs.expect(MessageKind::Information, QStringLiteral("Kalkulation kopiert!"));
            sorvanta.CopyVorkalkulation(source, target);
        },
        [&] {
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(rowsText(*dm, *tables[int(i)]), before[i]) << i;
        });
    EXPECT_GE(n, 12);  // the head and each of the eleven lines were written
    dialogs.verifyAllUsed();
    // This second set of tables has no position behind it, so its head table is not bound to
    // barcode 7 and can find the copy under barcode 8. The lines then follow the head that was
    // found.
    TDatenModulSorvantaKalk copy(*dm, nullptr);
    copy.SetDatabaseNames();
    copy.OpenTables();
    ASSERT_TRUE(
        copy.TVorkalkulation.locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"), target));
    EXPECT_EQ(copy.TVorkalkulation.fieldByName("Farben").asInteger(), 3);
    EXPECT_EQ(copy.TVorkalkulation.fieldByName("AufschlagGewinn").asInteger(), 20);
    const std::pair<db::Table*, int> counts[] = {
        {&copy.TPProduktion, 7}, {&copy.TPMaterial, 2}, {&copy.TPFremdleistung, 2}};
    for (const auto& [t, count] : counts) {
        t->refresh();
        EXPECT_EQ(t->recordCount(), count) << t->tableName().toStdString();
        t->last();
        // Position equals the line's own new ID. A position copied from the source line would
        // still hold the source's ID and fail here.
        EXPECT_EQ(t->fieldByName("Position").asInteger(), t->fieldByName("ID").asInteger());
    }
    copy.TPFremdleistung.last();
    EXPECT_DOUBLE_EQ(copy.TPFremdleistung.fieldByName("Wert4").asFloat(), 50);
    // The source keeps its own.
    for (size_t i = 1; i < before.size(); ++i)
        EXPECT_EQ(rowsText(*dm, *tables[int(i)]).mid(0, before[i].size()), before[i]) << i;
}

}  // namespace
}  // namespace vx::production

namespace vx::production {
namespace {

// Copying an offer position into an offer: with stored run prices the user may take the
// calculation along with them; else the prices go and the two highest runs may be remembered
// for extrapolating at the new position, whose runs and prices are then emptied.
TEST_F(PrecalcTablesTest, AnOfferPositionCopiedIntoAnOfferTakesItsCalculationOrItsRunPrices) {
    const QString take = QStringLiteral("1 - \nKalkulation mit übernehmen?");
    const QString remember = QStringLiteral("Preise zum Hochrechnen merken ?");
    // This head belongs to the source position with group 1, document 5 and barcode 1. It is what
    // the first case copies.
    addPlain(kalk->TVorkalkulation,
             {{"BelegGruppeID", 1}, {"BelegID", 5}, {"Barcode", 1}, {"Farben", 3}});
    // The cases follow the order of questions. With a stored price the calculation is offered
    // first; refused or without a price, remembering is offered. Saying yes there empties the
    // runs, saying no keeps them. Group 2, or a kind other than 1, is no copy from offer to offer
    // and asks nothing.
    struct Case {
        int group, kind;
        bool priced, fourRuns;
        std::vector<std::pair<QString, ui::DialogResult>> answers;
        bool copied, remembered, runsKept;
    } cases[] = {
        {1, 1, true, false, {{take, ui::DialogResult::Yes}}, true, false, true},
        {1,
         1,
         true,
         false,
         {{take, ui::DialogResult::No}, {remember, ui::DialogResult::Yes}},
         false,
         true,
         false},
        {1, 1, false, true, {{remember, ui::DialogResult::Yes}}, false, true, false},
        {1, 1, false, false, {{remember, ui::DialogResult::No}}, false, false, true},
        {2, 1, true, false, {}, false, false, true},
        {1, 2, true, false, {}, false, false, true},
    };
    int barcode = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        db::Table source(*dm->database());
        source.setFolder(position.folder());
        source.setTableName(position.tableName());
        source.open();
        source.append();
        // The ID of 1 is the number at the start of the first question's text. With three runs
        // filled the two highest are 1000 and 2500, with four they are 2500 and 5000.
        const std::pair<const char*, QVariant> values[] = {
            {"BelegGruppeID", c.group},
            {"BelegID", 5},
            {"ID", 1},
            {"Barcode", 1},
            {"Auflage1", 500},
            {"Auflage2", 1000},
            {"Auflage3", 2500},
            {"Auflage4", c.fourRuns ? QVariant(5000) : QVariant()},
            {"Preis1", 100},
            {"Preis2", 150},
            {"Preis3", 300},
            {"Preis4", c.fourRuns ? QVariant(500) : QVariant()},
            {"KalkPreis1", c.priced ? QVariant(90) : QVariant()}};
        for (const auto& [name, value] : values)
            source.fieldByName(name).setValue(value);
        db::Table target(*dm->database());
        target.setFolder(position.folder());
        target.setTableName(position.tableName());
        target.open();
        target.append();
        for (const auto& [name, value] : values)
            target.fieldByName(name).setValue(value);
        target.fieldByName("BelegID").setValue(6);
        // A fresh barcode per case keeps the targets apart, so a calculation copied in an earlier
        // case cannot be found again and mistaken for the current one.
        target.fieldByName("Barcode").setValue(++barcode);
        for (const auto& [text, answer] : c.answers)
            dialogs.expect(MessageKind::Confirmation, text, answer);
        if (c.copied)
            dialogs.expect(MessageKind::Information, QStringLiteral("Kalkulation kopiert!"));
        // The start values are recognisable, which separates three outcomes: replaced by new runs,
        // emptied when the user declines, or left alone with runFrom still 1.
        std::optional<RememberedRunPrices> remembered = RememberedRunPrices{1, 2, 3, 4, 0, 0};
        CopyPositionCalculation(*dm, dialogs, source, target, c.kind, remembered);
        dialogs.verifyAllUsed();

        TDatenModulSorvantaKalk heads(*dm, nullptr);
        heads.SetDatabaseNames();
        heads.OpenTables();
        // The copied calculation is looked up under the target's document and barcode, and must
        // exist exactly in the case where the user took it along.
        EXPECT_EQ(heads.TVorkalkulation.locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                                               {c.group, 6, barcode}),
                  c.copied);
        heads.CloseTables();
        const bool untouched = c.group != 1 || c.kind != 1;
        const bool pricesKept = (c.copied || untouched) && c.priced;
        EXPECT_EQ(target.fieldByName("KalkPreis1").isNull(), !pricesKept);
        EXPECT_EQ(target.fieldByName("Auflage1").isNull(), !c.runsKept);
        EXPECT_EQ(target.fieldByName("Preis2").isNull(), !c.runsKept);
        // Only a refusal to remember leaves this empty. A copied calculation and a position
        // outside the offer case do not touch what was remembered before.
        ASSERT_EQ(remembered.has_value(), c.remembered || c.copied || untouched);
        if (c.remembered) {
            const double runs[] = {c.fourRuns ? 2500.0 : 1000.0, c.fourRuns ? 5000.0 : 2500.0};
            const double prices[] = {c.fourRuns ? 300.0 : 150.0, c.fourRuns ? 500.0 : 300.0};
            EXPECT_DOUBLE_EQ(remembered->runFrom, runs[0]);
            EXPECT_DOUBLE_EQ(remembered->runTo, runs[1]);
            EXPECT_DOUBLE_EQ(remembered->priceFrom, prices[0]);
            EXPECT_DOUBLE_EQ(remembered->priceTo, prices[1]);
            EXPECT_EQ(remembered->belegID, 6);
            EXPECT_EQ(remembered->barcode, barcode);
        } else if (remembered) {
            EXPECT_DOUBLE_EQ(remembered->runFrom, 1);  // left as it was
        }
        // Neither position is ever posted. The function works on the open records, and cancelling
        // them keeps the cases independent of each other.
        source.cancel();
        target.cancel();
    }
}

// A failure at any step of opening reports that step and leaves no window behind; Cancel on the
// question makes nothing.
TEST_F(PrecalcTablesTest, OpeningReportsTheStepThatFailed) {
    db::Table belege{*dm->database()};
    belege.setFolder(dm->TBelege->folder());
    belege.setTableName(dm->TBelege->tableName());
    belege.open();
    belege.append();  // the document is being edited
    int windows = 0;
    // The window is replaced by a counter that answers Ok, so opening can be tested up to the
    // point where the window would appear. No callback for recomputing may be set at that time.
    TDatenModulSorvanta sorvanta(
        *dm, dialogs,
        [&](TDatenModulSorvantaKalk& k, PrecalcRun&, const QString&, bool, db::Table&) {
            ++windows;
            EXPECT_TRUE(k.recalculate == nullptr);
            return ui::DialogResult::Ok;
        });
    const QString question = QStringLiteral("Keine Vorkalkulation gespeichert!");
    dialogs.expect(MessageKind::Confirmation, question, ui::DialogResult::Cancel);
    sorvanta.ShowVorkalkulation(positionSource, belege);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(rowsText(*dm, kalk->TVorkalkulation).isEmpty());

    // Steps 2 and 4 come before the question about the calculation, so no answer is queued for
    // them. Steps 9 and 11 come after it and need the answer No, which starts a new calculation.
    for (int failing : {2, 4, 9, 11}) {
        SCOPED_TRACE(failing);
        sorvanta.stepReached = [failing](int step) {
            if (step == failing)
                throw std::runtime_error("step");
        };
        if (failing > 4)
            dialogs.expect(MessageKind::Confirmation, question, ui::DialogResult::No);
        dialogs.expect(MessageKind::Error, QStringLiteral("Fehlercode %1").arg(failing));
        sorvanta.ShowVorkalkulation(positionSource, belege);
        dialogs.verifyAllUsed();
        EXPECT_EQ(windows, 0);
        // The head a failed opening stored is taken away again before the next try.
        if (failing > 7) {
            kalk->TVorkalkulation.refresh();
            ASSERT_FALSE(kalk->TVorkalkulation.isEmpty());
            // By step 9 the new head is stored, and a failure there does not remove it. With the
            // head still present the next attempt would not ask the question, and the queued
            // answer would stay unused.
            DeleteWholeCalculation(*kalk, false);
        }
        if (position.state() != db::State::Browse)
            position.cancel();
    }
    sorvanta.stepReached = {};
    // The last attempt runs without an injected failure and proves that the failures before it
    // left nothing that prevents opening: one window and one stored head.
    dialogs.expect(MessageKind::Confirmation, question, ui::DialogResult::No);
    sorvanta.ShowVorkalkulation(positionSource, belege);
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(rowsText(*dm, kalk->TVorkalkulation).size(), 1);
    belege.cancel();
}

}  // namespace
}  // namespace vx::production

namespace vx::production {
namespace {

// The transfer writes run 1's value of a manual line into the runs that have a quantity, as it
// is or grown by the work process's run factor; a computing line and a cancel take nothing.
TEST_F(PrecalcTablesTest, RunOnesValueIsTransferredOrGrownToTheOtherRuns) {
    ASSERT_TRUE(workshop);
    addPlain(workshop->TKostAvg, {{"KostenstelleID", 10},
                                  {"ArbeitsvorgangID", 1},
                                  {"Bezeichnung", QStringLiteral("AV")},
                                  {"AuflageFaktor", 50}});
    // Run 4 loses its quantity here, while runs 1 to 3 become 1000, 2000 and 5000. This gives
    // simple ratios for the growth and one run that must be emptied.
    position.edit();
    for (int n = 1; n <= 4; ++n)
        position.fieldByName(QStringLiteral("Auflage%1").arg(n))
            .setValue(n < 4 ? QVariant(std::array{1000, 2000, 5000}[size_t(n - 1)]) : QVariant());
    position.post();
    kalk->TVorkalkulation.append();
    kalk->TVorkalkulation.post();
    kalk->EditMode = true;
    const QString grow = QStringLiteral("Wert nach rechts ...");
    const QString plain = QStringLiteral("Wert nach rechts übertragen?");
    using R = ui::DialogResult;
    // On the question about growing, Yes copies the value unchanged and No applies the factor.
    // With factor 50, each further 1000 copies adds half of 60: 2000 copies give 90, 5000 give 60
    // + 4 x 30 = 180. A line without a process has no factor and gets the plain question. A line
    // with a performance or with kind 8 computes its own values, so nothing is asked or changed.
    const struct {
        QVariant process, performance, kind;
        QString question;
        R answer;
        std::array<QVariant, 4> werte;
    } cases[] = {
        {1, {}, {}, grow, R::No, {60, 90, 180, {}}},   {1, {}, {}, grow, R::Yes, {60, 60, 60, {}}},
        {{}, {}, {}, plain, R::Yes, {60, 60, 60, {}}}, {1, {}, {}, grow, R::Cancel, {60, 1, 1, 1}},
        {1, 3, {}, {}, R::None, {60, 1, 1, 1}},        {1, {}, 8, {}, R::None, {60, 1, 1, 1}},
    };
    db::Table& line = kalk->TPProduktion;
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        line.append();
        const std::pair<const char*, QVariant> values[] = {{"KostenstelleID", 10},
                                                           {"ArbeitsvorgangID", c.process},
                                                           {"LeistungID", c.performance},
                                                           {"Zuordnung", c.kind},
                                                           {"Wert1", 60},
                                                           {"Wert2", 1},
                                                           {"Wert3", 1},
                                                           {"Wert4", 1}};
        for (const auto& [name, value] : values)
            line.fieldByName(name).setValue(value);
        line.post();
        // An empty text marks the cases without a question. If the transfer asked anyway, the
        // queue would have no answer for it.
        if (!c.question.isEmpty())
            dialogs.expect(MessageKind::Confirmation, c.question, c.answer);
        run->TransferValueRight();
        dialogs.verifyAllUsed();
        // Null is checked separately from the number, because a null field reads as 0. Run 4 has
        // no quantity and must lose its earlier 1, while after a cancel that 1 must still be
        // there.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(line.fieldByName(QStringLiteral("Wert%1").arg(n)).isNull(),
                      c.werte[size_t(n - 1)].isNull())
                << n;
        for (int n = 1; n <= 4; ++n) {
            if (!c.werte[size_t(n - 1)].isNull()) {
                EXPECT_DOUBLE_EQ(line.fieldByName(QStringLiteral("Wert%1").arg(n)).asFloat(),
                                 c.werte[size_t(n - 1)].toDouble())
                    << n;
            }
        }
        // The transfer leaves the line in edit mode when it has written something. It is posted
        // here so that the next case starts from a stored line.
        if (line.state() != db::State::Browse)
            line.post();
    }
}

// The line buttons move the current line of the page's section one place among the head's
// lines: production or services by the shared pair, material by its own; the edge moves nothing.
TEST_F(PrecalcTablesTest, TheLineButtonsMoveTheCurrentLineAmongItsHeadsLines) {
    ASSERT_TRUE(workshop);
    addMasterData();
    addJob();
    db::Table belege{*dm->database()};
    belege.setFolder(dm->TBelege->folder());
    belege.setTableName(dm->TBelege->tableName());
    belege.open();
    kalk->TVorkalkulation.edit();
    // Returns the line IDs in their current order. The walk ends behind the last record, so the
    // cursor must be placed again with first or last before each click, as the buttons act on the
    // current line.
    const auto order = [](db::Table& t) {
        QList<int> ids;
        t.refresh();
        for (t.first(); !t.eof(); t.next())
            ids << t.fieldByName("ID").asInteger();
        return ids;
    };
    test::ScriptedWindows windows;
    // The script runs while the window is open in its modal loop, in place of a user. It has to
    // close the window itself, or the call that shows it would not return.
    windows.onModal("TFormKalkulationSorvanta", [&](ui::Form& f) {
        auto& w = static_cast<TFormKalkulationSorvanta&>(f);
        kalk->EditMode = true;
        db::Table& m = kalk->TPMaterial;
        const QList<int> material = order(m);
        EXPECT_EQ(material.size(), 2);
        m.first();
        w.ButtonMUp->click();  // already first
        EXPECT_EQ(order(m), material);
        m.first();
        w.ButtonMDown->click();
        EXPECT_EQ(order(m), (QList<int>{material[1], material[0]}));

        EXPECT_TRUE(w.PageControl->setActivePage(TFormKalkulationSorvanta::TabSheetProduktion));
        db::Table& p = kalk->TPProduktion;
        QList<int> production = order(p);
        p.last();
        w.ButtonUp->click();
        production.swapItemsAt(production.size() - 1, production.size() - 2);
        EXPECT_EQ(order(p), production);

        // On the material page the shared buttons act on the services, which are shown together
        // with the material there. The material lines have their own two buttons.
        EXPECT_TRUE(w.PageControl->setActivePage(TFormKalkulationSorvanta::TabSheetMaterial));
        db::Table& s = kalk->TPFremdleistung;
        const QList<int> services = order(s);
        s.first();
        w.ButtonDown->click();
        EXPECT_EQ(order(s), (QList<int>{services[1], services[0]}));
        EXPECT_EQ(order(p), production) << "the production lines stay";
        w.close();
        return w.modalResult();
    });
    ShowKalkulationWindow(*kalk, *run, QStringLiteral("VK"), false, belege, 2);
}

// A sheet changed in the ups of a run goes, on Yes, with its ups and ups switch to the runs after
// it; an unchanged dialog and the last run ask nothing.
TEST_F(PrecalcTablesTest, ASheetChangedInARunsUpsGoesToTheLaterRunsOnRequest) {
    ASSERT_TRUE(workshop);
    addMasterData();
    addJob();
    db::Table belege{*dm->database()};
    belege.setFolder(dm->TBelege->folder());
    belege.setTableName(dm->TBelege->tableName());
    belege.open();
    db::Table& h = kalk->TVorkalkulation;
    h.edit();
    test::ScriptedWindows windows;
    // The script plays the user in the ups dialog and acts according to the run it was opened for:
    // run 2 gets a new sheet and 4 typed ups, run 4 only a new first side, and run 1 is confirmed
    // unchanged.
    windows.onModal("TDlgNutzen", [&](ui::Form& f) {
        const int n = static_cast<TDlgNutzen&>(f).run();
        // The # stands for the run, so DruckBogen#1 becomes DruckBogen21 for run 2.
        const auto set = [&](const char* name, int value) {
            h.fieldByName(QString::fromLatin1(name).replace(u'#', QString::number(n)))
                .setValue(value);
        };
        if (n == 2) {
            set("NutzenRechnen#", 0);
            set("Nutzen#", 4);
            set("DruckBogen#1", 500);
            set("DruckBogen#2", 700);
        } else if (n == 4) {
            set("DruckBogen#1", 600);
        }
        return ui::DialogResult::Ok;
    });
    windows.onModal("TFormKalkulationSorvanta", [&](ui::Form& f) {
        auto& w = static_cast<TFormKalkulationSorvanta&>(f);
        // Only one answer is queued for three calls. The first call uses it; if run 1, unchanged,
        // or run 4, which has no run after it, also asked, no answer would be left.
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Druckbogen und Nutzen nach rechts übertragen?"),
                       ui::DialogResult::Yes);
        w.ShowUps(2);
        dialogs.verifyAllUsed();
        w.ShowUps(1);
        w.ShowUps(4);
        w.close();
        return w.modalResult();
    });
    ShowKalkulationWindow(*kalk, *run, QStringLiteral("VK"), false, belege, 2);
    dialogs.verifyAllUsed();
    const auto value = [&h](const QString& name) { return h.fieldByName(name).asInteger(); };
    // Run 1 lies before the changed run and keeps its sheet. Runs 3 and 4 take over 500 by 700, 4
    // ups and the automatic switched off. Run 4 then had its first side changed to 600, so it
    // shows 600 by 700 with the rest as transferred.
    const struct {
        int run, side1, side2, ups, automatic;
    } expected[] = {
        {1, 700, 1000, 9, 1}, {2, 500, 700, 4, 0}, {3, 500, 700, 4, 0}, {4, 600, 700, 4, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.run);
        EXPECT_EQ(value(QStringLiteral("DruckBogen%1").arg(e.run * 10 + 1)), e.side1);
        EXPECT_EQ(value(QStringLiteral("DruckBogen%1").arg(e.run * 10 + 2)), e.side2);
        EXPECT_EQ(value(QStringLiteral("Nutzen%1").arg(e.run)), e.ups);
        EXPECT_EQ(value(QStringLiteral("NutzenRechnen%1").arg(e.run)), e.automatic);
    }
}

// The window shows what is stored until it is closed in edit mode, by its close box as well:
// then everything is computed and the worked job's run prices reach the position.
TEST_F(PrecalcTablesTest, ClosingTheWindowInEditModeComputesAndStoresTheRunPrices) {
    ASSERT_TRUE(workshop);
    addMasterData();
    addJob();
    db::Table belege{*dm->database()};
    belege.setFolder(dm->TBelege->folder());
    belege.setTableName(dm->TBelege->tableName());
    belege.open();
    kalk->TVorkalkulation.edit();
    test::ScriptedWindows windows;
    windows.onModal("TFormKalkulationSorvanta", [&](ui::Form& f) {
        auto& w = static_cast<TFormKalkulationSorvanta&>(f);
        // The field is read before and after the close within the same script, while the form
        // still exists. Opening must not compute, so it shows zero first; closing computes and
        // brings 347,88.
        EXPECT_TRUE(w.editMode());
        EXPECT_EQ(w.EditZS1[0]->text(), QStringLiteral("    0,00")) << "nothing computed yet";
        w.close();
        EXPECT_EQ(w.EditZS1[0]->text(), QStringLiteral("  347,88"));
        return w.modalResult();
    });
    EXPECT_EQ(ShowKalkulationWindow(*kalk, *run, QStringLiteral("VK"), false, belege, 2),
              ui::DialogResult::Ok);
    // These are the prices the first test gets by calling the computation directly. The way
    // through the window must lead to the same result.
    const std::array<double, 4> expected{429.98, 574.24, 966.675, 1594.36};
    for (int n = 0; n < 4; ++n)
        EXPECT_NEAR(kalkPreise()[size_t(n)], expected[size_t(n)], 1e-9) << n + 1;
    EXPECT_FALSE(kalk->recalculate) << "the window is gone";
}

}  // namespace
}  // namespace vx::production

namespace vx::production {
namespace {

// The whole delete takes lines, head and the position's run prices in one transaction: a write
// refused anywhere leaves every table as it was.
TEST_F(PrecalcTablesTest, TheWholeDeleteIsDoneWhollyOrNotAtAll) {
    addJob();
    // The position gets a stored price first, so that the delete has something to clear there and
    // the position counts as one of the written tables.
    position.edit();
    position.fieldByName("KalkPreis1").setValue(429.98);
    position.post();
    const QList<const db::Table*> tables{&kalk->TVorkalkulation, &kalk->TPProduktion,
                                         &kalk->TPMaterial, &kalk->TPFremdleistung, &position};
    std::vector<QStringList> before;
    for (const db::Table* t : tables)
        before.push_back(rowsText(*dm, *t));
    test::SchreibFehler fehler(*dm, {tables[0], tables[1], tables[2], tables[3], tables[4]});
    const int n = failEachWriteInTurn(
        fehler, [&] { DeleteWholeCalculation(*kalk, true); },
        [&] {
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(rowsText(*dm, *tables[int(i)]), before[i]) << i;
        });
    EXPECT_GE(n, 13);  // eleven lines, the head and the position
    // Only the four calculation tables end up empty. The position itself stays and loses just its
    // run prices, so it is checked on its own below.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(rowsText(*dm, *tables[int(i)]).isEmpty()) << i;
    // The table still holds the record as read before the delete. Dropping any open edit and
    // reading again shows what is stored now.
    position.cancel();
    position.refresh();
    EXPECT_TRUE(position.fieldByName("KalkPreis1").isNull());
}

}  // namespace
}  // namespace vx::production

namespace vx::production {
namespace {

// A template taken over makes the new head with one production line per template line, each
// filled from the keys found; a key not found leaves the line with the keys before it and is
// reported once the lines are in. A write refused anywhere leaves neither head nor line.
TEST_F(PrecalcTablesTest, ATemplateTakenOverMakesTheHeadAndItsLinesWhollyOrNotAtAll) {
    ASSERT_TRUE(workshop);
    // Cost centre 60 has a rate of 42. Its process 1 has a rate of its own, 55, and process 2 has
    // none, so the lines below show when the cost centre's rate is used.
    addPlain(*dm->TKostenstellen, {{"ID", 60}, {"Bezeichnung", "Sieb"}, {"Satz", 42}});
    addPlain(workshop->TKostAvg, {{"KostenstelleID", 60},
                                  {"ArbeitsvorgangID", 1},
                                  {"Bezeichnung", "Drucken"},
                                  {"Satz", 55},
                                  {"Zuordnung", 3},
                                  {"Abhaengigkeit", 4},
                                  {"BetragZeit", 1}});
    addPlain(workshop->TKostAvg, {{"KostenstelleID", 60},
                                  {"ArbeitsvorgangID", 2},
                                  {"Bezeichnung", "Trocknen"},
                                  {"Zuordnung", 0},
                                  {"Abhaengigkeit", 2}});
    addPlain(workshop->TLeistungen,
             {{"KostenstelleID", 60}, {"ArbeitsvorgangID", 1}, {"ID", 1}, {"Bezeichnung", "Lauf"}});
    kalk->OpenVorgabeTables();
    test::add(kalk->TKalkVorgabe, {{"IDa", "S"}, {"Bezeichnung", "Schild"}});
    // Each line holds cost centre, process and performance. In order: all found, cost centre
    // unknown, process without performance, process unknown, performance unknown, and cost centre
    // alone. Three of them name an unknown key and cause one message each.
    const std::array<QVariant, 3> templateLines[] = {{60, 1, 1},  {99, {}, {}}, {60, 2, {}},
                                                     {60, 9, {}}, {60, 1, 7},   {60, {}, {}}};
    for (const auto& l : templateLines)
        test::add(kalk->TKalkVorgabePos, {{"Bezeichnung", "Zeile"},
                                          {"KostenstelleID", l[0]},
                                          {"ArbeitsvorgangID", l[1]},
                                          {"LeistungID", l[2]}});
    ASSERT_TRUE(kalk->TKalkVorgabe.findKey({QStringLiteral("S")}));

    const QList<const db::Table*> tables{&kalk->TVorkalkulation, &kalk->TPProduktion};
    test::SchreibFehler fehler(*dm, {tables[0], tables[1]});
    const int n = failEachWriteInTurn(
        fehler,
        [&] {
            // The boxes come only once the lines are in.
            if (dialogs.pending() == 0) {
                for (const char* text : {"Kostenstelle Nr. 99 nicht gefunden!",
                                         "Arbeitsvorgang Nr. 60-9 nicht gefunden!",
                                         "Leistung Nr. 60-1-7 nicht gefunden!"})
                    dialogs.expect(MessageKind::Error, QString::fromUtf8(text));
            }
            TakeTemplateLines(*dm, workshop, *kalk, dialogs);
        },
        [&] {
            for (const db::Table* t : tables)
                EXPECT_TRUE(rowsText(*dm, *t).isEmpty()) << t->tableName().toStdString();
            // The stored rows alone would not show a head left over in the open table, so that
            // table has to be empty as well.
            EXPECT_TRUE(kalk->TVorkalkulation.isEmpty());
        });
    EXPECT_GE(n, 7);  // the head and the six lines were written
    dialogs.verifyAllUsed();

    ASSERT_EQ(rowsText(*dm, kalk->TVorkalkulation).size(), 1);
    db::Table& p = kalk->TPProduktion;
    ASSERT_EQ(p.recordCount(), 6);
    // The unknown cost centre 99 leaves a line with the defaults of a new one, among them
    // Abhaengigkeit 1. The unknown process 60-9 gives the same line as a cost centre alone: rate
    // 42 and Abhaengigkeit 0. With the unknown performance 7 the process data remain and only
    // LeistungID is null.
    struct Expected {
        QVariant kostenstelle, arbeitsvorgang, leistung, satz;
        const char *kostenstelleText, *arbeitsvorgangText, *leistungText;
        int zuordnung, abhaengigkeit, betragZeit;
    } expected[] = {
        {60, 1, 1, 55.0, "Sieb", "Drucken", "Lauf", 3, 4, 1},
        {{}, {}, {}, {}, "", "", "", 0, 1, 0},
        {60, 2, {}, 42.0, "Sieb", "Trocknen", "", 0, 2, 0},
        {60, {}, {}, 42.0, "Sieb", "", "", 0, 0, 0},
        {60, 1, {}, 55.0, "Sieb", "Drucken", "", 3, 4, 1},
        {60, {}, {}, 42.0, "Sieb", "", "", 0, 0, 0},
    };
    p.first();
    for (const Expected& e : expected) {
        SCOPED_TRACE(p.recNo());
        EXPECT_EQ(p.fieldByName("KostenstelleID").value().toInt(), e.kostenstelle.toInt());
        // Value and null state are checked separately, since a null key reads as 0 and would
        // otherwise look like a stored zero.
        EXPECT_EQ(p.fieldByName("KostenstelleID").isNull(), e.kostenstelle.isNull());
        EXPECT_EQ(p.fieldByName("ArbeitsvorgangID").isNull(), e.arbeitsvorgang.isNull());
        EXPECT_EQ(p.fieldByName("ArbeitsvorgangID").value().toInt(), e.arbeitsvorgang.toInt());
        EXPECT_EQ(p.fieldByName("LeistungID").isNull(), e.leistung.isNull());
        EXPECT_EQ(p.fieldByName("Satz").isNull(), e.satz.isNull());
        EXPECT_DOUBLE_EQ(p.fieldByName("Satz").asFloat(), e.satz.toDouble());
        EXPECT_EQ(p.fieldByName("Kostenstelle").asString(), QString::fromUtf8(e.kostenstelleText));
        EXPECT_EQ(p.fieldByName("Arbeitsvorgang").asString(),
                  QString::fromUtf8(e.arbeitsvorgangText));
        EXPECT_EQ(p.fieldByName("Leistung").asString(), QString::fromUtf8(e.leistungText));
        EXPECT_EQ(p.fieldByName("Zuordnung").asInteger(), e.zuordnung);
        EXPECT_EQ(p.fieldByName("Abhaengigkeit").asInteger(), e.abhaengigkeit);
        EXPECT_EQ(p.fieldByName("BetragZeit").asInteger(), e.betragZeit);
        p.next();
    }
    kalk->CloseVorgabeTables();
}

}  // namespace
}  // namespace vx::production

namespace vx::production {
namespace {

// A copied position's runs and delivery date by the groups it goes between: an offer's run
// chosen (or its only one, or its set's for an element) becomes the quantity and price, an
// offer takes the quantity as its first run, another document forgets the delivery date and an
// invoice takes the delivery note's date.
TEST_F(PrecalcTablesTest, ACopiedPositionTakesTheRunAndDateItsGroupsAskFor) {
    // The run choice is the run number plus one: choosing run 3 gives 4, and an offer's only run
    // gives 2. An element, recognised by its ID2, reads the choice made before: 3 means run 2 and
    // so 1000 pieces at 2.5. With 7 no run matches, so it keeps quantity 12 and price 1.5.
    struct Case {
        const char* name;
        int from, to, id2, runs;
        ui::DialogResult answer;  // None: no question
        int runChoiceBefore, runChoice;
        QVariant menge, preis1, auflage1, fixDatum;
    } cases[] = {
        {"run 3 chosen", 1, 2, 0, 4, ui::DialogResult::Retry, 7, 4, 2500, 3.5, {}, {}},
        {"only run", 1, 2, 0, 1, ui::DialogResult::None, 7, 2, 500, 1.5, {}, {}},
        {"element", 1, 2, 1, 4, ui::DialogResult::None, 3, 3, 1000, 2.5, {}, {}},
        {"element without run", 1, 2, 1, 4, ui::DialogResult::None, 7, 7, 12, 1.5, {}, {}},
        {"into an offer", 2, 1, 0, 0, ui::DialogResult::None, 7, 7, {}, 1.5, 12, {}},
        {"invoice from a delivery note",
         3,
         4,
         0,
         0,
         ui::DialogResult::None,
         7,
         7,
         12,
         1.5,
         {},
         QDate(2026, 5, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Table source(*dm->database()), target(*dm->database());
        for (db::Table* t : {&source, &target}) {
            t->setFolder(dm->TBelegPositionen->folder());
            t->setTableName(dm->TBelegPositionen->tableName());
            t->open();
            t->append();
        }
        const std::pair<const char*, QVariant> values[] = {{"BelegGruppeID", c.from},
                                                           {"BelegID", 5},
                                                           {"ID", 3},
                                                           {"ID2", c.id2},
                                                           {"Barcode", 9},
                                                           {"Menge", 12},
                                                           {"Preis1", 1.5},
                                                           {"Preis2", 2.5},
                                                           {"Preis3", 3.5},
                                                           {"Preis4", 4.5},
                                                           {"FixDatum", QDate(2026, 4, 1)},
                                                           {"Belegdatum", QDate(2026, 5, 4)}};
        for (const auto& [field, value] : values)
            source.fieldByName(field).setValue(value);
        const int auflagen[] = {500, 1000, 2500, 5000};
        for (int n = 1; n <= c.runs; ++n)
            source.fieldByName(QStringLiteral("Auflage%1").arg(n)).setValue(auflagen[n - 1]);
        // The target starts with the source's values, as after a plain copy of the fields. The
        // function under test then corrects this record and does not fill it from nothing.
        for (const char* field :
             {"Menge", "Preis1", "Preis2", "Auflage1", "Auflage2", "FixDatum", "KalkPreis1"})
            target.fieldByName(field).setValue(source.fieldByName(field).value());
        target.fieldByName("BelegGruppeID").setValue(c.to);
        target.fieldByName("BelegID").setValue(6);
        if (c.answer != ui::DialogResult::None)
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("3 - \nAuflage?"), c.answer);
        // The choice goes in by reference and comes out for the next position. This is how the
        // elements of a set learn the run that was picked for the set itself.
        int runChoice = c.runChoiceBefore;
        CopyPositionRuns(*dm, dialogs, source, target, runChoice);
        dialogs.verifyAllUsed();
        EXPECT_EQ(runChoice, c.runChoice);
        EXPECT_EQ(target.fieldByName("Menge").value(), c.menge);
        EXPECT_DOUBLE_EQ(target.fieldByName("Preis1").asFloat(), c.preis1.toDouble());
        EXPECT_EQ(target.fieldByName("Auflage1").value().toInt(), c.auflage1.toInt());
        EXPECT_EQ(target.fieldByName("Auflage1").isNull(), c.auflage1.isNull());
        // Auflage2 has to be empty in every case, either cleared when leaving an offer or never
        // filled. Preis2 is cleared only when the source is an offer; between other groups it
        // stays at 2.5.
        EXPECT_TRUE(target.fieldByName("Auflage2").isNull());
        EXPECT_EQ(target.fieldByName("Preis2").isNull(), c.from == 1);
        // Only the invoice made from a delivery note gets a date, namely the source's Belegdatum
        // and not its FixDatum. In the other cases both sides of the comparison are invalid dates,
        // which means the field was emptied.
        EXPECT_EQ(target.fieldByName("FixDatum").value().toDate(), c.fixDatum.toDate());
        for (db::Table* t : {&source, &target})
            t->cancel();
    }
}

}  // namespace
}  // namespace vx::production
