// An offer's follow-up as a user works it: the desk opens the offer in the editor, its
// "Nachfassen" shows the follow-up dialog beside it, and "Aufschieben" saves the new contact
// and the task's new date together.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/FirstStart.h"
#include "calendar/people/forms/TDlgAngebotNachfassen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/employees/PasswordHash.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbMemo.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/tasks/TaskServices.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using vx::calendar::TDlgAngebotNachfassen;
using vx::ui::DialogResult;

// A Monday. Dates further down are counted from it: 14 days on is Monday 30 March, 7 days on is 23
// March.
const QDate kNachfassHeute(2026, 3, 16);

// The scripted windows and boxes are set up in the constructor, before the test starts the
// program, because the start itself already asks them for answers.
class NachfassenImProgrammTest : public ::testing::Test {
protected:
    NachfassenImProgrammTest() {
        vx::core::setFastPasswordHashing(true);
        // The lambda reads `program` only when it is called. At this point the pointer is still
        // empty, so taking the data module here directly would dereference null.
        vx::test::answerFirstStartWindows(windows, [this] { return program->dataModule(); });
        vx::test::expectFirstStartBoxes(dialogs);
    }
    ~NachfassenImProgrammTest() override {
        // The program goes first, while the folder and the scripted answers still exist. The
        // catalogue and the tool globals outlive a single test, so they are set up again
        // afterwards for the next one.
        program.reset();
        vx::app::registerSubsystems(vx::ui::catalogue());
        vx::core::toolsGlobals() = {};
    }
    TDatenModul& dm() { return *program->dataModule(); }
    // For an empty result `value(0)` gives an invalid QVariant, so a task that is not found fails
    // the comparison instead of reading past the end of the list.
    QVariant gespeichert(int id, const char* field) {
        return dm()
            .TAufgaben->lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field))
            .value(0);
    }
    // Finds the dialog even while it is hidden, so a null result means that it no longer exists,
    // not merely that it is closed.
    static TDlgAngebotNachfassen* dialog() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TDlgAngebotNachfassen*>(w))
                return d;
        return nullptr;
    }

    vx::test::TempProgramFolder folder;
    vx::test::ScriptedWindows windows;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<vx::app::ProgramAssembly> program;
};

