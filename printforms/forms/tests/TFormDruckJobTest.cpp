/*
 * Drives the print-job log window over the fixture's job table, with message boxes and modal
 * windows answered by scripts. The tests add jobs, show the window and then move the table's
 * cursor; window and test share that cursor, so a locate() in the test picks the job that the
 * buttons and keys act on. An expected message or modal handler has to be registered before the
 * key, click or call that opens it.
 */
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "printforms/DruckJobRules.h"
#include "printforms/forms/TDlgKuvertixFile.h"
#include "printforms/forms/TFormDruckJob.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class TFormDruckJobTest : public vx::test::ClientFixture {
protected:
    TFormDruckJobTest() {
        if (!jobs().isOpen())
            jobs().open();
        rules.emplace(jobs());
        rules->install();
    }
    // The window goes first, while the rules, the table and the mail folder it was given still
    // exist. The rules follow before the base class is torn down.
    ~TFormDruckJobTest() override {
        form.reset();
        rules.reset();
    }

    Table& jobs() { return *dm->TDruckJob; }
    // Returns the ID read after the post, so the new job is still the current record. The link
    // values match the arguments the log test passes to ShowDruckJobs: table 30, key X, barcode
    // -1, group 4. Without the third argument AdresseID gets an invalid QVariant, which stands for
    // no linked address.
    int job(int status, int belegId = 4711, QVariant adresse = {}) {
        jobs().append();
        jobs().fieldByName("Status").setValue(status);
        jobs().fieldByName("LinkTable").setValue(30);
        jobs().fieldByName("LinkID").setValue(belegId);
        jobs().fieldByName("LinkIDa").setValue(QStringLiteral("X"));
        jobs().fieldByName("LinkGruppeID").setValue(4);
        jobs().fieldByName("LinkBarcode").setValue(-1);
        jobs().fieldByName("AdresseID").setValue(adresse);
        jobs().post();
        return jobs().fieldByName("ID").asInteger();
    }
    // The mail folder is set before the window is shown, so that file lookups go to the temporary
    // directory.
    TFormDruckJob& shown() {
        form.emplace();
        form->mailFolder = mail.path();
        form->show();
        return *form;
    }

    std::optional<vx::printforms::DruckJobRules> rules;
    std::optional<TFormDruckJob> form;
    QTemporaryDir mail;
    vx::test::ScriptedWindows windows;
};

}  // namespace

TEST_F(TFormDruckJobTest, TheModeSetsTheCaptionAndTheDocumentField) {
    TFormDruckJob& f = shown();
    EXPECT_EQ(f.windowTitle(), "Druck-Protokoll");
    EXPECT_FALSE(f.EditBeleg->isVisible());
    f.SetMode(2);
    EXPECT_EQ(f.windowTitle(), "Kuvertix-Protokoll");
    EXPECT_TRUE(f.EditBeleg->isVisible());
    EXPECT_TRUE(f.LabelBeleg->isVisible());
}

// An invalid QColor() means the status has no colour of its own. Status 0, 9 and 11 expect that
// for both text and background, whereas 4 is the one case here with two clearly different colours,
// blue on yellow.
TEST_F(TFormDruckJobTest, EachStatusHasItsColours) {
    const struct {
        int status;
        QColor schrift, hintergrund;
    } cases[] = {
        {1, Qt::red, Qt::red},         {8, Qt::red, Qt::red},     {10, Qt::red, Qt::red},
        {2, Qt::magenta, Qt::magenta}, {4, Qt::blue, Qt::yellow}, {7, QColor(0, 128, 0), Qt::green},
        {0, QColor(), QColor()},       {9, QColor(), QColor()},   {11, QColor(), QColor()}};
    for (const auto& c : cases) {
        const TFormDruckJob::StatusFarben f = TFormDruckJob::statusFarben(c.status);
        EXPECT_EQ(f.schrift, c.schrift) << c.status;
        EXPECT_EQ(f.hintergrund, c.hintergrund) << c.status;
    }
}

