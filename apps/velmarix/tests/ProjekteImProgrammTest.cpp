// The projects window of the program: the general projects from the lists' menu, each set done
// and reactivated between the two views, dates moved with "+" and "-", and a project taken
// for the document editor's project button.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/FirstStart.h"
#include "calendar/projects/forms/TFormProjekte.h"
#include "core/employees/PasswordHash.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

namespace {

using vx::calendar::projects::TFormProjekte;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The program started to its main window, as after a first start.
class ProjekteImProgrammTest : public ::testing::Test {
protected:
    // The windows and boxes of a first start are scripted here, before start() builds the program
    // that shows them. The callback reads `program` only when it is called, as the pointer is
    // still empty while this constructor runs.
    ProjekteImProgrammTest() {
        vx::core::setFastPasswordHashing(true);
        vx::test::answerFirstStartWindows(windows, [this] { return program->dataModule(); });
        vx::test::expectFirstStartBoxes(dialogs);
    }
    // The program ends first, while the tool globals it ran with still stand. The catalogue is
    // then filled again for the tests that follow, and the globals go back to their defaults.
    ~ProjekteImProgrammTest() override {
        program.reset();
        vx::app::registerSubsystems(vx::ui::catalogue());
        vx::core::toolsGlobals() = {};
    }
    // A fatal failure in here leaves only this method, so the tests wrap their call in
    // ASSERT_NO_FATAL_FAILURE again. The check at the end shows that the boxes of the first start
    // are used up, and that later boxes belong to the test itself.
    void start() {
        ASSERT_NO_FATAL_FAILURE(vx::test::startToMainWindow(program));
        dialogs.verifyAllUsed();
    }
    // Counts by walking the table, so only rows the current view lets through are counted. The
    // walk moves the cursor and leaves it at the end.
    static int rows(Table& t) {
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        return n;
    }

