/*
 * Runs the service commands by their catalogue names against an open test client and checks what
 * the user sees, which jobs start and whether the window is closed. Each test scripts the expected
 * dialogs first, then runs the command and compares. Jobs are small handlers put into the
 * fixture's registry, so what is tested is the command around the job, not the job's own work.
 * Rows added to a table are followed by a refresh before the command walks it.
 */
#include "shell/service/forms/ServiceBefehle.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"
#include "shell/service/tests/BefehleFixture.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Used for the clean-up only. A command added to these tests has to be entered here, or it stays
// in the catalogue with a pointer to a fixture that is gone.
const char* const kBefehle[] = {"BuchungvonRechnungenprfen1",
                                "BuchungvonGutschriftenprfen1",
                                "RestbetrgeZahlungenrunden1",
                                "Einfach1",
                                "Intensiv1",
                                "LieferantenUmstze1",
                                "VerloreneLinksinDateiAblagerestaurieren",
                                "OPDateiberarbeiten1",
                                "KundenUmstze1",
                                "BelegSummenprfen1"};

// The full text, since `expect` is given the whole question and not a pattern.
const QString kRundenFrage = QStringLiteral(
    "Restbeträge von Zahlungen runden.\nBei unsauber gerundeten Beträgen kann es zu Fehlern bei "
    "der Verbuchung kommen.\nRestbeträge unter von 0,01 Euro werden auf 0 gesetzt.\nJetzt "
    "durchführen?");

// Registers the commands with the fixture's runner for each test and takes them out again
// afterwards. The document-totals command is the exception: its tests register it themselves, with
// services of their own.
class ServiceBefehleTest : public vx::test::BefehleFixture {
protected:
    ServiceBefehleTest() {
        // `dm` is read when a command runs, so the lambda needs the fixture alive but not a
        // particular data module.
        vx::shell::registerServiceBefehle(
            vx::ui::catalogue(), [this] { return dm.get(); }, &runner);
    }
    ~ServiceBefehleTest() override {
        for (const char* n : kBefehle)
            vx::ui::catalogue().removeCommand(QString::fromUtf8(n));
        // The installed dialog may hold references to locals of the test body, which no longer
        // exist here, so it must not remain for the next test.
        vx::ui::setPeriodDialog({});
    }
    // Adds a payment of 100.00; only the document and the free rest differ between calls. The
    // caller refreshes the table afterwards.
    void zahlung(int belegId, double frei) {
        vx::test::addPlain(*dm->TZahlungen, {{"OPArt", "O"},
                                             {"BelegID", belegId},
                                             {"ZahlungsArtIDa", "UE"},
                                             {"Betrag", 100.0},
                                             {"BetragFrei", frei}});
    }
    // Answers the period dialog with year `j`; 0 stands for a cancelled dialog. The caption is
    // checked by its ending only, so any text before it is accepted.
    void jahr(int j) {
        vx::ui::setPeriodDialog([j](const vx::ui::PeriodRequest& r) {
            EXPECT_TRUE(r.caption.endsWith(QStringLiteral("Kunden-Umsatz prüfen ...")));
            return j > 0 ? std::optional<vx::ui::Period>(vx::ui::Period{j, 0, 0, {}, {}})
                         : std::nullopt;
        });
    }
};

}  // namespace

// A walk asks first, reports its counts and then ends the program; No does nothing.
TEST_F(ServiceBefehleTest, RoundingAsksReportsAndEndsTheProgram) {
    // One rest below a cent and one well above it. Both count as checked, hence "2 Zahlungen" in
    // the message; the rounded values themselves are not compared here.
    zahlung(1, 0.005);
    zahlung(2, 3.0);
    dm->TZahlungen->refresh();
    dialogs.expect(MessageKind::Confirmation, kRundenFrage, DialogResult::No);
    run("RestbetrgeZahlungenrunden1");
    EXPECT_EQ(closes.closes, 0);
    // Checked between the two runs, so that a question missing from the first run cannot be made
    // up for by the second.
    dialogs.verifyAllUsed();

    // Read from the table instead of being written as a number, so the test does not depend on how
    // many open items the client starts with.
    const int posten = int(dm->TOffenePosten->recordCount());
    dialogs.expect(MessageKind::Confirmation, kRundenFrage, DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QString::number(posten) +
                       QStringLiteral(" Offene Posten und 2 Zahlungen überprüft.\nStarten Sie "
                                      "Velmarix neu."));
    run("RestbetrgeZahlungenrunden1");
    // The counter runs on through the test: the No added nothing, so the single close belongs to
    // this run.
    EXPECT_EQ(closes.closes, 1);
}

