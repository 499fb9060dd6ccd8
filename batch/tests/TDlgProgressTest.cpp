/*
 * Drives the batch progress dialog through a runner without a modal loop and checks its logs,
 * report list, abort questions, timer and saving. A test registers jobs with addJob, puts the
 * user's clicks into whileShown and calls runInWindow, which returns once the replaced modal
 * runner has shown the window and called that hook. The job has already ended when the hook runs,
 * so input meant to arrive during a job is sent from the job's own lambda. The tests at the end
 * need no job: they check the list delegate's colours and the window caption.
 */
#include "batch/forms/ListViewDelegate.h"
#include "batch/forms/TDlgProgress.h"
#include "core/jobs/tests/RunnerFixture.h"
#include "platform/ui/WindowService.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace vx::batch;
using vx::batch::test::RunnerFixture;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Runs the dialog's "modal" display without a modal loop: show, let the queued start run the
// job, then let the test act as the user.
class DialogFixture : public RunnerFixture {
protected:
    DialogFixture() {
        // The modal runner is shared by the whole process, so the one replaced here is kept and
        // put back by the destructor. The lambda holds this and must not stay installed after the
        // fixture is gone.
        previous = vx::ui::WindowService::instance().setModalRunner([this](vx::ui::Form& f) {
            f.show();
            QCoreApplication::processEvents();
            if (whileShown)
                whileShown();
            // A hook that leaves the window open fails the test here instead of hanging it, and
            // the window is hidden so that Execute can return.
            if (f.isVisible()) {
                ADD_FAILURE() << "the runner window stayed open";
                f.hide();
            }
            return f.modalResult();
        });
    }
    ~DialogFixture() override { vx::ui::WindowService::instance().setModalRunner(previous); }

    // Finds a widget by type and object name, so renaming one in the form breaks these tests. A
    // miss is recorded as a failure, but the test goes on and null is returned.
    template <class T>
    T* child(const char* name) {
        T* w = dlg.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The code must be one that addJob has registered. The headline is set on the runner, not on
    // the dialog, and the first job test reads it back from PanelHeadline.
    DialogResult runInWindow(int code) {
        EXPECT_TRUE(dlg.SetAktion(qint16(code)));
        runner.SetHeadline(QStringLiteral("Test"));
        return dlg.Execute();
    }

    TDlgProgress dlg{runner};
    std::function<void()> whileShown;
    vx::ui::WindowService::ModalRunner previous;
};

}  // namespace

TEST_F(DialogFixture, HasEveryComponentAndStartsInTheShortLayout) {
    EXPECT_EQ(dlg.objectName(), QStringLiteral("TDlgProgress"));
    child<QLabel>("PanelHeadline");
    child<QFrame>("Bevel1");
    child<QLabel>("LabelDauer");
    child<QLabel>("LabelProzent");
    child<QLabel>("LabelDruckZeile");
    child<QLabel>("LabelRest");
    EXPECT_EQ(child<QProgressBar>("ProgressBar")->maximum(), 100);
    // isVisibleTo asks whether the widget would show if the dialog did. The dialog is not open
    // here, so plain isVisible would be false for all its children and prove nothing.
    EXPECT_FALSE(child<QListWidget>("ListBox")->isVisibleTo(&dlg));
    EXPECT_FALSE(child<QTreeWidget>("ListView")->isVisibleTo(&dlg));
    EXPECT_FALSE(child<QPushButton>("ButtonOK")->isVisibleTo(&dlg));
    EXPECT_EQ(child<QToolButton>("ButtonSave")->toolTip(),
              QStringLiteral("Report in Datei speichern"));
    EXPECT_FALSE(child<QToolButton>("ButtonSave")->isVisibleTo(&dlg));
    auto* abort = child<QPushButton>("ButtonAbbrechen");
    EXPECT_EQ(abort->text(), QStringLiteral("Abbrechen"));
    auto* timer = child<QTimer>("Timer1");
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(dlg.width(), 592);
    EXPECT_EQ(dlg.height(), dlg.NormalHeight() - 212 - 8);
    // With OK hidden, the abort button stands alone and centred: at a width of 592, a button 100
    // wide would sit at (592 - 100 - 6) / 2 = 243.
    EXPECT_EQ(abort->x(), (dlg.width() - abort->width() - 6) / 2);
}

