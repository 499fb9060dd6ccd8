/*
 * Checks the job that turns marked addresses into marks on their persons, against three addresses
 * and three persons written to the client's tables. Each case fills the mark table through
 * setMarks, hands the choices to the module in markieren, runs the job and compares the whole mark
 * table as text. The mark module is shared state: the job reaches it through the registered
 * callback, so its table is prepared and opened before the first run. The last test lets a write
 * to that table fail and looks at what is left and what is logged.
 */
#include "addresses/marks/TDatenModulMark.h"
#include "batch/jobs/MarkJobs.h"
#include "batch/jobs/tests/JobsFixture.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "testsupport/SchreibFehler.h"

#include <QDir>
#include <QFile>

#include <QRegularExpression>
#include <utility>
#include <vector>

namespace vx::batch::test {
namespace {

using addresses::MarkAnsWahl;
using ui::MessageKind;

// Bauer (1042) with Anna (1, advertising mail, no preferred form) and Ben (2, an e-mail address,
// fax preferred); Koch (1043) with Clara (17, post preferred); Lang (1044) without persons.
class MarkJobsTest : public JobsFixture {
protected:
    MarkJobsTest() {
        for (auto [id, name] : {std::pair{1042, "Bauer"}, {1043, "Koch"}, {1044, "Lang"}})
            insert(*dm->TAdressen, {{"ID", id},
                                    {"Name1", QString::fromLatin1(name)},
                                    {"LandIDa", "D"},
                                    {"Plz", "80331"},
                                    {"MatchCode", QString::fromLatin1(name).toUpper()}});
        insert(
            *dm->TAnsprechpartner,
            {{"ID", 1}, {"AdresseID", 1042}, {"Name", "Anna"}, {"Mail", true}, {"KontaktForm", 0}});
        insert(*dm->TAnsprechpartner, {{"ID", 2},
                                       {"AdresseID", 1042},
                                       {"Name", "Ben"},
                                       {"EMail", "ben@bauer.de"},
                                       {"KontaktForm", 2}});
        insert(*dm->TAnsprechpartner,
               {{"ID", 17}, {"AdresseID", 1043}, {"Name", "Clara"}, {"KontaktForm", 1}});
        marks = std::make_unique<addresses::TDatenModulMark>(*dm, false);
        marks->PrepareMarkTable();
        marks->OpenMarkTable();
        EXPECT_TRUE(registerMarkJob(registry, [this] { return marks.get(); }));
    }

    // Replaces the mark table's content by the given address and person numbers. A person of 0
    // leaves AnsprechpartnerID unset, which makes the mark the address's own: {1042, 0} reads back
    // as "1042/" and {1042, 1} as "1042/1".
    void setMarks(std::initializer_list<std::pair<int, int>> pairs) {
        db::Table& m = marks->TMark();
        m.first();
        // Deleting shortens the table under the cursor, so the loop asks for emptiness and does
        // not step on.
        while (!m.isEmpty())
            m.deleteRecord();
        for (auto [a, p] : pairs) {
            m.append();
            m.fieldByName(QStringLiteral("AdresseID")).setValue(a);
            if (p != 0)
                m.fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(p);
            m.post();
        }
    }
    // The marks as "address/person" in key order; an address's own mark has no person.
    QStringList markRows() { return rows(marks->TMark(), {"AdresseID", "AnsprechpartnerID"}); }
    // Does not go through run(), because ParamID has to be set between SetAktion and Execute. A
    // ParamID of 0 stands for all addresses, otherwise it repeats the chosen address of the
    // choices.
    void markieren(const MarkAnsWahl& wahl) {
        marks->AnsWahl = wahl;
        ASSERT_TRUE(runner->SetAktion(kAktionAdressenMarkieren));
        runner->state().ParamID = wahl.alle ? 0 : wahl.adresseId;
        runner->Execute();
    }