// A walk that fails shows the failure and still ends the program.
TEST_F(ServiceBefehleTest, AFailedWalkStillEndsTheProgram) {
    // A closed table is what makes the walk fail. The error text is left open; it only must not be
    // empty.
    dm->TZahlungen->close();
    dialogs.expect(MessageKind::Confirmation, kRundenFrage, DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".+")));
    run("RestbetrgeZahlungenrunden1");
    EXPECT_EQ(closes.closes, 1);
    dm->TZahlungen->open();
}

TEST_F(ServiceBefehleTest, EachMissingOpenItemIsReportedThenTheCount) {
    // An invoice for which the test adds no open item. It should lead to one error that names
    // number 77 and then to a count of 1.
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 77}, {"ArtID", 4}, {"Status", 5}});
    dm->TBelege->refresh();
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Datenabgleich: Gebuchte Rechnungen")),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Offener Posten zu Rechnung-Nr. 77 nicht gefunden!"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("1 Offene Posten fehlen!\nVelmarix wird nun beendet."));
    run("BuchungvonRechnungenprfen1");
    EXPECT_EQ(closes.closes, 1);
}

// The year decides whether the supplier turnovers are booked anew.
TEST_F(ServiceBefehleTest, SupplierTurnoversStartIn2008) {
    int gebucht = 0, jobJahr = 0;
    // Stands in for the booking job: it counts its calls and keeps the year it finds in the job
    // state.
    ASSERT_EQ(registry.add(56, 9,
                           [&](vx::batch::JobContext& job) {
                               ++gebucht;
                               jobJahr = job.state().JobYear;
                           }),
              vx::batch::ActionRegistry::Refusal::None);
    struct Case {
        int jahr;
        const char* fehler;  // empty: none
        int gebucht;
    };
    // A cancelled dialog gives neither message nor job, 2007 gives the error and no job, and 2008
    // is the first year to be booked.
    const Case cases[] = {
        {0, "", 0},
        {2007, "Die Lieferantenumsätze können erst ab 2008 ermittelt werden!", 0},
        {2008, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jahr);
        // Set back per case, so `c.gebucht` is the count of this run alone. `jobJahr` is not
        // reset, as the handler runs in the last case only.
        gebucht = 0;
        jahr(c.jahr);
        if (*c.fehler)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler));
        run("LieferantenUmstze1");
        dialogs.verifyAllUsed();
        EXPECT_EQ(gebucht, c.gebucht);
    }
    // Shows that the chosen year reaches the job through its state.
    EXPECT_EQ(jobJahr, 2008);
}

// The birthday check always reports its count, an abort with its note; without the job the
// user is told it is not available.
TEST_F(ServiceBefehleTest, BirthdayCheckReportsItsCountAlsoAfterAnAbort) {
    // Has to come before the jobs are registered below, because it is the empty registry that
    // leads to this message.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Die Funktion \"Geburtstagsverweise prüfen ...\" ist in diesem "
                                  "Programm nicht verfügbar!"));
    run("Einfach1");
    dialogs.verifyAllUsed();

    int modus = 0;
    // Both modes share one handler that reports 3 corrections. Code 52 also clears `JobOk`, which
    // the command has to show as an abort while keeping the count.
    for (const int code : {51, 52})
        ASSERT_EQ(registry.add(code, 11,
                               [&, code](vx::batch::JobContext& job) {
                                   modus = code;
                                   job.state().Counter1 = 3;
                                   if (code == 52)
                                       job.state().JobOk = false;
                               }),
                  vx::batch::ActionRegistry::Refusal::None);
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Geburtstagsverweise korrigiert!"));
    run("Einfach1");
    // Tells which of the two codes the command started: "Einfach1" runs 51, "Intensiv1" runs 52.
    EXPECT_EQ(modus, 51);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("3 Geburtstagsverweise korrigiert!\nAbbruch durch Benutzer."));
    run("Intensiv1");
    EXPECT_EQ(modus, 52);
    // This check leaves the window open, even after the abort, in contrast to the table walks
    // above.
    EXPECT_EQ(closes.closes, 0);
}

