/*
 * Checks the content of exported control files, the rules that select addresses and contact
 * persons, and the mapping of options to settings. Most cases store their own addresses, then call
 * run, which narrows the address table to a range of numbers, opens the exporter with path and
 * options, executes the job and reads the file back as lines. The exporter must be opened before
 * the job starts, because the registered action only passes it on to SteuerdateiLauf. Runner state
 * and log lines are examined after the run. The last two tests need no database and call the
 * option and name functions directly.
 */
#include "addresses/AddressTexts.h"
#include "addresses/mailmerge/SteuerdateiExport.h"
#include "addresses/mailmerge/SteuerdateiOptionen.h"
#include "addresses/tests/AddressFixture.h"
#include "core/clientsettings/MandantDatensatz.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringDecoder>

namespace {

using vx::addresses::SteuerdateiExport;
using vx::addresses::SteuerdateiOptionen;

// Stops the running job after `after` refreshes of the display.
class StoppingDisplay final : public vx::batch::RunnerDisplay {
public:
    StoppingDisplay(vx::batch::BatchRunner& runner, int after) : runner_(runner), left_(after) {}
    void pump() override {
        // Refreshes outside a running job are not counted, as the left side of the condition is
        // tested first. The counter passes zero once, so Abort is called a single time: with after
        // = 3, on the third refresh.
        if (runner_.isRunning() && --left_ == 0)
            runner_.Abort();
    }

private:
    vx::batch::BatchRunner& runner_;
    int left_;
};

// Salutations for a man, a woman and a couple; each case adds its own addresses and exports the
// range of their numbers.
class SteuerdateiTest : public vx::test::AddressFixture {
protected:
    SteuerdateiTest() : runner(registry, hooks), exporter(*dm) {
        dm->Mandant.LandIDa = QStringLiteral("D");
        // In the letter salutation #N gives way to the family name, so "Bauer, Hans" yields "Sehr
        // geehrter Herr Bauer,".
        vx::test::addPlain(*dm->TAnreden,
                           {{"IDa", QStringLiteral("H")},
                            {"Anrede", QStringLiteral("Herr")},
                            {"Briefanrede", QStringLiteral("Sehr geehrter Herr #N,")}});
        vx::test::addPlain(*dm->TAnreden,
                           {{"IDa", QStringLiteral("Fr")},
                            {"Anrede", QStringLiteral("Frau")},
                            {"Briefanrede", QStringLiteral("Sehr geehrte Frau #N,")}});
        // PaarAnrede marks a salutation for two people; Briefanrede2 is the second person's part
        // and starts in lower case because it continues the first.
        vx::test::addPlain(*dm->TAnreden,
                           {{"IDa", QStringLiteral("EL")},
                            {"Anrede", QStringLiteral("Eheleute")},
                            {"PaarAnrede", true},
                            {"Briefanrede", QStringLiteral("Sehr geehrter Herr #N,")},
                            {"Briefanrede2", QStringLiteral("sehr geehrte Frau #N,")}});
        vx::test::addPlain(*dm->TLaender, {{"IDa", QStringLiteral("A")},
                                           {"Bezeichnung", QStringLiteral("Österreich")}});
        for (vx::db::Table* t : {dm->TAnreden, dm->TLaender})
            t->refresh();
        const QString v =
            vx::core::MandantDatensatz(*dm->TMandanten, dm->Mandant).TextVorAnsprechpartner();
        // The blank is added only when there is a text, so that vor can be put in front of an
        // expected name in either case.
        vor = v.isEmpty() ? QString() : v + u' ';
        // The action captures this and uses the exporter member, so it must not run after the
        // fixture is gone; registry and runner are members too and end with it.
        EXPECT_EQ(registry.add(vx::addresses::kAktionSteuerdatei, 11,
                               [this](vx::batch::JobContext& job) {
                                   vx::addresses::SteuerdateiLauf(job, *dm, exporter);
                               }),
                  vx::batch::ActionRegistry::Refusal::None);
        path = program.path() + QStringLiteral("/Serienbrief.csv");
    }

