/*
 * Stores one document at a time, runs the booking export on it and compares the written records
 * with expected ones. The fixture seeds two VAT rates; beleg() and positionen() put the document
 * and its lines into the client tables, and export_() locates the document, exports it into a
 * temporary folder and shortens each record to a comparable string. The files are read while still
 * pending, and the run is then discarded. Document and positions must carry the same id, and an
 * expected error box has to be announced before the export starts.
 */
#include "accounting/fibu/VarialBelegExport.h"

#include "accounting/export/ExportRun.h"
#include "accounting/export/PendingExportFile.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace varial_beleg_export_test {
namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::MessageKind;
namespace ex = vx::accounting::exports;
namespace f = vx::accounting::fibu;

// Keys of the rate rows, not percentages; documents and positions refer to a rate by them.
constexpr int kMwSt19 = 72, kMwSt7 = 71;

struct Position {
    int id;
    // -1 books to the rate's discount account FiBuSkontoVK, 8736 for the 19 % rate.
    int konto;  // FiBuKontoEx
    int mwst;
    // Equals the amount of the position, because positionen() stores a quantity of 1.
    double preis;
};

// Invoice 4711 of 15.01.2025 without payment term; its positions are each case's.
class VarialBelegExportTest : public vx::test::ClientFixture {
public:
    VarialBelegExportTest() : runner(registry, hooks) {
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt19},
                                    {"FiBuKontoVK", 8400},
                                    {"FiBuSkontoVK", 8736},
                                    {"FiBuSatzNummer", 3}});
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt7}, {"FiBuKontoVK", 8300}, {"FiBuSatzNummer", 2}});
    }

    // Stores the default document first and edits it afterwards, so mehr can replace a default as
    // well as add a field: BetragNetto 200.0 takes the place of 100.0. The ASSERT_TRUE leaves only
    // this helper, not the calling test.
    void beleg(const std::vector<std::pair<const char*, QVariant>>& mehr, int id = 4711) {
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", id},
                                {"ArtID", 4},
                                {"Belegdatum", QDate(2025, 1, 15)},
                                {"AdresseID", 1001},
                                {"DebKredKonto", 10001},
                                {"MwStSatzID1", kMwSt19},
                                {"MwStProzent1", 19.0},
                                {"BetragNetto", 100.0},
                                {"BetragBrutto", 119.0}});
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {4, id}));
        b->edit();
        for (const auto& [n, v] : mehr)
            b->fieldByName(QString::fromLatin1(n)).setValue(v);
        b->post();
    }

    void positionen(int id, const std::vector<Position>& ps) {
        for (const Position& p : ps)
            addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                             {"BelegID", id},
                                             {"ID", p.id},
                                             {"ID2", 0},
                                             {"FiBuKontoEx", p.konto},
                                             {"MwStSatzID", p.mwst},
                                             {"Menge", 1.0},
                                             {"EinzelPreis", p.preis}});
    }

    // Latin-1 gives one character per byte, so the sizes taken later are lengths in bytes. The
    // split leaves an empty string behind the last CRLF, which removeAll drops along with blank
    // lines. A file that cannot be opened gives an empty list and shows up as missing records.
    static QStringList zeilen(const QString& pfad) {
        QFile file(pfad);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList z = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        z.removeAll(QString());
        return z;
    }

    // Each booking record as its kind, account, amount and length; the split file's records as
    // "ISA" and their length.
    struct Ergebnis {
        bool ok = false;
        QStringList saetze;
        int dateien = 0;
    };
    // Checks with EXPECT_ only, because GoogleTest's ASSERT_ macros need a function that returns
    // void.
    Ergebnis export_(int id = 4711, const QString& splitOrdner = {}) {
        Ergebnis e;
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        EXPECT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {4, id}));
        f::FibuLauf lauf;
        lauf.FibuFormat = 3;
        lauf.ExportDatum = QDate(2025, 1, 31);
        // The folder ends in a slash either way: the default adds one, and a caller's splitOrdner
        // brings its own.
        lauf.FibuVerzeichnis = splitOrdner.isEmpty() ? ordner.path() + u'/' : splitOrdner;
        f::FibuSatzKontext k(*dm, lauf);
        k.FibuFirma = 7;
        k.FibuKontenIndividuell = true;
        k.beleg = b.get();
        ex::ExportRun run;
        ex::PendingExportFile& buchungen = run.add();
        EXPECT_TRUE(buchungen.open(ordner.filePath(QStringLiteral("XXSEQINP")),
                                   ex::PendingExportFile::Mode::Create));
        // The callback fills split only when the exporter calls it. It captures split, run and k
        // by reference, so all three must live until ExportVarialBeleg() has returned.
        ex::VarialSplitDatei split;
        ex::VarialBelegExport x(runner, k, buchungen,
                                [&] { return ex::CreateVarialSplit(split, run, k.lauf); });
        // Set to true beforehand so that a failing export has to clear it itself; the return value
        // must then agree with it.
        runner.state().JobOk = true;
        e.ok = x.ExportVarialBeleg();
        EXPECT_EQ(e.ok, runner.state().JobOk);
        e.dateien = int(run.files().size());
        for (const auto& datei : run.files()) {
            EXPECT_TRUE(datei->complete());
            // The address of the file object tells booking records from split records. Offsets
            // count from 0. The account field starts at 39, and its first digit is skipped, so
            // 100010001 appears as 00010001.
            for (const QString& s : zeilen(datei->pendingPath()))
                e.saetze << (datei.get() == &buchungen
                                 ? QString(s.mid(33, 3) + u' ' + s.mid(40, 8) + u' ' +
                                           s.mid(115, 15) + u' ' + QString::number(s.size()))
                                 : QString(QStringLiteral("ISA ") + QString::number(s.size())));
        }
        // Must follow the loop, which reads the records from the pending paths.
        run.discard();
        return e;
    }

    QTemporaryDir ordner;
    // registry and hooks must stay declared before runner: members are built in declaration order,
    // and runner's constructor takes both.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner;
};

