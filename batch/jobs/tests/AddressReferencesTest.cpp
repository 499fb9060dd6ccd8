/*
 * Tests the job that moves the references of address 17 to address 42. The fixture creates the
 * addresses, and helpers add turnover, documents and positions; umtragen() then runs the job
 * through the real runner while a display records the headlines. The tests compare table rows and
 * headlines after a full run, after failed writes, an abort, a killed process, a refused lock and
 * a missing target. A derived fixture adds a sub-client with folders of its own. The job takes its
 * source from the address list's current record, so that cursor must stand on 17 before a run.
 */
#include "batch/jobs/AddressReferences.h"
#include "batch/jobs/tests/JobsFixture.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/MandantFolders.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "testsupport/ForeignBookingLock.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientRecord.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <functional>

namespace vx::batch::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// The probe program writes these two numbers out itself, so a change here has to be made there
// too.
constexpr int kQuelle = 17;
constexpr int kZiel = 42;

// Records the headlines; can click the abort button at the first record of a step.
class Aufzeichnung final : public RunnerDisplay {
public:
    // Keeps a reference to the runner, which must outlive the display; umtragen() unhooks the
    // display again before it goes out of scope.
    explicit Aufzeichnung(BatchRunner& runner) : runner_(runner) {}
    void headlineChanged(const QString& text) override {
        // The runner clears the line between jobs.
        if (!text.isEmpty())
            headlines << text;
        // Each new headline sets the trigger afresh, so an abort can only fall into the step named
        // by abortAt. With no step named, the runner's empty headline between jobs must not match,
        // hence the first condition.
        armed_ = !abortAt.isEmpty() && text == abortAt;
    }
    void progressChanged(int position, int) override {
        if (armed_ && position == 1) {
            // Disarmed before the click, so progress reported from within Abort() cannot click a
            // second time.
            armed_ = false;
            runner_.Abort();
        }
    }
    QStringList headlines;
    QString abortAt;

private:
    BatchRunner& runner_;
    bool armed_ = false;
};

// The source 17 and the target 42 ("ZIEL") of the active client, the source current in the
// address list; every table cursor of the test is its own.
class AddressReferencesTest : public JobsFixture {
protected:
    AddressReferencesTest() { addresses(); }