    // An address that qualifies under the default options, then `values`; past the rules.
    void address(int id, vx::test::FieldValues values) {
        // The row goes in through a table object of its own, which leaves the position and range
        // of adressen() alone. That table shows the new row once run has refreshed it.
        vx::db::Table t(adressen().database());
        t.setFolder(adressen().folder());
        t.setTableName(adressen().tableName());
        t.open();
        t.append();
        const vx::test::FieldValue defaults[] = {{"ID", id},
                                                 {"Name1", QStringLiteral("Bauer, Hans")},
                                                 {"AnredeIDa", QStringLiteral("H")},
                                                 {"Strasse", QStringLiteral("Hauptstr. 1")},
                                                 {"Plz", QStringLiteral("80331")},
                                                 {"Ort", QStringLiteral("München")},
                                                 {"Mail", true}};
        for (const vx::test::FieldValue& v : defaults)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        // Written after the defaults, so a field named in both takes the caller's value: {"Mail",
        // false} turns off the default true.
        for (const vx::test::FieldValue& v : values)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
    }
    void person(int id, int adresse, const QString& name, bool werbepost, int kontaktForm = 0) {
        // The salutation is fixed to "Fr", which is why the expected contact persons begin with
        // "Frau".
        vx::test::addPlain(*dm->TAnsprechpartner, {{"ID", id},
                                                   {"AdresseID", adresse},
                                                   {"Name", name},
                                                   {"AnredeIDa", QStringLiteral("Fr")},
                                                   {"Mail", werbepost},
                                                   {"KontaktForm", kontaktForm},
                                                   {"Aktiv", true}});
    }
    // Runs the job over the addresses from..to; the file's lines, header first (empty when
    // there is no file).
    QStringList run(const SteuerdateiOptionen& o, int from, int to, bool paar = false) {
        // Rows may have been added through other table objects since the last read, so the tables
        // are refreshed before the range is set.
        for (vx::db::Table* t : {&adressen(), dm->TAnsprechpartner, dm->TAnsLink})
            t->refresh();
        // The range limits the job to the numbers from..to, both included. It is lifted after the
        // run so that the next call starts from the full table.
        adressen().setRange({from}, {to});
        EXPECT_TRUE(exporter.open(path, o, paar));
        EXPECT_TRUE(runner.SetAktion(qint16(vx::addresses::kAktionSteuerdatei)));
        runner.Execute();
        adressen().cancelRange();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QStringDecoder("windows-1252").decode(f.readAll());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // Without dropping the final line end, split would return an additional empty entry and
        // the line counts in the tests would be one too high.
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    // The runner is constructed from registry and hooks, so these two must stay declared above it.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner;
    SteuerdateiExport exporter;
    QString path;
    QString vor;
};

// Name1 is turned round for the address, "Bauer, Hans" to "Hans Bauer", while Name1Index at the
// end keeps the stored form. Fields without a value, such as Kreditorenkonto, still appear as an
// empty pair of quotes, which keeps the column positions fixed.
TEST_F(SteuerdateiTest, AddressLineFillsTheSeventeenColumnsInOrder) {
    address(2001, {{"DebitorenKonto", 10001},
                   {"Name2", QStringLiteral("Büro")},
                   {"LandIDa", QStringLiteral("A")},
                   {"Telefon1", QStringLiteral("01 1")},
                   {"Fax", QStringLiteral("01 2")},
                   {"TelefonMobil", QStringLiteral("0664 1")},
                   {"EMail", QStringLiteral("info@bauer.at")}});
    const QStringList lines = run({}, 2001, 2001);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
              QStringLiteral("\"Nummer\";\"Debitorenkonto\";\"Kreditorenkonto\";\"Anrede\";"
                             "\"Name1\";\"Name2\";\"ZuHaenden\";\"Straße\";\"Plz\";\"Ort\";"
                             "\"Land\";\"Telefon\";\"Fax\";\"Briefanrede\";\"Mobil\";\"eMail\";"
                             "\"Name1Index\""));
    EXPECT_EQ(lines[1],
              QStringLiteral("\"2001\";\"10001\";\"\";\"Herr\";\"Hans Bauer\";\"Büro\";\"\";"
                             "\"Hauptstr. 1\";\"80331\";\"München\";\"Österreich\";\"01 1\";"
                             "\"01 2\";\"Sehr geehrter Herr Bauer,\";\"0664 1\";"
                             "\"info@bauer.at\";\"Bauer, Hans\""));
    EXPECT_TRUE(exporter.placed());
    EXPECT_EQ(runner.state().Counter0, 1);
    // Nothing was logged, so the runner shows no log and no summary lines.
    EXPECT_TRUE(runner.logLines().isEmpty());
}

TEST_F(SteuerdateiTest, ValuesKeepTheirLineWhateverTheyHold) {
    address(2011, {{"Strasse", QStringLiteral("A;B")},
                   {"Ort", QStringLiteral("Koch \"Zum Löwen\"")},
                   {"Name2", QStringLiteral("Hof\r\nHinterhaus")},
                   {"Plz", QStringLiteral("Łódź")}});
    // Without a quote the separator is removed from the value, so "A;B" becomes "AB" under a
    // semicolon. With a quote it stays, and a quote inside the value is doubled. A line break
    // becomes one blank, which is itself removed when the separator is a blank: "Hof Hinterhaus"
    // ends as "HofHinterhaus".
    const struct {
        const char* what;
        int trennung, maske;
        const char* own;    // the own separator or quote
        const char* start;  // how the line starts
        const char* street;
        const char* name2;
        const char* town;
    } cases[] = {
        {"no quote strips the separator", 2, 1, "", "2011;", "AB", "Hof Hinterhaus",
         "Koch \"Zum Löwen\""},
        {"quotes keep it and double the quote", 2, 2, "", "\"2011\";", "\"A;B\"",
         "\"Hof Hinterhaus\"", "\"Koch \"\"Zum Löwen\"\"\""},
        {"apostrophe with a comma", 3, 3, "", "'2011',", "'A;B'", "'Hof Hinterhaus'",
         "'Koch \"Zum Löwen\"'"},
        {"an empty own separator is a blank", 4, 1, "", "2011 ", "A;B", "HofHinterhaus",
         "Koch\"ZumLöwen\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SteuerdateiOptionen o;
        o.trennung = c.trennung;
        o.maske = c.maske;
        // Empty in each case here; it matters only for trennung 4, where an empty own separator
        // turns into a blank.
        o.trennzeichen = QString::fromUtf8(c.own);
        const QStringList lines = run(o, 2011, 2011);
        ASSERT_EQ(lines.size(), 2);
        const QString line = lines[1];
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(c.start))) << qPrintable(line);
        const QChar sep = o.separator();
        // The separators on both sides make this a test of the complete field; "A;B" alone would
        // also match inside a longer value.
        EXPECT_TRUE(line.contains(sep + QString::fromUtf8(c.street) + sep)) << qPrintable(line);
        EXPECT_TRUE(line.contains(sep + QString::fromUtf8(c.name2) + sep)) << qPrintable(line);
        EXPECT_TRUE(line.contains(sep + QString::fromUtf8(c.town) + sep)) << qPrintable(line);
        // What Windows-1252 lacks becomes "?".
        EXPECT_TRUE(line.contains(QStringLiteral("?ód?"))) << qPrintable(line);
    }
    SteuerdateiOptionen blank;
    // Choice 4 takes the own quote, which is empty here and so becomes a blank. The ten characters
    // compared are " Nummer " with its two blanks, the semicolon and the opening blank of the next
    // name.
    blank.maske = 4;
    EXPECT_EQ(blank.quote(), QStringLiteral(" "));
    EXPECT_EQ(run(blank, 2011, 2011).value(0).left(10), QStringLiteral(" Nummer ; "));
}

