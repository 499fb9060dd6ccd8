/*
 * Runs the group print from the user's choice through the batch runner to a printer that records
 * what it is told to print. The printer works on the same table and cursor as the job, so a status
 * it changes can move the job's own view. The tests compare the recorded IDs, the stored states
 * and the closing message, which together show whether a document was skipped, printed twice or
 * raised wrongly. Documents are added plainly, so the list has to be refreshed before a run.
 */
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/BelegListe.h"
#include "documents/commands/GruppenDruck.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::documents::BelegAusgabeWahl;
using vx::ui::MessageKind;

// Prints the document TBelege stands on; the print number `fehlschlag` (1-based) fails. As the
// engine does, the full output marks the printed document printed on the same cursor, the plain
// print only when `markiert` says so.
struct FakeDruck : vx::documents::DruckDienst {
    // Keeps a reference, not a copy: the printer must see the row on which the job has just placed
    // the cursor.
    explicit FakeDruck(vx::db::Table& t) : belege(t) {}
    void BelegDrucken(const vx::documents::BelegDaten&) override {}
    bool BelegAusgeben(int kanal) override { return drucken(kanal, true); }
    bool PrintBeleg(int kanal) override { return drucken(kanal, markiert); }
    void setAlternativDruck(const QString& druck) override { alternativ << druck; }
    // Channel and ID are noted before the failure check, so a failed attempt is listed in
    // `gedruckt` too. The default `fehlschlag` of 0 never matches, because the list holds at least
    // one entry by then.
    bool drucken(int kanal, bool markieren) {
        kanaele << kanal;
        gedruckt << belege.fieldByName(QStringLiteral("ID")).asInteger();
        if (gedruckt.size() == fehlschlag)
            return false;
        // Raises only states below 2, so a document at 4 is never set back to 2 by being printed
        // again.
        if (markieren && belege.fieldByName(QStringLiteral("Status")).asInteger() < 2) {
            belege.edit();
            belege.fieldByName(QStringLiteral("Status")).setValue(2);
            belege.post();
        }
        return true;
    }
    vx::db::Table& belege;
    QList<int> gedruckt, kanaele;
    QStringList alternativ;
    int fehlschlag = 0;
    bool markiert = false;
};

class GruppenDruckTest : public vx::test::BelegFixture {
protected:
    GruppenDruckTest() : druck(belege()) {
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        hooks.employeeExists = [](int) { return true; };
        // The job asks for its printer through the callback when it needs one, while the tests
        // also pass the same object to the command directly.
        vx::documents::registerGroupPrintJob(registry, *dm, [this] { return &druck; });
    }
    // Kind and group get the same number. The ID is unique only within its group, so document 1
    // can exist in group 4 and in group 5.
    void doc(int id, int status, const QDate& datum = QDate(2026, 3, 1), int gruppe = 4) {
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe},
                                      {"AdresseID", 1000},
                                      {"Status", status},
                                      {"Belegdatum", datum},
                                      {"StatusGruppe", 1}});
    }
    void run(const BelegAusgabeWahl& w) {
        // Refreshing first makes the plainly added rows visible; then the list is put on group 4
        // showing all documents, the view the print starts from.
        belege().refresh();
        vx::documents::setBelegListe(belege(), 0, 4, vx::documents::BelegAnzeige::Alle);
        vx::documents::GruppeDrucken(
            *dm, 4, [w] { return std::optional(w); }, &druck, &runner);
    }
    // Covers documents 1 to 3 of group 4 only; a missing one would read as 0.
    QList<int> stati() {
        QList<int> out;
        for (int id = 1; id <= 3; ++id)
            out << dm->TBelegeLink
                       ->lookup(QStringLiteral("GruppeID;ID"), {4, id}, QStringLiteral("Status"))
                       .value(0)
                       .toInt();
        return out;
    }

    FakeDruck druck;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
};

TEST_F(GruppenDruckTest, PrintsAllAndRaisesOnlyTheUnprintedWhenAsked) {
    doc(1, 1);
    doc(2, 1);
    doc(3, 4);
    // Has the same ID as the first document but lies in group 5. If the group limit failed, a
    // second 1 would appear in `gedruckt` and the message would count 4.
    doc(1, 1, QDate(2026, 3, 1), 5);
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
    run({{}, {}, {}, true});
    EXPECT_EQ(druck.gedruckt, (QList<int>{1, 2, 3}));
    EXPECT_EQ(druck.kanaele, (QList<int>{0, 0, 0}));
    // The two documents at 1 rise to 2, while the one at 4 was printed as well but keeps its
    // higher state.
    EXPECT_EQ(stati(), (QList<int>{2, 2, 4}));
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
    doc(4, 1);
    druck.gedruckt.clear();
    // Document 4 is new and unprinted, but the filter text "ID<4" keeps it out, so three are
    // printed again although they are past status 1.
    run({{}, {}, QStringLiteral("ID<4"), false});
    EXPECT_EQ(druck.gedruckt, (QList<int>{1, 2, 3}));
}

