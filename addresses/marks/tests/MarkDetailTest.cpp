/*
 * Checks what a mark turns into once its address and contact person are looked up: the short and
 * full details, the control file, and the checks and the job behind contact marking. The fixture
 * fills the tables and writes four marks straight into the mark table, two of them pointing at
 * records that do not exist. Full details are read while a DetailBerechnungScope is alive, which
 * rearranges the address and contact tables and puts them back when it ends. The runner starts
 * without actions, so the job test registers 142 itself.
 */
#include "addresses/marks/DetailBerechnungScope.h"
#include "addresses/marks/MarkAnsWahl.h"
#include "addresses/marks/MarkControlFile.h"
#include "addresses/marks/MarkDetails.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/tests/AddressFixture.h"
#include "core/clientsettings/MandantDatensatz.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/DataSource.h"

#include <gtest/gtest.h>
#include <QFile>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using vx::addresses::MarkAnsPruefung;
using vx::addresses::MarkAnsWahl;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Bauer (1042) marked itself; Koch (1043, abroad, a quote in its name and a line break in its
// street) with its contact person Meier (17) marked; marks of a vanished address (999) and of a
// vanished contact person (1043, 88).
class MarkDetailTest : public vx::test::AddressFixture {
protected:
    MarkDetailTest() : runner(registry, hooks) {
        // The client's own country. It decides that Bauer's country stays blank in the details
        // while Koch's is written out.
        dm->Mandant.LandIDa = QStringLiteral("D");
        // In the letter salutation #T gives way to the title and #N to the surname: code H with
        // "Bauer, Hans, Dr." yields "Sehr geehrter Herr Dr. Bauer,". The company's text is empty,
        // so a salutation for Koch can only come from the contact person.
        for (auto [code, anrede, brief] : {std::tuple{"H", "Herr", "Sehr geehrter Herr #T #N,"},
                                           {"Fr", "Frau", "Sehr geehrte Frau #N,"},
                                           {"F", "Firma", ""}})
            vx::test::addPlain(*dm->TAnreden, {{"IDa", QString::fromUtf8(code)},
                                               {"Anrede", QString::fromUtf8(anrede)},
                                               {"Briefanrede", QString::fromUtf8(brief)}});
        vx::test::addPlain(*dm->TLaender, {{"IDa", QStringLiteral("A")},
                                           {"Bezeichnung", QStringLiteral("Österreich")}});
        // Name1 holds surname, first name and title between commas; the control file turns it
        // round to "Dr. Hans Bauer".
        vx::test::addPlain(adressen(), {{"ID", 1042},
                                        {"Name1", QStringLiteral("Bauer, Hans, Dr.")},
                                        {"Name2", QStringLiteral("Büro")},
                                        {"AnredeIDa", QStringLiteral("H")},
                                        {"Strasse", QStringLiteral("Hauptstr. 1")},
                                        {"LandIDa", QStringLiteral("D")},
                                        {"Plz", QStringLiteral("80331")},
                                        {"Ort", QStringLiteral("München")},
                                        {"Telefon1", QStringLiteral("089 1")},
                                        {"Fax", QStringLiteral("089 2")},
                                        {"TelefonMobil", QStringLiteral("0170 1")},
                                        {"EMail", QStringLiteral("info@bauer.de")}});
        vx::test::addPlain(adressen(), {{"ID", 1043},
                                        {"Name1", QStringLiteral("Koch \"Zum Löwen\"")},
                                        {"AnredeIDa", QStringLiteral("F")},
                                        {"Strasse", QStringLiteral("Ring 2\r\nHof")},
                                        {"LandIDa", QStringLiteral("A")},
                                        {"Plz", QStringLiteral("1010")},
                                        {"Ort", QStringLiteral("Wien")},
                                        {"Telefon1", QStringLiteral("01 5")},
                                        {"TelefonMobil", QStringLiteral("0664 9")}});
        // Has an e-mail but neither phone nor mobile number, which separates the fields that fall
        // back to the address from those that do not.
        vx::test::addPlain(*dm->TAnsprechpartner, {{"ID", 17},
                                                   {"AdresseID", 1043},
                                                   {"Name", QStringLiteral("Meier, Eva")},
                                                   {"AnredeIDa", QStringLiteral("Fr")},
                                                   {"EMail", QStringLiteral("eva@koch.at")},
                                                   {"Aktiv", true}});
        // Refreshed after the last insert and before anything looks the records up.
        for (vx::db::Table* t :
             {&adressen(), dm->TAdressenLink, dm->TAnsprechpartner, dm->TAnreden, dm->TLaender})
            t->refresh();
        marks = std::make_unique<vx::addresses::TDatenModulMark>(*dm, false);
        marks->PrepareMarkTable();
        marks->OpenMarkTable();
        // Appended directly to the table, which lets marks name records that do not exist, as 999
        // and 88 do.
        for (auto [a, c] : {std::pair{1042, 0}, {1043, 17}, {1043, 88}, {999, 0}}) {
            mark().append();
            mark().fieldByName(QStringLiteral("AdresseID")).setValue(a);
            // A mark of the address itself leaves the contact person null rather than 0, and
            // detail() has to search with null for the same reason.
            if (c != 0)
                mark().fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(c);
            mark().post();
        }
    }
    ~MarkDetailTest() override { marks.reset(); }
    vx::db::Table& mark() { return marks->TMark(); }
    // markDetailOf works on the current mark, so the mark is found first by address and contact
    // person; c = 0 means the address's own mark. The call moves the cursor of the mark table.
    vx::addresses::MarkDetail detail(int a, int c, bool full) {
        EXPECT_TRUE(mark().findKey({a, c == 0 ? QVariant() : QVariant(c)}));
        return vx::addresses::markDetailOf(*dm, mark(), full);
    }

    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner;
    std::unique_ptr<vx::addresses::TDatenModulMark> marks;
};

TEST_F(MarkDetailTest, ShortFormShowsTheTownOnly) {
    // The short form is read without a DetailBerechnungScope.
    const vx::addresses::MarkDetail d = detail(1043, 17, false);
    EXPECT_TRUE(d.adresse);
    EXPECT_EQ(d.ort, QStringLiteral("Wien"));
    EXPECT_EQ(d.zuHaenden, QString());
    // A vanished address is reported through the flag, not by an exception.
    EXPECT_FALSE(detail(999, 0, false).adresse);
}

TEST_F(MarkDetailTest, FullFormTakesTheContactPersonBeforeTheAddress) {
    // The client's text before a contact person may be empty, so it is read here and the expected
    // value gets the separating space only if there is a text.
    const QString vor =
        vx::core::MandantDatensatz(*dm->TMandanten, dm->Mandant).TextVorAnsprechpartner();
    // Has to stay alive for the lookups below; its end puts the tables back.
    const vx::addresses::DetailBerechnungScope full(*dm, *marks);
    const vx::addresses::MarkDetail own = detail(1042, 0, true);
    EXPECT_EQ(own.land, QString());  // the client's own country
    EXPECT_EQ(own.anrede, QStringLiteral("Herr"));
    EXPECT_EQ(own.briefanrede, QStringLiteral("Sehr geehrter Herr Dr. Bauer,"));
    EXPECT_EQ(std::vector<QString>({own.telefon, own.fax, own.mobil, own.email}),
              std::vector<QString>({QStringLiteral("089 1"), QStringLiteral("089 2"),
                                    QStringLiteral("0170 1"), QStringLiteral("info@bauer.de")}));
    const vx::addresses::MarkDetail person = detail(1043, 17, true);
    EXPECT_EQ(person.land, QStringLiteral("Österreich"));
    // The salutation remains the address's own even with a contact person; the person's shows up
    // in zuHaenden and in the letter salutation.
    EXPECT_EQ(person.anrede, QStringLiteral("Firma"));
    // Only the comma of "Meier, Eva" is dropped here; surname and first name keep their order,
    // unlike in Name1.
    EXPECT_EQ(person.zuHaenden,
              (vor.isEmpty() ? QString() : QString(vor + u' ')) + QStringLiteral("Frau Meier Eva"));
    EXPECT_EQ(person.briefanrede, QStringLiteral("Sehr geehrte Frau Meier,"));
    // His own e-mail; the address's phone where he has none, but his empty mobile number.
    EXPECT_EQ(
        std::vector<QString>({person.telefon, person.mobil, person.email}),
        std::vector<QString>({QStringLiteral("01 5"), QString(), QStringLiteral("eva@koch.at")}));
    // The address 1043 exists and only person 88 is missing, which has a flag of its own.
    EXPECT_TRUE(detail(1043, 88, true).ansprechpartnerFehlt);
}

TEST_F(MarkDetailTest, FullDetailsComeBackOnEveryPath) {
    vx::db::Table& ans = *dm->TAnsprechpartner;
    // Ties the contact table to the current address. With Bauer current it shows no records, so
    // person 17 could not be found until the link is taken off.
    ans.setIndexName(QStringLiteral("AdresseIdx"));
    ans.setMasterFields(QStringLiteral("ID"));
    ans.setMasterSource(dm->dataSource(dm->TAdressen));
    adressen().setIndexName(QStringLiteral("OrtIdx"));
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {1042}));
    ASSERT_TRUE(ans.isEmpty());  // Bauer has no contact persons
    // The block throws inside the scope, so the checks after it hold only if the scope's
    // destructor restores everything during unwinding. Inside, the flag is on, addressMark answers
    // 0 even for the marked 1042, and the index and master link are gone, so person 17 can be
    // found although Bauer was current.
    EXPECT_THROW(
        {
            const vx::addresses::DetailBerechnungScope full(*dm, *marks);
            EXPECT_TRUE(marks->DetailBerechnung);
            EXPECT_EQ(marks->addressMark(1042), 0);
            EXPECT_EQ(adressen().indexName(), QString());
            EXPECT_EQ(ans.masterSource(), nullptr);
            EXPECT_TRUE(ans.findKey({17}));
            {
                // Inside a run that has them on already nothing changes.
                const vx::addresses::DetailBerechnungScope inner(*dm, *marks);
            }
            EXPECT_TRUE(marks->DetailBerechnung);
            throw std::runtime_error("Druckfehler");
        },
        std::runtime_error);
    // The inner scope had to leave the flag on when it ended; only the outer one, which switched
    // it on, turns it off.
    EXPECT_FALSE(marks->DetailBerechnung);
    EXPECT_EQ(marks->addressMark(1042), 1);
    EXPECT_EQ(adressen().indexName(), QStringLiteral("OrtIdx"));
    // The position matters as much as the index, since the contact table follows the current
    // address.
    EXPECT_EQ(adressen().fieldByName(QStringLiteral("ID")).asInteger(), 1042);
    EXPECT_EQ(ans.indexName(), QStringLiteral("AdresseIdx"));
    EXPECT_EQ(ans.masterSource(), dm->dataSource(dm->TAdressen));
    // Empty only if both the link and the position are back: with Koch current, Meier would be
    // listed.
    EXPECT_TRUE(ans.isEmpty());
}

