// The dunning run's recording of a customer and the deletion of a letter in a second process
// killed at each write and inside each commit: after the next start the letters, the items and
// the address are as before or as after, never in between.
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QStringList>

namespace {

using vx::db::Table;
using vx::test::addPlain;

// Takes a snapshot of the three tables with stand(), lets a child process do the work, and puts
// the rows back with zurueck() between runs. jedesMal() ties these together, so a test only
// prepares its rows and names the command.
class MahnAbbruchTest : public vx::test::ClientFixture {
protected:
    MahnAbbruchTest() {
        {
            // A separate cursor on the client table, so that dm->TMandanten keeps its own
            // position; it is gone again at the end of the block.
            Table m(*dm->database());
            m.setFolder(dm->TMandanten->folder());
            m.setTableName(dm->TMandanten->tableName());
            m.open();
            EXPECT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
            m.edit();
            // The ten days fit the items below, whose next dunning lies ten days after the due
            // date: 15.02. gives 25.02., 10.03. gives 20.03.
            for (const auto& [feld, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                     {"MahnFrist1", 10},
                     {"MahnTage1", 10},
                     {"HoechsteMahnstufe", 1},
                     {"FormularMahn1", "MAHNUNG"},
                     {"DruckMahn1", "MAHNUNG"}})
                m.fieldByName(feld).setValue(wert);
            m.post();
        }
        // The client row names its form and its printer entry by this key, so both rows must carry
        // the same IDa as the values set above.
        addPlain(*dm->TFormulare, {{"IDa", "MAHNUNG"}, {"TypID", 2}});
        addPlain(*dm->TDruck, {{"IDa", "MAHNUNG"}});
        // The stop starts as an explicit false, so that recording the letter changes the address
        // visibly in the snapshot.
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"Mahnstopp", false}});
        // Two open receivables due 15.02. and 10.03.; level 1 is the highest: the letter also
        // sets the address's dunning stop.
        for (const auto& [id, faellig, naechste] :
             std::initializer_list<std::tuple<int, QDate, QDate>>{
                 {501, QDate(2025, 2, 15), QDate(2025, 2, 25)},
                 {502, QDate(2025, 3, 10), QDate(2025, 3, 20)}})
            addPlain(*dm->TOffenePosten, {{"ID", id},
                                          {"OPArt", "O"},
                                          {"Status", "O"},
                                          {"MahnStatus", "O"},
                                          {"AdresseID", 1001},
                                          {"BelegDatum", QDate(2025, 2, 1)},
                                          {"Betrag", 100.0},
                                          {"MahnStufe", 0},
                                          {"Mahnungen", 0},
                                          {"NaechsteFaelligkeit", faellig},
                                          {"NaechsteMahnung", naechste},
                                          {"NaechsteMahnungIndex", naechste}});
    }

    // Restoring through separate cursors leaves the positions of dm's tables alone. The tables are
    // taken from dm at each call, so this also works after openClient().
    std::unique_ptr<Table> cursor(const Table& like) { return vx::test::cursorOn(*dm, like); }
    // Each row becomes one string: the table name, then the fields in the order listed here,
    // separated by spaces. zurueck() reads them by position, for example part 4 of an item as
    // NaechsteFaelligkeit, so a change to a list has to be made there too.
    QStringList stand() {
        return vx::test::tableRows(
            *dm, {{dm->TOffenePosten,
                   {"ID", "MahnStufe", "Mahnungen", "NaechsteFaelligkeit", "NaechsteMahnung",
                    "LetzteMahnung", "LetzteMahnStufe"}},
                  {dm->TMahnungen, {"OffenePostenID", "Datum", "MahnStufe", "Gezaehlt"}},
                  {dm->TAdressen, {"ID", "Mahnstopp"}}});
    }
    // Writes the rows of `zeilen` (as stand() gave them) back.
    void zurueck(const QStringList& zeilen) {
        const auto op = cursor(*dm->TOffenePosten);
        const auto briefe = cursor(*dm->TMahnungen);
        const auto adressen = cursor(*dm->TAdressen);
        // Letters are removed completely and written anew, because a run may have added or deleted
        // some; items and address are only edited. The loop has no next(), since deleting is what
        // moves it on.
        for (briefe->first(); !briefe->eof();)
            briefe->deleteRecord();
        for (const QString& z : zeilen) {
            // split() keeps empty parts, so a null field in the middle does not shift the ones
            // after it.
            const QStringList f = z.split(QLatin1Char(' '));
            // An empty part goes back as null, not as 0 or an empty text. value() also yields an
            // empty string past the end of the list, so a missing part counts as null.
            const auto wert = [&f](int i) {
                return f.value(i).isEmpty() ? QVariant() : QVariant(f[i]);
            };
            const auto datum = [&f](int i) {
                return f.value(i).isEmpty() ? QVariant()
                                            : QVariant(QDate::fromString(f[i], "dd.MM.yyyy"));
            };
            if (f[0] == u"OffenePosten") {
                ASSERT_TRUE(op->locate(QStringLiteral("ID"), {f[1].toInt()}));
                op->edit();
                op->fieldByName("MahnStufe").setValue(wert(2));
                op->fieldByName("Mahnungen").setValue(wert(3));
                op->fieldByName("NaechsteFaelligkeit").setValue(datum(4));
                op->fieldByName("NaechsteMahnung").setValue(datum(5));
                // This field is not in the snapshot; it takes the same date as NaechsteMahnung,
                // just as the constructor fills both.
                op->fieldByName("NaechsteMahnungIndex").setValue(datum(5));
                op->fieldByName("LetzteMahnung").setValue(datum(6));
                op->fieldByName("LetzteMahnStufe").setValue(wert(7));
                op->post();
            } else if (f[0] == u"Mahnungen") {
                briefe->append();
                briefe->fieldByName("OffenePostenID").setValue(f[1].toInt());
                briefe->fieldByName("Datum").setValue(datum(2));
                briefe->fieldByName("MahnStufe").setValue(wert(3));
                briefe->fieldByName("Gezaehlt").setValue(f.value(4) == u"True");
                briefe->post();
            } else if (f[0] == u"Adressen") {
                ASSERT_TRUE(adressen->locate(QStringLiteral("ID"), {f[1].toInt()}));
                adressen->edit();
                // The snapshot shows booleans as text, so anything but "True" becomes false.
                adressen->fieldByName("Mahnstopp").setValue(f.value(2) == u"True");
                adressen->post();
            }
        }
    }
    // Starts the child with the database path, the number `n` and the command with its arguments.
    // With n = 0 the work runs to its end and supplies the "after" state.
    bool lauf(int n, const QStringList& was) {
        QStringList args{program.path(), QString::number(n)};
        args << was;
        return kinder.run(args);
    }
    // Kills the child at each write and inside each commit of `was`; true when it was killed at
    // least `mindestens` times.
    void jedesMal(const QStringList& was, int mindestens) {
        const QStringList vorher = stand();
        ASSERT_TRUE(lauf(0, was)) << qPrintable(kinder.output());
        // Opens the client anew, so that the snapshot shows what the child left in the tables and
        // not what this process held before.
        openClient(1);
        const QStringList nachher = stand();
        // If the command changed nothing, "as before or as after" would hold for every kill and
        // prove nothing.
        ASSERT_NE(nachher, vorher);
        zurueck(vorher);
        ASSERT_EQ(stand(), vorher);
        // The three steps of a round: run the child with kill point n, reopen and read the tables,
        // put the rows back. The two snapshots are the only states accepted.
        const vx::test::KilledRuns runs{[&](int n) { return lauf(n, was); },
                                        [this] {
                                            openClient(1);
                                            return stand();
                                        },
                                        [&] { zurueck(vorher); }, vorher, nachher};
        const int kills = vx::test::eachKillLeavesBeforeOrAfter(60, runs, kinder);
        // A fatal assertion leaves only the function it stands in, so a failure inside the helper
        // has to be asked for here.
        if (HasFatalFailure())
            return;
        // Guards against a child that finishes without being killed, in which case the rounds
        // above would pass without testing an interruption.
        EXPECT_GE(kills, mindestens);
    }

    // Runs the probe program and keeps its output, which jedesMal() prints when the uninterrupted
    // run fails.
    vx::test::ProbeRuns kinder{QStringLiteral(VX_MAHN_PROBE)};
};