    std::unique_ptr<addresses::TDatenModulMark> marks;
};

// Builds the choices for one case. A `form` of -1 sets no contact form condition, any other value
// ticks that one form; a `nurAdresse` of 0 means all addresses.
MarkAnsWahl wahl(bool werbepost, bool eMail, int form, bool entfernen, bool behalten,
                 int nurAdresse = 0) {
    MarkAnsWahl w;
    w.werbepost = werbepost;
    w.eMail = eMail;
    w.kontaktForm = form >= 0;
    if (form >= 0)
        w.kontaktFormen[size_t(form)] = true;
    w.entfernen = entfernen;
    w.behalten = behalten;
    w.alle = nurAdresse == 0;
    w.adresseId = nurAdresse;
    return w;
}

TEST_F(MarkJobsTest, PersonsMeetingTheChoicesAreMarkedAndTheOthersRemoved) {
    using Pairs = std::initializer_list<std::pair<int, int>>;
    // Each row gives the marks before the run, the choices and the marks expected after it. In the
    // first row only Anna has advertising mail, so "1042/" becomes "1042/1" and Ben gets no mark.
    // Person 88 and address 999 exist in no table; their marks have to survive even when
    // `entfernen` is set, unlike those of Clara and of 1044, which exist and are removed.
    const struct {
        const char* what;
        Pairs vorher;
        MarkAnsWahl wahl;
        QStringList nachher;
    } cases[] = {
        {"the address's own mark becomes the one person's",
         {{1042, 0}},
         wahl(true, false, -1, false, true),
         {"1042/1"}},
        {"no person meets it: the address keeps its own mark",
         {{1043, 0}},
         wahl(true, false, -1, true, true),
         {"1043/"}},
        {"a vanished person's mark stays, the other goes",
         {{1043, 17}, {1043, 88}},
         wahl(true, false, -1, true, false),
         {"1043/88"}},
        {"the only mark left becomes the address's own",
         {{1043, 17}},
         wahl(true, false, -1, true, true),
         {"1043/"}},
        {"no condition marks every person",
         {{1042, 0}, {1043, 0}},
         wahl(false, false, -1, false, true),
         {"1042/1", "1042/2", "1043/17"}},
        {"the e-mail condition on the chosen address only",
         {{1042, 0}, {1043, 0}},
         wahl(false, true, -1, false, true, 1042),
         {"1042/2", "1043/"}},
        {"a preferred contact form", {{1042, 0}}, wahl(false, false, 2, false, true), {"1042/2"}},
        {"without persons and without keeping the mark goes",
         {{1044, 0}, {999, 0}},
         wahl(true, false, -1, true, false),
         {"999/"}},
        {"without persons, kept", {{1044, 0}}, wahl(true, false, -1, true, true), {"1044/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setMarks(c.vorher);
        markieren(c.wahl);
        EXPECT_TRUE(state().JobOk);
        EXPECT_EQ(markRows(), c.nachher);
    }
    // A person's mark carries the address's fields and the person's name.
    EXPECT_EQ(value(marks->TMark(), QStringLiteral("AdresseID;AnsprechpartnerID"),
                    {1044, QVariant()}, "Name"),
              QVariant());
    // Starts from Anna's mark so that Ben's, "1042/2", is written by the job itself. setMarks
    // fills in the numbers only, so the name, postcode and match code read below can only come
    // from the run.
    setMarks({{1042, 1}});
    markieren(wahl(false, false, -1, false, true));
    for (auto [feld, erwartet] : {std::pair{"Name", "Bauer"},
                                  {"Ansprechpartner", "Ben"},
                                  {"Plz", "80331"},
                                  {"MatchCode", "BAUER"}})
        EXPECT_EQ(
            value(marks->TMark(), QStringLiteral("AdresseID;AnsprechpartnerID"), {1042, 2}, feld)
                .toString(),
            QString::fromLatin1(erwartet))
            << feld;
    // The windows' cursors were not moved.
    EXPECT_FALSE(dm->TAnsprechpartner->hasRange());
}

TEST_F(MarkJobsTest, AFailedMarkIsReportedAndStopsTheRun) {
    setMarks({{1042, 0}, {1043, 0}});
    // Set up after setMarks, so that filling the table cannot use up the armed failure.
    vx::test::SchreibFehler fehler(*dm, {&marks->TMark()});
    fehler.arm(1);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("User1Mark")));
    markieren(wahl(false, false, -1, false, true));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(fehler.fired());
    EXPECT_FALSE(state().JobOk);
    // Without the failure the marks would read "1042/1", "1042/2" and "1043/17". That Koch's is
    // still the address's own shows that the run did not go on to the next address.
    EXPECT_EQ(markRows(), (QStringList{"1042/", "1043/"}));
    QFile log(QDir(program.path()).filePath(core::errorLogFileName(core::Clock::today())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(u"AdressenMarkieren")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Ansprechpartner")) << text.toStdString();
}

}  // namespace
}  // namespace vx::batch::test