TEST_F(DialogFixture, ALoggedJobShowsItsLogAndClosesWithOk) {
    addJob(3, [](JobContext& job) {
        job.SetMaximum(3);
        for (int i = 0; i < 3 && job.jobOk(); ++i)
            job.Step();
        job.AddLine(QStringLiteral("3 Artikel gebucht"));
    });
    auto* ok = child<QPushButton>("ButtonOK");
    auto* list = child<QListWidget>("ListBox");
    whileShown = [&] {
        // The job's single line is followed by a rule of 40 dashes and the closing "Fertig", which
        // makes three entries.
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("Fertig"));
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_FALSE(child<QPushButton>("ButtonAbbrechen")->isVisible());
        EXPECT_TRUE(child<QToolButton>("ButtonSave")->isVisible());
        EXPECT_EQ(child<QLabel>("LabelProzent")->text(), QStringLiteral("100 %"));
        EXPECT_EQ(child<QProgressBar>("ProgressBar")->value(), 3);
        EXPECT_EQ(dlg.height(), dlg.NormalHeight());
        EXPECT_EQ(child<QLabel>("PanelHeadline")->text(), QStringLiteral("Test"));
        // The close box does not close a shown log.
        dlg.close();
        EXPECT_TRUE(dlg.isVisible());
        ok->click();
    };
    EXPECT_EQ(runInWindow(3), DialogResult::Ok);
    EXPECT_FALSE(dlg.isVisible());
    // After Execute the dialog is back in its starting state with no action set, so the same
    // object can run another job.
    EXPECT_TRUE(child<QLabel>("PanelHeadline")->text().isEmpty());
    EXPECT_FALSE(ok->isVisibleTo(&dlg));
    EXPECT_TRUE(child<QPushButton>("ButtonAbbrechen")->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.GetAktion(), 0);
}

TEST_F(DialogFixture, AJobWithoutLogClosesWhenTheTimerFires) {
    // The job adds no line, so there is no log to read: the dialog arms its timer to close itself
    // instead of waiting for OK.
    addJob(3, [](JobContext& job) { job.Step(); });
    whileShown = [&] {
        auto* timer = child<QTimer>("Timer1");
        EXPECT_TRUE(timer->isActive());
        EXPECT_FALSE(child<QPushButton>("ButtonAbbrechen")->isEnabled());
        EXPECT_TRUE(dlg.isVisible());
        // What the timeout calls; the test does not wait the 100 ms.
        dlg.Timer1Timer();
    };
    // The result is Cancel although the job went well, because nobody pressed OK. Whether the job
    // succeeded is read from the runner's JobOk.
    EXPECT_EQ(runInWindow(3), DialogResult::Cancel);
    EXPECT_FALSE(child<QTimer>("Timer1")->isActive());
    EXPECT_TRUE(runner.state().JobOk);
}

// The key press and the click are sent from inside the job, so each question is asked and answered
// in the middle of its loop. No at record 2 lets the loop go on; Yes at record 4 makes jobOk
// false. The Step after the click still counts, which leaves both the bar and records at 4 instead
// of 10.
TEST_F(DialogFixture, TheAbortButtonAndEscAskFirstAndStopTheJob) {
    int records = 0;
    addJob(3, [&](JobContext& job) {
        job.state().ConfirmAbort = true;
        job.SetMaximum(10);
        while (job.jobOk() && records < 10) {
            ++records;
            if (records == 2)
                QTest::keyClick(&dlg, Qt::Key_Escape);  // answered No
            if (records == 4)
                child<QPushButton>("ButtonAbbrechen")->click();  // answered Yes
            job.Step();
        }
        job.AddLine(QStringLiteral("%1 Sätze").arg(records));
    });
    const QString question = QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No)
        .expect(MessageKind::Confirmation, question, DialogResult::Yes);
    whileShown = [&] {
        auto* list = child<QListWidget>("ListBox");
        EXPECT_EQ(list->item(list->count() - 1)->text(),
                  QStringLiteral("Fertig, Funktion abgebrochen"));
        EXPECT_EQ(child<QProgressBar>("ProgressBar")->value(), 4);
        child<QPushButton>("ButtonOK")->click();
    };
    runInWindow(3);
    EXPECT_EQ(records, 4);
    EXPECT_FALSE(runner.state().JobOk);
}

