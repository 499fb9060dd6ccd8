/*
 * Checks the rules that DruckJobRules installs on the print job table: defaults on a new job,
 * fields derived on each save, and calculated texts. The fixture installs the rules once and
 * supplies names through hooks whose results are easy to recognise, such as "Art 10". Tests save a
 * row with job() and read the fields back from the table, so the rules are exercised through
 * ordinary table operations.
 */
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "printforms/DruckJobRules.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>

using namespace vx::printforms;
using vx::db::Table;

namespace {

class DruckJobTest : public vx::test::ClientFixture {
protected:
    DruckJobTest() {
        if (!jobs().isOpen())
            jobs().open();
        rules.emplace(
            jobs(),
            DruckJobHooks{
                [](int kind) { return QStringLiteral("Art %1").arg(kind); },
                [](int e, int e2) { return QStringLiteral("Ereignis %1/%2").arg(e).arg(e2); },
                [](int id) { return id == 1 ? QStringLiteral("Chef") : QString(); }});
        rules->install();
    }
    // The rules hold on to a table of the base fixture, so they are released while it still
    // exists.
    ~DruckJobTest() override { rules.reset(); }

    Table& jobs() { return *dm->TDruckJob; }
    // A saved job with `values`, current.
    void job(vx::test::FieldValues values) {
        // The values are set after the append, so they replace defaults the rules put in, such as
        // the employee in BenutzerID.
        jobs().append();
        for (const vx::test::FieldValue& v : values)
            jobs().fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        jobs().post();
        // Read before the refresh, since the row has to be found again by its ID afterwards.
        const QVariant id = jobs().fieldByName("ID").value();
        jobs().refresh();
        ASSERT_TRUE(jobs().locate("ID", {id}));
    }
    QString text(const char* field) { return jobs().fieldByName(field).asString(); }

    std::optional<DruckJobRules> rules;
};

}  // namespace

TEST_F(DruckJobTest, ANewJobBelongsToTheClientTheEmployeeAndToday) {
    job({});
    EXPECT_EQ(jobs().fieldByName("MandantID").asInteger(),
              vx::core::toolsGlobals().CurrentMandantID);
    EXPECT_EQ(jobs().fieldByName("BenutzerID").asInteger(), vx::core::toolsGlobals().CurrentUserID);
    EXPECT_EQ(jobs().fieldByName("Datum").asDate(), QDate::currentDate());
    EXPECT_EQ(jobs().fieldByName("Status").asInteger(), 0);
    EXPECT_EQ(jobs().fieldByName("FormularID").asInteger(), 0);
    EXPECT_EQ(text("StatusText"), "gedruckt");
}

TEST_F(DruckJobTest, EverySaveSetsTheStatusGroupAndTheMailFlag) {
    const struct {
        int status, gruppe, mail;
    } cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 1, 1}, {4, 1, 1}, {5, 2, 1},
                 {7, 1, 1}, {8, 3, 1}, {9, 3, 1}, {11, 1, 1}};
    // One job goes through all the states, which shows that the group and flag are worked out anew
    // on each save. From status 9 to 11, for example, the group falls from 3 back to 1. Status 0
    // is the one case without the mail flag.
    job({});
    for (const auto& c : cases) {
        jobs().edit();
        jobs().fieldByName("Status").setValue(c.status);
        jobs().post();
        EXPECT_EQ(jobs().fieldByName("StatusGruppe").asInteger(), c.gruppe) << c.status;
        EXPECT_EQ(jobs().fieldByName("Mail").asInteger(), c.mail) << c.status;
    }
}

TEST_F(DruckJobTest, TheCalculatedFieldsDescribeTheJob) {
    // Ereignis is the job name, " - " and a description: "- ? -" and "Rechnung" give "- ? - -
    // Rechnung". The description is normally the form of the document group; table 10 takes it
    // from the kind hook, and a MailEreignisID takes it from the event hook, with a missing second
    // number passed as 0. Beleg is filled for table 30 when the group is known, and stays empty
    // for table 31.
    const struct {
        QVariant druckArt;
        int tabelle, gruppe, formular;
        QVariant ereignis;
        const char *job, *text, *beleg;
    } cases[] = {
        {0, 30, 4, 1, {}, "Druck", "Druck - Rechnung", "R-77"},
        {2, 30, 2, 6, {}, "PDF", "PDF - Auftragsbeleg 3 Auftrag", "T-77"},
        {0, 31, 2, 10, {}, "Druck", "Druck - alle Taschen Auftrag", ""},
        {9, 10, 0, 0, {}, "Versand", "Versand - Art 10", ""},
        {3, 30, 4, 1, 12, "eMail", "eMail - Ereignis 12/0", "R-77"},
        {QVariant(), 30, 4, 1, {}, "undef.", "undef. - Rechnung", "R-77"},
        {5, 30, 4, 1, {}, "- ? -", "- ? - - Rechnung", "R-77"},
        // A kind stored for a group beyond 10 names nothing.
        {0, 30, 13, 1, {}, "Druck", "Druck - ", ""},
    };
    for (const auto& c : cases) {
        // A null DruckArt stays null here and reads "undef.", unlike the unknown kind 5, which
        // reads "- ? -".
        job({{"DruckArt", c.druckArt},
             {"LinkTable", c.tabelle},
             {"LinkID", 77},
             {"LinkGruppeID", c.gruppe},
             {"FormularID", c.formular},
             {"MailEreignisID", c.ereignis}});
        EXPECT_EQ(text("Job"), QString::fromUtf8(c.job)) << c.text;
        EXPECT_EQ(text("Ereignis"), QString::fromUtf8(c.text));
        EXPECT_EQ(text("Beleg"), QString::fromUtf8(c.beleg)) << c.text;
    }
}

TEST_F(DruckJobTest, TheExecutionNamesTheEmployeeAndTheErrorItsText) {
    job({{"BenutzerID", 1}, {"ErrorCode", 51}});
    EXPECT_TRUE(text("Ausfuehrung").endsWith(" - Chef")) << text("Ausfuehrung").toStdString();
    EXPECT_EQ(text("ErrorText"), "Keine eMail-Adresse");
    // The user id has no name in the hook and error code 50 has no text, so neither may leave
    // anything behind.
    job({{"BenutzerID", 999}, {"ErrorCode", 50}});
    EXPECT_FALSE(text("Ausfuehrung").contains("Chef"));
    EXPECT_EQ(text("ErrorText"), "");
    // Gaps in the numbering and values outside it give an empty text.
    for (int status : {3, 6, 12, -1})
        EXPECT_EQ(DruckJobStatusText(status), "") << status;
    EXPECT_EQ(DruckJobStatusText(11), "storniert manuell");
}
