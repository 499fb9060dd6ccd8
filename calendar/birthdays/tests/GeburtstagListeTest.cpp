/*
 * Runs the birthday module on a logged-in test client with the date held at 15 December 2025. The
 * tests write rows through PostGeburtstag or straight into TGeburtstage, then read the table back
 * as text lines and compare whole rows. They cover the row's life by date and report flag, the
 * window of coming birthdays with its delete rule, and a write that fails inside and outside a
 * transaction.
 */
#include "calendar/birthdays/TDatenModulGeburtstag.h"

#include "core/tools/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

using namespace vx::calendar::birthdays;
using vx::db::Table;

namespace {

// Members are built in declaration order, so the date is already fixed when the module is created
// on the client's data module.
class GeburtstagListeTest : public vx::test::ClientFixture {
protected:
    GeburtstagListeTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Geburtstag=1"),
          clock(QDate(2025, 12, 15)),
          liste(*dm) {}
    // Gives one line per row: the table name, then the nine fields in the order named, parted by
    // blanks. An expected line therefore has to follow this field list exactly.
    QStringList rows() {
        return vx::test::tableRows(*dm, {{&liste.TGeburtstage,
                                          {"Code", "MandantID", "MasterID", "Name", "Datum",
                                           "Bemerkung", "Geschaetzt", "GebKey1", "GebKey2"}}});
    }

    vx::core::FixedClock clock;
    TDatenModulGeburtstag liste;
};

TEST_F(GeburtstagListeTest, APersonsRowFollowsItsDateAndReportFlag) {
    const QDate maerz(1970, 3, 15);
    const int m = liste.mandantFuer(0);
    // The address client's number is used when it is above 0, otherwise the client's own number.
    // The later rows expect the same value in MandantID.
    EXPECT_EQ(m, dm->Mandant.AdressMandantID > 0 ? dm->Mandant.AdressMandantID : dm->Mandant.ID);
    // Not there and not reported: nothing.
    EXPECT_FALSE(liste.PostGeburtstag(0, 17, "Berger", "17", maerz, false, false));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(liste.PostGeburtstag(0, 17, "Berger", "17", maerz, true, false));
    // Read by field this is Code 0, MandantID m, MasterID 17, the name and date, Bemerkung
    // "Adresse 17", Geschaetzt 0 and the two keys. GebKey1 is month and day; for 15 March GebKey2
    // has 20 added to the month, 0315 becoming 2315, while the December date below has 1215 in
    // both.
    const QString row =
        QStringLiteral("Geburtstage 0 %1 17 Berger 15.03.1970 Adresse 17 0 0315 2315").arg(m);
    EXPECT_EQ(rows(), QStringList{row});
    // The same date and estimate: nothing, even under a new name.
    EXPECT_FALSE(liste.PostGeburtstag(0, 17, "Bergmann", "17", maerz, true, false));
    EXPECT_EQ(rows(), QStringList{row});
    // An estimate now: the row changes, its name stays.
    EXPECT_TRUE(liste.PostGeburtstag(0, 17, "Bergmann", "17", QDate(1970, 12, 15), true, true));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Geburtstage 0 %1 17 Berger 15.12.1970 Adresse "
                                                 "17 geschätzt 1 1215 1215")
                                      .arg(m)});
    // No longer reported: the row goes.
    EXPECT_TRUE(liste.PostGeburtstag(0, 17, "Berger", "17", maerz, false, false));
    EXPECT_TRUE(rows().isEmpty());
    // Employees are everyone's: their rows are keyed 0.
    EXPECT_TRUE(liste.PostGeburtstag(3, 4, "Kurz", {}, QDate(1985, 1, 15), true, false));
    // Code 2 keeps the client's number m, and its third text argument returns in Bemerkung as
    // "Adresse 17". The employee row above was given an empty text and has no address there.
    EXPECT_TRUE(liste.PostGeburtstag(2, 9, "Lang", "17", QDate(1985, 2, 1), true, false));
    EXPECT_EQ(rows(), (QStringList{"Geburtstage 3 0 4 Kurz 15.01.1985 Mitarbeiter 0 0115 2115",
                                   QStringLiteral("Geburtstage 2 %1 9 Lang 01.02.1985 "
                                                  "Ansprechpartner Adresse 17 0 0201 2201")
                                       .arg(m)}));
}