struct Fall {
    const char* name;
    std::vector<std::pair<const char*, QVariant>> beleg;
    std::vector<Position> positionen;
    QStringList saetze;
    // The discount account depends on the id: 10.00 goes to 8643000 for 4711 but to 8643350 for
    // 1200005.
    int id = 4711;
    int preisNachkomma = 2;
};

// Which records a document gives: one main record alone, or divided with its split lines per
// (account, rate), its tax record in the split file and its discount lines.
TEST_F(VarialBelegExportTest, RecordsOfADocument) {
    // Positions on one account and rate without discount stay one BUC record: 60 + 40 net gives a
    // single 119,00+. Otherwise a DIV record carries the gross, followed by SAB lines with net
    // sums: for two rates 226,00+ against 100,00- on 8300 and 60 + 40 = 100,00- on 8400. Two rates
    // also give an ISA record; two accounts of one rate do not. Positions at -1 are divided too,
    // though they form one group. The group of 0.009 and the discount of 0.005 give no line. A
    // written discount has the opposite sign to the undiscounted sales line.
    const Fall faelle[] = {
        {"ein Satz, ein Konto",
         {},
         {{1, 8400, kMwSt19, 60.0}, {2, 8400, kMwSt19, 40.0}},
         {"BUC 00010001 00000000119,00+ 632"}},
        {"eigenes Konto ohne Teilung",
         {},
         {{1, 8401, kMwSt19, 100.0}},
         {"BUC 00010001 00000000119,00+ 632"}},
        {"zwei Sätze",
         {{"MwStSatzID2", kMwSt7},
          {"MwStProzent2", 7.0},
          {"MwStBetrag1", 19.0},
          {"MwStBetrag2", 7.0},
          {"BetragNetto", 200.0},
          {"BetragBrutto", 226.0}},
         {{1, 8300, kMwSt7, 100.0}, {2, 8400, kMwSt19, 60.0}, {3, 8400, kMwSt19, 40.0}},
         {"DIV 00010001 00000000226,00+ 632", "SAB 00008300 00000000100,00- 632",
          "SAB 00008400 00000000100,00- 632", "ISA 389"}},
        {"gemischte Konten",
         {},
         {{1, 8400, kMwSt19, 70.0}, {2, 8401, kMwSt19, 30.0}},
         {"DIV 00010001 00000000119,00+ 632", "SAB 00008400 00000000070,00- 632",
          "SAB 00008401 00000000030,00- 632"}},
        {"Gruppe von 0,009 nicht geschrieben",
         {},
         {{1, 8400, kMwSt19, 99.991}, {2, 8401, kMwSt19, 0.009}},
         {"DIV 00010001 00000000119,00+ 632", "SAB 00008400 00000000099,99- 632"},
         4711,
         3},
        {"alle Positionen -1: die letzte Gruppe",
         {{"Rabatt", 0.0}, {"VorSummenSkonto", true}},
         {{1, -1, kMwSt19, 60.0}, {2, -1, kMwSt19, 40.0}},
         {"DIV 00010001 00000000119,00+ 632", "SAB 00008736 00000000100,00- 632"}},
        {"Rabatt auf das feste Konto",
         {{"Rabatt", 10.0}, {"RabattWert1", 10.0}, {"BetragNetto", 90.0}},
         {{1, 8400, kMwSt19, 100.0}},
         {"DIV 00010001 00000000119,00+ 632", "SAB 00008400 00000000100,00- 632",
          "SAB 08643000 00000000010,00+ 632"}},
        {"Rabatt des einen Belegs",
         {{"Rabatt", 10.0}, {"RabattWert1", 10.0}, {"BetragNetto", 90.0}},
         {{1, 8400, kMwSt19, 100.0}},
         {"DIV 00010001 00000000119,00+ 632", "SAB 00008400 00000000100,00- 632",
          "SAB 08643350 00000000010,00+ 632"},
         1200005},
        {"Rabatt von 0,005 weder abgezogen noch geschrieben",
         {{"Rabatt", 1.0}, {"RabattWert1", 0.005}},
         {{1, 8400, kMwSt19, 100.0}},
         {"DIV 00010001 00000000119,00+ 632", "SAB 00008400 00000000100,00- 632"}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        // The cases reuse document and position ids, so rows of the previous case would otherwise
        // mix into this export.
        vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
        beleg(c.beleg, c.id);
        positionen(c.id, c.positionen);
        dm->Mandant.NachKommaPreis = c.preisNachkomma;
        const Ergebnis e = export_(c.id);
        dm->Mandant.NachKommaPreis = 2;
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(e.saetze.join(u'|').toStdString(), c.saetze.join(u'|').toStdString());
    }
    dialogs.verifyAllUsed();
}

// A position whose rate the document does not carry stops the export with its report.
TEST_F(VarialBelegExportTest, APositionRateNotOnTheDocumentStops) {
    // The discount makes this a divided document. Its DIV record is written before the position is
    // rejected, which is why one record remains although the export fails.
    beleg({{"Rabatt", 5.0}, {"RabattWert1", 5.0}});
    positionen(4711, {{1, 8300, kMwSt7, 100.0}});
    // 4-4711-1 names the position by group, document and position id.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die USt-ID der Position 4-4711-1 entspricht keinem im Beleg "
                                  "hinterlegten Satz"));
    const Ergebnis e = export_();
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.saetze, QStringList{"DIV 00010001 00000000119,00+ 632"});
    dialogs.verifyAllUsed();
}