TEST_F(DialogFixture, AReportJobShowsItsListInASizeableWindow) {
    // Character 1 parts a colour number from the cell's text: "255", the marker and "-5,00" stand
    // for -5,00 in red.
    const QChar one(1);
    addJob(
        157,
        [&](JobContext& job) {
            job.ShowListView();
            job.SetListColumns({{QStringLiteral("Konto"), 80, ListColumn::Align::Left},
                                {QStringLiteral("Saldo"), 120, ListColumn::Align::Right}});
            job.AddListRow(
                {QStringLiteral("1200"), QStringLiteral("255") + one + QStringLiteral("-5,00")});
            job.AddListRow({QStringLiteral("1400"), QStringLiteral("7,00")});
        },
        8);
    whileShown = [&] {
        auto* view = child<QTreeWidget>("ListView");
        EXPECT_TRUE(view->isVisible());
        EXPECT_FALSE(child<QListWidget>("ListBox")->isVisible());
        EXPECT_EQ(view->columnCount(), 2);
        EXPECT_EQ(view->topLevelItemCount(), 2);
        EXPECT_EQ(view->topLevelItem(1)->text(0), QStringLiteral("1400"));
        // The alignment value may carry vertical flags too, so it is masked before the comparison.
        EXPECT_EQ(view->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask,
                  Qt::AlignRight);
        // A report window may grow in height, with the normal height as its minimum, while its
        // width stays fixed.
        EXPECT_EQ(dlg.minimumHeight(), dlg.NormalHeight());
        EXPECT_GT(dlg.maximumHeight(), dlg.NormalHeight());
        EXPECT_EQ(dlg.minimumWidth(), dlg.maximumWidth());
        child<QPushButton>("ButtonOK")->click();
    };
    EXPECT_EQ(runInWindow(157), DialogResult::Ok);
    auto* view = child<QTreeWidget>("ListView");
    EXPECT_FALSE(view->isVisibleTo(&dlg));
    // The columns are dropped and the height is fixed again, so a later job does not inherit this
    // report's layout.
    EXPECT_EQ(view->columnCount(), 0);
    EXPECT_EQ(dlg.minimumHeight(), dlg.maximumHeight());
}

TEST_F(DialogFixture, TheSaveButtonWritesTheShownLog) {
    addJob(3, [](JobContext& job) { job.AddLine(QStringLiteral("Zeile")); });
    const QString target = folder.filePath(QStringLiteral("Job.txt"));
    whileShown = [&] {
        // Both answers are queued before the click, because the click runs the whole save, file
        // choice and message included, before it returns.
        dialogs.expectFiles({target}).expect(MessageKind::Information,
                                             QStringLiteral("Report exportiert!"));
        child<QToolButton>("ButtonSave")->click();
        child<QPushButton>("ButtonOK")->click();
    };
    runInWindow(3);
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(DialogFixture, TheSecondJobStartsWithAnEmptyLog) {
    addJob(3, [](JobContext& job) { job.AddLine(QStringLiteral("erster")); });
    addJob(5, [](JobContext& job) { job.AddLine(QStringLiteral("zweiter")); });
    auto* list = child<QListWidget>("ListBox");
    whileShown = [&] { child<QPushButton>("ButtonOK")->click(); };
    runInWindow(3);
    QStringList seen;
    whileShown = [&] {
        for (int i = 0; i < list->count(); ++i)
            seen << list->item(i)->text();
        child<QPushButton>("ButtonOK")->click();
    };
    runInWindow(5);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("zweiter"), QString(40, QLatin1Char('-')),
                                 QStringLiteral("Fertig")}));
}

TEST(ListViewDelegate, ColourNumbersAreBlueGreenRed) {
    // The lowest byte is red and the highest blue, the reverse of QRgb: 0xff0000 gives blue here.
    EXPECT_EQ(colourFromNumber(255), QColor(255, 0, 0));
    EXPECT_EQ(colourFromNumber(0xff0000), QColor(0, 0, 255));
    EXPECT_EQ(colourFromNumber(0x008000), QColor(0, 128, 0));
}

TEST(ListViewDelegate, DrawsTheTextInItsColourAndSkipsEmptyCells) {
    QTreeWidget view;
    view.setItemDelegate(new ListViewDelegate(&view));
    view.setColumnCount(2);
    view.setRootIsDecorated(false);
    view.resize(300, 100);
    QPalette p = view.palette();
    // White and black are set explicitly so that text drawn in the normal text colour would be
    // counted as black below.
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    view.setPalette(p);
    // Full blocks give large solid areas, so the pixel count hardly depends on the font's
    // smoothing. The second cell is the empty one.
    auto* item = new QTreeWidgetItem(
        &view, {QStringLiteral("255") + QChar(1) + QStringLiteral("██████"), QString()});
    view.show();
    QCoreApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.visualItemRect(item);
    int red = 0, black = 0;
    // The item's rectangle spans the row, so the scan is stopped at the end of the first column.
    for (int x = cell.left(); x < view.columnWidth(0); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            black += c.red() < 60 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(red, 20) << "the text takes the colour before the marker";
    EXPECT_EQ(black, 0);
}

// The caption is a blank and the application's title, as the program's other windows have it.
TEST(TDlgProgressCaption, IsABlankAndTheApplicationTitle) {
    // The display name belongs to the whole application. It is put back at the end, after the
    // inner block has destroyed the dialog.
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Velmarix 2.05.42"));
    {
        BatchRunner own;
        TDlgProgress dlg{own};
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Velmarix 2.05.42"));
    }
    QGuiApplication::setApplicationDisplayName(before);
}
