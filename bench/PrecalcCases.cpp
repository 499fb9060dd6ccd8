// The pre-calculation against a hand-written twin: the same positions, heads, lines and master
// rows read by plain SQLite statements and the same formulas computed in plain C++, each side
// writing the lines, heads and run prices that changed.

#include "bench/PrecalcCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"
#include "production/precalc/PrecalcRun.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/workshop/SheetClassFile.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"

#include <sqlite3.h>
#include <QFile>
#include <array>
#include <cmath>
#include <map>

namespace vx::bench {

namespace {

using production::CalcSection;

// Lines per position, and also the number of cost centres, because line k works at cost centre k.
// The lists in fill() (processes, kinds and the rates) each hold eight entries indexed by k, so
// raising this number means extending all of them.
constexpr int kProductionLines = 8;
// Upper bounds of the sheet classes 1 to 4, smallest first. The PrecalcData constructor writes
// this array to the sheet class file and TwinRun::sheetClass reads it directly, so an edit here
// reaches both. The order matters, because the twin takes the first class that fits.
const std::array<std::array<int, 2>, 4> kSheetClasses{
    {{350, 500}, {500, 707}, {720, 1020}, {1000, 1400}}};

// Builds a quoted, comma-separated column list for the numbered run columns: columns("Use") gives
// "Use1" to "Use4". The number of columns has to match the placeholders or row offsets in the
// statement that uses it.
QString columns(const char* name, int from = 1, int to = 4) {
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QStringLiteral("\"%1%2\"").arg(QLatin1String(name)).arg(n);
    return list.join(QStringLiteral(", "));
}

// Holds the one database that the engine case and the twin both work on, with its master rows,
// positions and calculation tables. Both sides write their results back into it, so a case can
// find rows that already hold the results of an earlier pass.
class PrecalcData {
public:
    // The data is built on the first call and shared after that, so both cases see the same rows.
    static PrecalcData& instance() {
        static PrecalcData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName(const db::Table* t) const { return client_.sqlName(t); }
    int positions() const { return scaledRows(1'000, 30); }
    production::TDatenModulSorvantaKalk& kalk() { return *kalk_; }
    db::Table& position() { return position_; }
    production::CalcMasterData master() const { return master_; }
    production::TDatenModulArbeitsvorgang& workshop() { return *workshop_; }

private:
    // The order of steps counts: the calculation tables are named and opened before fill() inserts
    // into them, and position_ is opened and the master data loaded only after fill(), so that
    // both see the rows. The member order counts too: modules_ needs the data module of client_,
    // and positionSource_ points to position_.
    PrecalcData()
        : client_(QByteArray("Modus=4\nLeistungen=0\nArbVorgaenge=1\n")),
          modules_(dm()),
          position_(*dm().database()),
          positionSource_(&position_) {
        // One number per line, two lines per class: the first class becomes 350 and 500.
        QByteArray dbg;
        for (const auto& c : kSheetClasses)
            dbg += QByteArray::number(c[0]) + '\n' + QByteArray::number(c[1]) + '\n';
        QFile file(production::SheetClassFilePath());
        if (file.open(QIODevice::WriteOnly))
            file.write(dbg);
        file.close();
        workshop_ = production::CheckDMArbeitsvorgang(modules_);
        // position_ is a second table object on the same table as TBelegPositionen. Through
        // positionSource_ it is the one handed to the calculation module, so the engine case moves
        // this one and not the data module's own.
        position_.setFolder(dm().TBelegPositionen->folder());
        position_.setTableName(dm().TBelegPositionen->tableName());
        kalk_ = std::make_unique<production::TDatenModulSorvantaKalk>(dm(), &positionSource_);
        kalk_->SetDatabaseNames();
        kalk_->OpenTables();
        fill();
        position_.open();
        master_ = production::LoadCalcMasterData(dm(), workshop_, kalk_->TAufschlag);
    }

    void run(const QString& sql) { exec(handle(), sql); }

    // Inserts the master rows first, then for each position its head, eight production lines,
    // three material lines and two services. One transaction spans it all, as SQLite would
    // otherwise commit every insert on its own. The values depend only on the index i, so each
    // build gives the same data.
    void fill() {
        TDatenModul& d = dm();
        run(QStringLiteral("BEGIN"));
        for (int k = 1; k <= kProductionLines; ++k)
            run(QStringLiteral("INSERT INTO %1 (\"ID\", \"Bezeichnung\") VALUES (%2, 'KS')")
                    .arg(sqlName(d.TKostenstellen))
                    .arg(k));
        // Cost centre k holds the work process of line k: its kind, dependency and steps.
        const char* processes[] = {"1, 7, 0, NULL, NULL, NULL", "2, 8, 0, NULL, NULL, NULL",
                                   "3, 9, 0, 40, NULL, NULL",   "4, 3, 4, 1, 2, 4",
                                   "5, 1, 5, 100, 500, 1000",   "6, 6, 3, NULL, NULL, NULL",
                                   "7, 5, 2, 1, 1000, 5000",    "8, 0, 0, NULL, NULL, NULL"};
        // The text before the first comma is the cost centre; the rest goes into the statement as
        // it stands and fills "Zuordnung", "Abhaengigkeit" and the three units in that order. Only
        // cost centre 5 gets "DoppeltSchoenWider" = 1, so it is the one whose work doubles on
        // positions with the code "S".
        for (const char* p : processes)
            run(QStringLiteral("INSERT INTO %1 (\"KostenstelleID\", \"ArbeitsvorgangID\", "
                               "\"Bezeichnung\", \"Zuordnung\", \"Abhaengigkeit\", \"Einheit1\", "
                               "\"Einheit2\", \"Einheit3\", \"DoppeltSchoenWider\") VALUES "
                               "(%2, 1, 'AV', %3, %4)")
                    .arg(sqlName(&workshop_->TKostAvg), QString::fromLatin1(p).section(u',', 0, 0),
                         QString::fromLatin1(p).section(u',', 1),
                         QLatin1String(p[0] == '5' ? "1" : "0")));
        // Values that belong to the breakpoints of the same cost centre above: centre 4 has units
        // 1, 2, 4 and values 30, 55, 100. Centre 6 has no units; its five values are picked by
        // sheet class instead.
        const char* rows[] = {"4, 30, 55, 100, NULL, NULL", "5, 30, 90, 150, NULL, NULL",
                              "6, 0.05, 0.08, 0.12, 0.18, 0.25",
                              "7, 0.02, 0.015, 0.01, NULL, NULL"};
        for (const char* r : rows)
            run(QStringLiteral("INSERT INTO %1 (\"KostenstelleID\", \"ArbeitsvorgangID\", \"ID\", "
                               "\"Bezeichnung\", %2) VALUES (%3, 1, 1, 'L', %4)")
                    .arg(sqlName(&workshop_->TLeistungen), columns("Wert", 1, 5),
                         QString::fromLatin1(r).section(u',', 0, 0),
                         QString::fromLatin1(r).section(u',', 1)));
        // Surcharge bands: the upper sheet count, then the percentages for the classes 1 to 3. Up
        // to 100 sheets class 1 adds 20 percent, from 101 to 250 sheets 15 percent.
        for (const char* s : {"100, 20, 30, 40", "250, 15, 25, 35", "500, 10, 20, 30",
                              "1000, 8, 15, 25", "5000, 5, 10, 20", "100000, 2, 4, 6"})
            run(QStringLiteral("INSERT INTO %1 (\"Druckbogen\", \"Wenig\", \"Mittel\", \"Viel\") "
                               "VALUES (%2)")
                    .arg(sqlName(&kalk_->TAufschlag), QLatin1String(s)));
        run(QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"Menge\") VALUES ('T', "
                           "'pro 1000', 1000)")
                .arg(sqlName(d.TPreiseinheiten)));

        Stmt pos(handle(), QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", "
                                          "\"Barcode\", %2) VALUES (2, ?, 1, ?, "
                                          "?, ?, ?)")
                               .arg(sqlName(d.TBelegPositionen), columns("Auflage")));
        Stmt head(handle(),
                  QStringLiteral(
                      "INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"Barcode\", \"Farben\", "
                      "\"RohFormat1\", \"RohFormat2\", \"MotivFormat1\", \"MotivFormat2\", "
                      "\"DruckBogen11\", \"DruckBogen12\", \"DruckBogen21\", \"DruckBogen22\", "
                      "\"DruckBogen31\", \"DruckBogen32\", \"DruckBogen41\", \"DruckBogen42\", "
                      "%2, \"ProduktionsCode\", \"AufschlagID\", \"AufschlagProduktion\", "
                      "\"AufschlagMaterial\", \"AufschlagFremdleistung\", \"AufschlagGewinn\", "
                      "\"AufschlagProvision\") VALUES (2, ?, 1, ?, 210, 297, 180, 250, 700, "
                      "1000, 700, 1000, 700, 1000, ?, ?, 9, 9, 9, 9, ?, ?, 10, 15, 5, 20, 3)")
                      .arg(sqlName(&kalk_->TVorkalkulation), columns("Nutzen")));
        Stmt production(handle(),
                        QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", "
                                       "\"Barcode\", \"Position\", \"KostenstelleID\", "
                                       "\"ArbeitsvorgangID\", \"LeistungID\", \"Satz\", "
                                       "\"Leistung\", \"Zuordnung\", \"Abhaengigkeit\", "
                                       "\"BetragZeit\", %2, %3) VALUES (2, ?, 1, ?, ?, 1, ?, ?, "
                                       "?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(sqlName(&kalk_->TPProduktion), columns("Use"), columns("Wert")));
        Stmt material(handle(),
                      QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"Barcode\", "
                                     "\"Position\", \"Abhaengigkeit\", \"Bogen1\", \"Bogen2\", "
                                     "\"Satz\", \"AufschlagID\", %2, %3) VALUES (2, ?, 1, ?, ?, ?, "
                                     "?, ?, ?, 1, 1, 1, 1, ?, ?, ?, ?)")
                          .arg(sqlName(&kalk_->TPMaterial), columns("Use"), columns("Wert")));
        Stmt service(handle(),
                     QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"Barcode\", "
                                    "\"Position\", \"PreiseinheitIDa\", \"AufschlagID\", %2) "
                                    "VALUES (2, ?, 1, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(sqlName(&kalk_->TPFremdleistung), columns("Wert")));
        const QVariant none;
        for (int i = 0; i < positions(); ++i) {
            const int beleg = i + 1;
            // Run 1 takes 500 to 900, run 2 takes 1000 to 1300, run 3 is fixed at 2500. Run 4
            // stays empty on every fourth position, so that both sides also go through the case of
            // a run without a quantity.
            pos.bind(1, beleg)
                .bind(2, 500 + i % 5 * 100)
                .bind(3, 1000 + i % 7 * 50)
                .bind(4, 2500)
                .bind(5, i % 4 == 0 ? none : QVariant(5000 + i % 3 * 1000));
            pos.step();
            pos.reset();
            // Three or four colours in turn. Every third position has a larger sheet in run 4, 720
            // x 1400, which falls into sheet class 4 where 700 x 1000 falls into class 3. Every
            // fifth has the code "S", and the surcharge class goes round 1, 2, 3.
            head.bind(1, beleg)
                .bind(2, 3 + i % 2)
                .bind(3, i % 3 == 0 ? 720 : 700)
                .bind(4, i % 3 == 0 ? 1400 : 1000)
                .bind(5, i % 5 == 0 ? QStringLiteral("S") : QStringLiteral("N"))
                .bind(6, 1 + i % 3);
            head.step();
            head.reset();
            for (int k = 1; k <= kProductionLines; ++k) {
                const bool manual = k == 8;
                const bool area = k <= 3;
                // Repeats the first attribute of each cost centre's work process above. The twin
                // decides on area lines by the kind in the line but calculates the others by the
                // kind in the process, so the two lists have to stay in step.
                const int kinds[] = {7, 8, 9, 3, 1, 6, 5, 0};
                production.bind(1, beleg)
                    .bind(2, k)
                    .bind(3, k)
                    .bind(4, manual || area ? none : QVariant(1))
                    .bind(5, QList<double>{25, 30, 28, 0, 60, 0, 0, 40}[k - 1])
                    .bind(6, k == 3 ? (i % 2 ? QStringLiteral("30,50,40,20")
                                             : QStringLiteral("30,50,40"))
                                    : QString())
                    .bind(7, kinds[k - 1])
                    .bind(8, manual ? 1 : 0)
                    .bind(9, k == 6 ? 0 : 1)
                    .bind(10, 1)
                    .bind(11, 1)
                    .bind(12, 1);
                // Only the manual line starts with values: 30, 45, empty and 75. The gap in run 3
                // makes the calculation fall back on the value of run 1.
                for (int n = 0; n < 4; ++n)
                    production.bind(13 + n, manual && n != 2 ? QVariant(30 + 15 * n) : none);
                production.step();
                production.reset();
            }
            // The first and third lines are worked out from the sheet size, one with surcharge
            // class 1 and one without a surcharge. The second has no size and a manual amount.
            const struct {
                QVariant abh, b1, b2;
                double satz;
                int id;
                QVariant wert;
            } lines[] = {{1, 1000, 1400, 0.45, 1, none},
                         {0, none, none, 3.20, 0, 2},
                         {1, 1400, 2000, 0.9, 0, none}};
            int p = 0;
            for (const auto& m : lines) {
                material.bind(1, beleg)
                    .bind(2, ++p)
                    .bind(3, m.abh)
                    .bind(4, m.b1)
                    .bind(5, m.b2)
                    .bind(6, m.satz)
                    .bind(7, m.id);
                // The wert of a line only tells whether it has manual amounts; the amounts
                // themselves are 1, 2, 3 and 4 for the four runs.
                for (int n = 0; n < 4; ++n)
                    material.bind(8 + n, m.wert.isNull() ? none : QVariant(n + 1));
                material.step();
                material.reset();
            }
            // The first service is priced per 1000 with surcharge class 2, the second below has no
            // price unit and counts as a flat amount, with run 2 left empty.
            service.bind(1, beleg).bind(2, 1).bind(3, QStringLiteral("T")).bind(4, 2);
            for (int n = 0; n < 4; ++n)
                service.bind(5 + n, 14.0 - n * 1.25);
            service.step();
            service.reset();
            service.bind(1, beleg).bind(2, 2).bind(3, QString()).bind(4, 0);
            for (int n = 0; n < 4; ++n)
                service.bind(5 + n, n == 1 ? none : QVariant(25 + 5 * n));
            service.step();
            service.reset();
        }
        run(QStringLiteral("COMMIT"));
    }

    BenchClient client_;
    core::OptionalModules modules_;
    production::TDatenModulArbeitsvorgang* workshop_ = nullptr;
    db::Table position_;
    db::DataSource positionSource_;
    std::unique_ptr<production::TDatenModulSorvantaKalk> kalk_;
    production::CalcMasterData master_;
};

PrecalcData& data() {
    return PrecalcData::instance();
}

// Values as both sides add them: numbers as doubles, empty as empty.
QVariant number(const QVariant& v) {
    // Empty stays apart from zero, so a run without a price and a run that costs 0 are added as
    // different values.
    return v.isNull() ? QVariant() : QVariant(v.toDouble());
}

const char* const kWert[] = {"Wert1", "Wert2", "Wert3", "Wert4"};
const char* const kPreis[] = {"Preis1", "Preis2", "Preis3", "Preis4"};
const char* const kKalkPreis[] = {"KalkPreis1", "KalkPreis2", "KalkPreis3", "KalkPreis4"};

// For each position this lets the engine recalculate all sections, then reads the values and
// prices of its lines and the four run prices back from the tables. The detail tables are walked
// without a filter, since they follow the position through the data source given to the
// calculation module.
void precalcEngine(benchmark::State& state) {
    PrecalcData& d = data();
    QuietDialogs quiet;
    production::TDatenModulSorvantaKalk& kalk = d.kalk();
    db::Table& pos = d.position();
    // The callback hands out the master data loaded once in the constructor, so reading it from
    // the database is not part of the measured pass. The twin likewise reads its master rows
    // before its loop.
    production::PrecalcRun run(
        d.dm(), kalk, [&d] { return d.master(); }, quiet);
    Result res(state);
    int priced = 0;
    for (auto _ : state) {
        // Set back for each pass, so the counter reports the priced runs of one pass and not a sum
        // over all iterations.
        priced = 0;
        kalk.EditMode = true;
        for (pos.first(); !pos.eof(); pos.next()) {
            run.Recalculate(CalcSection::All, true);
            kalk.TVorkalkulation.checkBrowseMode();
            pos.checkBrowseMode();
            for (db::Table* t : {&kalk.TPProduktion, &kalk.TPMaterial, &kalk.TPFremdleistung}) {
                for (t->first(); !t->eof(); t->next()) {
                    for (int n = 0; n < 4; ++n) {
                        // Value and price alternate run by run, line after line, and the four run
                        // prices close the position. precalcRaw adds its results in the same
                        // sequence, so a change here needs the same change there.
                        res.add(number(t->fieldByName(kWert[n]).value()));
                        res.add(number(t->fieldByName(kPreis[n]).value()));
                    }
                }
            }
            for (int n = 0; n < 4; ++n) {
                const QVariant price = pos.fieldByName(kKalkPreis[n]).value();
                priced += price.isNull() ? 0 : 1;
                res.add(number(price));
            }
        }
        kalk.EditMode = false;
        res.endIteration();
    }
    state.counters["boxes"] = quiet.shown;
    state.counters["run_prices"] = priced;
}

// --- the twin ---------------------------------------------------------------------------

using Opt = std::optional<double>;

// NULL from the database becomes an empty optional and var() turns it back. The formulas rely on
// this, because an empty quantity skips a run while a quantity of 0 is still calculated.
Opt opt(const QVariant& v) {
    return v.isNull() ? Opt{} : Opt{v.toDouble()};
}

QVariant var(const Opt& v) {
    return v ? QVariant(*v) : QVariant();
}

// The master rows as plain values, read once and then shared by all positions. In a process, z is
// the kind of calculation, d says which quantity it depends on, and e holds the breakpoints, of
// which some can be empty.
struct TwinMaster {
    struct Process {
        int z = 0, d = 0;
        std::array<Opt, 5> e;
        bool twiceFrontBack = false;
    };
    std::map<int, Process> processes;            // by cost centre (one process each)
    std::map<int, std::array<Opt, 5>> values;    // performance rows by cost centre
    std::vector<std::array<int, 4>> surcharges;  // up to, low, middle, high
};

// State of one position: its quantities, sheet sizes and copies per sheet for four runs. It is
// built anew for each position, since waste fills up while the lines are calculated and is written
// to the head afterwards. It keeps only a reference to the master, which has to outlive it.
struct TwinRun {
    explicit TwinRun(const TwinMaster& master) : m(master) {}
    const TwinMaster& m;
    std::array<Opt, 4> auflage;
    std::array<int, 4> nutzen{}, d1{}, d2{};
    std::array<Opt, 4> waste;  // the head's percentages, filled once per run
    int klass = 0;
    int farben = 0;
    bool frontBack = false;

    // Sheets needed without waste, rounded up: 500 pieces at 9 per sheet give 55 with a rest of 5,
    // so 56. Zero copies per sheet counts as one, which also avoids a division by zero. An empty
    // quantity gives 0.
    int net(int n) const {
        const double q = std::nearbyint(auflage[n].value_or(0));
        const int u = nutzen[n] == 0 ? 1 : nutzen[n];
        const long long w = (long long)q;
        return int(w / u + (w % u > 0 ? 1 : 0));
    }
    // Takes the first band whose upper limit reaches the sheet count, so the rows must be sorted
    // by that limit. 300 sheets skip the bands to 100 and 250 and use the one to 500, which gives
    // 30 for class 3. A count above the last band, or a class outside 1 to 3, gives 0.
    int percent(int sheets, int c) const {
        if (c <= 0)
            return 0;
        for (const auto& row : m.surcharges)
            if (row[0] >= sheets)
                return c >= 1 && c <= 3 ? row[size_t(c)] : 0;
        return 0;
    }
    // Adds p percent and rounds up. The small amount taken off before truncating keeps exact
    // results from gaining a sheet: 56 with 20 percent is 67.2 and gives 68, while 50 with 20
    // percent is 60 and stays 60.
    static int more(int sheets, int p) {
        if (p <= 0)
            return sheets;
        return int(std::trunc(double(sheets) * (double(p) / 100.0 + 1.0) - 0.00001)) + 1;
    }
    // Net sheets plus the head's waste. The percentage is looked up on the first call for a run
    // and kept, so all lines of the position use the same one, and a run that no line asked for
    // stays empty. With surcharge class 1, 56 net sheets fall into the 20 percent band and become
    // 68.
    int sheets(int n) {
        const int s = net(n);
        if (!waste[n])
            waste[n] = klass == 0 || !auflage[n] ? 0 : percent(s, klass);
        return more(s, int(*waste[n]));
    }
    // Both sides must fit, without turning the sheet: 700 x 1000 is class 3, 720 x 1400 exceeds
    // the 1020 of class 3 and becomes class 4. A sheet larger than all four gets class 5, which
    // reads the fifth performance value.
    int sheetClass(int n) const {
        for (int i = 0; i < 4; ++i)
            if (d1[n] <= kSheetClasses[size_t(i)][0] && d2[n] <= kSheetClasses[size_t(i)][1])
                return i + 1;
        return 5;
    }
};

// The value of quantity q by the breakpoints and kind (interpolated, graduated or per unit).
double performance(double q, const TwinMaster::Process& p, const std::array<Opt, 5>& w) {
    if (q < 0.001)
        return 0;
    int last = 0;
    // Finds the highest filled breakpoint. An empty one below it is read as 0 by the helpers that
    // follow; with none filled the result is 0.
    for (int i = 5; i >= 1 && last == 0; --i)
        if (p.e[size_t(i - 1)])
            last = i;
    if (last == 0)
        return 0;
    auto e = [&](int i) { return p.e[size_t(i - 1)].value_or(0); };
    auto v = [&](int i) { return w[size_t(i - 1)].value_or(0); };
    int i = 1;
    // Graduated kinds charge each stretch at its own rate, and the breakpoint itself belongs to
    // the new stretch, hence the + 1. With breakpoints 1, 1000, 5000, rates 0.02, 0.015, 0.01 and
    // q = 6000 this gives 19.98 + 60 + 10.01 = 89.99.
    if (p.z == 2 || p.z == 5) {
        double r = 0;
        while (i < last && e(i + 1) <= q) {
            r += (e(i + 1) - e(i)) * v(i);
            ++i;
        }
        return r + (q - e(i) + 1) * v(i);
    }
    while (i < last && e(i + 1) <= q)
        ++i;
    const bool lin = p.z == 0 || p.z == 1 || p.z == 3;
    // Straight line between two neighbours: breakpoints 2 and 4 with values 55 and 100 give 77.5
    // for q = 3. A quantity below the first breakpoint runs along the same line backwards, so with
    // 30 at 100 and 90 at 500, q = 68 gives 25.2.
    if (e(i) != q && i < last && lin && e(i + 1) > e(i))
        return v(i) + (v(i + 1) - v(i)) / (e(i + 1) - e(i)) * (q - e(i));
    if (!lin)
        return v(i) * q;
    // On a breakpoint its value holds as it is. Beyond the last one the value grows in proportion:
    // 150 at 1000 becomes 300 at 2000.
    return e(i) == q ? v(i) : v(i) / e(i) * q;
}

// Average coverage over the colours: "30,50,40" with three colours gives 40. A single entry holds
// for all colours and is returned unchanged. A list whose length differs from the number of
// colours gives 0.
double coverage(const QString& text, int colours) {
    if (text.isEmpty())
        return 0;
    const QStringList parts = text.split(u',');
    double sum = 0;
    for (const QString& s : parts)
        sum += s.toInt();
    if (parts.size() == 1)
        return sum;
    return parts.size() == colours ? sum / parts.size() : 0;
}

// Does the same work with statements prepared once before the measured loop. Each position runs in
// a fixed order: the head, then production, material and services, each with its sum and markup,
// then the head's waste and line counts, and last the run prices. The head is written after the
// lines because they fill its waste percentages.
void precalcRaw(benchmark::State& state) {
    PrecalcData& d = data();
    TDatenModul& dm = d.dm();
    production::TDatenModulSorvantaKalk& kalk = d.kalk();
    sqlite3* h = d.handle();
    const auto rid = [](const db::Table& t) {
        return db::SqliteBackend::ridColumn(t.definition());
    };
    const QString keys =
        QStringLiteral("\"BelegGruppeID\" = ? AND \"BelegID\" = ? AND \"Barcode\" = ?");
    std::vector<QVariant> row;

    // The master rows, read once as the engine side's are.
    TwinMaster master;
    std::vector<int> centres;
    {
        Stmt c(h, QStringLiteral("SELECT \"ID\" FROM %1").arg(d.sqlName(dm.TKostenstellen)));
        while (c.step()) {
            c.read(row);
            centres.push_back(row[0].toInt());
        }
        Stmt p(h, QStringLiteral("SELECT \"KostenstelleID\", \"Zuordnung\", \"Abhaengigkeit\", "
                                 "%1, \"DoppeltSchoenWider\" FROM %2")
                      .arg(columns("Einheit", 1, 5), d.sqlName(&d.workshop().TKostAvg)));
        while (p.step()) {
            p.read(row);
            // A cost centre with several rows would keep the last one read, here as in the values
            // below.
            TwinMaster::Process& w = master.processes[row[0].toInt()];
            w.z = row[1].toInt();
            w.d = row[2].toInt();
            for (int i = 0; i < 5; ++i)
                w.e[size_t(i)] = opt(row[size_t(3 + i)]);
            w.twiceFrontBack = row[8].toInt() == 1;
        }
        Stmt l(h, QStringLiteral("SELECT \"KostenstelleID\", %1 FROM %2")
                      .arg(columns("Wert", 1, 5), d.sqlName(&d.workshop().TLeistungen)));
        while (l.step()) {
            l.read(row);
            auto& v = master.values[row[0].toInt()];
            for (int i = 0; i < 5; ++i)
                v[size_t(i)] = opt(row[size_t(1 + i)]);
        }
        // The order by "Druckbogen" is needed by TwinRun::percent, which stops at the first band
        // that is large enough.
        Stmt a(h, QStringLiteral("SELECT \"Druckbogen\", \"Wenig\", \"Mittel\", \"Viel\" FROM %1 "
                                 "ORDER BY \"Druckbogen\"")
                      .arg(d.sqlName(&kalk.TAufschlag)));
        while (a.step()) {
            a.read(row);
            master.surcharges.push_back(
                {row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toInt()});
        }
    }

    // The loop below reads by column position: 0 is the row key, 1 to 3 are the document keys, 4
    // to 7 the quantities and 8 to 11 the stored run prices. The other statements are read the
    // same way, so an added column shifts all offsets after it.
    Stmt positions(h, QStringLiteral("SELECT %1, \"BelegGruppeID\", \"BelegID\", \"Barcode\", %2, "
                                     "%3 FROM %4 ORDER BY \"BelegID\"")
                          .arg(rid(d.position()), columns("Auflage"), columns("KalkPreis"),
                               d.sqlName(&d.position())));
    Stmt head(h, QStringLiteral("SELECT %1, \"Farben\", \"MotivFormat1\", \"MotivFormat2\", "
                                "\"DruckBogen11\", \"DruckBogen12\", \"DruckBogen21\", "
                                "\"DruckBogen22\", \"DruckBogen31\", \"DruckBogen32\", "
                                "\"DruckBogen41\", \"DruckBogen42\", %2, \"ProduktionsCode\", "
                                "\"AufschlagID\", \"AufschlagProduktion\", \"AufschlagMaterial\", "
                                "\"AufschlagFremdleistung\", \"AufschlagGewinn\", "
                                "\"AufschlagProvision\", %3, \"ZeilenProduktion\", "
                                "\"ZeilenMaterial\", \"ZeilenFremdleistung\" FROM %4 WHERE %5")
                     .arg(rid(kalk.TVorkalkulation), columns("Nutzen"), columns("Aufschlag"),
                          d.sqlName(&kalk.TVorkalkulation), keys));
    Stmt production(h, QStringLiteral("SELECT %1, \"KostenstelleID\", \"LeistungID\", \"Satz\", "
                                      "\"Leistung\", \"Zuordnung\", \"BetragZeit\", \"Farben\", "
                                      "%2, %3, %4 FROM %5 WHERE %6 ORDER BY \"Position\"")
                           .arg(rid(kalk.TPProduktion), columns("Use"), columns("Wert"),
                                columns("Preis"), d.sqlName(&kalk.TPProduktion), keys));
    Stmt material(h,
                  QStringLiteral("SELECT %1, \"Abhaengigkeit\", \"Bogen1\", \"Bogen2\", "
                                 "\"Satz\", \"AufschlagID\", %2, %3, %4, %5 FROM %6 WHERE %7 "
                                 "ORDER BY \"Position\"")
                      .arg(rid(kalk.TPMaterial), columns("Use"), columns("Wert"), columns("Preis"),
                           columns("Aufschlag"), d.sqlName(&kalk.TPMaterial), keys));
    Stmt service(h, QStringLiteral("SELECT %1, \"PreiseinheitIDa\", \"AufschlagID\", %2, %3, %4 "
                                   "FROM %5 WHERE %6 ORDER BY \"Position\"")
                        .arg(rid(kalk.TPFremdleistung), columns("Wert"), columns("Preis"),
                             columns("Aufschlag"), d.sqlName(&kalk.TPFremdleistung), keys));
    Stmt unit(h, QStringLiteral("SELECT \"Menge\" FROM %1 WHERE \"IDa\" = ?")
                     .arg(d.sqlName(dm.TPreiseinheiten)));
    const auto setList = [](const QStringList& names) {
        QStringList parts;
        for (const QString& n : names)
            parts << QStringLiteral("\"%1\" = ?").arg(n);
        return parts.join(QStringLiteral(", "));
    };
    const auto runNames = [](const char* name) {
        QStringList l;
        for (int n = 1; n <= 4; ++n)
            l << QLatin1String(name) + QString::number(n);
        return l;
    };
    // The order of these names is the layout of the result vectors: 0 to 3 are values, 4 to 7
    // prices, and for material and services 8 to 11 surcharge percentages. The stored columns are
    // cut out in the same order so that write() can compare them by index.
    const QStringList lineFields = runNames("Wert") + runNames("Preis");
    const QStringList wasteFields = runNames("Aufschlag");
    Stmt updProduction(
        h, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
               .arg(d.sqlName(&kalk.TPProduktion), setList(lineFields), rid(kalk.TPProduktion)));
    Stmt updMaterial(h, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(d.sqlName(&kalk.TPMaterial), setList(lineFields + wasteFields),
                                 rid(kalk.TPMaterial)));
    Stmt updService(h, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                           .arg(d.sqlName(&kalk.TPFremdleistung), setList(lineFields + wasteFields),
                                rid(kalk.TPFremdleistung)));
    Stmt updHead(h,
                 QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(d.sqlName(&kalk.TVorkalkulation),
                          setList(wasteFields + QStringList{QStringLiteral("ZeilenProduktion"),
                                                            QStringLiteral("ZeilenMaterial"),
                                                            QStringLiteral("ZeilenFremdleistung")}),
                          rid(kalk.TVorkalkulation)));
    Stmt updPosition(
        h, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
               .arg(d.sqlName(&d.position()), setList(runNames("KalkPreis")), rid(d.position())));

    // Writes `values` by `st` when they differ from `stored`.
    const auto write = [](Stmt& st, const std::vector<QVariant>& stored,
                          const std::vector<QVariant>& values, const QVariant& id) {
        bool same = true;
        for (size_t i = 0; i < values.size() && same; ++i)
            same = values[i].isNull() == stored[i].isNull() &&
                   (values[i].isNull() || values[i].toDouble() == stored[i].toDouble());
        if (same)
            return;
        int b = 0;
        for (const QVariant& v : values)
            st.bind(++b, v);
        st.bind(++b, id);
        st.step();
        st.reset();
    };
    const auto round2 = [](double v) { return core::RundeWert(2, v); };

    Result res(state);
    for (auto _ : state) {
        while (positions.step()) {
            std::vector<QVariant> p;
            positions.read(p);
            const QVariant posId = p[0];
            TwinRun run(master);
            for (int n = 0; n < 4; ++n)
                run.auflage[size_t(n)] = opt(p[size_t(4 + n)]);
            std::vector<QVariant> hd;
            // The three document keys bind in the order of the shared condition. The reset after
            // reading is needed because SQLite does not take new bindings on a statement that is
            // still being stepped.
            for (int k = 0; k < 3; ++k)
                head.bind(k + 1, p[size_t(1 + k)]);
            head.step();
            head.read(hd);
            head.reset();
            run.farben = hd[1].toInt();
            const int motif1 = hd[2].toInt(), motif2 = hd[3].toInt();
            for (int n = 0; n < 4; ++n) {
                run.d1[size_t(n)] = hd[size_t(4 + 2 * n)].toInt();
                run.d2[size_t(n)] = hd[size_t(5 + 2 * n)].toInt();
                run.nutzen[size_t(n)] = hd[size_t(12 + n)].toInt();
            }
            run.frontBack = hd[16].toString() == QLatin1String("S");
            run.klass = hd[17].toInt();
            const std::array<Opt, 5> markups{opt(hd[18]), opt(hd[19]), opt(hd[20]), opt(hd[21]),
                                             opt(hd[22])};
            std::array<std::array<double, 4>, 3> totals{};
            std::vector<std::vector<QVariant>> shown;

            // One transaction per position covers its lines, head and prices, so they are
            // committed together. The outer SELECT over the positions stays open meanwhile, which
            // SQLite allows.
            exec(h, QStringLiteral("BEGIN"));
            // Production lines.
            std::array<double, 4> sum{};
            int count = 0;
            for (int k = 0; k < 3; ++k)
                production.bind(k + 1, p[size_t(1 + k)]);
            while (production.step()) {
                production.read(row);
                ++count;
                const int k = row[1].toInt();
                const bool hasL = !row[2].isNull();
                const double satz = row[3].toDouble();
                const QString leistung = row[4].toString();
                const int z = row[5].toInt();
                const bool hours = row[6].toInt() == 1;
                // A line without a colour count of its own uses the head's.
                const int colours = row[7].isNull() ? run.farben : row[7].toInt();
                std::vector<QVariant> out(8);
                std::vector<QVariant> stored(row.begin() + 12, row.begin() + 20);
                const auto& w = master.processes[k];
                const auto& v = master.values[k];
                const bool area = z == 7 || z == 8 || z == 9;
                // Marks the coverage as not worked out yet, as 0 is a valid result. It depends on
                // the line and not on the run, so it is parsed once per line at most.
                double cover = -1;
                for (int n = 0; n < 4; ++n) {
                    Opt wert = opt(row[size_t(12 + n)]);
                    Opt preis;
                    // A line with neither an area kind nor a performance row is manual: its value
                    // is minutes when "BetragZeit" is 1 and thousandths otherwise. An empty run
                    // takes the value of run 1, so 30, 45, empty, 75 becomes 30, 45, 30, 75.
                    // Without a quantity the value stays and only the price is emptied.
                    if (!area && !hasL) {
                        if (run.auflage[size_t(n)]) {
                            if (n > 0 && !wert && !row[12].isNull())
                                wert = row[12].toDouble();
                            const double q =
                                hours ? core::MinutesToDecimalHours(int(wert.value_or(0)))
                                      : wert.value_or(0) / 1000;
                            preis = core::RundeWert(3, satz * q);
                        }
                        out[size_t(n)] = var(wert);
                        out[size_t(4 + n)] = var(preis);
                        continue;
                    }
                    // A run without a quantity or not marked as used loses value and price, also
                    // those from an earlier calculation.
                    if (!run.auflage[size_t(n)] || row[size_t(8 + n)].toInt() == 0) {
                        out[size_t(n)] = QVariant();
                        out[size_t(4 + n)] = QVariant();
                        continue;
                    }
                    const bool twice = run.frontBack && w.twiceFrontBack;
                    if (area) {
                        double a = 0;
                        if (z == 9) {
                            // For 500 pieces, 9 copies, 3 colours and 68 sheets, the motif of 180
                            // x 250 covers 0.045 x 9 x 3 x 68 = 82.62. Divided by the first unit
                            // 40 and by 100, times coverage 40, that gives 0.8262, and at a rate
                            // of 28 a price of 23.13.
                            a = double(motif1) / 1000 * double(motif2) / 1000 *
                                run.nutzen[size_t(n)] * colours * run.sheets(n);
                            if (cover < 0)
                                cover = coverage(leistung, colours);
                            a = a / w.e[0].value_or(0) / 100 * cover;
                            if (twice)
                                a *= 2;
                        } else if (z == 8) {
                            a = double(motif1) / 1000 * double(motif2) / 1000 * colours;
                        } else {
                            a = double(run.d1[size_t(n)]) / 1000 *
                                (double(run.d2[size_t(n)]) / 1000) * colours;
                        }
                        // The value column takes the quantity in thousandths, so 0.8262 is stored
                        // as 826. The price uses the unrounded quantity.
                        out[size_t(n)] = core::RundeWert(0, a * 1000);
                        out[size_t(4 + n)] = round2(satz * a);
                        continue;
                    }
                    double q = 0, r = 0;
                    // This kind takes a price by sheet class and multiplies it by the quantity,
                    // without breakpoints. 1000 pieces at 9 per sheet and 15 percent waste are 129
                    // sheets; in class 3 at 0.12 they cost 15.48.
                    if (w.z == 6) {
                        const int c = run.sheetClass(n);
                        q = w.d == 5 ? double(colours) * run.sheets(n)
                                     : (w.d == 3 ? double(run.sheets(n)) : 1.0);
                        r = v[size_t(c - 1)].value_or(0) * q;
                    } else {
                        // Dependency 5 means sheets times colours, but the breakpoints are looked
                        // up with the sheets of one colour and the result is multiplied
                        // afterwards. Multiplying first would land in a different stretch of the
                        // table.
                        const int kind = w.d == 5 ? 3 : w.d;
                        q = kind == 1   ? std::nearbyint(run.auflage[size_t(n)].value_or(0))
                            : kind == 2 ? double(run.nutzen[size_t(n)]) * run.sheets(n)
                            : kind == 3 ? double(run.sheets(n))
                            : kind == 4 ? double(colours)
                                        : 1.0;
                        r = performance(q, w, v);
                        if (w.d == 5) {
                            q *= colours;
                            r *= colours;
                        }
                    }
                    if (twice) {
                        q *= 2;
                        r *= 2;
                    }
                    // Kinds 1 and 2 give minutes, priced at an hourly rate. With 68 sheets the
                    // table gives 25.2, times 3 colours and doubled for "S" 151.2 minutes; at a
                    // rate of 60 the price is 151.20. For the other kinds the result already is
                    // the price, and the value column takes the quantity in thousandths.
                    if (w.z == 1 || w.z == 2) {
                        out[size_t(n)] = core::RundeWert(0, r);
                        out[size_t(4 + n)] = round2(satz / 60 * r);
                    } else {
                        out[size_t(n)] = core::RundeWert(0, q * 1000);
                        out[size_t(4 + n)] = r;
                    }
                }
                write(updProduction, stored, out, row[0]);
                for (int n = 0; n < 4; ++n)
                    sum[size_t(n)] += out[size_t(4 + n)].toDouble();
                shown.push_back(out);
            }
            production.reset();
            // Total of a section with its markup, rounded to two places before it is added: a sum
            // of 100 at 10 percent gives 110. An empty percentage adds nothing, and runs without a
            // quantity stay at 0.
            const auto section = [&](int s, const Opt& percent, const std::array<double, 4>& sums) {
                for (int n = 0; n < 4; ++n)
                    if (run.auflage[size_t(n)])
                        totals[size_t(s)][size_t(n)] =
                            sums[size_t(n)] +
                            (percent ? round2(*percent * sums[size_t(n)] / 100) : 0);
            };
            section(0, markups[0], sum);
            // Has to run before sum and count are cleared for the material lines, which use the
            // same two variables.
            const int productionCount = count;

            // Material lines.
            sum = {};
            count = 0;
            for (int k = 0; k < 3; ++k)
                material.bind(k + 1, p[size_t(1 + k)]);
            while (material.step()) {
                material.read(row);
                ++count;
                const int abh = row[1].toInt();
                const int b1 = row[2].toInt(), b2 = row[3].toInt();
                const double satz = row[4].toDouble();
                const int id = row[5].toInt();
                // A line is calculated from the sheet size only if it has a surcharge class, where
                // 0 counts and empty does not, and a dependency above 0. Otherwise its value is
                // taken as entered.
                const bool automatic = !row[5].isNull() && abh > 0;
                std::vector<QVariant> stored(row.begin() + 10, row.begin() + 22);
                std::vector<QVariant> out(12);
                for (int n = 0; n < 4; ++n) {
                    // Starts from the stored percentage, so manual lines and skipped runs keep
                    // what they had.
                    out[size_t(8 + n)] = row[size_t(18 + n)];
                    const bool skip =
                        !run.auflage[size_t(n)] ||
                        (automatic && (row[size_t(6 + n)].toInt() == 0 || run.d1[size_t(n)] == 0 ||
                                       run.d2[size_t(n)] == 0 || b1 == 0 || b2 == 0));
                    if (skip) {
                        out[size_t(n)] = QVariant();
                        out[size_t(4 + n)] = QVariant();
                        continue;
                    }
                    double value = 0;
                    if (automatic) {
                        const int dd1 = run.d1[size_t(n)], dd2 = run.d2[size_t(n)];
                        // Print sheets per bought sheet, trying both directions with whole-number
                        // division. From 1000 x 1400 a sheet of 700 x 1000 fits once one way and
                        // twice turned, so 2. If none fits, 1 is used, which also avoids dividing
                        // by zero below.
                        int per = std::max((b1 / dd1) * (b2 / dd2), (b1 / dd2) * (b2 / dd1));
                        if (per == 0)
                            per = 1;
                        int s = run.sheets(n);
                        if (id == 0) {
                            out[size_t(8 + n)] = 0.0;
                        } else {
                            // The line's own surcharge comes on top of the head's waste: 68 sheets
                            // fall into the 20 percent band and become 82. At 2 per bought sheet
                            // that is 41, and at 0.45 each the price is 18.45.
                            const int pc = run.percent(s, id);
                            out[size_t(8 + n)] = double(pc);
                            s = TwinRun::more(s, pc);
                        }
                        value = double(s / per + (s % per > 0 ? 1 : 0));
                    } else {
                        value = row[size_t(10 + n)].toDouble();
                    }
                    value = core::RundeWert(2, value);
                    out[size_t(n)] = value;
                    out[size_t(4 + n)] = round2(satz * value);
                }
                write(updMaterial, stored, out, row[0]);
                for (int n = 0; n < 4; ++n)
                    sum[size_t(n)] += out[size_t(4 + n)].toDouble();
                // Only values and prices are kept for the result, since the engine side does not
                // add the surcharge percentages either.
                shown.push_back(std::vector<QVariant>(out.begin(), out.begin() + 8));
            }
            material.reset();
            section(1, markups[1], sum);
            const int materialCount = count;

            // Bought-in services.
            sum = {};
            count = 0;
            for (int k = 0; k < 3; ++k)
                service.bind(k + 1, p[size_t(1 + k)]);
            while (service.step()) {
                service.read(row);
                ++count;
                const QString unitKey = row[1].toString();
                // Stays 0 for an empty or unknown price unit, and 0 selects the flat price below
                // instead of a division.
                int pem = 0;
                if (!unitKey.isEmpty()) {
                    unit.bind(1, unitKey);
                    if (unit.step())
                        pem = sqlite3_column_int(unit.get(), 0);
                    unit.reset();
                }
                const int id = row[2].toInt();
                std::vector<QVariant> stored(row.begin() + 3, row.begin() + 15);
                // Starts from the stored row, so runs without a quantity keep their old price and
                // percentage. These prices still enter sum, but section() leaves out runs without
                // a quantity.
                std::vector<QVariant> out(stored);
                for (int n = 0; n < 4; ++n) {
                    if (!run.auflage[size_t(n)])
                        continue;
                    const Opt wert = opt(row[size_t(3 + n)]);
                    if (!wert) {
                        out[size_t(4 + n)] = QVariant();
                        out[size_t(8 + n)] = QVariant();
                        continue;
                    }
                    if (pem == 0) {
                        out[size_t(4 + n)] = round2(*wert);
                        continue;
                    }
                    double q = *run.auflage[size_t(n)];
                    if (id == 0) {
                        out[size_t(8 + n)] = 0.0;
                    } else {
                        // The service's own surcharge is applied to the net sheets, without the
                        // head's waste, and the result is turned back into pieces. 56 sheets with
                        // 30 percent are 73, at 9 copies 657 pieces, and 14 per 1000 gives 9.20.
                        const int s = run.net(n);
                        const int pc = run.percent(s, id);
                        out[size_t(8 + n)] = double(pc);
                        q = double(run.nutzen[size_t(n)]) * TwinRun::more(s, pc);
                    }
                    out[size_t(4 + n)] = round2(*wert * q / pem);
                }
                // The entered prices are rounded to two places only now, after the calculation has
                // used them as stored, and they are written back in that form.
                for (int n = 0; n < 4; ++n)
                    if (!out[size_t(n)].isNull())
                        out[size_t(n)] = round2(out[size_t(n)].toDouble());
                write(updService, stored, out, row[0]);
                for (int n = 0; n < 4; ++n)
                    sum[size_t(n)] += out[size_t(4 + n)].toDouble();
                shown.push_back(std::vector<QVariant>(out.begin(), out.begin() + 8));
            }
            service.reset();
            section(2, markups[2], sum);

            std::vector<QVariant> headOut;
            for (int n = 0; n < 4; ++n)
                headOut.push_back(var(run.waste[size_t(n)]));
            // At this point count holds the number of services; the other two counts were saved
            // before it was reused. The order follows the field list of updHead.
            headOut.insert(headOut.end(),
                           {double(productionCount), double(materialCount), double(count)});
            std::vector<QVariant> headStored(hd.begin() + 23, hd.begin() + 30);
            // Runs no line asked for keep their stored percentage.
            for (int n = 0; n < 4; ++n)
                if (headOut[size_t(n)].isNull())
                    headOut[size_t(n)] = QVariant();
            write(updHead, headStored, headOut, hd[0]);

            std::vector<QVariant> prices(4);
            for (int n = 0; n < 4; ++n) {
                if (!run.auflage[size_t(n)])
                    continue;
                // The commission is taken on the amount that already includes the profit: 100 at
                // 20 percent profit is 120, and 3 percent of that is 3.60, so the run price is
                // 123.60. Each step is rounded to two places. Runs without a quantity keep an
                // empty price.
                const double s1 =
                    totals[0][size_t(n)] + totals[1][size_t(n)] + totals[2][size_t(n)];
                const double profit = markups[3] ? round2(*markups[3] * s1 / 100) : 0;
                const double s2 = s1 + profit;
                const double commission = markups[4] ? round2(*markups[4] * s2 / 100) : 0;
                prices[size_t(n)] = s2 + commission;
            }
            write(updPosition, std::vector<QVariant>(p.begin() + 8, p.begin() + 12), prices, posId);
            exec(h, QStringLiteral("COMMIT"));

            // Adds the results after the commit, in the sequence of the engine side: for each line
            // value and price in turn, then the four run prices.
            for (const auto& line : shown) {
                for (int n = 0; n < 4; ++n) {
                    res.add(number(line[size_t(n)]));
                    res.add(number(line[size_t(4 + n)]));
                }
            }
            for (const QVariant& price : prices)
                res.add(number(price));
        }
        // Ends the SELECT so that the next iteration starts again at the first position.
        positions.reset();
        res.endIteration();
    }
}

}  // namespace

// Builds the shared database ahead of the cases, so neither of them has to fill it on its first
// call.
void preparePrecalcData() {
    data();
}

void registerPrecalcCases() {
    using benchmark::kMillisecond;
    registerPairs({{"50_precalc_recalculate", precalcEngine, kMillisecond}},
                  {{"50_precalc_recalculate", precalcRaw, kMillisecond}});
}

}  // namespace vx::bench