// With the calendar as business year the gaps may be searched first; the second question then
// decides about the booking.
TEST_F(ServiceBefehleTest, CustomerTurnoversMaySearchTheGapsFirst) {
    // Keeps the order of the job runs as well as their codes, so a booking ahead of the gap search
    // would fail the comparison.
    std::vector<int> jobs;
    for (const int code : {162, 55})
        ASSERT_EQ(registry.add(code, 9,
                               [&, code](vx::batch::JobContext& job) {
                                   EXPECT_EQ(job.state().JobYear, 2023);
                                   jobs.push_back(code);
                               }),
                  vx::batch::ActionRegistry::Refusal::None);
    const QString luecken = QStringLiteral(
        "Vor dem Buchen der Umsätze sollten Sie nach Lücken im Nummernkreis suchen.\nJetzt "
        "durchführen?");
    const QString buchen = QStringLiteral("Jetzt Umsätze für 2023 neu buchen?");
    struct Case {
        const char* name;
        int jahr;
        int wirtschaftsJahrMonat;
        // The answers in the order of the questions; an empty list means that no question may come
        // up.
        std::vector<DialogResult> antworten;
        std::vector<int> jobs;
    };
    // A No to the gap question books at once without the second question, so {No} gives job 55
    // alone. After a Yes the second answer decides: {Yes, No} leaves it at job 162. A business
    // year from April skips both questions but still books.
    const Case cases[] = {
        {"gaps, then booked", 2023, 1, {DialogResult::Yes, DialogResult::Yes}, {162, 55}},
        {"gaps, not booked", 2023, 1, {DialogResult::Yes, DialogResult::No}, {162}},
        {"no gaps, booked at once", 2023, 1, {DialogResult::No}, {55}},
        {"business year from April: not asked", 2023, 4, {}, {55}},
        {"year 2000 and before: nothing", 2000, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jobs.clear();
        vx::db::Table& m = *dm->TMandanten;
        // The command takes the month from the client record, so each case writes it there before
        // the run. `edit` acts on the current row, which is why the row is located first.
        ASSERT_TRUE(m.locate(QStringLiteral("ID"), {1}));
        m.edit();
        m.fieldByName(QStringLiteral("WirtschaftsJahrMonat")).setValue(c.wirtschaftsJahrMonat);
        m.post();
        vx::ui::setPeriodDialog([&c](const vx::ui::PeriodRequest&) {
            return std::optional<vx::ui::Period>(vx::ui::Period{c.jahr, 0, 0, {}, {}});
        });
        // The first answer belongs to the gap question, the second to the booking question.
        for (size_t i = 0; i < c.antworten.size(); ++i)
            dialogs.expect(MessageKind::Confirmation, i == 0 ? luecken : buchen, c.antworten[i]);
        run("KundenUmstze1");
        dialogs.verifyAllUsed();
        EXPECT_EQ(jobs, c.jobs);
    }
}

// The totals check walks every group from the start date on, with the session controls off
// while it runs; after a faulty document the user decides whether it goes on.
TEST_F(ServiceBefehleTest, DocumentTotalsAreCheckedFromTheStartDate) {
    // With the start date 01.03.2024 the walk meets documents 3, 2 and 4 in that order. Document 2
    // is the faulty one, so Yes gives 3 checked documents and No stops after 2. From 2025 on there
    // is none, and the message still reports 0.
    const struct {
        const char* name;
        QDate ab;
        std::optional<DialogResult> weiter;  // the answer after the faulty document
        int geprueft;
    } cases[] = {
        {"goes on", QDate(2024, 3, 1), DialogResult::Yes, 3},
        {"stops", QDate(2024, 3, 1), DialogResult::No, 2},
        {"after the last document", QDate(2025, 1, 1), std::nullopt, 0},
    };
    // On DatumIdx group 1 comes first; document 1 is dated before every start date.
    vx::test::addPlain(
        *dm->TBelege,
        {{"GruppeID", 4}, {"ID", 1}, {"ArtID", 4}, {"Belegdatum", QDate(2024, 2, 1)}});
    vx::test::addPlain(
        *dm->TBelege,
        {{"GruppeID", 4}, {"ID", 2}, {"ArtID", 4}, {"Belegdatum", QDate(2024, 3, 5)}});
    // Dated later than document 2 but in the lower group, so it shows that the group goes before
    // the date in the order of the walk.
    vx::test::addPlain(
        *dm->TBelege,
        {{"GruppeID", 1}, {"ID", 3}, {"ArtID", 1}, {"Belegdatum", QDate(2024, 4, 1)}});
    vx::test::addPlain(
        *dm->TBelege,
        {{"GruppeID", 4}, {"ID", 4}, {"ArtID", 4}, {"Belegdatum", QDate(2024, 5, 1)}});
    dm->TBelege->refresh();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> geprueft;
        bool sitzungAn = true;
        int aus = 0, an = 0, aufgefrischt = 0;
        // Built and registered anew for each case, since its functions refer to the locals of this
        // pass. The command is run within the same pass only.
        vx::shell::BelegSummenDienste dienste;
        dienste.startDatum = [&](QWidget*) { return std::optional<QDate>(c.ab); };
        dienste.gruppeGewaehlt = [](QWidget*) { return true; };
        // Gets no argument and reads the current row of `TBelege`, so the walk has to move the
        // module's own table and not a second cursor.
        dienste.summenPruefen = [&]() -> QString {
            EXPECT_FALSE(sitzungAn) << "the session controls are on during the walk";
            const int id = dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger();
            geprueft.push_back(id);
            return id == 2 ? QStringLiteral("Nettobetrag weicht ab") : QString();
        };
        dienste.sitzungsSteuerung = [&](bool on) {
            sitzungAn = on;
            ++(on ? an : aus);
        };
        dienste.listeAuffrischen = [&] { ++aufgefrischt; };
        vx::shell::registerBelegSummenPruefung(
            vx::ui::catalogue(), [this] { return dm.get(); }, dienste);
        // Only the cases that reach document 2 have an answer here; in the last one an error
        // dialog would be unexpected.
        if (c.weiter)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Fehler in Rechnung 2 vom 05.03.2024\nNettobetrag weicht "
                                          "ab\nWeiter?"),
                           *c.weiter);
        dialogs.expect(MessageKind::Information,
                       QString::number(c.geprueft) + QStringLiteral(" Belege geprüft."));
        run("BelegSummenprfen1");
        dialogs.verifyAllUsed();
        EXPECT_EQ(int(geprueft.size()), c.geprueft);
        // The first checked document must be number 3, from group 1. The case without documents
        // has nothing to compare.
        if (!geprueft.empty()) {
            EXPECT_EQ(geprueft.front(), 3);
        }
        // Off once and on once holds for every case, also after a stop in mid-walk and with no
        // document at all. The list is refreshed exactly once as well.
        EXPECT_TRUE(sitzungAn);
        EXPECT_EQ(aus, 1);
        EXPECT_EQ(an, 1);
        EXPECT_EQ(aufgefrischt, 1);
    }
}

// Cancelling the date or the group dialog checks nothing.
TEST_F(ServiceBefehleTest, DocumentTotalsNeedTheDateAndTheGroup) {
    // The first pass cancels the date, the second gives a date but declines the group. Either one
    // alone has to be enough to stop the command.
    for (const bool datum : {false, true}) {
        int geprueft = 0;
        vx::shell::BelegSummenDienste dienste;
        dienste.startDatum = [&](QWidget*) {
            return datum ? std::optional<QDate>(QDate(2000, 1, 1)) : std::nullopt;
        };
        dienste.gruppeGewaehlt = [](QWidget*) { return false; };
        dienste.summenPruefen = [&] {
            ++geprueft;
            return QString();
        };
        dienste.sitzungsSteuerung = [](bool) {};
        vx::shell::registerBelegSummenPruefung(
            vx::ui::catalogue(), [this] { return dm.get(); }, dienste);
        run("BelegSummenprfen1");
        EXPECT_EQ(geprueft, 0);
        // Not even the count is shown, unlike the walk that finds no document and reports 0.
        EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    }
}
