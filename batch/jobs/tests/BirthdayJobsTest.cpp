#include "batch/jobs/BirthdayJobs.h"

#include "batch/jobs/tests/JobsFixture.h"
#include "calendar/birthdays/TDatenModulGeburtstag.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ProbeRuns.h"

namespace birthday_jobs_test {
namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace b = vx::batch;

const QString kFrage = QStringLiteral("Alle Einträge in Geburtstags-Datenbank neu eintragen?");

// Address 1 with a reported birthday and a second person's, address 2 without any but with a
// stale row of the list; a contact person of address 1 and the administrator with birthdays;
// a row typed into the list and a row of another client.
class BirthdayJobsTest : public b::test::JobsFixture {
protected:
    BirthdayJobsTest() : liste(*dm) {
        EXPECT_TRUE(b::registerBirthdayJobs(registry, *dm, {[this] { return still; }}));
        mandant = liste.mandantFuer(0);
        addPlain(*dm->TAdressen, {{"ID", 1},
                                  {"Name1", QStringLiteral("Berger")},
                                  {"Name2", QStringLiteral("Anna Berger")},
                                  {"Geburtstag", QDate(1970, 3, 15)},
                                  {"GeburtstagMelden", true},
                                  {"Geburtstag2", QDate(1972, 4, 1)},
                                  {"GeburtstagMelden2", true},
                                  {"GeburtstagGeschaetzt2", true}});
        addPlain(*dm->TAdressen, {{"ID", 2}, {"Name1", QStringLiteral("Adler")}});
        addPlain(*dm->TAnsprechpartner, {{"ID", 5},
                                         {"AdresseID", 1},
                                         {"Name", QStringLiteral("Kunz")},
                                         {"Geburtstag", QDate(1980, 7, 2)},
                                         {"GeburtstagMelden", true}});
        EXPECT_TRUE(vx::test::changePlain(
            *dm->TBenutzer, "ID", 1,
            {{"Geburtstag", QDate(1985, 1, 15)}, {"GeburtstagMelden", true}}));
        zeile(0, mandant, 2, "Adler", QDate(1960, 1, 1));
        zeile(-1, 0, QVariant(), "Getippt", QDate(1990, 12, 20));
        zeile(0, mandant + 50, 1, "Fremd", QDate(1950, 5, 5));
        liste.CloseTables();
        admin = vx::test::cursorOn(*dm, *dm->TBenutzer)
                    ->lookup(QStringLiteral("ID"), {1}, QStringLiteral("Name"))
                    .value(0)
                    .toString();
    }
    void zeile(int code, int mandantId, const QVariant& master, const char* name,
               const QDate& datum) {
        addPlain(liste.TGeburtstage, {{"Code", code},
                                      {"MandantID", mandantId},
                                      {"MasterID", master},
                                      {"Name", QString::fromUtf8(name)},
                                      {"Datum", datum},
                                      {"Geschaetzt", 0}});
    }
    // The stale row, the typed one, another client's and address 1's first person's, alone.
    void frischeListe() {
        vx::test::deleteAllRows(*dm, {&liste.TGeburtstage});
        zeile(0, mandant, 2, "Adler", QDate(1960, 1, 1));
        zeile(-1, 0, QVariant(), "Getippt", QDate(1990, 12, 20));
        zeile(0, mandant + 50, 1, "Fremd", QDate(1950, 5, 5));
        zeile(0, mandant, 1, "Berger", QDate(1970, 3, 15));
        liste.CloseTables();
    }
    QStringList rows() {
        QStringList r = vx::test::tableRows(
            *dm, {{&liste.TGeburtstage,
                   {"Code", "MandantID", "MasterID", "Name", "Datum", "Geschaetzt"}}});
        r.sort();
        return r;
    }
    QString row(int code, int mandantId, const QString& master, const char* name, const char* datum,
                int geschaetzt) {
        return QStringLiteral("Geburtstage %1 %2 %3 %4 %5 %6")
            .arg(code)
            .arg(mandantId)
            .arg(master, QString::fromUtf8(name), QString::fromLatin1(datum))
            .arg(geschaetzt);
    }
    QStringList gepostet() {
        return {row(0, mandant, "1", "Berger", "15.03.1970", 0),
                row(1, mandant, "1", "Anna Berger", "01.04.1972", 1),
                row(2, mandant, "5", "Kunz", "02.07.1980", 0),
                row(3, 0, "1", admin.toUtf8().constData(), "15.01.1985", 0)};
    }
    QString getippt() { return row(-1, 0, "", "Getippt", "20.12.1990", 0); }
    QString fremd() { return row(0, mandant + 50, "1", "Fremd", "05.05.1950", 0); }
    QString stale() { return row(0, mandant, "2", "Adler", "01.01.1960", 0); }
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }

    vx::calendar::birthdays::TDatenModulGeburtstag liste;
    int mandant = 0;
    QString admin;
    bool still = false;
};