TEST_F(NachfassenImProgrammTest, TheEditorsFollowUpPostponesTheTaskWithANewContact) {
    // A fatal failure inside the helper leaves only the helper. Without this wrapper the test
    // would run on with a program that never started.
    ASSERT_NO_FATAL_FAILURE(vx::test::startToMainWindow(program));
    dialogs.verifyAllUsed();
    // Set after the start, so only what follows sees this time. The 10:30 comes back below as the
    // contact's end time.
    const vx::core::FixedClock clock(QDateTime(kNachfassHeute, QTime(10, 30)));
    vx::db::Table& mandant = *dm().TMandanten;
    ASSERT_TRUE(mandant.locate("ID", {dm().Mandant.ID}));
    mandant.edit();
    mandant.fieldByName(QStringLiteral("AngebotTerminIDa")).setValue(QStringLiteral("NAF"));
    mandant.fieldByName(QStringLiteral("AngebotTerminTage")).setValue(14);
    mandant.post();
    vx::test::addPlain(*dm().TBelege, {{"GruppeID", 1},
                                       {"ID", 1},
                                       {"ArtID", 1},
                                       {"MatchCode", "MUSTER"},
                                       {"Status", 3},
                                       {"StatusGruppe", 1},
                                       {"Belegdatum", kNachfassHeute},
                                       {"WaehrungIDa", "EUR"},
                                       {"Bruttopreise", false},
                                       {"MwStfrei", false}});
    vx::db::Table& t = *dm().TAufgaben;
    t.append();
    // The first element is spelled as a pair because the loop deduces its type from it; the braced
    // ones after it convert to that type. The task is due on 15 March, one day before the fixed
    // today, and its link fields point to the offer added above.
    for (const auto& [name, value] : {std::pair{"Art", QVariant(4)},
                                      {"Status", 10},
                                      {"Datum", kNachfassHeute.addDays(-1)},
                                      {"Beschreibung", QStringLiteral("Angebot 1 nachfassen")},
                                      {"MandantID", dm().Mandant.ID},
                                      {"LinkTable", 30},
                                      {"LinkID", 1},
                                      {"LinkIDa", QStringLiteral("X")},
                                      {"LinkGruppeID", 1},
                                      {"LinkBarcode", -1}})
        t.fieldByName(QString::fromLatin1(name)).setValue(value);
    t.post();
    // The test never sets the ID itself, so it is read from the record after the post.
    const int aufgabe = t.fieldByName("ID").asInteger();

    // Set only once the dialog was found. Without it, a handler that never ran or returned early
    // would go unnoticed until the later checks.
    bool gezeigt = false;
    // Registered before the document is opened, since it runs inside that call. It returns a
    // value, so ASSERT macros cannot be used in it; it uses EXPECT and explicit returns.
    windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form& editor) {
        auto* knopf = qobject_cast<QToolButton*>(
            static_cast<TFormBeleg&>(editor).control(QStringLiteral("ButtonNachfassen")));
        EXPECT_TRUE(knopf && knopf->isEnabled());
        // The calendar's appointments overview shares the follow-up's calendar: its button
        // works beside the follow-up.
        auto* termine = qobject_cast<QToolButton*>(
            static_cast<TFormBeleg&>(editor).control(QStringLiteral("ButtonTermine")));
        EXPECT_TRUE(termine && termine->isEnabled());
        if (knopf)
            QTest::mouseClick(knopf, Qt::LeftButton);
        TDlgAngebotNachfassen* d = dialog();
        EXPECT_TRUE(d && d->isVisible());
        if (!d)
            return DialogResult::Cancel;
        gezeigt = true;
        // The client's days, the planned date written out, and the contact half of an active
        // task.
        EXPECT_EQ(d->EditTage->text(), u"14");
        EXPECT_EQ(d->EditNeuesDatum->text(), u"Montag den 30. März 2026");
        EXPECT_FALSE(d->GroupBoxKontakt->isHidden());
        // Replaces the client's 14 days, so the saved date must come from the entry: 16 + 7 gives
        // 23 March, not the 30 March shown before.
        d->EditTage->setText(QStringLiteral("7"));
        d->MemoNotizen->setPlainText(QStringLiteral("Kunde angerufen, Entscheidung nächste Woche"));
        d->ButtonAufschieben->click();
        EXPECT_FALSE(d->isVisible());
        // The editor ends with Cancel, yet the new date and the contact are expected to be stored:
        // the postponement does not depend on the editor's result.
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::shell::tasks::taskServices().openDocument);
    vx::shell::tasks::taskServices().openDocument(1, 1, aufgabe);
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(gespeichert(aufgabe, "Datum").toDate(), kNachfassHeute.addDays(7));
    // A separate table object, opened after the save, reads the stored records independently of
    // the program's own tables.
    vx::db::Table termine(*dm().database());
    termine.setFolder(vx::core::catalogueFolder(QStringLiteral("Termine"),
                                                vx::core::schemaSwitches(), dm().tableFolders()));
    termine.setTableName(QStringLiteral("Termine"));
    termine.open();
    // Exactly one contact: a second one would mean that the click had saved twice. The checks
    // below rely on this when they read just the first record.
    ASSERT_EQ(termine.recordCount(), 1);
    termine.first();
    EXPECT_EQ(termine.fieldByName("TerminKontakt").asString(), u"K");
    EXPECT_EQ(termine.fieldByName("ArtIDa").asString(), u"NAF");
    EXPECT_EQ(termine.fieldByName("BelegID").asInteger(), 1);
    EXPECT_EQ(termine.fieldByName("ZeitBis").asTime(), QTime(10, 30));
    // A new desk lets the dialog go; the editor makes it anew.
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("AufgabenPanel"), program->mainForm()));
    EXPECT_EQ(dialog(), nullptr);
    dialogs.verifyAllUsed();
}

}  // namespace