// F7 stops a waiting job after the question; a job the mail program has is not stoppable.
TEST_F(TFormDruckJobTest, TheStopKeyWorksOnWaitingJobsOnly) {
    const int sent = job(5);
    const int waiting = job(2);
    TFormDruckJob& f = shown();
    // The cursor moves after the window is shown, so the buttons have to follow a change of record
    // and not just the state at opening.
    ASSERT_TRUE(jobs().locate("ID", {sent}));
    EXPECT_FALSE(f.ButtonStop->isEnabled());
    EXPECT_TRUE(f.ButtonDateien->isEnabled());
    // No question is scripted for this key press; the job with status 5 must stay as it is.
    vx::test::pressInWindow(&f, Qt::Key_F7);
    EXPECT_EQ(jobs().fieldByName("Status").asInteger(), 5);
    ASSERT_TRUE(jobs().locate("ID", {waiting}));
    EXPECT_TRUE(f.ButtonStop->isEnabled());
    dialogs.expect(MessageKind::Confirmation, "Mail-Job abbrechen?", DialogResult::Yes);
    vx::test::pressInWindow(&f, Qt::Key_F7);
    dialogs.verifyAllUsed();
    // Stopping turns status 2 into 11, and a job with 11 can't be stopped again, so the button
    // goes off without a move of the cursor.
    EXPECT_EQ(jobs().fieldByName("Status").asInteger(), 11);
    EXPECT_FALSE(f.ButtonStop->isEnabled());
}

TEST_F(TFormDruckJobTest, F3ShowsTheJobsFilesAndTheirText) {
    const int id = job(4);
    // The window finds a job's file by its ID, so job 12 would need 12.txt in the mail folder. The
    // file is closed before the window reads it, which flushes the text to disk.
    QFile file(QDir(mail.path()).filePath(QStringLiteral("%1.txt").arg(id)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("An: kunde@example.org");
    file.close();
    TFormDruckJob& f = shown();
    ASSERT_TRUE(jobs().locate("ID", {id}));
    QStringList listed;
    QString text;
    windows.onModal("TDlgKuvertixFile", [&](vx::ui::Form& dlg) {
        auto& d = static_cast<TDlgKuvertixFile&>(dlg);
        for (int i = 0; i < d.ListBoxFiles->count(); ++i)
            listed << d.ListBoxFiles->item(i)->text();
        d.ListBoxFiles->setCurrentRow(0);
        text = d.Memo->toPlainText();
        return DialogResult::Ok;
    });
    vx::test::pressInWindow(&f, Qt::Key_F3);
    EXPECT_EQ(listed, QStringList{QStringLiteral("%1.txt").arg(id)});
    EXPECT_EQ(text, "An: kunde@example.org");
}

TEST_F(TFormDruckJobTest, TheAddressButtonNeedsAKnownAddress) {
    job(0, 4711, 555);
    job(0, 4711);
    TFormDruckJob& f = shown();
    // The record order is the order of creation: first() is the job with address 555, which no
    // address record has, and last() the one without an address.
    jobs().first();
    dialogs.expect(MessageKind::Error, "Adresse Nummer 555 nicht gefunden!");
    f.ButtonAdresse->click();
    jobs().last();
    dialogs.expect(MessageKind::Error, "Keine Adresse verknüpft!");
    f.ButtonAdresse->click();
    dialogs.verifyAllUsed();
}

TEST_F(TFormDruckJobTest, TheLogOfADocumentShowsItsJobsOnly) {
    job(0, 4711);
    job(0, 4712);
    job(4, 4711);
    int rows = -1;
    QString caption;
    windows.onModal("TFormDruckJob", [&](vx::ui::Form& w) {
        rows = int(jobs().recordCount());
        caption = w.windowTitle();
        return DialogResult::Cancel;
    });
    // Two of the three jobs carry 4711. The range is set for the time of the window and has to be
    // gone afterwards, or other users of the table would see the filtered rows.
    ShowDruckJobs(nullptr, 30, QStringLiteral("X"), -1, 4, 4711);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(caption, "Druck-Protokoll");
    EXPECT_FALSE(jobs().hasRange());
    windows.onModal("TFormDruckJob", [&](vx::ui::Form& w) {
        rows = int(jobs().recordCount());
        caption = w.windowTitle();
        return DialogResult::Cancel;
    });
    // With table, group and document number 0 the same function opens the other log, and one of
    // the three jobs is listed.
    ShowDruckJobs(nullptr, 0, QStringLiteral("X"), -1, 0, 0);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(caption, "Kuvertix-Protokoll");
}