// The status box decides alone whether the printed documents rise to "gedruckt".
TEST_F(GruppenDruckTest, TheStatusBoxAloneRaisesThePrintedDocuments) {
    const struct {
        bool statusSetzen;
        QList<int> stati;
    } cases[] = {{false, {1, 1, 4}}, {true, {2, 2, 4}}};
    // Incremented before use, so the cases print groups 4 and 5 and the second one starts with
    // untouched states.
    int gruppe = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusSetzen);
        // Each case prints a group of its own.
        ++gruppe;
        for (int id = 1; id <= 3; ++id)
            doc(id, id == 3 ? 4 : 1, QDate(2026, 3, 1), gruppe);
        belege().refresh();
        vx::documents::setBelegListe(belege(), 0, gruppe, vx::documents::BelegAnzeige::Alle);
        dialogs.expect(MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
        vx::documents::GruppeDrucken(
            *dm, gruppe,
            [&c] {
                return std::optional(BelegAusgabeWahl{{}, {}, {}, c.statusSetzen});
            },
            &druck, &runner);
        // A local list is needed because the fixture's stati() looks at group 4 only.
        QList<int> stati;
        for (int id = 1; id <= 3; ++id)
            stati << dm->TBelegeLink
                         ->lookup(QStringLiteral("GruppeID;ID"), {gruppe, id},
                                  QStringLiteral("Status"))
                         .value(0)
                         .toInt();
        EXPECT_EQ(stati, c.stati);
    }
    // `gedruckt` is not cleared between the cases, so it holds the three IDs of both runs: the box
    // changes the states, not what is printed.
    EXPECT_EQ(druck.gedruckt, (QList<int>{1, 2, 3, 1, 2, 3}));
}

// The print definition chosen in the dialog holds for the run only.
TEST_F(GruppenDruckTest, TheChosenPrintDefinitionHoldsForTheRun) {
    doc(1, 1);
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Belege gedruckt."));
    run({{}, {}, {}, false, QStringLiteral("KOPIE")});
    // The definition is set before printing and emptied afterwards; without the second call the
    // next print would still use "KOPIE".
    EXPECT_EQ(druck.alternativ, (QStringList{"KOPIE", ""}));
}

TEST_F(GruppenDruckTest, UnprintedFilterWithTheStatusBoxPrintsEveryDocument) {
    for (int id = 1; id <= 3; ++id)
        doc(id, 1);
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
    // Raising a document to 2 takes it out of the view "Status=1" during the run. A loop that
    // simply stepped on would then pass over document 2, so the test wants 1, 2 and 3.
    run({{}, {}, QStringLiteral("Status=1"), true});
    EXPECT_EQ(druck.gedruckt, (QList<int>{1, 2, 3}));
    EXPECT_EQ(stati(), (QList<int>{2, 2, 2}));
}

// A print that marks its document leaves the cursor on the next one of an unprinted view; that
// one is still printed before it is marked.
TEST_F(GruppenDruckTest, APrintThatMarksItsDocumentLosesNoneOfTheUnprinted) {
    for (int id = 1; id <= 3; ++id)
        doc(id, 1);
    // Now the plain print itself raises the status, so the row leaves the filtered view before
    // control returns to the job.
    druck.markiert = true;
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Belege gedruckt."));
    run({{}, {}, QStringLiteral("Status=1"), true});
    EXPECT_EQ(druck.gedruckt, (QList<int>{1, 2, 3}));
    EXPECT_EQ(stati(), (QList<int>{2, 2, 2}));
}

TEST_F(GruppenDruckTest, AFailedPrintStopsTheRunAndCountsOnlyWhatPrinted) {
    for (int id = 1; id <= 3; ++id)
        doc(id, 1);
    // The second print fails: document 2 was attempted and is recorded, but it keeps status 1 and
    // is not counted, and document 3 is never tried.
    druck.fehlschlag = 2;
    dialogs.expect(MessageKind::Error, QStringLiteral("1 Belege gedruckt.\rFunktion abgebrochen!"));
    run({{}, {}, {}, true});
    EXPECT_EQ(druck.gedruckt, (QList<int>{1, 2}));
    EXPECT_EQ(stati(), (QList<int>{2, 1, 1}));
}

TEST_F(GruppenDruckTest, DateRangeAndTheListComesBackAsItWas) {
    doc(1, 1, QDate(2026, 1, 10));
    doc(2, 1, QDate(2026, 2, 10));
    doc(3, 1, QDate(2026, 3, 10));
    belege().refresh();
    vx::documents::setBelegListe(belege(), 0, 4, vx::documents::BelegAnzeige::Alle);
    // Taken before the run so that it can be compared afterwards: the print works with its own
    // order and filter and has to give the list back unchanged.
    const QString index = belege().indexName();
    dialogs.expect(MessageKind::Information, QStringLiteral("2 Belege gedruckt."));
    vx::documents::GruppeDrucken(
        *dm, 4,
        [] {
            // A from-date alone leaves the upper end open, so 10 February and 10 March are printed
            // and 10 January is not.
            return std::optional(BelegAusgabeWahl{QDate(2026, 2, 1), {}, {}, false});
        },
        &druck, &runner);
    EXPECT_EQ(druck.gedruckt, (QList<int>{2, 3}));
    EXPECT_EQ(belege().indexName(), index);
    EXPECT_FALSE(belege().filtered());
    // A to-date before the from-date runs to the end of time.
    druck.gedruckt.clear();
    dialogs.expect(MessageKind::Information, QStringLiteral("2 Belege gedruckt."));
    vx::documents::GruppeDrucken(
        *dm, 4,
        [] {
            // The to-date of 1 January lies before the from-date of 1 February. It is ignored
            // instead of giving an empty range, so the result equals the run before.
            return std::optional(BelegAusgabeWahl{QDate(2026, 2, 1), QDate(2026, 1, 1), {}, false});
        },
        &druck, &runner);
    EXPECT_EQ(druck.gedruckt, (QList<int>{2, 3}));
    druck.gedruckt.clear();
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Belege gedruckt."));
    vx::documents::GruppeDrucken(
        *dm, 4,
        [] {
            // A to-date alone leaves the lower end open: of the three documents only the one of 10
            // January lies before the end of that month.
            return std::optional(BelegAusgabeWahl{{}, QDate(2026, 1, 31), {}, false});
        },
        &druck, &runner);
    EXPECT_EQ(druck.gedruckt, (QList<int>{1}));
}

}  // namespace
