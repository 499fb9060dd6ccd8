// The birthday list in the program: an address saved with its report flag gets its row, goes
// back with a row that cannot be written, and loses its row with the flag.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DeskClient.h"
#include "calendar/birthdays/forms/TFormGeburtstag.h"
#include "core/records/NumberRanges.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "shell/tasks/TaskServices.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

namespace {

using vx::db::Table;

class GeburtstageImProgrammTest : public vx::test::ClientFixture {
protected:
    GeburtstageImProgrammTest() : clock(QDate(2025, 3, 13)), client(*dm) {
        // Addresses draw their numbers from the client's range.
        dm->numberRanges()->NummerVergeben(vx::core::NummerSetzen, vx::core::NummernStamm, 1,
                                           vx::core::Clock::today(), 1000);
        dm->TAdressen->fieldByName("ID").setRequired(false);
        liste = std::make_unique<Table>(*dm->database());
        liste->setFolder(dm->TAufgaben->folder());
        liste->setTableName(QStringLiteral("Geburtstage"));
    }
    QStringList rows() {
        return vx::test::tableRows(*dm, {{liste.get(), {"Code", "MasterID", "Name", "Datum"}}});
    }
    void saveAddress(const char* name) {
        Table& t = *dm->TAdressen;
        t.append();
        t.fieldByName("Name1").setValue(QString::fromUtf8(name));
        t.fieldByName("WaehrungIDa").setValue(QStringLiteral("EUR"));
        t.fieldByName("SpracheIDa").setValue(QStringLiteral("DE"));
        t.fieldByName("Geburtstag").setValue(QDate(1970, 3, 15));
        t.fieldByName("GeburtstagMelden").setValue(true);
        t.post();
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
    std::unique_ptr<Table> liste;
};

TEST_F(GeburtstageImProgrammTest, AnAddressSavedWithItsReportFlagKeepsItsRow) {
    saveAddress("Berger");
    const int id = dm->TAdressen->fieldByName("ID").asInteger();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Geburtstage 0 %1 Berger 15.03.1970").arg(id)});
    // A row that cannot be written takes the address's save back with it.
    const int vorher = rowsOf(*dm->TAdressen, "Name1", QStringLiteral("Adler"));
    vx::test::failWrites(*dm, *liste, "INSERT", true);
    EXPECT_THROW(saveAddress("Adler"), std::exception);
    vx::test::failWrites(*dm, *liste, "INSERT", false);
    if (dm->TAdressen->state() != vx::db::State::Browse)
        dm->TAdressen->cancel();
    EXPECT_EQ(rowsOf(*dm->TAdressen, "Name1", QStringLiteral("Adler")), vorher);
    EXPECT_EQ(rows().size(), 1);
    // No longer reported: the row goes with the flag.
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {id}));
    Table& t = *dm->TAdressen;
    t.edit();
    t.fieldByName("GeburtstagMelden").setValue(false);
    t.post();
    EXPECT_TRUE(rows().isEmpty());
}

// The desk's birthday notice: the acute list shows the birthday in two days, and a double click
// on its row chooses the address; without an acute birthday no window comes.
TEST_F(GeburtstageImProgrammTest, TheAcuteListShowsComingBirthdaysAndChoosesTheAddress) {
    using vx::shell::tasks::BirthdayListResult;
    const auto& list = vx::shell::tasks::taskServices().birthdayList;
    ASSERT_TRUE(list);
    EXPECT_EQ(list(true, false).status, BirthdayListResult::Empty);
    saveAddress("Berger");
    const int id = dm->TAdressen->fieldByName("ID").asInteger();
    QStringList shown;
    windows.onModal(QStringLiteral("TFormGeburtstag"), [&](vx::ui::Form& f) {
        auto& form = static_cast<vx::calendar::birthdays::TFormGeburtstag&>(f);
        EXPECT_EQ(form.helpCode(), 140);
        EXPECT_TRUE(form.akut());
        Table& t = *form.DBGridGeburtstag->dataSource()->dataSet();
        for (t.first(); !t.eof(); t.next())
            shown << t.fieldByName("Name").asString() + u' ' + t.fieldByName("NochTage").asString();
        t.first();
        form.rowChosen();
        return form.modalResult();
    });
    const BirthdayListResult r = list(true, false);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Berger übermorgen")});
    EXPECT_EQ(r.status, BirthdayListResult::Shown);
    EXPECT_EQ(r.chosen.code, 0);
    EXPECT_EQ(r.chosen.masterId, id);
    EXPECT_FALSE(r.erinnern);
}

class GeburtstageImHauptfensterTest : public vx::test::DeskClient {
protected:
    GeburtstageImHauptfensterTest() : DeskClient(QDateTime(QDate(2025, 3, 13), QTime(9, 0))) {}
};

// The main menu's "&Geburtstage" shows every birthday in the list window.
TEST_F(GeburtstageImHauptfensterTest, TheMenuItemShowsTheWholeList) {
    windows.onModal(QStringLiteral("TFormGeburtstag"), [](vx::ui::Form& f) {
        EXPECT_FALSE(static_cast<vx::calendar::birthdays::TFormGeburtstag&>(f).akut());
        return vx::ui::DialogResult::Cancel;
    });
    ASSERT_TRUE(main->item(QStringLiteral("Geburtstage1"))->isEnabled());
    main->item(QStringLiteral("Geburtstage1"))->trigger();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormGeburtstag")});
}

}  // namespace