    // Returns nothing because ASSERT_TRUE needs a void function. The scripted handler of the
    // window has to be set before the call; the values it collects can be read after it.
    void openGeneralProjects() {
        const auto* command = vx::ui::catalogue().command(QStringLiteral("AllgemeineProjekte1"));
        ASSERT_TRUE(command);
        command->action(nullptr);
    }
    // A file that can't be opened gives an empty list, so a comparison fails instead of the test
    // breaking off. Skipping empty parts drops the piece after the last newline.
    static QStringList readLines(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Members are destroyed in reverse order: the folder and the scripted windows and dialogs have
    // to be declared before the program that uses them.
    vx::test::TempProgramFolder folder;
    vx::test::ScriptedWindows windows;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<vx::app::ProgramAssembly> program;
};

// The handler collects values that are compared after the window has closed. Each start value
// differs from the expected one, so a handler that did not run is noticed.
TEST_F(ProjekteImProgrammTest, AProjectIsDoneReactivatedAndItsDateMoved) {
    ASSERT_NO_FATAL_FAILURE(start());
    QString titel;
    int lfd = -1, adresse = 0, aktivNachErledigt = -1, erledigt = -1, nachReaktivieren = -1;
    QDate datum;
    windows.onModal(QStringLiteral("TFormProjekte"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormProjekte&>(f);
        titel = w.windowTitle();
        EXPECT_EQ(w.helpCode(), 9540);
        EXPECT_FALSE(w.takeMode());
        Table& t = *w.table();
        t.append();
        // Only the name is set by the test. The number 1 and the address -1 expected below are
        // filled in by the program.
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Halle 3"));
        t.post();
        lfd = t.fieldByName("LfdNummer").asInteger();
        adresse = t.fieldByName("AdresseID").asInteger();
        // "+" three times, after the date typed.
        t.edit();
        w.EditDatum->setFocus();
        // Emptied so that the edit holds just what is typed: 15.05.2025 and three times "+" give
        // 18.05.2025.
        w.EditDatum->clear();
        vx::test::type(w.EditDatum, QStringLiteral("15.05.2025+++"));
        t.post();
        datum = t.fieldByName("Datum").asDate();
        // The answer is queued before the click, because the click raises the question and returns
        // only once it is answered.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Projekt erledigt?"),
                       DialogResult::Yes);
        w.ButtonSetStatus->click();
        // One project moves between two views: set done it leaves the active view (0 rows), the
        // view of the done ones shows it (1 row), and reactivated there it leaves that view too (0
        // rows).
        aktivNachErledigt = rows(t);
        w.ButtonErledigt->click();
        erledigt = rows(t);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Projekt reaktivieren?"),
                       DialogResult::Yes);
        w.ButtonSetStatus->click();
        nachReaktivieren = rows(t);
        return DialogResult::Cancel;
    });
    const auto* command = vx::ui::catalogue().command(QStringLiteral("AllgemeineProjekte1"));
    ASSERT_TRUE(command);
    command->action(nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(titel, QStringLiteral("Allgemeine Projekte"));
    EXPECT_EQ(lfd, 1);
    EXPECT_EQ(adresse, -1);
    EXPECT_EQ(datum, QDate(2025, 5, 18));
    EXPECT_EQ(aktivNachErledigt, 0);
    EXPECT_EQ(erledigt, 1);
    EXPECT_EQ(nachReaktivieren, 0);
}

// The editor's choice: in take mode the project the list stands on comes back.
TEST_F(ProjekteImProgrammTest, TheEditorsChoiceTakesTheCurrentProject) {
    ASSERT_NO_FATAL_FAILURE(start());
    int genommen = 0;
    windows.onModal(QStringLiteral("TFormProjekte"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormProjekte&>(f);
        EXPECT_TRUE(w.takeMode());
        Table& t = *w.table();
        t.append();
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Umbau"));
        t.post();
        // The ID is noted after the post and before take(), to be compared with what the caller
        // gets back.
        genommen = t.fieldByName("ID").asInteger();
        w.take();
        // Hands on the result take() has set, so the caller sees the window's own outcome and not
        // one chosen by the test.
        return w.modalResult();
    });
    // The address -1 is the one general projects carry, as the first test shows. The choice comes
    // back as text, or empty when nothing was chosen.
    const std::optional<QString> id =
        vx::ui::catalogue().pick(QStringLiteral("ProjektWaehlen"),
                                 {nullptr,
                                  true,
                                  {{QStringLiteral("adresse"), -1},
                                   {QStringLiteral("titel"), QStringLiteral("Allgemeine Projekte")},
                                   {QStringLiteral("trenner"), true}}});
    ASSERT_TRUE(id);
    // toInt() gives 0 for text that is no number, so without this check an ID of 0 on both sides
    // would pass for a match.
    EXPECT_GT(genommen, 0);
    EXPECT_EQ(id->toInt(), genommen);
}

// Dates typed into the two edits are kept by a save and by closing the window, even when the
// edit was never left.
TEST_F(ProjekteImProgrammTest, TypedDatesAreKeptBySaveAndByClosing) {
    ASSERT_NO_FATAL_FAILURE(start());
    QDate gespeichert, submission, nachSchliessen;
    bool submissionLeer = false;
    int id = 0;
    windows.onModal(QStringLiteral("TFormProjekte"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormProjekte&>(f);
        // No plug-in in the program folder: no menu for it.
        EXPECT_FALSE(w.Ladeliste1);
        Table& t = *w.table();
        t.append();
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Dach"));
        // setText() does not send editingFinished, so the window isn't told that the edit is done.
        // The post has to fetch the text from both edits itself.
        w.EditDatum->setText(QStringLiteral("03.03.2025"));
        w.EditSubmission->setText(QStringLiteral("04.04.2025"));
        t.post();
        id = t.fieldByName("ID").asInteger();
        gespeichert = t.fieldByName("Datum").asDate();
        submission = t.fieldByName("Submission").asDate();
        // Only the date typed, then the window closed: the change is asked for and saved.
        t.edit();
        w.EditDatum->setText(QStringLiteral("09.09.2025"));
        w.EditSubmission->clear();
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                       DialogResult::Yes);
        // Closes the window while the table is still in edit mode, which is what brings up the
        // question queued above.
        w.reject();
        return DialogResult::Cancel;
    });
    ASSERT_NO_FATAL_FAILURE(openGeneralProjects());
    dialogs.verifyAllUsed();
    EXPECT_EQ(gespeichert, QDate(2025, 3, 3));
    EXPECT_EQ(submission, QDate(2025, 4, 4));
    Table& t = *program->dataModule()->TProjekte;
    // The project is looked up again by its ID, so the values checked are those kept after the
    // window closed, wherever the cursor was left.
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id}));
    nachSchliessen = t.fieldByName("Datum").asDate();
    submissionLeer = t.fieldByName("Submission").isNull();
    EXPECT_EQ(nachSchliessen, QDate(2025, 9, 9));
    EXPECT_TRUE(submissionLeer);
}