    void addresses() {
        insert(*dm->TAdressen, {{"ID", kQuelle}, {"Name1", "Doppelt"}, {"MatchCode", "DOPPELT"}});
        insert(*dm->TAdressen, {{"ID", kZiel}, {"Name1", "Ziel"}, {"MatchCode", "ZIEL"}});
        // Address 99 is the bystander: rows that belong to it must come through a run unchanged.
        insert(*dm->TAdressen, {{"ID", 99}, {"Name1", "Andere"}, {"MatchCode", "ANDERE"}});
        standOnSource();
    }
    // A function of its own returning void, because ASSERT_TRUE needs that; the constructor and
    // the value-returning helpers could not use it directly.
    void standOnSource() {
        dm->TAdressen->refresh();
        ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kQuelle}));
    }

    // Runs the job as the address list starts it, the headlines recorded.
    QStringList umtragen(int ziel = kZiel, const QString& abortAt = {}) {
        Aufzeichnung display(*runner);
        display.abortAt = abortAt;
        runner->setDisplay(&display);
        EXPECT_TRUE(runner->SetAktion(kAktionVerweiseUmtragen));
        // Only the target is passed as a parameter. The source is whatever record the address list
        // stands on.
        runner->state().ParamID = ziel;
        runner->Execute();
        // The display lives on this function's stack, so the runner must let go of it before the
        // return.
        runner->setDisplay(nullptr);
        return display.headlines;
    }

    // Writes through a table object of its own, opened in the given folder. That reaches a
    // sub-client's tables without moving the data module's cursors.
    static void insertIn(const QString& folder, const char* table, Values values) {
        db::Table t(*DatenModul()->database());
        t.setFolder(folder);
        t.setTableName(QString::fromLatin1(table));
        t.open();
        vx::test::addPlain(t, values);
    }

    // Turnover of one year, month m holding `monat` * m.
    void turnover(int code, int adresse, int jahr, double monat) {
        // Each month gets a different amount, so months mixed up in a merge would show. With monat
        // 100, month 1 holds 100 and month 12 holds 1200.
        const auto m = [monat](int i) { return monat * i; };
        insert(*dm->TUmsatz, {{"Code", code},
                              {"AdresseID", adresse},
                              {"Jahr", jahr},
                              {"Monat1", m(1)},
                              {"Monat2", m(2)},
                              {"Monat3", m(3)},
                              {"Monat4", m(4)},
                              {"Monat5", m(5)},
                              {"Monat6", m(6)},
                              {"Monat7", m(7)},
                              {"Monat8", m(8)},
                              {"Monat9", m(9)},
                              {"Monat10", m(10)},
                              {"Monat11", m(11)},
                              {"Monat12", m(12)}});
    }
    // A document of `gruppe` with `positionen` positions.
    void document(const QString& folder, int gruppe, int id, int adresse, int positionen) {
        // The match code ALT differs from the target's ZIEL, so the tests can see that the job
        // rewrites it together with the address number.
        insertIn(folder, "Belege",
                 {{"GruppeID", gruppe}, {"ID", id}, {"AdresseID", adresse}, {"MatchCode", "ALT"}});
        for (int p = 1; p <= positionen; ++p)
            insertIn(folder, "BelegPositionen",
                     {{"BelegGruppeID", gruppe},
                      {"BelegID", id},
                      {"ID", p},
                      {"ID2", 0},
                      {"AdresseID", adresse},
                      {"MatchCode", "ALT"}});
    }
    QString clientFolder() const { return dm->TBelege->folder(); }

    // The box of the error log entry of a failed write: the store's text, then the step's label.
    static QRegularExpression fehlerBox(const char* label) {
        // Matches a line break followed by the label at the very end of the message. The label is
        // escaped so that its characters are taken literally; the text of the store before it is
        // left open.
        return QRegularExpression(QStringLiteral("\\n") +
                                  QRegularExpression::escape(QString::fromUtf8(label)) + u'$');
    }
    QString errorLog() {
        // The log's name depends on the day, so it is worked out at the moment of reading. A log
        // that cannot be opened gives an empty text, which makes the checks on its content fail.
        QFile log(QDir(program.path()).filePath(core::errorLogFileName(core::Clock::today())));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

TEST_F(AddressReferencesTest, KeywordsTurnoverAndDocumentsGoOverToTheTarget) {
    // The turnover table's rule keeps each year's sum.
    dm->TUmsatz->beforePost.add(QStringLiteral("Summe"), db::RulePhase::Check, [](db::Table& t) {
        double summe = 0;
        for (int m = 1; m <= 12; ++m)
            summe += t.fieldByName(QStringLiteral("Monat%1").arg(m)).asFloat();
        t.fieldByName(QStringLiteral("Summe")).setAsFloat(summe);
    });
    // Takes the rule off the table again on every way out of the test.
    const auto regel =
        qScopeGuard([this] { dm->TUmsatz->beforePost.remove(QStringLiteral("Summe")); });
    // Keyword 5 is on both addresses and keyword 6 only on the source. Moving 5 would give the
    // target a duplicate, so the result must hold 42/5 once, next to 42/6.
    for (auto [adresse, stichwort] : {std::pair{kQuelle, 5}, {kZiel, 5}, {kQuelle, 6}})
        insert(*dm->TAdresseStichworte, {{"AdresseID", adresse}, {"StichwortID", stichwort}});
    // Only code 1 of 2008 exists on both sides and has to be summed; the other two rows have no
    // counterpart at the target.
    turnover(1, kQuelle, 2008, 1.0);
    turnover(1, kZiel, 2008, 100.0);
    turnover(1, kQuelle, 2009, 2.0);
    turnover(2, kQuelle, 2008, 3.0);
    document(clientFolder(), 4, 900, kQuelle, 5);
    document(clientFolder(), 4, 901, 99, 2);
    insert(*dm->TOffenePosten, {{"ID", 1}, {"OPArt", "O"}, {"AdresseID", kQuelle}});
    insert(*dm->TOffenePosten, {{"ID", 2}, {"OPArt", "V"}, {"AdresseID", kQuelle}});
    insert(*dm->TZahlungen, {{"ID", 1}, {"AdresseID", kQuelle}});
    insert(*dm->TAnsprechpartner, {{"ID", 1}, {"AdresseID", kQuelle}, {"Name", "Eva"}});
    insert(*dm->TZusatzadressen, {{"ID", 1}, {"AdresseID", kQuelle}});

    const QStringList headlines = umtragen();
    EXPECT_TRUE(state().JobOk);
    EXPECT_EQ(rows(*dm->TAdresseStichworte, {"AdresseID", "StichwortID"}),
              (QStringList{"42/5", "42/6"}));
    // Code 1 of 2008 summed into the target's year, 2009 and code 2 simply handed over.
    EXPECT_EQ(rows(*dm->TUmsatz, {"Code", "AdresseID", "Jahr", "Monat1", "Monat12", "Summe"}),
              (QStringList{"1/42/2008/101/1212/7878", "1/42/2009/2/24/156", "2/42/2008/3/36/234"}));
    EXPECT_EQ(rows(*dm->TBelege, {"ID", "AdresseID", "MatchCode"}),
              (QStringList{"900/42/ZIEL", "901/99/ALT"}));
    EXPECT_EQ(rows(*dm->TBelegPositionen, {"BelegID", "AdresseID", "MatchCode"}),
              (QStringList{"900/42/ZIEL", "900/42/ZIEL", "900/42/ZIEL", "900/42/ZIEL",
                           "900/42/ZIEL", "901/99/ALT", "901/99/ALT"}));
    // Both kinds of open item must move, O as well as V, and both take on the target's match code.
    EXPECT_EQ(rows(*dm->TOffenePosten, {"OPArt", "AdresseID", "MatchCode"}),
              (QStringList{"O/42/ZIEL", "V/42/ZIEL"}));
    EXPECT_EQ(rowsOf(*dm->TZahlungen, "AdresseID", kZiel), 1);
    EXPECT_EQ(rowsOf(*dm->TAnsprechpartner, "AdresseID", kZiel), 1);
    EXPECT_EQ(rowsOf(*dm->TZusatzadressen, "AdresseID", kZiel), 1);
    // The source record itself is left as it was.
    EXPECT_EQ(address(kQuelle, "MatchCode").toString(), QStringLiteral("DOPPELT"));

    // A sample from the first step to the last, including the split step 6 and the steps whose
    // headline has no HM in front.
    for (const char* h :
         {"HM Schritt 1/23: Stichworte", "HM Schritt 4/23: Artikel-Lieferanten",
          "HM Schritt 6.1/23: Umsatz", "HM Schritt 6.2/23: Umsatz", "HM Schritt 8/23: Rechnung",
          "HM Schritt 11/23: Offene Posten/Verbindlichkeiten V", "Schritt 20/23: Zusatzadressen",
          "Schritt 23/23: Benutzer"})
        EXPECT_TRUE(headlines.contains(QString::fromUtf8(h))) << h;
    EXPECT_EQ(headlines.value(0), QStringLiteral("Vorbereiten..."));
    EXPECT_EQ(headlines.last(), QStringLiteral("Fertig"));
    EXPECT_FALSE(dm->bookingLock().held());
    // Without a sub-client no pass of another client ran.
    EXPECT_FALSE(headlines.join(u'|').contains(u"M7"));

    // A second run finds nothing left and sums nothing twice.
    umtragen();
    // January still at 101 shows that the source's year went away with the merge and was not added
    // again.
    EXPECT_EQ(rows(*dm->TUmsatz, {"Code", "AdresseID", "Jahr", "Monat1"}),
              (QStringList{"1/42/2008/101", "1/42/2009/2", "2/42/2008/3"}));
}

// Steps under a switch run only with it.
TEST_F(AddressReferencesTest, SwitchedStepsRunOnlyUnderTheirSwitch) {
    // Termine is 1 in both cases, so the differences checked below come from the other two
    // switches.
    const struct {
        const char* lines;
        bool extern_;
        bool verteiler;
    } cases[] = {
        {"Objekte=0\nVerteiler=0\nTermine=1", false, false},
        {"Objekte=1\nVerteiler=1\nTermine=1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        setSystemSwitches(c.lines);
        standOnSource();
        // Gives each case a document number of its own, 801 and 802, because the row of the first
        // case is still there in the second.
        const int n = int(&c - cases) + 1;
        // The position itself belongs to address 99 and names the source only as its external
        // address, so the external step alone decides whether it changes.
        insertIn(clientFolder(), "BelegPositionen",
                 {{"BelegGruppeID", 2},
                  {"BelegID", 800 + n},
                  {"ID", 1},
                  {"ID2", 0},
                  {"AdresseID", 99},
                  {"ExternAdresseID", kQuelle}});
        const QStringList headlines = umtragen();
        EXPECT_TRUE(state().JobOk);
        // The key values must stand in the order of the key fields: group, document, position,
        // ID2.
        EXPECT_EQ(value(*dm->TBelegPositionen, QStringLiteral("BelegGruppeID;BelegID;ID;ID2"),
                        {2, 800 + n, 1, 0}, "ExternAdresseID")
                      .toInt(),
                  c.extern_ ? kZiel : kQuelle);
        EXPECT_EQ(headlines.contains(QStringLiteral("HM Schritt 9/23: Aufträge Extern")),
                  c.extern_);
        EXPECT_EQ(headlines.contains(QStringLiteral("HM Schritt 13/23: Verteiler")), c.verteiler);
        EXPECT_EQ(headlines.contains(QStringLiteral("HM Schritt 14/23: Beleg-Verteiler")),
                  c.verteiler);
    }
}

// Fails the write of the document itself, which comes after those of its positions. The positions
// were changed by then and have to be taken back.
TEST_F(AddressReferencesTest, AFailedDocumentStopsTheRunWithTheLockFree) {
    document(clientFolder(), 4, 900, kQuelle, 2);
    // This row belongs to step 20, long after the documents, and so shows whether the run really
    // stopped.
    insert(*dm->TZusatzadressen, {{"ID", 1}, {"AdresseID", kQuelle}});
    vx::test::SchreibFehler fehler(*dm, {dm->TBelege});
    fehler.arm(1);
    dialogs.expectMatch(MessageKind::Error, fehlerBox("Belege"));
    const QStringList headlines = umtragen();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(fehler.fired());
    EXPECT_FALSE(state().JobOk);
    // The document and its positions kept together, nothing after step 8 ran.
    EXPECT_EQ(rows(*dm->TBelegPositionen, {"AdresseID"}), (QStringList{"17", "17"}));
    EXPECT_EQ(rowsOf(*dm->TZusatzadressen, "AdresseID", kQuelle), 1);
    for (const QString& h : headlines)
        EXPECT_FALSE(h.contains(u"Schritt 9/23") || h.contains(u"Schritt 20/23"))
            << h.toStdString();
    // The closing headline appears after a failed run too, and the booking lock is given back.
    EXPECT_EQ(headlines.last(), QStringLiteral("Fertig"));
    EXPECT_FALSE(dm->bookingLock().held());
    const QString log = errorLog();
    // The log entry has to name the routine, the move from 17 to 42 and the table label, so that
    // the failure can be traced later.
    EXPECT_TRUE(log.contains(u"AdresseVerweiseUmtragen")) << log.toStdString();
    EXPECT_TRUE(log.contains(u"HM 17>42")) << log.toStdString();
    EXPECT_TRUE(log.contains(u"|Belege")) << log.toStdString();
}

// A write failing at any write of a merge or of a document leaves both rows or neither; the run
// after it moves the rest and sums nothing twice.
TEST_F(AddressReferencesTest, AFailedWriteKeepsEachMergeAndDocumentWhole) {
    turnover(1, kQuelle, 2008, 1.0);
    turnover(1, kZiel, 2008, 100.0);
    document(clientFolder(), 4, 900, kQuelle, 3);
    // Either both old rows or the one summed row; a state in between would lose or double the 1 of
    // the source.
    const QStringList umsatzVorher{"1/17/2008/1", "1/42/2008/100"};
    const QStringList umsatzNachher{"1/42/2008/101"};
    // The merge writes the target's year, then deletes the source's.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        // A fresh fault for each round; it goes out of scope at the end of the round, so the last
        // run below writes undisturbed.
        vx::test::SchreibFehler fehler(*dm, {dm->TUmsatz});
        fehler.arm(n);
        dialogs.expectMatch(MessageKind::Error, fehlerBox("Umsatz zusammenlegen"));
        umtragen();
        dialogs.verifyAllUsed();
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(rows(*dm->TUmsatz, {"Code", "AdresseID", "Jahr", "Monat1"}), umsatzVorher);
        EXPECT_FALSE(dm->bookingLock().held());
    }
    // Three positions and then the document.
    for (int n = 1; n <= 4; ++n) {
        // Writes 1 to 3 are the positions and write 4 is the document, which is why the expected
        // label changes after the third. The turnover is no longer disturbed here, so its merge
        // can go through before the documents fail.
        SCOPED_TRACE(n);
        vx::test::SchreibFehler fehler(*dm, {dm->TBelege, dm->TBelegPositionen});
        fehler.arm(n);
        dialogs.expectMatch(MessageKind::Error, fehlerBox(n <= 3 ? "Beleg-Positionen" : "Belege"));
        umtragen();
        dialogs.verifyAllUsed();
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(rows(*dm->TBelegPositionen, {"AdresseID"}), (QStringList{"17", "17", "17"}));
        EXPECT_EQ(rows(*dm->TBelege, {"AdresseID"}), QStringList{"17"});
    }
    umtragen();
    EXPECT_TRUE(state().JobOk);
    // Several runs have passed over the turnover by now, and the amount is still 101.
    EXPECT_EQ(rows(*dm->TUmsatz, {"Code", "AdresseID", "Jahr", "Monat1"}), umsatzNachher);
    EXPECT_EQ(rows(*dm->TBelegPositionen, {"AdresseID"}), (QStringList{"42", "42", "42"}));
    EXPECT_EQ(rows(*dm->TBelege, {"AdresseID"}), QStringList{"42"});
}

// Three articles have the source as supplier, and the abort is clicked at the first one. A1 must
// be finished, while A2 and A3 keep 17.
TEST_F(AddressReferencesTest, AnAbortInTheArticleStepFinishesTheArticleInHand) {
    for (const char* ida : {"A1", "A2", "A3"})
        insert(*dm->TArtikel, {{"IDa", ida}, {"LieferantID", kQuelle}});
    insert(*dm->TZusatzadressen, {{"ID", 1}, {"AdresseID", kQuelle}});
    // The click on abort only asks; the run stops because the question is answered with yes.
    dialogs.expect(MessageKind::Confirmation, kAbortQuestion, DialogResult::Yes);
    const QStringList headlines =
        umtragen(kZiel, QStringLiteral("HM Schritt 4/23: Artikel-Lieferanten"));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(state().JobOk);
    EXPECT_EQ(rows(*dm->TArtikel, {"IDa", "LieferantID"}),
              (QStringList{"A1/42", "A2/17", "A3/17"}));
    // The additional address belongs to a later step and must still be with the source.
    EXPECT_EQ(rowsOf(*dm->TZusatzadressen, "AdresseID", kQuelle), 1);
    EXPECT_EQ(headlines.last(), QStringLiteral("Fertig"));
    EXPECT_FALSE(dm->bookingLock().held());
}

// A run killed at any write or inside any commit leaves each turnover merge and each document
// with its positions whole; the run after it moves the rest and sums nothing twice.
TEST_F(AddressReferencesTest, AKilledRunLeavesEachMergeAndDocumentWhole) {
    // Puts the tables back to the same start for each round: one year to merge, one year to hand
    // over, and two documents with three and two positions.
    const auto daten = [this] {
        vx::test::deleteAllRows(*dm, {dm->TUmsatz, dm->TBelege, dm->TBelegPositionen});
        turnover(1, kQuelle, 2008, 1.0);
        turnover(1, kZiel, 2008, 100.0);
        turnover(2, kQuelle, 2009, 5.0);
        document(clientFolder(), 4, 900, kQuelle, 3);
        document(clientFolder(), 5, 901, kQuelle, 2);
    };
    daten();
    // The two states allowed for the merge of 2008: not begun, or complete. The year 2009 is left
    // out because it may have moved or not when the process died.
    const QStringList umsatzVorher{"1/17/2008/1,1/42/2008/100", "1/42/2008/101"};
    const QString umsatzNachher = QStringLiteral("1/42/2008/101,2/42/2009/5");
    vx::test::ProbeRuns kinder{QStringLiteral(VX_VERWEISE_PROBE)};
    const int kills = vx::test::eachWriteKilled(40, [&](int n, bool& through) {
        // The child works on the same program folder and is told at which write or commit to die.
        // Its result tells the loop whether it got through.
        through = kinder.run({program.path(), QString::number(n)});
        // The child changed the data from outside, so the client is opened and logged in again
        // before the rows are read.
        openClient(1);
        login(1);
        const QString umsatz =
            rows(*dm->TUmsatz, {"Code", "AdresseID", "Jahr", "Monat1"}).join(u',');
        // The merge of 2008 whole or not yet, whatever became of 2009.
        EXPECT_TRUE(umsatz.startsWith(umsatzVorher[0]) || umsatz.startsWith(umsatzVorher[1]))
            << n << " " << umsatz.toStdString();
        for (const QString& beleg :
             rows(*dm->TBelege, {"GruppeID", "ID", "AdresseID", "MatchCode"})) {
            const QStringList teile = beleg.split(u'/');
            // Group and number with a closing slash, such as 4/900/, pick out the positions of
            // this document; without the slash a longer number that begins the same would match
            // too.
            const QString nr = teile[0] + u'/' + teile[1] + u'/';
            for (const QString& p : rows(*dm->TBelegPositionen,
                                         {"BelegGruppeID", "BelegID", "AdresseID", "MatchCode"}))
                if (p.startsWith(nr)) {
                    // Both lists hold the same four columns in the same order, so equal text means
                    // that the position has the address and match code of its document, be it old
                    // or new.
                    EXPECT_EQ(p, beleg) << n;
                }
        }
        // The repeat run has to finish what the killed one left, from any point at which it died.
        standOnSource();
        umtragen();
        EXPECT_TRUE(state().JobOk) << n;
        EXPECT_EQ(rows(*dm->TUmsatz, {"Code", "AdresseID", "Jahr", "Monat1"}).join(u','),
                  umsatzNachher)
            << n;
        // Three positions of the first document and two of the second.
        EXPECT_EQ(rows(*dm->TBelegPositionen, {"AdresseID"}).join(u','),
                  QStringLiteral("42,42,42,42,42"))
            << n;
        // The repeat run has moved everything, so the next round needs the start data again, and
        // the address list must stand on the source.
        daten();
        standOnSource();
    });
    // Guards the test itself: if the child got through too early, the checks above would have run
    // on few interrupted states or none.
    EXPECT_GE(kills, 6);
}

// Nothing runs without the lock or without the target.
TEST_F(AddressReferencesTest, ALockHeldElsewhereOrAMissingTargetChangesNothing) {
    insert(*dm->TZusatzadressen, {{"ID", 1}, {"AdresseID", kQuelle}});
    {
        // The block ends the foreign lock, so the second half fails on the missing target alone.
        vx::test::ForeignBookingLock anderer(*dm->database());
        dialogs.expectMatch(MessageKind::Error, vx::test::ForeignBookingLock::refusal());
        const QStringList headlines = umtragen();
        dialogs.verifyAllUsed();
        // Refused at the lock, the run does not get as far as its closing headline; with a missing
        // target, below, it does.
        EXPECT_FALSE(headlines.contains(QStringLiteral("Fertig")));
    }
    // Only 17, 42 and 99 exist, so 43 cannot be found.
    dialogs.expect(MessageKind::Error, QStringLiteral("Gemerkte Adresse Nr. 43 nicht gefunden!"));
    const QStringList headlines = umtragen(43);
    dialogs.verifyAllUsed();
    EXPECT_EQ(headlines.last(), QStringLiteral("Fertig"));
    EXPECT_FALSE(dm->bookingLock().held());
    // One check for both halves: the row would have moved if either run had gone ahead.
    EXPECT_EQ(rowsOf(*dm->TZusatzadressen, "AdresseID", kQuelle), 1);
}

// Client 1 keeps its own database; client 7 shares its addresses and keeps its documents and
// keywords in a folder of its own.
class SubClientReferencesTest : public AddressReferencesTest {
protected:
    // Sets up sub-client 7 under main client 1. The flag is written to client 1, which is then
    // opened and logged in again so that the run works with the new value.
    void subClient(bool eigeneDatenbank) {
        setSystemSwitches("AdresseInfo=1");
        ASSERT_NO_FATAL_FAILURE(
            vx::test::setClientFields(*dm, {{"EigeneDatenbank", eigeneDatenbank}}));
        openClient(1);
        login(1);
        ASSERT_TRUE(dm->TMandanten->locate(QStringLiteral("ID"), {1}));
        const QVariant daten =
            dm->TMandanten->fieldByName(QStringLiteral("DatenVerzeichnis")).value();
        // Client 7 gets the data directory of client 1 and names it as its main client.
        vx::test::addPlain(*dm->TMandanten, {{"ID", 7},
                                             {"Bezeichnung", QStringLiteral("Filiale")},
                                             {"DatenVerzeichnis", daten},
                                             {"HauptMandantID", 1}});
        core::MandantOrdnerDaten m;
        m.ID = 7;
        m.DatenVerzeichnis = daten;
        // The tables of client 7 are checked before the rows below go in, since insertIn opens
        // them in its folders.
        dm->CheckTables(m, false);
        const core::MandantVerzeichnisse v =
            core::computeMandantVerzeichnisse(dm->programDir(), m, true);
        folder7 = v.clientFolder();
        keywords7 = v.addressInfoFolder();
        standOnSource();
        // Both clients get a document 4/900. They differ in the folder and in the number of
        // positions, two against one, so the tests can tell them apart.
        document(folder7, 4, 900, kQuelle, 2);
        document(clientFolder(), 4, 900, kQuelle, 1);
        insertIn(keywords7, "AdresseStichworte", {{"AdresseID", kQuelle}, {"StichwortID", 5}});
    }
    QString folder7, keywords7;
};

TEST_F(SubClientReferencesTest, TheSubClientsDocumentsMoveThroughItsOwnCursors) {
    // A fatal failure inside the helper only leaves the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(subClient(true));
    // With equal folders the checks below would read the active client's rows and prove nothing
    // about client 7.
    ASSERT_NE(folder7, clientFolder());
    const QString belegeVorher = dm->TBelege->folder();
    const QStringList headlines = umtragen();
    EXPECT_TRUE(state().JobOk);
    EXPECT_EQ(rows(folder7, "BelegPositionen", {"AdresseID", "MatchCode"}),
              (QStringList{"42/ZIEL", "42/ZIEL"}));
    EXPECT_EQ(rows(folder7, "Belege", {"AdresseID"}), QStringList{"42"});
    EXPECT_EQ(rows(keywords7, "AdresseStichworte", {"AdresseID"}), QStringList{"42"});
    EXPECT_EQ(rows(*dm->TBelege, {"AdresseID"}), QStringList{"42"});
    // This check is needed next to the comparison of positions: indexOf gives -1 for a missing
    // headline, which would count as earlier.
    EXPECT_TRUE(headlines.contains(QStringLiteral("M7 Schritt 1/23: Stichworte")));
    EXPECT_LT(headlines.indexOf(QStringLiteral("M7 Schritt 1/23: Stichworte")),
              headlines.indexOf(QStringLiteral("HM Schritt 1/23: Stichworte")));
    // The program's tables stay on the active client.
    EXPECT_EQ(dm->TBelege->folder(), belegeVorher);
    // The sub-client is worked on without switching to it, so client 1 must still be the active
    // one.
    EXPECT_EQ(dm->Mandant.ID, 1);
}

// The counterpart to the test above: the same data with the flag off. The sub-client's document
// stays with 17, and no headline of client 7 appears.
TEST_F(SubClientReferencesTest, WithoutItsOwnDatabaseTheActiveClientVisitsNoSubClient) {
    ASSERT_NO_FATAL_FAILURE(subClient(false));
    const QStringList headlines = umtragen();
    EXPECT_TRUE(state().JobOk);
    EXPECT_EQ(rows(folder7, "Belege", {"AdresseID"}), QStringList{"17"});
    EXPECT_FALSE(headlines.join(u'|').contains(u"M7 "));
}

}  // namespace
}  // namespace vx::batch::test
