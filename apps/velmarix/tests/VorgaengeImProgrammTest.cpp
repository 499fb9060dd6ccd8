// The processes of the program: a task saved through the program's task rules books its
// process's deadline, and the program's runner runs the deadline check and the recount.
#include "apps/velmarix/ProcessWiring.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangJobs.h"
#include "calendar/processes/forms/TFormVorgangTypen.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QComboBox>
#include <QPushButton>
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

namespace {

using vx::calendar::processes::TDatenModulVorgang;
using vx::calendar::processes::TFormVorgangTypen;
using vx::db::Table;
using vx::ui::DialogResult;

class VorgaengeImProgrammTest : public vx::test::ClientFixture {
protected:
    VorgaengeImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Vorgaenge=1"),
          clock(QDateTime(QDate(2025, 5, 15), QTime(12, 0))),
          client(*dm) {
        vx::test::registerProgramWindows();
    }

    // A type and one open process of it through the program's processes module.
    int process(TDatenModulVorgang& m, vx::test::FieldValues values) {
        if (!m.TVorgangTypen.findKey({QStringLiteral("ANG")}))
            add(m.TVorgangTypen, {{"IDa", "ANG"}, {"Bezeichnung", "Angebote"}});
        Table& v = m.TVorgaenge;
        v.append();
        v.fieldByName("Beschreibung").setValue(QStringLiteral("Anfrage"));
        for (const vx::test::FieldValue& f : values)
            v.fieldByName(f.field).setValue(f.value);
        v.post();
        return v.fieldByName("ID").asInteger();
    }
    QVariant stored(TDatenModulVorgang& m, int id, const char* field) {
        const auto t = vx::test::cursorOn(*dm, m.TVorgaenge);
        return t->findKey({id}) ? t->fieldByName(field).value() : QVariant();
    }
    bool run(int code) {
        vx::batch::BatchRunner& r = vx::batch::runner();
        EXPECT_TRUE(r.SetAktion(qint16(code)));
        r.SetHeadline(QStringLiteral("Vorgänge"));
        r.Execute();
        return r.state().JobOk;
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(VorgaengeImProgrammTest, ATaskSavedInTheProgramBooksTheDeadlineOfItsProcess) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int id = process(*m, {});
    Table& t = *dm->TAufgaben;
    t.append();
    t.fieldByName("MandantID").setValue(dm->Mandant.ID);
    t.fieldByName("LinkTable").setValue(100);
    t.fieldByName("LinkID").setValue(id);
    t.fieldByName("Status").setValue(10);
    t.fieldByName("Datum").setValue(QDate(2025, 5, 20));
    t.post();
    EXPECT_EQ(stored(*m, id, "Datum").toDate(), QDate(2025, 5, 20));
}

TEST_F(VorgaengeImProgrammTest, TheProgramsRunnerChecksExpiredDeadlinesAndRecounts) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int id = process(*m, {{"Datum", QDate(2025, 5, 14)}, {"Aktion", 1}});
    process(*m, {});
    ASSERT_TRUE(run(vx::calendar::processes::kAktionFristenCheck));
    EXPECT_EQ(stored(*m, id, "Status").toInt(), 0);
    ASSERT_TRUE(
        vx::test::changePlain(m->TVorgangTypen, "IDa", QStringLiteral("ANG"), {{"Aktive", 5}}));
    ASSERT_TRUE(run(vx::calendar::processes::kAktionAktiveZaehlen));
    const auto types = vx::test::cursorOn(*dm, m->TVorgangTypen);
    ASSERT_TRUE(types->findKey({QStringLiteral("ANG")}));
    EXPECT_EQ(types->fieldByName("Aktive").asInteger(), 1);
}

// The client just chosen gets its deadline check once a day, under the booking lock, which
// keeps the day of the check.
TEST_F(VorgaengeImProgrammTest, AChosenClientsExpiredDeadlinesAreCheckedOnceADay) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    const int first = process(*m, {{"Datum", QDate(2025, 5, 14)}, {"Aktion", 1}});
    const auto lockDate = [this] {
        const auto t = vx::test::cursorOn(*dm, *dm->TMandanten);
        return t->findKey({-dm->Mandant.ID}) ? t->fieldByName("InventurDatum").asDate() : QDate();
    };
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MandantGewaehlt")));
    EXPECT_EQ(stored(*m, first, "Status").toInt(), 0);
    EXPECT_EQ(lockDate(), QDate(2025, 5, 15));
    // Chosen again the same day: a deadline that passed meanwhile waits for the next day.
    const int second = process(*m, {{"Datum", QDate(2025, 5, 14)}, {"Aktion", 1}});
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MandantGewaehlt")));
    EXPECT_EQ(stored(*m, second, "Status").toInt(), 1);
    clock.set(QDateTime(QDate(2025, 5, 16), QTime(8, 0)));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MandantGewaehlt")));
    EXPECT_EQ(stored(*m, second, "Status").toInt(), 0);
    EXPECT_EQ(lockDate(), QDate(2025, 5, 16));
}

// The types list of the program: a new type takes the order chosen and a colour from the
// chooser, a saved type's code stays, and the take mode returns the type chosen.
TEST_F(VorgaengeImProgrammTest, TheTypesListKeepsTheCodeOfASavedTypeAndTakesTheChosenOne) {
    TDatenModulVorgang* m = vx::app::installedProcesses();
    ASSERT_TRUE(m);
    windows.onModal(QStringLiteral("TFormVorgangTypen"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormVorgangTypen&>(f);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorgangs-Typen"));
        EXPECT_EQ(form.helpCode(), 410);
        Table& t = *form.table();
        t.append();
        EXPECT_FALSE(form.EditIDa->isReadOnly());
        t.fieldByName("IDa").setValue(QStringLiteral("ANG"));
        t.fieldByName("Bezeichnung").setValue(QStringLiteral("Angebote"));
        form.ComboBoxSortierung->setCurrentIndex(2);
        dialogs.expectColor(QColor(0, 0, 255));
        form.PanelColor1->click();
        t.post();
        t.edit();
        EXPECT_TRUE(form.EditIDa->isReadOnly());
        t.cancel();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("VorgangTypen")));
    dialogs.verifyAllUsed();
    const auto types = vx::test::cursorOn(*dm, m->TVorgangTypen);
    ASSERT_TRUE(types->findKey({QStringLiteral("ANG")}));
    EXPECT_EQ(types->fieldByName("Sortierung").asInteger(), 2);
    EXPECT_EQ(types->fieldByName("FarbeHintergrund").asInteger(), 0xFF0000);
    EXPECT_EQ(types->fieldByName("FarbeText").asInteger(), 0xFFFFFF);
    EXPECT_EQ(types->fieldByName("Aktive").asInteger(), 0);

    for (const bool nimmt : {true, false}) {
        SCOPED_TRACE(nimmt);
        windows.onModal(QStringLiteral("TFormVorgangTypen"), [&](vx::ui::Form& f) {
            auto& form = static_cast<TFormVorgangTypen&>(f);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorgangs-Typ auswählen"));
            EXPECT_TRUE(form.table()->locate(QStringLiteral("IDa"), {QStringLiteral("ANG")}));
            if (nimmt)
                form.take();
            return nimmt ? DialogResult::Ok : DialogResult::Cancel;
        });
        EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("VorgangTypAuswaehlen"), {}),
                  nimmt ? std::optional<QString>(QStringLiteral("ANG")) : std::nullopt);
    }
}

}  // namespace