TEST_F(MarkDetailTest, ControlFileKeepsEveryLineAndSkipsVanishedRecords) {
    const QString vor =
        vx::core::MandantDatensatz(*dm->TMandanten, dm->Mandant).TextVorAnsprechpartner();
    const QString path = program.path() + QStringLiteral("/Serienbrief.csv");
    mark().setIndexName(QStringLiteral("NameIdx"));
    // Called without a scope around it; the writer still delivers the full details.
    const std::optional<int> n = vx::addresses::MarkSteuerdateiSchreiben(*dm, *marks, path, u';');
    ASSERT_TRUE(n);
    // Four marks give two lines: 999 has no address and 88 no contact person. The result counts
    // the lines written, not the marks.
    EXPECT_EQ(*n, 2);
    QFile f(path);
    // Opened without text mode, so the line ends are compared byte for byte.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Values stand in quotes with inner quotes doubled, and the line break in Koch's street
    // becomes one space, which keeps a record on one line. The separator follows the last field
    // too. In Latin-1 an umlaut takes one byte, where UTF-8 would take two. The %1 receives the
    // client's text before the contact person.
    const QByteArray expected =
        QStringLiteral(
            "Nummer;Anrede;Name1;Name2;Name3;Straße;Plz;Ort;Land;Briefanrede;Telefon;Fax;Mobil;"
            "eMail;\r\n"
            "\"1042\";\"Herr\";\"Dr. Hans Bauer\";\"Büro\";\"\";\"Hauptstr. 1\";\"80331\";"
            "\"München\";\"\";\"Sehr geehrter Herr Dr. Bauer,\";\"089 1\";\"089 2\";\"0170 1\";"
            "\"info@bauer.de\";\r\n"
            "\"1043\";\"Firma\";\"Koch \"\"Zum Löwen\"\"\";\"\";\"%1Frau Meier Eva\";\"Ring 2 "
            "Hof\";"
            "\"1010\";\"Wien\";\"Österreich\";\"Sehr geehrte Frau Meier,\";\"01 5\";\"\";\"\";"
            "\"eva@koch.at\";\r\n")
            .arg(vor.isEmpty() ? QString() : QString(vor + u' '))
            .toLatin1();
    EXPECT_EQ(f.readAll(), expected);
    // The order of the list stays.
    EXPECT_EQ(mark().indexName(), QStringLiteral("NameIdx"));
    // A file that cannot be written is reported.
    EXPECT_FALSE(vx::addresses::MarkSteuerdateiSchreiben(
        *dm, *marks, program.path() + QStringLiteral("/fehlt/x.csv"), u'\t'));
}

