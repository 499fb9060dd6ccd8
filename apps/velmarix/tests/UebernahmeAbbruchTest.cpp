// The road offer -> order -> delivery note -> invoice in a second process killed at each write of
// each step and once inside each commit: after the program's next start, its repair included,
// every document is as before the step or fully converted.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "documents/UebernahmeJournal.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <utility>

namespace {

using vx::test::addPlain;

// The stored rows of one table, every field, to put the stores back between two runs.
struct Zeilen {
    // Both are needed to reopen the table: the documents and the articles are addressed through
    // separate folders.
    QString folder, table;
    // A row is a list of name and value pairs, so zurueck() can write each value back by field
    // name without relying on field positions.
    QList<QList<std::pair<QString, QVariant>>> rows;
};

// Each step of the road runs in a child process started by lauf(), while this process only looks
// at the stores before and after. stand() turns them into comparable text, sichern() and zurueck()
// rewind them, and openClient(1) plays the program's next start. A step can thus be repeated from
// the same starting point, with the kill one write or commit later each time.
class UebernahmeAbbruchTest : public vx::test::ClientFixture {
protected:
    // The seed is two offers with two positions each: 101 goes the whole way to the invoice, 102
    // feeds the step that is delivered by hand.
    UebernahmeAbbruchTest() : client(*dm) {
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(
            *dm->TAdressen,
            {{"ID", 1000}, {"GruppeIDa", "LK"}, {"DebitorenKonto", 10000}, {"Name1", "Muster"}});
        // Stock and reservation start from known values because stand() compares both; a
        // reservation made by a step that was then put back would show there.
        for (const char* a : {"A1", "A2"})
            addPlain(*dm->TArtikel, {{"IDa", a},
                                     {"ArtikelTyp", 2},
                                     {"MwStSatzID", 1},
                                     {"Bestand", 100.0},
                                     {"Reserviert", 0.0}});
        for (const int angebot : {101, 102}) {
            // Positionen has to agree with the two rows added below, since stand() compares this
            // count as well as the rows.
            addPlain(*dm->TBelege, {{"GruppeID", 1},
                                    {"ID", angebot},
                                    {"ArtID", 1},
                                    {"Typ", 1},
                                    {"Status", 1},
                                    {"StatusGruppe", 1},
                                    {"AdresseID", 1000},
                                    {"DebKredKonto", 10000},
                                    {"Belegdatum", QDate(2026, 4, 1)},
                                    {"WaehrungIDa", "EUR"},
                                    {"MwStSatzID1", 1},
                                    {"TeilLieferung", 0},
                                    {"Positionen", 2}});
            // Position numbers restart for each offer, so both have positions 1 and 2, told apart
            // by BelegID.
            int nr = 0;
            for (const auto& [artikel, menge] : {std::pair{"A1", 2.0}, std::pair{"A2", 3.0}})
                addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 1},
                                                 {"BelegID", angebot},
                                                 {"ID", ++nr},
                                                 {"BelegArtID", 1},
                                                 {"BelegStatus", 1},
                                                 {"ArtikelIDa", artikel},
                                                 {"ArtikelTyp", 2},
                                                 {"Menge", menge},
                                                 {"EinzelPreis", 10.0},
                                                 {"PreisEinheit", 1},
                                                 {"MwStSatzID", 1},
                                                 {"Belegdatum", QDate(2026, 4, 1)},
                                                 {"Aktion", 5},
                                                 {"Status", 5}});
        }
    }

    // Opens a new cursor for each use, owned by the caller. Reading or rewriting a table here
    // therefore doesn't move the data module's own tables.
    std::unique_ptr<vx::db::Table> cursor(const QString& folder, const QString& table) {
        auto t = std::make_unique<vx::db::Table>(*dm->database());
        t->setFolder(folder);
        t->setTableName(table);
        t->open();
        return t;
    }
    // stand(), sichern() and, through the saved list, zurueck() all follow this list. A table a
    // step writes to belongs here; left out, it would be neither compared nor put back between two
    // runs.
    QList<std::pair<QString, QString>> tabellen() {
        const QString belege = dm->TBelege->folder();
        return {{belege, QStringLiteral("Belege")},
                {belege, QStringLiteral("BelegPositionen")},
                {belege, QStringLiteral("BelegAdressen")},
                {belege, QStringLiteral("UebernahmeOffen")},
                {dm->TArtikel->folder(), QStringLiteral("Artikel")}};
    }
    // What the test compares: documents, positions, addresses, reservations, open take-overs.
    QStringList stand() {
        // The keys must match the names in tabellen(); a table without an entry would yield lines
        // with its name only. The order of the fields matters too: group and document number come
        // first for the positions, so a line of order 201 begins "BelegPositionen 2 201 ", which
        // is the prefix the test searches for.
        static const QHash<QString, QStringList> felder = {
            {QStringLiteral("Belege"),
             {"GruppeID", "ID", "ArtID", "Status", "StatusGruppe", "Positionen",
              "UebernommenAusID"}},
            {QStringLiteral("BelegPositionen"),
             {"BelegGruppeID", "BelegID", "ID", "ID2", "ArtikelIDa", "Menge", "Geliefert", "Aktion",
              "Status", "BelegStatus"}},
            {QStringLiteral("BelegAdressen"), {"BelegGruppeID", "BelegID"}},
            {QStringLiteral("UebernahmeOffen"), {"QuelleGruppeID", "QuelleID", "ZielID"}},
            {QStringLiteral("Artikel"), {"IDa", "Bestand", "Reserviert"}},
        };
        QStringList out;
        for (const auto& [folder, table] : tabellen()) {
            const auto t = cursor(folder, table);
            // Lines come out in the cursor's order and are not sorted, so two states are equal
            // only if their rows also appear in the same order.
            for (t->first(); !t->eof(); t->next()) {
                QStringList werte{table};
                for (const QString& f : felder.value(table))
                    werte << t->fieldByName(f).asString();
                out << werte.join(QLatin1Char(' '));
            }
        }
        return out;
    }
    QList<Zeilen> sichern() {
        QList<Zeilen> out;
        for (const auto& [folder, table] : tabellen()) {
            Zeilen z{folder, table, {}};
            const auto t = cursor(folder, table);
            for (t->first(); !t->eof(); t->next()) {
                QList<std::pair<QString, QVariant>> row;
                // Calculated fields are derived from others and not stored, so there is nothing to
                // put back for them.
                for (const vx::db::Field* f : t->fields())
                    if (!f->isCalculated())
                        row.append({f->fieldName(), f->value()});
                z.rows.append(row);
            }
            out << z;
        }
        return out;
    }
    // Replaces the whole content of each table rather than changing single rows, so rows a step
    // added disappear as well as its changes to existing ones.
    void zurueck(const QList<Zeilen>& gesichert) {
        for (const Zeilen& z : gesichert) {
            const auto t = cursor(z.folder, z.table);
            // The loop has no next(): it relies on deleteRecord() leaving the cursor on the
            // following row, and ends when the table is empty.
            for (t->first(); !t->eof();)
                t->deleteRecord();
            for (const auto& row : z.rows) {
                t->append();
                for (const auto& [name, value] : row)
                    t->fieldByName(name).setValue(value);
                t->post();
            }
        }
    }
    // The step in a process of its own; true when it got through, false when it was killed.
    bool lauf(const char* schritt, int quelle, int n) {
        // The number n selects the kill: 0 lets the step run through, 3 ends it at the third
        // write, -2 inside the second commit.
        vx::test::ChildProcess& kind = kinder.start(QStringLiteral(VX_TAKEOVER_PROBE),
                                                    {QString::fromLatin1(schritt), program.path(),
                                                     QString::number(n), QString::number(quelle)});
        // Only the last line of the output decides. A child that was killed never gets to write
        // "done" there.
        const QString ende = kind.finish();
        if (ende.section(QLatin1Char('\n'), -1).startsWith(QLatin1String("done")))
            return true;
        // A run without "done" must have ended in a crash. A child that exits normally with an
        // error of its own would otherwise count as a kill and hide a broken probe. EXPECT is used
        // because a function returning bool can't contain a fatal ASSERT.
        EXPECT_EQ(kind.process().exitStatus(), QProcess::CrashExit)
            << schritt << " " << n << ": exit " << kind.exitCode() << " " << qPrintable(ende);
        return false;
    }
    // Reads one field of a document through a fresh cursor; -1 stands for a missing document and
    // so can't be mistaken for one of the statuses expected here.
    int status(int gruppe, int id, const char* feld = "Status") {
        const auto t = cursor(dm->TBelege->folder(), QStringLiteral("Belege"));
        return t->locate("GruppeID;ID", {gruppe, id})
                   ? t->fieldByName(QString::fromLatin1(feld)).asInteger()
                   : -1;
    }
    // Changes the document's row alone; its positions keep the BelegStatus they had.
    void belegStatus(int gruppe, int id, int status) {
        const auto t = cursor(dm->TBelege->folder(), QStringLiteral("Belege"));
        ASSERT_TRUE(t->locate("GruppeID;ID", {gruppe, id}));
        t->edit();
        t->fieldByName(QStringLiteral("Status")).setValue(status);
        t->post();
    }

    vx::app::ClientAssembly client;
    // Owns the child processes; lauf() and the tests only hold references to them.
    vx::test::ChildProcesses kinder;
};

