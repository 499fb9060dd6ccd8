// The cash book as the program registers it: "System" -> "&Kassenbuch" opens it with the module
// switched on, cash goes in and out, the month prints on the PDF printer and is booked.
#include "accounting/records/forms/KasseRegistration.h"
#include "accounting/records/forms/TFormKasse.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/BookingLock.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Runs the cash book from a catalogue command down to the rows stored in its table. The command
// opens the window modally, and a handler registered beforehand under the window's class name
// plays the user and checks what is on screen. Questions and messages raised on the way are
// answered from `dialogs`, so an expectation has to be queued before the click or key that
// triggers it. Control returns to the test body once the handler ends, and only then are files,
// booking lock and table checked. The fixture fixes date and currency, on which the expected texts
// depend.
class KassenbuchImProgrammTest : public vx::test::ClientFixture {
protected:
    KassenbuchImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Kassenbuch=1\n"),
          clock(QDate(2025, 9, 15)),
          client(*dm) {
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        ini->System.KasseDatum = QDate(2025, 9, 15);
        vx::test::registerProgramWindows();
        // A progress window has nobody to close it here, so pending events are delivered first and
        // OK is clicked only once it is visible.
        windows.onModal("TDlgProgress", [](vx::ui::Form& f) {
            QCoreApplication::processEvents();
            if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
                ok && ok->isVisible())
                ok->click();
            return f.modalResult();
        });
    }
    // This body runs before the members are destroyed, so the program's windows are ended while
    // `windows`, `client` and `clock` still exist.
    ~KassenbuchImProgrammTest() override { vx::test::endProgramWindows(); }

    // Only fills in the two fields; nothing is recorded until the caller clicks the button for
    // cash in or cash out.
    void tippen(TFormKasse& f, const char* betrag, const char* text) {
        f.EditBetrag->setText(QString::fromUtf8(betrag));
        f.ComboBoxText->setEditText(QString::fromUtf8(text));
    }
    QKeyEvent taste(int key) { return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier); }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(KassenbuchImProgrammTest, CashInAndOutThenTheMonthIsPrintedAndBooked) {
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("Kassenbuch1")));
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("ButtonKasse")));
    const QString pdf = program.path() + QStringLiteral("/Kasse.pdf");
    const QString nochmal = program.path() + QStringLiteral("/Kasse2.pdf");
    // Proves that the window handler ran; without it, the expectations inside would be skipped
    // unnoticed if the window never opened.
    bool gezeigt = false;
    windows.onModal("TDlgEtiketten", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        const int liste =
            d.ComboBoxFormular->findText(QStringLiteral("LiKasse"), Qt::MatchStartsWith);
        EXPECT_GE(liste, 0);
        d.ComboBoxFormular->setCurrentIndex(liste);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user, so the signal is sent by hand.
        Q_EMIT d.ComboBoxFormular->activated(liste);
        d.ComboBoxDrucker->setCurrentIndex(d.ComboBoxDrucker->findText("8 - PDF-Drucker"));
        d.ButtonAktion->click();
        return f.modalResult();
    });
    windows.onModal("TFormKasse", [&](vx::ui::Form& form) {
        auto& f = static_cast<TFormKasse&>(form);
        gezeigt = true;
        EXPECT_EQ(f.windowTitle(), "Kassenbuch");
        EXPECT_EQ(f.helpCode(), 47000);
        EXPECT_EQ(f.minimumWidth(), f.maximumWidth());
        EXPECT_EQ(f.PanelMonatJahr->text(), "September 2025");
        EXPECT_EQ(f.EditKassenstand->text(), "0,00 EUR");
        EXPECT_EQ(f.LabelBetrag->text(), "Betrag EUR");

        dialogs.expect(MessageKind::Confirmation,
                       "100,00 EUR in die Kasse buchen?\rBuchungstext: Wechselgeld",
                       DialogResult::Yes);
        tippen(f, "100,00", "Wechselgeld");
        f.ButtonEingang->click();
        // The amount is typed as "30" but the question shows "30,00": the text is parsed and
        // formatted again before it is asked.
        dialogs.expect(MessageKind::Confirmation,
                       "30,00 EUR aus der Kasse buchen?\rBuchungstext: Porto", DialogResult::Yes);
        tippen(f, "30", "Porto");
        f.ButtonAusgang->click();
        // A refused amount stays for a new attempt.
        dialogs.expect(MessageKind::Error, "Ungültiger Betrag!");
        tippen(f, "12a", "Porto");
        f.ButtonAusgang->click();
        EXPECT_EQ(f.EditBetrag->text(), "12a");
        EXPECT_EQ(f.ComboBoxText->currentText(), "Porto");
        // 100,00 in less 30,00 out leaves 70,00; the refused "12a" changed neither the balance nor
        // the two rows counted below.
        EXPECT_EQ(f.EditKassenstand->text(), "70,00 EUR");
        EXPECT_EQ(f.EditLetzteBuchung->text(), "15.09.2025");
        vx::ui::DbGrid& grid = *f.DBGridKasse;
        EXPECT_EQ(grid.model()->rowCount(), 2);
        // In green and maroon, the selected row of the focused grid in lime and red.
        EXPECT_EQ(grid.cellStyle(0, 3, false, false).foreground, QColor(0, 128, 0));
        // Both colours are read from row 0, so they go with the column and not with the kind of
        // entry in the row.
        EXPECT_EQ(grid.cellStyle(0, 4, false, false).foreground, QColor(128, 0, 0));
        EXPECT_EQ(grid.cellStyle(0, 3, true, true).foreground, QColor(0, 255, 0));
        EXPECT_EQ(grid.cellStyle(0, 4, true, true).foreground, QColor(255, 0, 0));
        // An invalid QColor means the grid sets no colour of its own for this column, even in the
        // selected row.
        EXPECT_FALSE(grid.cellStyle(0, 5, true, true).foreground.isValid());

        // The arrows page through the months, not while the amount is typed.
        grid.setFocus();
        QKeyEvent rechts = taste(Qt::Key_Right);
        QApplication::sendEvent(&f, &rechts);
        EXPECT_EQ(f.PanelMonatJahr->text(), "Oktober 2025");
        // Both entries are dated 15 September, so October is empty.
        EXPECT_EQ(grid.model()->rowCount(), 0);
        f.EditBetrag->setFocus();
        QKeyEvent links = taste(Qt::Key_Left);
        QApplication::sendEvent(&f, &links);
        EXPECT_EQ(f.PanelMonatJahr->text(), "Oktober 2025");
        // Back to September before booking, as the month on show must be the one that holds the
        // two entries.
        f.ButtonLast->click();
        EXPECT_EQ(f.PanelMonatJahr->text(), "September 2025");

        dialogs.expectFiles({pdf});
        dialogs.expect(MessageKind::Confirmation,
                       "Ist der Druck des Kassenbuches in Ordnung?\rWählen Sie \"Nein\" um den "
                       "Druck zu wiederholen.",
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Information, "Kassenbuch erfolgreich gebucht!");
        // The rows as the grid has shown them, open.
        EXPECT_EQ(grid.model()->index(0, 7).data().toString(), "");
        // The click goes through file choice, printing, the question about the print and the
        // booking, so all their answers are queued above.
        f.ButtonBook->click();
        EXPECT_EQ(grid.model()->rowCount(), 2);
        // The grid shows both entries booked, also once the events are through.
        QCoreApplication::processEvents();
        // repaint() paints at once, whereas update() would only schedule it.
        grid.viewport()->repaint();
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(grid.model()->index(row, 7).data().toString(), "X") << row;
        // Ctrl+P prints what the grid shows.
        dialogs.expectFiles({nochmal});
        // Built directly because taste() creates keys without a modifier. Only a file name is
        // queued for this print, with no question and no booking message.
        QKeyEvent drucken(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
        QApplication::sendEvent(&f, &drucken);
        form.reject();
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Kassenbuch1")));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(dm->bookingLock().held());
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QFileInfo::exists(nochmal));
    // Reads the table through a cursor apart from the grid, so the stored state is checked as well
    // as the display. Each booked entry adds 1, giving 2.
    const auto k = vx::test::cursorOn(*dm, *dm->TKasse);
    int gebucht = 0;
    for (k->first(); !k->eof(); k->next())
        gebucht += k->fieldByName("Gebucht").asInteger();
    EXPECT_EQ(gebucht, 2);
    // The window is kept for the run.
    EXPECT_TRUE(vx::accounting::records::formKasse());
}

// A read-only employee sees the book but records and books nothing; without the module the
// item only says so.
TEST_F(KassenbuchImProgrammTest, ReadOnlyAndWithoutTheModule) {
    // Logs in before the window opens, so that the buttons are checked under this employee's
    // rights.
    login(1, true, true);
    bool gezeigt = false;
    windows.onModal("TFormKasse", [&](vx::ui::Form& form) {
        auto& f = static_cast<TFormKasse&>(form);
        gezeigt = true;
        EXPECT_FALSE(f.ButtonEingang->isEnabled());
        EXPECT_FALSE(f.ButtonAusgang->isEnabled());
        EXPECT_FALSE(f.ButtonBook->isEnabled());
        EXPECT_TRUE(f.ButtonPrint->isEnabled());
        form.reject();
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("ButtonKasse")));
    EXPECT_TRUE(gezeigt);
    // The module is switched off while the program is running. The command still counts as run,
    // since run() returns true, but it ends in the message.
    setSystemSwitches("Kassenbuch=0\n");
    dialogs.expect(MessageKind::Information, "Sie haben das Modul Kassenbuch nicht aktiviert!");
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Kassenbuch1")));
    dialogs.verifyAllUsed();
}

}  // namespace