TEST_F(BirthdayJobsTest, EachJobPostsWhatItShouldAndKeepsTypedAndForeignRows) {
    ASSERT_FALSE(admin.isEmpty());
    struct Case {
        const char* name;
        int code;
        bool still;
        std::optional<DialogResult> antwort;  // the question of 52, if asked
        QStringList rows;
        int geloescht;  // "n gelöscht!" shown, or -1
        int counter;    // rows added, changed or removed by the posting
    };
    const QStringList fest{getippt(), fremd()};
    const std::vector<Case> cases{
        // 51 leaves the address without a birthday alone: its stale row stays; address 1's
        // first person is in the list as it should be.
        {"51", 51, false, std::nullopt, gepostet() + fest + QStringList{stale()}, -1, 3},
        // 52 empties this client's linked rows first, so every posted row counts.
        {"52 ja", 52, false, DialogResult::Yes, gepostet() + fest, 2, 4},
        // Without the emptying the stale row still goes, as address 2 reports nothing.
        {"52 nein", 52, false, DialogResult::No, gepostet() + fest, -1, 4},
        // Right after the system settings: no question, no count shown.
        {"52 still", 52, true, std::nullopt, gepostet() + fest, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frischeListe();
        still = c.still;
        if (c.antwort)
            dialogs.expect(MessageKind::Confirmation, kFrage, *c.antwort);
        if (c.geloescht >= 0)
            dialogs.expect(MessageKind::Information,
                           QString::number(c.geloescht) + QStringLiteral(" gelöscht!"));
        run(c.code);
        dialogs.verifyAllUsed();
        EXPECT_TRUE(state().JobOk);
        EXPECT_EQ(rows().join('|'), sorted(c.rows).join('|'));
        EXPECT_EQ(state().Counter1, c.counter);
    }
}

// The walks leave the address filter off and give the contact persons back their master link
// and filter, and the employee table its logged-in employee.
TEST_F(BirthdayJobsTest, TheWalksGiveTheTablesBackAsTheJobFoundThem) {
    vx::db::Table& kontakte = *dm->TAnsprechpartner;
    vx::db::Table& adressen = *dm->TAdressen;
    adressen.setFilter(QStringLiteral("ID=2"));
    adressen.setFiltered(true);
    kontakte.setFilter(QStringLiteral("ID=99"));
    kontakte.setFiltered(true);
    vx::db::DataSource* master = kontakte.masterSource();
    const QString felder = kontakte.masterFields();
    ASSERT_TRUE(dm->TBenutzer->locate(QStringLiteral("ID"), {1}));
    run(51);
    EXPECT_TRUE(state().JobOk);
    EXPECT_EQ(state().Counter1, 4) << "every address and contact person was walked";
    EXPECT_FALSE(adressen.filtered());
    EXPECT_TRUE(kontakte.filtered());
    EXPECT_EQ(kontakte.filter(), QStringLiteral("ID=99"));
    EXPECT_EQ(kontakte.masterSource(), master);
    EXPECT_EQ(kontakte.masterFields(), felder);
    EXPECT_EQ(dm->TBenutzer->fieldByName(QStringLiteral("ID")).asInteger(), 1);
}

// The emptying is one transaction: a write failing at its second row leaves every row there,
// and the job ends failed without posting.
TEST_F(BirthdayJobsTest, AFailedEmptyingLeavesTheListWhole) {
    zeile(0, mandant, 1, "Berger", QDate(1970, 3, 15));
    zeile(3, 0, 1, "Chef", QDate(1970, 3, 15));
    liste.CloseTables();
    const QString vorher = rows().join('|');
    vx::test::SchreibFehler fehler(*dm, {&liste.TGeburtstage});
    fehler.arm(2);
    dialogs.expect(MessageKind::Confirmation, kFrage, DialogResult::Yes)
        .expectMatch(MessageKind::Error,
                     QRegularExpression(QStringLiteral("^Tabelle 'Geburtstage'")));
    run(52);
    EXPECT_TRUE(fehler.fired());
    EXPECT_FALSE(state().JobOk);
    fehler.arm(0);
    EXPECT_EQ(rows().join('|'), vorher);
}

// A run of 52 killed at any write or inside any commit leaves the list emptied whole or not at
// all: every row as before, or none of this client's linked rows but the ones posted since;
// the run after it posts the rest.
TEST_F(BirthdayJobsTest, AKilledRunEmptiesTheListWholeOrNotAtAll) {
    frischeListe();
    const QStringList vorher = rows();
    const QStringList nachher = sorted(gepostet() + QStringList{getippt(), fremd()});
    still = true;
    vx::test::ProbeRuns kinder{QStringLiteral(VX_JOBKILL_PROBE)};
    const int kills = vx::test::eachWriteKilled(40, [&](int n, bool& through) {
        through = kinder.run({program.path(), QString::number(n), QStringLiteral("52")});
        openClient(1);
        login(1);
        liste.CloseTables();
        const QStringList jetzt = rows();
        if (jetzt != vorher) {
            EXPECT_TRUE(jetzt.contains(getippt()) && jetzt.contains(fremd())) << n;
            for (const QString& r : jetzt)
                EXPECT_TRUE(r == getippt() || r == fremd() || gepostet().contains(r))
                    << n << " " << qPrintable(r);
        }
        if (through) {
            EXPECT_EQ(jetzt, nachher) << n;
        }
        run(b::kAktionGeburtstageIntensiv);
        EXPECT_TRUE(state().JobOk) << n;
        EXPECT_EQ(rows(), nachher) << n;
        frischeListe();
    });
    EXPECT_GE(kills, 2);
}

}  // namespace
}  // namespace birthday_jobs_test