TEST_F(MarkDetailTest, ContactChoicesAreCheckedBeforeTheJob) {
    // A form of -1 ticks no contact form; 0 and above is the index into kontaktFormen.
    const auto wahl = [](bool werbepost, bool kontaktForm, int form, bool entfernen, bool alle) {
        MarkAnsWahl w;
        w.werbepost = werbepost;
        w.kontaktForm = kontaktForm;
        if (form >= 0)
            w.kontaktFormen[size_t(form)] = true;
        w.entfernen = entfernen;
        w.alle = alle;
        return w;
    };
    // Covers the outcomes of the check: two errors, a question answered No, one answered Yes, and
    // two choices that pass silently. Where text is null, kind and answer are not used.
    const struct {
        const char* what;
        MarkAnsWahl w;
        MessageKind kind;
        const char* text;  // nullptr: no box
        DialogResult answer;
        MarkAnsPruefung result;
    } cases[] = {
        {"contact form without a form", wahl(false, true, -1, false, true), MessageKind::Error,
         "Wenn Sie die bevorzugte Kontaktform als Selektionskriterium wählen,\rmüssen Sie "
         "zumindest eine Kontaktform auswählen!",
         DialogResult::Ok, MarkAnsPruefung::KontaktformFehlt},
        {"removing without a condition", wahl(false, false, -1, true, true), MessageKind::Error,
         "Wenn Sie an die Markierung keine Bedingung stellen,\rmacht das Entfernen der "
         "Markierung bei nichtzutreffen keinen Sinn!",
         DialogResult::Ok, MarkAnsPruefung::EntfernenOhneBedingung},
        {"all persons of all, No", wahl(false, false, -1, false, true), MessageKind::Confirmation,
         "Sollen alle zu den markierten Adressen vorhandenen Ansprechpartner markiert werden?",
         DialogResult::No, MarkAnsPruefung::Abgelehnt},
        {"all persons of one, Yes", wahl(false, false, -1, false, false), MessageKind::Confirmation,
         "Sollen alle zur gewählten Adresse vorhandenen Ansprechpartner markiert werden?",
         DialogResult::Yes, MarkAnsPruefung::Ok},
        {"a condition and removing", wahl(true, false, -1, true, true), MessageKind::Error, nullptr,
         DialogResult::Ok, MarkAnsPruefung::Ok},
        {"a contact form", wahl(false, true, 2, false, false), MessageKind::Error, nullptr,
         DialogResult::Ok, MarkAnsPruefung::Ok},
    };
    for (const auto& c : cases) {
        // Names the case in a failure, since the cases share the same lines.
        SCOPED_TRACE(c.what);
        if (c.text)
            dialogs.expect(c.kind, QString::fromUtf8(c.text), c.answer);
        // An error ends the check: removing without a condition also selects all persons, yet the
        // question about them does not follow. The question's wording depends on alle, the marked
        // addresses if true, the chosen one if false.
        EXPECT_EQ(vx::addresses::MarkAnsPruefen(c.w), c.result);
        // Checked in each round, so a box that failed to appear is charged to its own case and not
        // to a later one.
        dialogs.verifyAllUsed();
    }
}