#ifdef VX_LADELISTE_PROBE
// With the plug-in in the program folder the window has its menu: a command tells it the
// client's folders, then runs the step for the current project; after the window was
// deactivated the next command loads it again. The evaluation sheet of the project is opened.
TEST_F(ProjekteImProgrammTest, ThePlugInMenuRunsStepsAndTheSheetIsOpened) {
    // The log path and the plug-in are both in place before the program starts.
    const QString logFile = folder.root() + QStringLiteral("/ladeliste.log");
    qputenv("VX_LADELISTE_LOG", logFile.toLocal8Bit());
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_LADELISTE_PROBE),
                            folder.filePath(QStringLiteral("Ladeliste.so"))));
    ASSERT_NO_FATAL_FAILURE(start());
    // Static, so that the sink can reach it without a capture.
    static QUrl geoeffnet;
    vx::os::setUrlSink([](const QUrl& u) {
        geoeffnet = u;
        return true;
    });
    QStringList punkte;
    int id = 0;
    QString daten, mandant, artikel;
    windows.onModal(QStringLiteral("TFormProjekte"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormProjekte&>(f);
        Table& t = *w.table();
        t.append();
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Halle 9"));
        t.post();
        id = t.fieldByName("ID").asInteger();
        const auto v = program->dataModule()->Verzeichnisse();
        daten = v.Datenpfad;
        mandant = v.clientFolder();
        artikel = v.articleFolder();
        EXPECT_TRUE(w.Ladeliste1);
        // ASSERT macros can't be used in a lambda that returns a value, so the check is repeated
        // as a plain condition before the pointer is used.
        if (!w.Ladeliste1)
            return DialogResult::Cancel;
        // Separators are noted as "-", so the comparison covers the grouping of the menu as well
        // as its order.
        for (QAction* a : w.Ladeliste1->actions())
            punkte << (a->isSeparator() ? QStringLiteral("-") : a->text());
        auto* step1 = w.Ladeliste1->findChild<QAction*>(QStringLiteral("Step1"));
        EXPECT_TRUE(step1);
        if (!step1)
            return DialogResult::Cancel;
        step1->trigger();
        // The event is sent directly, so the test does not depend on the window system moving the
        // focus. It lies between two steps, and the second one has to load the plug-in again.
        QEvent deaktiviert(QEvent::ActivationChange);
        QCoreApplication::sendEvent(&w, &deaktiviert);
        step1->trigger();
        w.ExcelSchnittstelle1->trigger();
        return DialogResult::Cancel;
    });
    ASSERT_NO_FATAL_FAILURE(openGeneralProjects());
    // Sink and environment variable hold for the whole process and are taken back before the
    // checks below can leave the test.
    vx::os::setUrlSink(nullptr);
    qunsetenv("VX_LADELISTE_LOG");
    EXPECT_EQ(punkte, (QStringList{"&Allgemeine Daten", "&Parameter des Schirms",
                                   "Geometrie / Schirmtyp", "Zugseile, Schubstangen, etc.",
                                   "technische Daten", "weitere Artikel Ladeliste", "-",
                                   "&Berechne Ladeliste", "Ladeliste &Drucken", "&Kalkulation",
                                   "&Nachkalkulation", "-", "&Teams", "&Bezirke"}));
    // Each load is followed by the three folders joined with "|" and then the step with the
    // project's ID. Two loads of three lines make the six lines expected.
    const QString init = QStringLiteral("InitDLL ") + daten + u'|' + mandant + u'|' + artikel;
    const QString step = QStringLiteral("Step1 ") + QString::number(id);
    EXPECT_EQ(readLines(logFile), (QStringList{"load", init, step, "load", init, step}));
    ASSERT_TRUE(geoeffnet.isLocalFile());
    QFile sheet(geoeffnet.toLocalFile());
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sheet.readAll().contains(
        (QStringLiteral("Projektnummer ") + QString::number(id)).toUtf8()));
}
#endif

}  // namespace
