/*
 * Runs the dunning batch jobs by their codes against a test client and checks the job state, the
 * stored fields and the messages they leave. The fixture installs the open-item rules and
 * registers the jobs with the same rules object. A test creates items, changes an address or adds
 * a rule, starts a job through lauf() and then reads JobOk, the counter and the rows. Dialog texts
 * have to be announced before the call that raises them.
 */
#include "accounting/dunning/AdresseMahnstopp.h"
#include "accounting/dunning/MahnJobs.h"
#include "accounting/records/OPRegeln.h"

#include "core/datamodule/BookingLock.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "testsupport/client/ClientFixture.h"

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::MessageKind;
namespace r = vx::accounting::records;
namespace d = vx::accounting::dunning;

class MahnJobsTest : public vx::test::ClientFixture {
protected:
    // The runner is built before the jobs are registered, and one test swaps a job later still, so
    // it has to see changes made to the registry after its construction. Neither address is given
    // a Mahnstopp here; a test sets it when it needs one.
    MahnJobsTest() : regeln(*dm) {
        regeln.install();
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        EXPECT_TRUE(d::registerMahnJobs(registry, *dm, regeln));
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}});
        addPlain(*dm->TAdressen, {{"ID", 1002}, {"MatchCode", QStringLiteral("STOPP")}});
    }
    // The body runs before the members are destroyed, so the registry and the rules handed to the
    // jobs still exist while the jobs are taken out.
    ~MahnJobsTest() override { d::removeMahnJobs(registry); }

    // An item saved through the rules.
    int posten(char art, int adresse, QVariant freigabe = {}) {
        // The kind of item comes from the state of the rules and not from a field, so it is chosen
        // before the row is built and saved. Any letter other than 'O' gives a payable, and the
        // choice stays in force after the call.
        regeln.zustand().AktuelleOPArt =
            art == 'O' ? r::OPArt::Forderung : r::OPArt::Verbindlichkeit;
        Table& op = *dm->TOffenePosten;
        op.append();
        op.fieldByName("AdresseID").setValue(adresse);
        op.fieldByName("BelegDatum").setValue(QDate(2025, 1, 15));
        op.fieldByName("Valuta").setValue(QDate(2025, 1, 15));
        op.fieldByName("Betrag").setValue(100.0);
        op.fieldByName("NettoTage").setValue(14);
        if (!freigabe.isNull())
            op.fieldByName("Freigabe").setValue(freigabe);
        op.post();
        return op.fieldByName("ID").asInteger();
    }
    QVariant wert(int id, const char* feld) {
        auto t = vx::printforms::ownCursor(*dm->TOffenePosten);
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return t->fieldByName(feld).value();
    }
    // Writes the address only. Its open items keep their MahnStatus until a job or
    // SetAdresseMahnstopp carries the stop over, and the first test relies on that gap.
    void mahnstopp(int adresse, bool an) {
        auto a = vx::printforms::ownCursor(*dm->TAdressen);
        ASSERT_TRUE(a->locate(QStringLiteral("ID"), {adresse}));
        a->edit();
        a->fieldByName("Mahnstopp").setValue(an);
        a->post();
    }
    // ParamID is written on every run, 0 when none is given, so an address from the run before
    // cannot carry over. A failed ASSERT_TRUE leaves only this helper; the calling test goes on
    // and would read old state.
    void lauf(int code, int param = 0) {
        ASSERT_TRUE(runner->SetAktion(qint16(code)));
        runner->state().ParamID = param;
        runner->Execute();
    }

    r::OPRegeln regeln;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    // Declared after registry and hooks, so it is destroyed before them.
    std::unique_ptr<vx::batch::BatchRunner> runner;
};

// The check stops at the first receivable in normal dunning whose address now has a stop; the
// adjustment saves every open receivable again, the address job only that address's.
TEST_F(MahnJobsTest, MahnstatusFolgtDemMahnstoppDerAdresse) {
    lauf(d::kAktionMahnstatusPruefen);
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(runner->state().Counter1, 0);

    // One receivable for 1001, two for 1002, and a payable for 1002 that none of the counts below
    // may include.
    const int a = posten('O', 1001), b = posten('O', 1002), c = posten('O', 1002);
    posten('V', 1002);
    lauf(d::kAktionMahnstatusPruefen);
    EXPECT_EQ(runner->state().Counter1, 0);
    mahnstopp(1002, true);
    lauf(d::kAktionMahnstatusPruefen);
    EXPECT_EQ(runner->state().Counter1, 1);

    lauf(d::kAktionMahnstatusAdresse, 1001);
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(runner->state().Counter1, 1);
    EXPECT_EQ(wert(b, "MahnStatus").toString(), u"O");
    lauf(d::kAktionMahnstatusAnpassen);
    // Three items are saved: a, b and c. The counter includes a although its status stays the
    // same.
    EXPECT_EQ(runner->state().Counter1, 3);
    EXPECT_EQ(wert(a, "MahnStatus").toString(), u"O");
    for (int id : {b, c}) {
        EXPECT_EQ(wert(id, "MahnStatus").toString(), u"L");
        // A stopped item is listed by its due date.
        EXPECT_EQ(wert(id, "NaechsteMahnungIndex").toDate(), QDate(2025, 1, 29));
    }
    // An address without open receivables: nothing handled, the job complete.
    lauf(d::kAktionMahnstatusAdresse, 4711);
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(runner->state().Counter1, 0);

    // The address's stop lifted, the hook's routine carries it over without a report.
    mahnstopp(1002, false);
    d::SetAdresseMahnstopp(*dm, regeln, *runner, 1002);
    EXPECT_EQ(wert(b, "MahnStatus").toString(), u"O");
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join('\n').toStdString();
}