TEST_F(SteuerdateiTest, QualificationAndContactChoiceDecideTheLines) {
    // 2021: two persons marked "Werbepost", then one that is not; 2022 a person without it
    // and one preferring fax; 2023 prefers a form that does not exist; 2024 "nie anschreiben";
    // 2025 no "Werbepost".
    address(2021, {});
    person(31, 2021, QStringLiteral("Alt, Anna"), true);
    person(32, 2021, QStringLiteral("Berg, Berta"), true);
    person(33, 2021, QStringLiteral("Chor, Clara"), false);
    address(2022, {});
    person(41, 2022, QStringLiteral("Dorn, Dora"), false, 2);
    person(42, 2022, QStringLiteral("Ernst, Eva"), false, 1);
    // The form numbers run from 0 to 3, so 4 is refused whatever contact choices are set; 2023
    // appears in none of the expected lists.
    address(2023, {{"KontaktForm", 4}});
    address(2024, {{"NieAnschreiben", true}});
    address(2025, {{"Mail", false}});
    // Reduces each line to "number:contact person" from columns 0 and 6. Splitting at the
    // semicolon is reliable because the cases export without a quote, and then no value contains
    // the separator.
    const auto zuHaenden = [this](const QStringList& lines) {
        QStringList out;
        // Starts at 1 to skip the header.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList f = lines[i].split(u';');
            out << f.value(0) + u':' + f.value(6).remove(vor);
        }
        return out;
    };
    // An address without a matching person still gets one line with an empty name, as 2022 does
    // under "all marked". With ansMind set, the first person allowed by the contact form is taken
    // instead: Dorn, who prefers fax, or Ernst once fax is switched off. Persons that do match are
    // not affected, so 2021 keeps its marked ones.
    const struct {
        const char* what;
        int ansprechpartner;
        bool ansMind, werbepost, nie, fax;
        QStringList expected;  // number:contact person
    } cases[] = {
        {"none", 0, false, true, true, true, {"2021:", "2022:"}},
        {"all",
         1,
         false,
         true,
         true,
         true,
         {"2021:Frau Alt Anna", "2021:Frau Berg Berta", "2021:Frau Chor Clara",
          "2022:Frau Dorn Dora", "2022:Frau Ernst Eva"}},
        {"all marked",
         2,
         false,
         true,
         true,
         true,
         {"2021:Frau Alt Anna", "2021:Frau Berg Berta", "2022:"}},
        {"first marked", 3, false, true, true, true, {"2021:Frau Alt Anna", "2022:"}},
        {"at least one",
         2,
         true,
         true,
         true,
         true,
         {"2021:Frau Alt Anna", "2021:Frau Berg Berta", "2022:Frau Dorn Dora"}},
        {"at least one, no fax",
         3,
         true,
         true,
         true,
         false,
         {"2021:Frau Alt Anna", "2022:Frau Ernst Eva"}},
        {"every address but the unknown form",
         0,
         false,
         false,
         false,
         true,
         {"2021:", "2022:", "2024:", "2025:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SteuerdateiOptionen o;
        o.maske = 1;
        o.ansprechpartner = c.ansprechpartner;
        o.ansMind = c.ansMind;
        o.nurWerbepost = c.werbepost;
        o.nieAnschreiben = c.nie;
        // The index is the value of the KontaktForm field; 2 is fax, the preference of Dorn in
        // 2022.
        o.kontakt[2] = c.fax;
        EXPECT_EQ(zuHaenden(run(o, 2021, 2025)), c.expected);
        // Every visited address counts, also those left out.
        EXPECT_EQ(runner.state().Counter0, 5);
    }
}

TEST_F(SteuerdateiTest, ContactLineTakesThePersonsSalutation) {
    address(2031, {{"Name2", QStringLiteral("Büro")}});
    // The person must be marked, since the default options export only marked contact persons.
    person(51, 2031, QStringLiteral("Meier, Eva"), true);
    SteuerdateiOptionen o;
    o.maske = 1;
    const QStringList f = run(o, 2031, 2031).value(1).split(u';');
    ASSERT_EQ(f.size(), 17);
    EXPECT_EQ(f[4], QStringLiteral("Hans Bauer"));
    // Only the comma is dropped from the person's name and its order stays, unlike Name1, which is
    // turned round to "Hans Bauer". The letter salutation is addressed to the person and no longer
    // to the address.
    EXPECT_EQ(f[6], vor + QStringLiteral("Frau Meier Eva"));
    EXPECT_EQ(f[13], QStringLiteral("Sehr geehrte Frau Meier,"));
}

TEST_F(SteuerdateiTest, CouplesFillTheFourFurtherColumns) {
    // Both names share the family name, so they merge into the Name1 column and Name2 is left
    // empty. The second partner's salutation, mobile number, mail address and index name follow in
    // columns 17 to 20.
    address(2041, {{"AnredeIDa", QStringLiteral("EL")},
                   {"Name1", QStringLiteral("Meier, Hans")},
                   {"Name2", QStringLiteral("Meier, Eva")},
                   {"TelefonMobil2", QStringLiteral("0171 2")},
                   {"EMail2", QStringLiteral("eva@meier.de")}});
    address(2042, {{"Name2", QStringLiteral("Büro")}});
    // A couple's salutation with Name2 missing, which makes the export log a warning for this
    // number.
    address(2043, {{"AnredeIDa", QStringLiteral("EL")}, {"Name1", QStringLiteral("Kurz, Karl")}});
    SteuerdateiOptionen o;
    o.maske = 1;
    const QStringList lines = run(o, 2041, 2043, true);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(";BriefanredeEr;MobilEr;eMailEr;Name2Index")));
    const QStringList paar = lines[1].split(u';');
    ASSERT_EQ(paar.size(), 21);
    EXPECT_EQ(paar[4], QStringLiteral("Hans und Eva Meier"));
    EXPECT_EQ(paar[5], QString());
    EXPECT_EQ(paar[13], QStringLiteral("Sehr geehrter Herr Meier,"));
    EXPECT_EQ(paar[17], QStringLiteral("sehr geehrte Frau Meier,"));
    EXPECT_EQ(paar[18], QStringLiteral("0171 2"));
    EXPECT_EQ(paar[19], QStringLiteral("eva@meier.de"));
    EXPECT_EQ(paar[20], QStringLiteral("Meier, Eva"));
    // No couple: the last column is left out, its separator stays.
    const QStringList single = lines[2].split(u';');
    // split keeps empty parts, so the separator left at the end of the line yields the 21st entry.
    ASSERT_EQ(single.size(), 21);
    EXPECT_EQ(single[17], QString());
    EXPECT_EQ(single[20], QString());
    // A couple with one name is exported and logged, with the count and the target after it.
    EXPECT_EQ(runner.logLines().value(0),
              QStringLiteral("2043 - Paar-Anrede zugewiesen, aber nur ein Name vorhanden"));
    EXPECT_TRUE(
        runner.logLines().contains(QStringLiteral("Steuerdatei mit 3 Adressen exportiert")));
    EXPECT_TRUE(runner.logLines().contains(QStringLiteral("Ziel: ") + path));
    // The quote stays off the missing last value too.
    o.maske = 2;
    // The line ends in a quoted empty field and a bare separator: the columns before the last are
    // quoted even when empty, the last one is not written.
    EXPECT_TRUE(run(o, 2042, 2042, true).value(1).endsWith(QStringLiteral("\"\";")));
}