// Recording writes a letter row and an item update for each of 501 and 502, plus the address: 2 +
// 2 + 1 = 5, the lower bound for the kills.
TEST_F(MahnAbbruchTest, EinAbgebrochenesErfassenLaesstKundeUndPostenWieVorherOderGanzErfasst) {
    // Two rows, two items and the address.
    jedesMal({QStringLiteral("lauf")}, 5);
}

TEST_F(MahnAbbruchTest, EinAbgebrochenesLoeschenLaesstBriefUndPostenWieVorherOderZurueck) {
    // The letter holds level 0 and the dates the item was created with, while the item is moved on
    // to level 1 below.
    addPlain(*dm->TMahnungen, {{"OffenePostenID", 501},
                               {"Datum", QDate(2025, 3, 3)},
                               {"MahnStufe", 0},
                               {"NaechsteFaelligkeit", QDate(2025, 2, 15)},
                               {"NaechsteMahnung", QDate(2025, 2, 25)},
                               {"Gezaehlt", true}});
    {
        // Makes item 501 look dunned once by that letter: one dunning, dated 03.03., last level 0.
        // Item 502 stays undunned. The block drops the cursor before the child starts.
        const auto op = cursor(*dm->TOffenePosten);
        ASSERT_TRUE(op->locate(QStringLiteral("ID"), {501}));
        op->edit();
        op->fieldByName("MahnStufe").setValue(1);
        op->fieldByName("Mahnungen").setValue(1);
        op->fieldByName("LetzteMahnung").setValue(QDate(2025, 3, 3));
        op->fieldByName("LetzteMahnStufe").setValue(0);
        op->post();
    }
    // The letter and the item.
    jedesMal({QStringLiteral("loeschen"), QStringLiteral("501")}, 2);
}

}  // namespace