// The address job is swapped for one that only clears JobOk, which shows how SetAdresseMahnstopp
// treats a failed job: it raises an error that names the address. The code is removed first
// because the constructor has already registered a job under it.
TEST_F(MahnJobsTest, DasUebernehmenMeldetEinenJobDerNichtDurchlief) {
    registry.remove(d::kAktionMahnstatusAdresse);
    registry.add(d::kAktionMahnstatusAdresse, 11,
                 [](vx::batch::JobContext& job) { job.state().JobOk = false; });
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Mahnstopp in Offene Posten übernehmen (1002)"));
    d::SetAdresseMahnstopp(*dm, regeln, *runner, 1002);
}

// b is saved with Freigabe 1 to show that settling puts it to 0. The receivable shares address
// 1001 with a and has to stay open, so the job must choose by kind of item and not by address.
TEST_F(MahnJobsTest, AlleVerbindlichkeitenWerdenErledigt) {
    const int a = posten('V', 1001), b = posten('V', 1002, 1);
    const int forderung = posten('O', 1001);
    lauf(d::kAktionVerbindlichkeitenErledigen);
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(runner->state().Counter1, 2);
    for (int id : {a, b}) {
        EXPECT_EQ(wert(id, "Status").toString(), u"E");
        EXPECT_EQ(wert(id, "Aktion").toInt(), 3);
    }
    EXPECT_EQ(wert(b, "Freigabe").toInt(), 0);
    EXPECT_EQ(wert(forderung, "Status").toString(), u"O");
    EXPECT_FALSE(dm->bookingLock().held());
    // What a second workstation is told while the job holds the lock.
    Table sperre(*dm->database());
    sperre.setFolder(dm->TMLock->folder());
    sperre.setTableName(dm->TMLock->tableName());
    sperre.open();
    // The lock row is found under the negated client number. Its InventurStatus can still be read
    // here although the job has already released the lock.
    ASSERT_TRUE(sperre.findKey({-dm->Mandant.ID}));
    EXPECT_EQ(vx::core::bookingStatusText(sperre.fieldByName("InventurStatus").asInteger()),
              u"erledigt gerade alle offenen Verbindlichkeiten");
}

// A payable that stays open after its save ends the job with the log entry; those before it
// stay settled.
TEST_F(MahnJobsTest, EineOffenBleibendeVerbindlichkeitBeendetDenJob) {
    const int a = posten('V', 1001), b = posten('V', 1001), c = posten('V', 1001);
    // The added rule puts Status back to O within the save of b alone, so the job finds b still
    // open after settling it. By then a has been handled and stays at E, while c is not reached
    // and stays at O.
    dm->TOPMahn->beforePost.add(QStringLiteral("test.offen"), vx::db::RulePhase::After,
                                [b](Table& t) {
                                    if (t.fieldByName("ID").asInteger() == b)
                                        t.fieldByName("Status").setValue(QStringLiteral("O"));
                                });
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Fehler bei der Erledigung der Verbindlichkeit ") + QString::number(b));
    lauf(d::kAktionVerbindlichkeitenErledigen);
    dm->TOPMahn->beforePost.remove(QStringLiteral("test.offen"));
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_EQ(wert(a, "Status").toString(), u"E");
    EXPECT_EQ(wert(c, "Status").toString(), u"O");
}

// Under the read-only state the writing jobs refuse at their entry.
TEST_F(MahnJobsTest, NurLesenVerweigertDieSchreibendenJobs) {
    // Created before the login, so that this save does not depend on what the read-only state
    // allows.
    const int v = posten('V', 1001);
    login(1, true, true);
    for (int code : {d::kAktionMahnstatusAnpassen, d::kAktionMahnstatusAdresse,
                     d::kAktionVerbindlichkeitenErledigen}) {
        dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
        lauf(code, 1001);
        EXPECT_FALSE(runner->state().JobOk) << code;
        // A counter of 0, together with the payable still at O after the loop, shows that the
        // refusal comes before any item is touched.
        EXPECT_EQ(runner->state().Counter1, 0) << code;
    }
    EXPECT_EQ(wert(v, "Status").toString(), u"O");
}

}  // namespace
