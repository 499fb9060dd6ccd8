/*
 * Tests starting and stopping mail jobs and the access to their files. Jobs are rows of the job
 * table whose status shows their progress: 2 is waiting, 4 is started and 11 is stopped. Starting
 * goes through a batch runner with the registered start job, while stopping works on the current
 * row and moves the job's files into the archive folder. The files lie in a temporary folder and
 * belong to a job by the number before the dot.
 */
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "printforms/DruckJobRules.h"
#include "printforms/KuvertixJobs.h"
#include "printforms/OwnCursor.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Mail jobs of the open client in the job table, the start job registered, and a mail folder.
class KuvertixJobsTest : public vx::test::ClientFixture {
protected:
    KuvertixJobsTest() {
        if (!jobs().isOpen())
            jobs().open();
        rules.emplace(jobs());
        rules->install();
        // The runner may ask whether an employee exists; any number is accepted, so that no
        // employee records are needed.
        hooks.employeeExists = [](int) { return true; };
        EXPECT_TRUE(registerKuvertixJobs(registry, jobs()));
    }
    ~KuvertixJobsTest() override { rules.reset(); }

    Table& jobs() { return *dm->TDruckJob; }
    int mandant() const { return dm->Mandant.ID; }
    // Saves a job and returns the ID read from the row after the post, on which the table still
    // stands.
    int job(int status) {
        jobs().append();
        jobs().fieldByName("Status").setValue(status);
        jobs().post();
        return jobs().fieldByName("ID").asInteger();
    }
    // Looks the status up by ID instead of reading the current row, as starting and stopping may
    // have moved the table. A missing job gives -1, which is no status used here.
    int statusOf(int id) {
        const QVariantList v = jobs().lookup("ID", {id}, "Status");
        return v.isEmpty() ? -1 : v.first().toInt();
    }
    void file(const QString& name, const QByteArray& data = "x") {
        const QString path = QDir(mail.path()).filePath(name);
        // Creates the subfolders first, so that a name such as Archiv/7.log works.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    std::optional<DruckJobRules> rules;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    // Members are built in the order they are declared, so the runner has to follow the registry
    // and the hooks it is given.
    vx::batch::BatchRunner runner{registry, hooks};
    QTemporaryDir mail;
};

}  // namespace

TEST_F(KuvertixJobsTest, StartingWithoutWaitingJobsSaysSo) {
    // A started job is not waiting, so the count is 0, but the question and the closing message
    // still appear.
    job(4);
    dialogs.expect(MessageKind::Confirmation, "Alle wartenden Kuvertix-Jobs jetzt starten?",
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "0 Kuvertix-Jobs gestartet.");
    AlleKuvertixJobsStarten(jobs(), runner, mandant());
    dialogs.verifyAllUsed();
    EXPECT_EQ(jobs().indexName(), "MailIdx");
}

TEST_F(KuvertixJobsTest, WaitingJobsOfTheClientStart) {
    // Two jobs wait and one has status 1, which must be neither counted nor changed.
    const int a = job(2), b = job(2), c = job(1);
    dialogs.expect(MessageKind::Confirmation, "Alle wartenden Kuvertix-Jobs jetzt starten?",
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "2 Kuvertix-Jobs gestartet.");
    AlleKuvertixJobsStarten(jobs(), runner, mandant());
    dialogs.verifyAllUsed();
    EXPECT_EQ(statusOf(a), 4);
    EXPECT_EQ(statusOf(b), 4);
    EXPECT_EQ(statusOf(c), 1);
}

TEST_F(KuvertixJobsTest, AFailingSecondJobLeavesTheFirstStartedAndShowsNoCount) {
    const int a = job(2), b = job(2), c = job(2);
    // A rule on saving plays a locked record for the second job. The first has been started by
    // then and keeps status 4; the third is not reached and keeps 2.
    jobs().beforePost.add(QStringLiteral("test.fail"), vx::db::RulePhase::Check, [b](Table& t) {
        if (t.fieldByName("ID").asInteger() == b)
            throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"));
    });
    dialogs.expect(MessageKind::Confirmation, "Alle wartenden Kuvertix-Jobs jetzt starten?",
                   DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("gesperrt"));
    AlleKuvertixJobsStarten(jobs(), runner, mandant());
    // Removed before anything else is saved, since the rule belongs to this test.
    jobs().beforePost.remove(QStringLiteral("test.fail"));
    EXPECT_EQ(statusOf(a), 4);
    EXPECT_EQ(statusOf(b), 2);
    EXPECT_EQ(statusOf(c), 2);
    // The failed change must not leave the table in editing.
    EXPECT_EQ(jobs().state(), vx::db::State::Browse);
}