TEST_F(GeburtstagListeTest, TheListShowsTheAcuteWindowAndKeepsLinkedRows) {
    // 14 January is exactly 30 days after 15 December, 16 to the year's end and 14 more, so this
    // row tests the last day of the window. The one of 1 June lies outside it.
    liste.PostGeburtstag(0, 17, "Berger", "17", QDate(1970, 1, 14), true, false);
    liste.PostGeburtstag(0, 18, "Adler", "18", QDate(1970, 6, 1), true, false);
    Table& t = liste.TGeburtstage;
    t.setIndexName(QString());
    // This row gets no MasterID, which makes it a typed one for the delete rule tested below.
    t.append();
    t.fieldByName("Name").setValue(QStringLiteral("Getippt"));
    t.fieldByName("Datum").setValue(QDate(1990, 12, 20));
    t.post();
    liste.setListRules(true, 30, 2);
    liste.ShowAkuteGeburtstage(30, 2);
    QStringList shown;
    for (t.first(); !t.eof(); t.next())
        shown << t.fieldByName("Name").asString() + u' ' + t.fieldByName("NochTage").asString() +
                     u' ' + t.fieldByName("Alter").asString() + u' ' +
                     t.fieldByName("Sternzeichen").asString();
    // The age is the one reached on the coming birthday: 2025 - 1990 = 35 for 20 December, but
    // 2026 - 1970 = 56 for 14 January, since that day falls in the next year.
    EXPECT_EQ(shown, (QStringList{"Getippt in 5 Tagen wird 35 Schütze",
                                  "Berger in 30 Tagen wird 56 Steinbock"}));
    // A linked row is removed by its record's flag, not here; a typed one goes.
    ASSERT_TRUE(t.locate(QStringLiteral("Name"), {QStringLiteral("Berger")}));
    dialogs.expect(vx::ui::MessageKind::Error,
                   QStringLiteral("Dieser Geburtstag ist mit Adresse 17 verlinkt!\nEntfernen Sie "
                                  "dort den Haken \"melden\"."));
    // The refusal has two parts, the error message announced to the dialog stub beforehand and the
    // Aborted exception; the row stays in the table.
    EXPECT_THROW(t.deleteRecord(), vx::db::Aborted);
    dialogs.verifyAllUsed();
    ASSERT_TRUE(t.locate(QStringLiteral("Name"), {QStringLiteral("Getippt")}));
    t.deleteRecord();
    liste.setListRules(false);
    // The range has to go before counting, or the June row would stay hidden. Berger and Adler are
    // the two left.
    t.cancelRange();
    EXPECT_EQ(rows().size(), 2);
}

// Inside a save's transaction a failed write of the list goes back with that save.
TEST_F(GeburtstagListeTest, AFailedWriteInsideASaveIsThrownAndAloneIsTold) {
    // Inserts into the list fail from here until the switch is turned off below, so both calls
    // meet the same error.
    vx::test::failWrites(*dm, liste.TGeburtstage, "INSERT", true);
    {
        // The block ends this transaction without a commit before the second call, which then runs
        // with none around it.
        vx::db::Transaction tx(*dm->database());
        EXPECT_THROW(liste.PostGeburtstag(0, 17, "Berger", "17", QDate(1970, 3, 15), true, false),
                     std::exception);
    }
    dialogs.expect(vx::ui::MessageKind::Error,
                   QStringLiteral("Fehler beim Buchen des Geburtstages!"));
    // With no surrounding transaction the failure is shown as a message and returned as false
    // instead of being thrown.
    EXPECT_FALSE(liste.PostGeburtstag(0, 17, "Berger", "17", QDate(1970, 3, 15), true, false));
    vx::test::failWrites(*dm, liste.TGeburtstage, "INSERT", false);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(rows().isEmpty());
}

}  // namespace