// Each step is first run undisturbed to learn its result, then rewound and repeated with the kill
// moving forward until the step gets through. After each run the state must equal one of the two
// known ones, so a half-converted document fails the test.
TEST_F(UebernahmeAbbruchTest, AKilledStepLeavesEachDocumentAsBeforeOrFullyConverted) {
    struct Schritt {
        const char* name;
        int quelle;
        const char* neu;  // the new document's positions as stand() shows them
        std::function<void()> vorbereiten;
    };
    // The second offer's order is delivered by hand; the first order is copied once more.
    const Schritt schritte[] = {
        {"angebot", 101, "BelegPositionen 2 201 ", [] {}},
        {"auftrag", 201, "BelegPositionen 3 301 ", [] {}},
        // The note is booked (a step of its own) before it is invoiced.
        {"lieferschein", 301, "BelegPositionen 4 401 ", [this] { belegStatus(3, 301, 4); }},
        {"angebot", 102, "BelegPositionen 2 202 ", [] {}},
        {"liefern", 202, "BelegPositionen 3 302 ", [] {}},
        // A take-over that leaves its source as it was.
        {"kopie", 201, "BelegPositionen 3 303 ", [] {}},
    };
    // The order of the steps is fixed, as each builds on documents left by earlier ones: 101
    // becomes 201, 301 and 401, then 102 becomes 202 and 302, and the copy of 201 becomes 303.
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.quelle));
        // Runs before the snapshot, so the booked status belongs to the "before" state and
        // zurueck() restores it too.
        s.vorbereiten();
        const QStringList vorher = stand();
        const QList<Zeilen> gesichert = sichern();
        ASSERT_TRUE(lauf(s.name, s.quelle, 0)) << qPrintable(vorher.join('\n'));
        openClient(1);
        const QStringList nachher = stand();
        // Two lines are expected because each offer has two positions. The space at the end of the
        // prefix keeps 201 from also matching a number such as 2010.
        ASSERT_EQ(nachher.filter(QRegularExpression(QLatin1Char('^') + s.neu)).size(), 2)
            << qPrintable(nachher.join('\n'));
        ASSERT_TRUE(
            nachher.filter(QRegularExpression(QStringLiteral("^UebernahmeOffen"))).isEmpty());
        zurueck(gesichert);
        // Checks the rewinding itself: if zurueck() were not exact, the comparisons below would
        // blame the step for it.
        ASSERT_EQ(stand(), vorher);

        int kills = 0;
        // Positive: killed at that write; negative: inside that commit.
        for (const int richtung : {1, -1}) {
            // The pass over the writes ends with a run that got through, so the documents are
            // converted and must be rewound before the pass over the commits. In the first pass
            // nothing needs doing.
            if (stand() != vorher)
                zurueck(gesichert);
            // Counts 1, 2, 3 and so on, or -1, -2, -3. Once n exceeds the writes or commits the
            // step makes, nothing kills it and the loop ends.
            for (int n = richtung;; n += richtung) {
                // Bounds the loop in case a step is killed at every n.
                ASSERT_LT(std::abs(n), 100);
                const bool durch = lauf(s.name, s.quelle, n);
                // The program starts again: the client's tables open with its repair.
                openClient(1);
                const QStringList jetzt = stand();
                if (durch) {
                    EXPECT_EQ(jetzt, nachher) << n;
                    break;
                }
                ++kills;
                ASSERT_TRUE(jetzt == vorher || jetzt == nachher)
                    << "killed at " << n << ":\n"
                    << qPrintable(jetzt.join('\n')) << "\nbefore:\n"
                    << qPrintable(vorher.join('\n')) << "\nconverted:\n"
                    << qPrintable(nachher.join('\n'));
                // A kill late in the step may leave it fully converted. The next run needs the
                // source unconverted, so the rows go back and the client is opened again on them.
                if (jetzt != vorher) {
                    zurueck(gesichert);
                    openClient(1);
                }
            }
        }
        // Counts the kills of both passes together; a probe that never struck would otherwise pass
        // without testing anything.
        EXPECT_GT(kills, 3);
        // The last run got through: the next step starts from the converted documents.
        ASSERT_EQ(stand(), nachher);
    }
}