TEST_F(KuvertixJobsTest, AStopArchivesTheFilesOfAWaitingJob) {
    const int id = job(2);
    file(QStringLiteral("%1.txt").arg(id));
    file(QStringLiteral("%1.pdf").arg(id));
    // A file of the neighbouring number shows that the stop takes along no other job's files.
    file(QStringLiteral("%1.txt").arg(id + 1));
    // The stop acts on the current row, so the table is placed on the job first.
    ASSERT_TRUE(jobs().locate("ID", {id}));
    EXPECT_TRUE(KuvertixJobStoppen(jobs(), mail.path()));
    EXPECT_EQ(statusOf(id), 11);
    // The names are relative to the mail folder and sorted, which puts the pdf before the txt.
    EXPECT_EQ(KuvertixDateien(mail.path(), id),
              (QStringList{QStringLiteral("Archiv/%1.pdf").arg(id),
                           QStringLiteral("Archiv/%1.txt").arg(id)}));
    EXPECT_EQ(KuvertixDateien(mail.path(), id + 1),
              QStringList{QStringLiteral("%1.txt").arg(id + 1)});
}

// The mail program took the job after it was shown: the stop changes nothing.
TEST_F(KuvertixJobsTest, AStopAfterTheMailProgramSentChangesNothing) {
    const int id = job(2);
    file(QStringLiteral("%1.txt").arg(id));
    ASSERT_TRUE(jobs().locate("ID", {id}));
    {
        // A second cursor changes the status to 5 without touching the first, whose row was read
        // with status 2. The stop therefore has to look at the stored status again before it moves
        // files.
        const std::unique_ptr<Table> other = ownCursor(jobs());
        ASSERT_TRUE(other->locate("ID", {id}));
        other->edit();
        other->fieldByName("Status").setValue(5);
        other->post();
    }
    EXPECT_FALSE(KuvertixJobStoppen(jobs(), mail.path()));
    EXPECT_EQ(statusOf(id), 5);
    EXPECT_EQ(KuvertixDateien(mail.path(), id), QStringList{QStringLiteral("%1.txt").arg(id)});
}

TEST_F(KuvertixJobsTest, TheFilesListGoesOneFolderDeepAndReadsOnlyInsideTheMailFolder) {
    file("7.txt", "Hallo");
    file("Archiv/7.log", QByteArray(100, 'a'));
    file("Archiv/tief/7.txt");
    file(".versteckt/7.txt");
    file("70.txt");
    // A folder and a link carry the right number as well, but neither may be listed or read.
    QDir(mail.path()).mkpath("7.dir");
    QFile::link(QDir(mail.path()).filePath("7.txt"), QDir(mail.path()).filePath("7.lnk"));
    // Of the files made above, 70.txt belongs to another number, one lies two folders deep and one
    // in a hidden folder, which leaves two names.
    EXPECT_EQ(KuvertixDateien(mail.path(), 7), (QStringList{"7.txt", "Archiv/7.log"}));
    EXPECT_EQ(KuvertixDateiText(mail.path(), "7.txt", 1000), "Hallo");
    // The last argument limits the length: of 100 characters, 10 are returned.
    EXPECT_EQ(KuvertixDateiText(mail.path(), "Archiv/7.log", 10), QString(10, u'a'));
    // The link gives no text although its target is a readable file inside the folder.
    EXPECT_EQ(KuvertixDateiText(mail.path(), "7.lnk", 1000), "");
    EXPECT_EQ(KuvertixDateiText(mail.path(), "../7.txt", 1000), "");
    EXPECT_EQ(KuvertixDateiText(mail.path(), "7.dir", 1000), "");
}