TEST_F(SteuerdateiTest, AStoppedRunLeavesNoFileAndNoSuccessLines) {
    // Each address is a couple with only one name and would be logged when exported. The log may
    // therefore hold warnings after the stop, and the loop below rules out just the two closing
    // lines.
    for (int id = 2051; id <= 2055; ++id)
        address(id, {{"AnredeIDa", QStringLiteral("EL")}, {"Name1", QStringLiteral("Solo")}});
    // An older file of that name stays as it was.
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt\r\n");
    }
    StoppingDisplay display(runner, 3);
    runner.setDisplay(&display);
    const QStringList lines = run({}, 2051, 2055, true);
    // The display is a local object while the runner lives on in the fixture, so the pointer is
    // taken back before the display goes out of scope.
    runner.setDisplay(nullptr);
    // Reading the old content back proves that an unfinished export does not touch the target.
    EXPECT_EQ(lines, QStringList{QStringLiteral("alt")});
    EXPECT_FALSE(runner.state().JobOk);
    EXPECT_FALSE(exporter.placed());
    // Fewer than the five addresses were visited, so the run really ended early.
    EXPECT_LT(runner.state().Counter0, 5);
    for (const QString& line : runner.logLines())
        EXPECT_FALSE(line.startsWith(QStringLiteral("Steuerdatei mit")) ||
                     line.startsWith(QStringLiteral("Ziel:")))
            << qPrintable(line);
    // No file at all when none was there.
    QFile::remove(path);
    // A new object is needed because the counter of the first one is used up and would not reach
    // zero again.
    StoppingDisplay again(runner, 2);
    runner.setDisplay(&again);
    EXPECT_TRUE(run({}, 2051, 2055, true).isEmpty());
    runner.setDisplay(nullptr);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SteuerdateiOptionen, SettingsMapToTheChoicesAndBack) {
    // An empty section gives the defaults, semicolon and double quote. Numbers outside 1 to 4,
    // such as 9 or 0, fall back to them, and so does choice 4 when its own character is not
    // stored.
    const struct {
        const char* ini;
        QChar separator;
        const char* quote;
    } cases[] = {
        {"", u';', "\""},
        {"Trennung=1\nMaske=1\n", u'\t', ""},
        {"Trennung=3\nMaske=3\n", u',', "'"},
        {"Trennung=4\nTrennzeichen=|\nMaske=4\nMaskierungszeichen=#\n", u'|', "#"},
        {"Trennung=4\nMaske=4\n", u';', "\""},
        {"Trennung=9\nMaske=0\n", u';', "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        const vx::core::IniFile ini =
            vx::core::IniFile::fromBytes(QByteArray("[Steuerdatei]\n") + c.ini);
        const SteuerdateiOptionen o = vx::addresses::loadSteuerdateiOptionen(ini);
        EXPECT_EQ(o.separator(), c.separator);
        EXPECT_EQ(o.quote(), QString::fromUtf8(c.quote));
    }
    SteuerdateiOptionen o;
    o.nurWerbepost = false;
    o.ansMind = true;
    o.extensionTxt = true;
    o.ansprechpartner = 3;
    // The four entries belong to the contact forms 0 to 3; the mixed pattern would reveal entries
    // that change places on the way.
    o.kontakt = {false, true, false, true};
    o.trennung = 4;
    o.trennzeichen = QStringLiteral("|");
    o.maske = 3;
    // Starts from empty settings, so each value read back below that differs from its default must
    // come from the edits.
    vx::core::IniFile ini = vx::core::IniFile::fromBytes({});
    for (const vx::core::IniEdit& e : vx::addresses::steuerdateiEdits(o))
        ini.setValue(e.section, e.key, e.value);
    const SteuerdateiOptionen back = vx::addresses::loadSteuerdateiOptionen(ini);
    EXPECT_EQ(back.nurWerbepost, false);
    EXPECT_EQ(back.ansMind, true);
    EXPECT_EQ(back.extension(), QStringLiteral("txt"));
    EXPECT_EQ(back.ansprechpartner, 3);
    EXPECT_EQ(back.kontakt, o.kontakt);
    EXPECT_EQ(back.separator(), u'|');
    EXPECT_EQ(back.quote(), QStringLiteral("'"));
    // Numbers on either side of the four entries are answered with false, which matters because
    // the field in the database can hold such a value.
    EXPECT_FALSE(back.kontaktFormErlaubt(4));
    EXPECT_FALSE(back.kontaktFormErlaubt(-1));
}

TEST(NamenVerbinden, CouplesShareTheFamilyName) {
    using vx::addresses::NamenVerbinden;
    // Family names are compared without regard to case, and the result takes the spelling of the
    // first: "Meier" with "meier" gives "Hans und Eva Meier" and an empty second line.
    EXPECT_EQ(NamenVerbinden(QStringLiteral("Meier, Hans"), QStringLiteral("meier, Eva")),
              std::pair(QStringLiteral("Hans und Eva Meier"), QString()));
    // With different family names both lines are kept. The first loses its comma and gains "und",
    // and the second stays as stored.
    EXPECT_EQ(NamenVerbinden(QStringLiteral("Meier, Hans"), QStringLiteral("Kraus, Eva")),
              std::pair(QStringLiteral("Meier Hans und"), QStringLiteral("Kraus, Eva")));
    // The first name has no comma and thus no given name to join, so the two stay apart although
    // the family name is the same.
    EXPECT_EQ(NamenVerbinden(QStringLiteral("Meier"), QStringLiteral("Meier, Eva")),
              std::pair(QStringLiteral("Meier und"), QStringLiteral("Meier, Eva")));
}

}  // namespace