TEST_F(MarkDetailTest, TheJobReadsTheChoicesOrIsReportedMissing) {
    MarkAnsWahl w;
    w.eMail = true;
    w.adresseId = 1043;
    mark().setIndexName(QStringLiteral("NameIdx"));
    // Nothing is registered under 142 yet, so the runner reports the action as invalid and the
    // call returns false.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Ungültige Aktion 142!\nWenden Sie sich an Ihren "
                                  "Software-Lieferanten."));
    EXPECT_FALSE(vx::addresses::AnsprechpartnerMarkieren(*marks, runner, w));
    dialogs.verifyAllUsed();

    // The start values differ from the expected ones, so a job that never ran cannot pass.
    struct Seen {
        bool eMail = false;
        int param = -1;
        QString index = QStringLiteral("?");
    } seen;
    ASSERT_EQ(
        registry.add(142, 11,
                     [&](vx::batch::JobContext& job) {
                         // The conditions reach the job through marks->AnsWahl; only the address
                         // number travels as ParamID.
                         seen = {marks->AnsWahl.eMail, job.state().ParamID, mark().indexName()};
                     }),
        vx::batch::ActionRegistry::Refusal::None);
    // Sorted by name again before the run, so the empty index name the job sees must come from
    // AnsprechpartnerMarkieren.
    mark().setIndexName(QStringLiteral("NameIdx"));
    EXPECT_TRUE(vx::addresses::AnsprechpartnerMarkieren(*marks, runner, w));
    EXPECT_TRUE(seen.eMail);
    EXPECT_EQ(seen.param, 1043);
    EXPECT_EQ(seen.index, QString());
    // With alle set the address no longer counts: adresseId is still 1043, but the job gets 0.
    w.alle = true;
    EXPECT_TRUE(vx::addresses::AnsprechpartnerMarkieren(*marks, runner, w));
    EXPECT_EQ(seen.param, 0);
}

}  // namespace