// A take-over another program may still be running is left to it: the start puts the offer
// back only once no other program has the client's documents open.
TEST_F(UebernahmeAbbruchTest, AnotherProgramsTakeOverIsLeftToIt) {
    // Builds an interrupted take-over by hand: the offer already has status 13 and the journal
    // names order 201 as its target, but that order was never created.
    belegStatus(1, 101, 13);
    vx::documents::UebernahmeJournal(*dm).eintragen(1, 101, 1, 13, 2, 201);
    vx::test::ChildProcess& andere = kinder.start(
        QStringLiteral(VX_TAKEOVER_PROBE),
        {QStringLiteral("offen"), program.path(), QStringLiteral("0"), QStringLiteral("0")});
    // Waiting for "bereit" makes sure the other process is ready before the client starts here;
    // without it the outcome would depend on timing.
    ASSERT_EQ(andere.nextLine(), QStringLiteral("bereit"));
    openClient(1);
    EXPECT_EQ(status(1, 101), 13);
    EXPECT_EQ(andere.send({QStringLiteral("ende")}), QStringLiteral("ende"));
    // Waits for the process to end, so that the next start finds the documents released.
    andere.finish();
    openClient(1);
    EXPECT_EQ(status(1, 101), 1);
    // The setup changed Status alone, so StatusGruppe must still have its seeded value after the
    // repair.
    EXPECT_EQ(status(1, 101, "StatusGruppe"), 1);
}

}  // namespace