// A split file that cannot be made is reported once and left out of the run; the booking
// records are written and the run goes on.
TEST_F(VarialBelegExportTest, ASplitFileThatCannotBeMadeLosesOnlyTheTaxRecord) {
    beleg({{"MwStSatzID2", kMwSt7},
           {"MwStProzent2", 7.0},
           {"MwStBetrag2", 7.0},
           {"BetragNetto", 200.0},
           {"BetragBrutto", 226.0}});
    positionen(4711, {{1, 8300, kMwSt7, 100.0}, {2, 8400, kMwSt19, 100.0}});
    // The pending folder of the split file's folder is taken by a file.
    const QString gesperrt = ordner.filePath(QStringLiteral("gesperrt/"));
    // Only the split file is directed here; the booking file is opened in ordner itself and stays
    // unaffected.
    ASSERT_TRUE(QDir().mkpath(gesperrt));
    QFile sperre(gesperrt + QStringLiteral(".vx-pending"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    // The pattern is left open after "IO-Error ", so the system's own error text does not matter.
    // The folder is escaped because a path can hold characters with a meaning in a pattern, such
    // as the dot.
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral("^\"") + QRegularExpression::escape(gesperrt) +
                           QStringLiteral("XXSEQISA\"\nIO-Error ")));
    const Ergebnis e = export_(4711, gesperrt);
    EXPECT_TRUE(e.ok);
    // The two-rate case in the table above also yields an ISA record; here the booking file alone
    // is left in the run.
    EXPECT_EQ(e.dateien, 1);
    EXPECT_EQ(e.saetze.join(u'|').toStdString(),
              "DIV 00010001 00000000226,00+ 632|SAB 00008300 00000000100,00- 632|"
              "SAB 00008400 00000000100,00- 632");
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace varial_beleg_export_test
